#!/usr/bin/env bash
# Builds the libraries of the web build (zlib, libpng, FreeType, SDL2,
# SDL2_ttf, SDL2_image with PNG, SDL2_mixer with WAV only) from Debian's
# source packages with emscripten, into a cache prefix that later runs reuse:
#   build-web/deps/src     the unpacked source packages
#   build-web/deps/build   one build folder a library
#   build-web/deps/prefix  what the game's web build links (include/, lib/)
# A library whose stamp is in build-web/deps/stamps is not built again.
# Emscripten's own ports download from the network, so none is used.
set -euo pipefail
cd "$(dirname "$0")/.."
deps="${SPINDLE_WEB_DEPS:-$PWD/build-web/deps}"
src="$deps/src" build="$deps/build" prefix="$deps/prefix" stamps="$deps/stamps"
mkdir -p "$src" "$build" "$prefix" "$stamps"
jobs="${JOBS:-4}"
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The source packages of Debian 12 (SDL2 2.26.5, whose CMake build knows
# emscripten), as the machine's apt has them.
sources=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer)

# The unpacked folder of a source package (apt-get source names it
# package-version).
source_dir() {
  local dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
  [ -n "$dir" ] || { echo "build_web_libraries: no source of $1 in $src" >&2; exit 1; }
  echo "$dir"
}

fetch() {
  local missing=()
  for s in "${sources[@]}"; do
    find "$src" -maxdepth 1 -mindepth 1 -type d -name "$s-[0-9]*" | grep -q . || missing+=("$s")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build_web_libraries: fetching the sources of ${missing[*]}"
  (cd "$src" && apt-get source -qq "${missing[@]}")
}

# emcmake cmake for one library: static, Release, installed into the prefix,
# finding what is already there first.
cmake_library() {
  local name="$1" dir="$2"; shift 2
  emcmake cmake -S "$dir" -B "$build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" > "$build/$name.configure.log" 2>&1 \
    || { echo "build_web_libraries: configuring $name failed, see $build/$name.configure.log" >&2; exit 1; }
  cmake --build "$build/$name" -j "$jobs" --target install > "$build/$name.build.log" 2>&1 \
    || { echo "build_web_libraries: building $name failed, see $build/$name.build.log" >&2; exit 1; }
}

step() {
  local name="$1"; shift
  [ -f "$stamps/$name" ] && return 0
  echo "build_web_libraries: building $name"
  local start=$SECONDS
  "$@"
  touch "$stamps/$name"
  echo "build_web_libraries: $name built in $((SECONDS - start)) s"
}

# zlib's CMake build fails on Debian's repacked source; its configure works.
build_zlib() {
  local dir; dir=$(source_dir zlib)
  rm -rf "$build/zlib"; cp -a "$dir" "$build/zlib"
  (cd "$build/zlib" && emconfigure ./configure --static --prefix="$prefix" > ../zlib.configure.log 2>&1 \
    && emmake make -j "$jobs" install > ../zlib.build.log 2>&1) \
    || { echo "build_web_libraries: zlib failed, see $build/zlib.*.log" >&2; exit 1; }
}

build_libpng() {
  cmake_library libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DSKIP_INSTALL_EXECUTABLES=ON -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_freetype() {
  cmake_library freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_sdl2() {
  cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
}

build_sdl2_ttf() {
  cmake_library sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}

build_sdl2_image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_library sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_PNG_SHARED=OFF "${off[@]}" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

build_sdl2_mixer() {
  cmake_library sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
    -DSDL2MIXER_WAVE=ON
}

# nlohmann/json is headers only: Debian's copy, with its CMake package, goes
# into the prefix so that the web build finds nothing else of the host's.
copy_json() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a /usr/include/nlohmann "$prefix/include/"
  cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

fetch
step nlohmann_json copy_json
step zlib build_zlib
step libpng build_libpng
step freetype build_freetype
step sdl2 build_sdl2
step sdl2_ttf build_sdl2_ttf
step sdl2_image build_sdl2_image
step sdl2_mixer build_sdl2_mixer
