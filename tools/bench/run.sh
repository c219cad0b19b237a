#!/usr/bin/env bash
# Builds a release with the benchmarks and measures the game's speed and memory (see
# docs/performance.md for what each figure means and the goals).
#   tools/bench/run.sh [BUILD_DIR]        every benchmark, then the five-day memory run
#   tools/bench/run.sh BUILD_DIR memory   only the memory run
# Prints the machine's load first: the figures are only comparable at a similar load.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
what="${2:-all}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON >/dev/null
cmake --build "$build" -j 4 --target sugarspin bare_sdl bench_day bench_frame bench_startup
echo "load: $(uptime)"
if [ "$what" = all ]; then
  "$build/bench_day" --benchmark_counters_tabular=true
  "$build/bench_frame" --benchmark_counters_tabular=true
  "$build/bench_startup" --benchmark_counters_tabular=true
fi
# Peak memory of five days played headless with drawing (the record's screenshots), with the
# player's folders in a scratch folder.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_PICTURES_DIR="$home/pictures" SDL_AUDIODRIVER=dummy \
  /usr/bin/time -f "five recorded days: %e s wall, %M KB peak resident" \
  "$build/sugarspin" --headless --autoplay --days 5 --record "$home/record" >/dev/null
