#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds the game, then plays or tests it.
#   tools/setup.sh play   build a release and start the game in a window
#   tools/setup.sh test   build a release (warnings are errors) and run every test, then the
#                         tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the
#                         fuzz targets, and the web game in headless Chromium as a phone
#   tools/setup.sh web-build  build the game for the browser into build-web/www/ (tools/web/)
#   tools/setup.sh web        the same, then serve it on 127.0.0.1 (PORT, 8080 by default)
#   tools/setup.sh web-test   the same, then play it in headless Chromium as a phone
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"

tools/install_packages.sh tools/packages.txt

jobs="$(nproc)"
# The web game is built and played last, under a heading of its own, so that what failed is
# named: its build (tools/web/) or its browser test (web/test/, pictures in build-web/browser-test).
web_test() {
  echo "== tools/setup.sh: the web game: build ==" >&2
  if ! tools/web/build.sh; then
    echo "tools/setup.sh: FAILED: the web game's build (tools/web/build.sh)" >&2
    return 1
  fi
  echo "== tools/setup.sh: the web game: headless Chromium as a phone ==" >&2
  if ! node web/test/browser_test.mjs build-web/www --desktop build/sugarspin --out build-web/browser-test; then
    echo "tools/setup.sh: FAILED: the web game's browser test (web/test/browser_test.mjs; pictures in build-web/browser-test/)" >&2
    return 1
  fi
}
case "$mode" in
  play)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_TESTS=OFF -DSUGAR_BENCH=OFF
    cmake --build build -j "$jobs" --target sugarspin
    exec ./build/sugarspin
    ;;
  test)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON
    cmake --build build -j "$jobs"
    # Every test counts the first time: none waits on the clock except for a process or thread,
    # and then generously, so a loaded machine makes the run slower, not red.
    (cd build && ctest --output-on-failure -j "$jobs")
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUGAR_WERROR=ON -DSUGAR_SANITIZE=ON \
          -DSUGAR_BENCH=OFF
    cmake --build build-sanitize -j "$jobs"
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       ctest --output-on-failure -j "$jobs")
    tools/fuzz.sh 10
    web_test
    ;;
  web-build)
    tools/web/build.sh
    ;;
  web)
    tools/web/build.sh
    exec node web/serve.mjs build-web/www "${PORT:-8080}"
    ;;
  web-test)
    web_test
    ;;
  *)
    echo "usage: tools/setup.sh play|test|web|web-build|web-test" >&2
    exit 2
    ;;
esac
