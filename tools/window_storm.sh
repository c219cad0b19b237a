#!/usr/bin/env bash
# A window storm under a virtual X server: the built-in player plays DAYS days in a real window
# while, for the first STORM seconds, the window is resized at random (1 × 1 up to 1600 × 1600),
# hidden and shown again (minimised and restored) and the keyboard focus is moved away and back.
# Then the days play out calm. Prints the figures and fails when the game does not end its days,
# when the resident memory at the last day is more than GROWTH % (default 5) above that at the
# end of the first day after the storm, or when the sprite disk cache outgrows its cap (256 MB).
# Each day moves on to the next stand until the fifth: from a base day of 5 on, when every stand's
# pictures have been met, the cache must also not grow after the base day by more than 5 %.
# DAYS must leave a day after the storm's.
#   tools/window_storm.sh [DAYS] [STORM_SECONDS]        (default 3 days, 40 s)
# SUGARSPIN: the game binary (default build/sugarspin). Needs Xvfb and xdotool.
set -uo pipefail
cd "$(dirname "$0")/.."
days="${1:-3}"
storm="${2:-40}"
game="${SUGARSPIN:-build/sugarspin}"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "window storm: needs Xvfb and xdotool" >&2; exit 2; }

home="$(mktemp -d)"
xvfb_pid=""; game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 1920x1920x24 -nolisten tcp >"$home/display" 2>"$home/xvfb.txt" &
xvfb_pid=$!
# Generous waits for Xvfb and for the window: a loaded machine starts both slowly.
for _ in $(seq 600); do [ -s "$home/display" ] && break; sleep 0.1; done
[ -s "$home/display" ] || { echo "window storm: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$home/display")"

cache="$home/cache/sugarspin/sprites"
env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
    SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$game" --window 720x1280 --autoplay --days "$days" --seed 5 --events "$home/events.jsonl" \
    >"$home/game.txt" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 1200); do
  window="$(xdotool search --name 'Sugar Spin' 2>/dev/null | head -n1)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window storm: no game window" >&2; cat "$home/game.txt" >&2; exit 1; }
root="$(xdotool search --maxdepth 0 '' 2>/dev/null | head -n1)"

# The storm: one step every 0.1 to 0.9 s.
steps=0; resizes=0; hides=0; focus=0
end=$((SECONDS + storm))
RANDOM=7
while [ "$SECONDS" -lt "$end" ] && kill -0 "$game_pid" 2>/dev/null; do
  case $((RANDOM % 10)) in
    0|1|2|3|4|5)
      xdotool windowsize "$window" $((1 + RANDOM % 1600)) $((1 + RANDOM % 1600)) 2>/dev/null; resizes=$((resizes + 1)) ;;
    6|7)
      xdotool windowunmap "$window" 2>/dev/null; sleep 0.$((RANDOM % 5)); xdotool windowmap "$window" 2>/dev/null
      hides=$((hides + 1)) ;;
    *)
      [ -n "$root" ] && xdotool windowfocus "$root" 2>/dev/null; sleep 0.$((RANDOM % 3))
      xdotool windowfocus "$window" 2>/dev/null; focus=$((focus + 1)) ;;
  esac
  steps=$((steps + 1))
  sleep 0.$((5 + RANDOM % 20))
done
xdotool windowsize "$window" 720 1280 2>/dev/null
# The baseline: the end of the first day that ends after the storm, when every picture of a day
# has been met again at the calm size.
days_done() { grep -c '"ev":"memory"' "$home/events.jsonl" 2>/dev/null || true; }
base=$(( $(days_done) + 1 ))
while kill -0 "$game_pid" 2>/dev/null && [ "$(days_done)" -lt "$base" ]; do sleep 0.2; done
# The cache as its cap counts it: the pictures' files. `du` would add the folder's own entry
# (tens of KB for a thousand files) and a picture still being written, and a cache filled to its
# cap would then read as past it.
cache_bytes() { find "$cache" -maxdepth 1 -type f ! -name '*.tmp' -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
after_storm=$(cache_bytes)

wait "$game_pid"; status=$?; game_pid=""
cache_end=$(cache_bytes)
rss() { grep '"ev":"memory"' "$home/events.jsonl" | grep "\"day\":$1," | sed 's/.*"rss":\([0-9]*\).*/\1/'; }
counted=$(grep -c '"ev":"memory"' "$home/events.jsonl" 2>/dev/null || true)
first=$(rss "$base"); last=$(rss "$days")
mib() { awk -v b="${1:-0}" 'BEGIN { printf "%.1f", b / 1048576 }'; }
printf 'window storm: %s storm steps in %s s (%s resizes, %s hides, %s focus changes); exit %s, %s of %s days\n' \
  "$steps" "$storm" "$resizes" "$hides" "$focus" "$status" "$counted" "$days"
printf 'window storm: RSS day %s %s MiB, day %s %s MiB; sprite cache at day %s %s MiB, at the end %s MiB\n' \
  "$base" "$(mib "$first")" "$days" "$(mib "$last")" "$base" "$(mib "$after_storm")" "$(mib "$cache_end")"

failed=0
if [ "$base" -ge "$days" ]; then
  echo "window storm: no day after the storm's to compare with (more DAYS)" >&2; failed=1
fi
if [ "$status" != 0 ] || [ "$counted" != "$days" ]; then
  echo "window storm: the game did not end its days" >&2; tail -n 20 "$home/game.txt" >&2; failed=1
fi
growth="${GROWTH:-5}"
if [ -n "$first" ] && [ -n "$last" ] && awk -v a="$first" -v b="$last" -v g="$growth" 'BEGIN { exit !(b > a * (1 + g / 100)) }'; then
  echo "window storm: memory grew more than $growth % after the storm" >&2; failed=1
fi
if [ "$cache_end" -gt $((256 << 20)) ] || [ "$after_storm" -gt $((256 << 20)) ]; then
  echo "window storm: the sprite disk cache grew past its cap" >&2; failed=1
fi
if [ "$base" -ge 5 ] && awk -v a="$after_storm" -v b="$cache_end" 'BEGIN { exit !(b > a * 1.05 + 1048576) }'; then
  echo "window storm: the sprite disk cache grew after the storm" >&2; failed=1
fi
exit "$failed"
