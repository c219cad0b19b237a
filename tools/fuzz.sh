#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS] [TARGET…]   default 20 seconds each, every target
# Each target starts from its committed corpus fuzz/corpus/<name>/ (seeds and inputs of fixed
# crashes); new interesting inputs go to build-fuzz/corpus/<name>/, never into the repo. A
# crash fails the script and leaves its input in build-fuzz/crashes/<name>/.
# Inputs may be as large as 256 KiB (-max_len): deep nesting needs thousands of levels, far
# beyond libFuzzer's own default of the corpus's largest file. FUZZ_JOBS bounds the build (default
# all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(action_message scene anim script kvstore locales clip_table audio_length
                                      user_dirs command_line promotion_links skeleton)

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  crashes="build-fuzz/crashes/$t"
  mkdir -p "$work" "$crashes" "fuzz/corpus/$t"
  echo "fuzz_$t: ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       "build-fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
         -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" \
         >"build-fuzz/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t FAILED; input kept in $crashes/ (log build-fuzz/fuzz_$t.log):" >&2
    ls -1 "$crashes" >&2
    tail -n 40 "build-fuzz/fuzz_$t.log" >&2
    status=1
  fi
done
exit "$status"
