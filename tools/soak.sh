#!/usr/bin/env bash
# Soak: the built-in player plays DAYS days in a row from launch (default 200), headless, in the
# release build and in the sanitizer build at the same time. Prints the wall time, the resident
# memory at day 10 and at the last day, and what the sanitizer said. Fails when a run fails, the
# sanitizer reports anything (a leak included), or the release build's memory at the last day is
# more than 5 % above day 10's. Where Xvfb and xdotool are installed, the release build then plays
# STORM_DAYS days (default 20) in a real window stormed for STORM_SECONDS (default 600) by
# tools/window_storm.sh, which fails the soak in the same way.
#   tools/soak.sh [DAYS]
# Build folders: RELEASE_BUILD (default build), SANITIZE_BUILD (default build-sanitize), as
# tools/setup.sh test makes them; they are configured and built here when missing.
set -uo pipefail
cd "$(dirname "$0")/.."
days="${1:-200}"
release="${RELEASE_BUILD:-build}"
sanitize="${SANITIZE_BUILD:-build-sanitize}"
jobs="${JOBS:-4}"

build() {  # folder, cmake options...
  local dir="$1"; shift
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$jobs" --target sugarspin >/dev/null || { echo "soak: cannot build $dir" >&2; return 1; }
}
build "$release" -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON || exit 1
build "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DSUGAR_WERROR=ON -DSUGAR_SANITIZE=ON -DSUGAR_BENCH=OFF || exit 1

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

run() {  # name, build folder
  local name="$1" dir="$2" home="$scratch/$1"
  mkdir -p "$home"
  local start end
  start=$(date +%s.%N)
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
      SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$dir/sugarspin" --headless --autoplay --days "$days" --seed 11 --events "$home/events.jsonl" \
      >"$home/output.txt" 2>&1
  echo $? >"$home/status"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.1f", $2 - $1}' >"$home/wall"
}

echo "soak: $days days from launch in $release and $sanitize ..."
run release "$release" &
run sanitize "$sanitize" &
wait

failed=0
for name in release sanitize; do
  home="$scratch/$name"
  status=$(cat "$home/status")
  counted=$(grep -c '"ev":"memory"' "$home/events.jsonl" 2>/dev/null || true)
  rss() { grep '"ev":"memory"' "$home/events.jsonl" | grep "\"day\":$1," | sed 's/.*"rss":\([0-9]*\).*/\1/'; }
  early=$(rss 10); late=$(rss "$days")
  reports=$(grep -c -E 'Sanitizer|runtime error' "$home/output.txt" || true)
  printf '%-9s exit %s, %s of %s days, wall %s s' "$name" "$status" "$counted" "$days" "$(cat "$home/wall")"
  if [ -n "$early" ] && [ -n "$late" ]; then
    growth=$(awk -v a="$early" -v b="$late" 'BEGIN { printf "%+.2f", (b - a) * 100 / a }')
    printf ', RSS day 10 %.1f MiB, day %s %.1f MiB (%s %%)' "$(awk -v a="$early" 'BEGIN{print a/1048576}')" \
      "$days" "$(awk -v b="$late" 'BEGIN{print b/1048576}')" "$growth"
    if [ "$name" = release ] && awk -v a="$early" -v b="$late" 'BEGIN { exit !(b > a * 1.05) }'; then
      echo; echo "soak: release memory grew more than 5 % from day 10 to day $days" >&2; failed=1
    fi
  fi
  printf ', sanitizer reports: %s\n' "$reports"
  if [ "$status" != 0 ] || [ "$counted" != "$days" ] || [ "$reports" != 0 ]; then
    failed=1
    tail -n 40 "$home/output.txt" >&2
  fi
done
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  SUGARSPIN="$release/sugarspin" tools/window_storm.sh "${STORM_DAYS:-20}" "${STORM_SECONDS:-600}" || failed=1
else
  echo "soak: no Xvfb and xdotool, no window storm"
fi
exit "$failed"
