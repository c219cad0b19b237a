#!/usr/bin/env bash
# Builds a release with the benchmarks and measures the game's speed and memory (see
# docs/performance.md for what each figure means and the goals).
#   tools/bench/run.sh [BUILD_DIR]        every benchmark, then the recorded-day and memory runs
#   tools/bench/run.sh BUILD_DIR memory   only the recorded-day and memory runs
# Prints the machine's load first: the figures are only comparable at a similar load.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
what="${2:-all}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON >/dev/null
cmake --build "$build" -j 4 --target sugarspin bare_sdl bare_sdl_loop bench_day bench_frame bench_startup bench_idle
echo "load: $(uptime)"
if [ "$what" = all ]; then
  "$build/bench_day" --benchmark_counters_tabular=true
  "$build/bench_frame" --benchmark_counters_tabular=true
  "$build/bench_startup" --benchmark_counters_tabular=true
  "$build/bench_idle" --benchmark_counters_tabular=true  # starts its own Xvfb
fi
# A recorded day and five, played headless with drawing (the record's screenshots), with the
# player's folders in a scratch folder: wall and CPU time, and the peak resident memory beside
# the bare SDL program's (an offscreen GL window and one frame: the floor any drawing run pays).
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
play() {
  XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_PICTURES_DIR="$home/pictures" SDL_AUDIODRIVER=dummy \
    /usr/bin/time -f "$1: %e s wall, %U+%S s CPU, %M KB peak resident" "${@:2}" >/dev/null
}
play "bare SDL program" "$build/bare_sdl"
play "one recorded day, cold raster cache" "$build/sugarspin" --headless --autoplay --days 1 --record "$home/day-cold"
play "one recorded day, warm raster cache" "$build/sugarspin" --headless --autoplay --days 1 --record "$home/day-warm"
play "five recorded days" "$build/sugarspin" --headless --autoplay --days 5 --record "$home/record"
