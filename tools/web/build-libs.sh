#!/usr/bin/env bash
# Builds the static libraries the web game links (zlib, libpng, pixman, cairo, freetype, harfbuzz,
# SDL2, SDL2_ttf, SDL2_mixer) with emscripten from Debian's source packages, into a prefix cached
# outside the checkout. The prefix is keyed by the source versions, the compiler and this script,
# so a finished prefix is reused until one of them changes. Prints the prefix on its last line.
#   tools/web/build-libs.sh            (JOBS=N chooses the parallel jobs; default: every core)
set -Eeuo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache_root="${SUGARSPIN_WEB_CACHE:-$HOME/.cache/sugarspin-web}"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1

mapfile -t sources < <(grep -v '^\s*#' "$here/sources.txt" | grep -v '^\s*$')

# Download each source package once (kept beside the prefixes). The newest version is tried
# first; a mirror that lacks the security suite's files still serves the release's own.
downloads="$cache_root/sources"
versions=""
for line in "${sources[@]}"; do
  pkg="${line%% *}"
  mkdir -p "$downloads/$pkg"
  # Only the upstream tarball is built, so a missing Debian patch file does not matter.
  have_orig() { ls "$downloads/$pkg/"*.orig.tar.* >/dev/null 2>&1; }
  if ! have_orig; then
    (cd "$downloads/$pkg" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1) || true
  fi
  if ! have_orig; then
    rm -f "$downloads/$pkg/"*
    (cd "$downloads/$pkg" && apt-get source --download-only -qq \
       "$pkg/$(. /etc/os-release; echo "$VERSION_CODENAME")" >/dev/null 2>&1) || true
  fi
  have_orig || { echo "cannot download the source package $pkg: run tools/web/install.sh first" >&2; exit 1; }
  # Named by the tarball that is built: a mirror may have served it without its .dsc.
  orig="$(ls "$downloads/$pkg/${pkg}_"*.orig.tar.* | grep -v '\.asc$' | sort -V | tail -1)"
  versions+="$(basename "$orig") "
done
emcc_version="$(emcc --version 2>/dev/null | head -1)"
key="$( (echo "$versions"; echo "$emcc_version"; cat "$0" "$here/sources.txt") | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
echo "building the web libraries into $prefix (logs: $work/*.log)" >&2
started=$SECONDS
step() { echo "[$((SECONDS - started))s] $*" >&2; }
trap 'echo "the web library build failed; see $work/*.log" >&2' ERR

# Unpack each library's upstream tarball (Debian's .orig) in a folder of its own.
unpack() {
  local pkg="$1" stem="$2"
  local tarball
  tarball="$(ls "$downloads/$pkg/${pkg}_"*.orig.tar.* | grep -v '\.asc$' | sort -V | tail -1)"
  mkdir -p "$work/$stem"
  tar -xf "$tarball" -C "$work/$stem" --strip-components=1
}

export CFLAGS="-O2"
export CXXFLAGS="-O2"
export CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# emconfigure replaces PKG_CONFIG_LIBDIR with its own sysroot and takes extra folders from here.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

autotools() {  # folder, configure arguments...
  local dir="$1"; shift
  (cd "$work/$dir" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" \
     --disable-shared --enable-static "$@" >>"$log" 2>&1)
}
cmake_lib() {  # folder, cmake arguments...
  local dir="$1"; shift
  (cd "$work/$dir" && emcmake cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
     -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ \
     -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
   cmake --build build -j "$jobs" >>"$log" 2>&1 && cmake --install build >>"$log" 2>&1)
}

for line in "${sources[@]}"; do
  read -r pkg stem <<<"$line"
  unpack "$pkg" "$stem"
done

freetype_vars=(-DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2"
               -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
               -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a")
zlib_vars=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

# Two chains at once: SDL2's configure is long and serial (every check links a program), so the
# libraries it does not need build beside it; SDL2_ttf needs both chains.
pictures_and_fonts() {
  log="$work/pictures-and-fonts.log"
  step zlib
  # zlib's CMake wants a Windows file that Debian's tarball drops; its own configure is enough.
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
   emmake make -j "$jobs" install >>"$log" 2>&1)

  step libpng
  autotools libpng --disable-hardware-optimizations
  (cd "$work/libpng" && emmake make -j "$jobs" install-libLTLIBRARIES install-pkgincludeHEADERS \
     install-nodist_pkgincludeHEADERS install-pkgconfigDATA install-header-links \
     install-library-links install-libpng-pc >>"$log" 2>&1 ||
   emmake make -j "$jobs" install >>"$log" 2>&1)

  step pixman
  autotools pixman --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 \
    --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
    --disable-mips-dspr2 --disable-gtk --disable-libpng --disable-timers
  (cd "$work/pixman" && emmake make -j "$jobs" -C pixman install >>"$log" 2>&1 &&
   emmake make install-pkgconfigDATA >>"$log" 2>&1)

  step cairo
  # Only the image surface and PNG: the web game reads and writes PNG through cairo and draws
  # everything else with SDL. The game is single-threaded in the browser, so no mutexes.
  CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" autotools cairo ax_cv_c_float_words_bigendian=no \
    --enable-png --disable-xlib --disable-xlib-xrender --disable-xcb --disable-ft --disable-fc \
    --disable-gobject --disable-svg --disable-pdf --disable-ps --disable-script --disable-interpreter \
    --disable-trace --disable-valgrind --disable-egl --disable-glx --disable-gl --without-x \
    --disable-pthread --disable-symbol-lookup
  (cd "$work/cairo" && emmake make -j "$jobs" -C src install >>"$log" 2>&1)

  step freetype
  cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${zlib_vars[@]}"

  step harfbuzz
  cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF "${freetype_vars[@]}"
  step "pictures and fonts done"
}

sdl() {
  log="$work/sdl.log"
  step SDL2
  cmake_lib SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

  step SDL2_mixer
  cmake_lib SDL2_mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  step "SDL2 done"
}

pictures_and_fonts & first=$!
sdl & second=$!
# Either failing stops the other: the prefix is left incomplete and built again next time.
if ! wait "$first"; then kill "$second" 2>/dev/null || true; false; fi
if ! wait "$second"; then false; fi

log="$work/sdl-ttf.log"
step SDL2_ttf
cmake_lib SDL2_ttf -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" "${freetype_vars[@]}" \
  -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz" -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a"

echo "$versions" > "$prefix/.versions"
touch "$prefix/.complete"
rm -rf "$work"
step done
echo "$prefix"
