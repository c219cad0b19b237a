#!/usr/bin/env bash
# Builds the web game into build-web/www/: installs what is missing (tools/web/install.sh), builds
# or reuses the cached library prefix (tools/web/build-libs.sh), then the game with emscripten.
#   tools/web/build.sh            (JOBS=N: parallel jobs; BUILD_WEB=DIR: another build folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/web/install.sh
export NODE_PATH=/usr/share/nodejs
prefix="$(tools/web/build-libs.sh | tail -1)"
build="${BUILD_WEB:-build-web}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGAR_WERROR=ON \
  -DSUGAR_WEB_PREFIX="$prefix" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "the page: $build/www/index.html"
