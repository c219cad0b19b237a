#!/usr/bin/env bash
# Monkey runs: random taps, drags, keys and button mashing from launch for SECONDS of game time
# (default 7200, two hours) on each of SEEDS seeds (default 20), in the release build and in the
# sanitizer build; after each, a person must find the stage menu. Prints per run the exit status,
# the wall time, what was visited and how long the way to the menu took, then what all seeds
# visited together. Fails when any run fails (a crash, a sanitizer report, stuck away from the
# menu).
#   tools/monkey.sh [SECONDS] [SEEDS]
# Build folders: RELEASE_BUILD (default build), SANITIZE_BUILD (default build-sanitize); BUILDS
# picks which to run ("release sanitize"); JOBS runs at once (default 4); INPUT how the monkey
# plays: pointer (default), keyboard or controller (keys or a controller's buttons only, on the
# way back to the menu too).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-7200}"
seeds="${2:-20}"
jobs="${JOBS:-4}"
builds="${BUILDS:-release sanitize}"
input="${INPUT:-pointer}"
release="${RELEASE_BUILD:-build}"
sanitize="${SANITIZE_BUILD:-build-sanitize}"

build() {  # folder, cmake options...
  local dir="$1"; shift
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$jobs" --target sugarspin >/dev/null || { echo "monkey: cannot build $dir" >&2; return 1; }
}
for b in $builds; do
  case "$b" in
    release) build "$release" -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON || exit 1 ;;
    sanitize) build "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DSUGAR_WERROR=ON -DSUGAR_SANITIZE=ON -DSUGAR_BENCH=OFF || exit 1 ;;
    *) echo "monkey: unknown build '$b'" >&2; exit 2 ;;
  esac
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

run() {  # build name, seed
  local name="$1" seed="$2" dir home="$scratch/$1-$2"
  [ "$name" = release ] && dir="$release" || dir="$sanitize"
  mkdir -p "$home"
  local start end
  start=$(date +%s.%N)
  env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" \
      SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$dir/sugarspin" --headless --monkey --autoplay-input "$input" --seed "$seed" --seconds "$seconds" \
      --events "$home/events.jsonl" \
      >"$home/output.txt" 2>&1
  echo $? >"$home/status"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.1f", $2 - $1}' >"$home/wall"
  rm -rf "$home/data" "$home/cache" "$home/Pictures"  # photos and settings the monkey made
}

echo "monkey: $seeds seeds x $seconds s of game time by $input in: $builds ($jobs at once) ..."
begin=$(date +%s)
for b in $builds; do
  for seed in $(seq 1 "$seeds"); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    run "$b" "$seed" &
  done
done
wait

failed=0
for b in $builds; do
  all=""
  for seed in $(seq 1 "$seeds"); do
    home="$scratch/$b-$seed"
    status=$(cat "$home/status")
    visited=$(grep '"phase":"played"' "$home/events.jsonl" | sed 's/.*"visited":\[\([^]]*\)\].*/\1/' | tr -d '"' | tr ',' ' ')
    menu=$(grep '"phase":"menu"' "$home/events.jsonl" | sed 's/.*"seconds":\([0-9.]*\).*/\1/')
    reports=$(grep -c -E 'Sanitizer|runtime error' "$home/output.txt" || true)
    printf '%-8s seed %2s: exit %s, wall %6s s, menu after %s s, reports %s, visited %s\n' "$b" "$seed" "$status" \
      "$(cat "$home/wall")" "${menu:-?}" "$reports" "$visited"
    all="$all $visited"
    if [ "$status" != 0 ] || [ "$reports" != 0 ] || [ -z "$menu" ]; then
      failed=1
      tail -n 20 "$home/output.txt" >&2
    fi
  done
  echo "$b, every seed together:$(echo "$all" | tr ' ' '\n' | sort -u | tr '\n' ' ')"
done
echo "monkey: done in $(( $(date +%s) - begin )) s"
exit "$failed"
