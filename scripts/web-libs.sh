#!/usr/bin/env bash
# Builds the WebAssembly libraries the web version links (SDL2, SDL2_image, SDL2_ttf with freetype,
# SDL2_mixer with libogg and libvorbis, SQLite, yaml-cpp, pugixml) from Debian's source packages, the
# same versions as the desktop's -dev packages, with Debian's Emscripten. Nothing but Debian packages is
# downloaded. The result is cached outside the checkout, one prefix per set of versions:
#   ${MORWICK_WEB_CACHE:-~/.cache/morwick-web}/libs-KEY/prefix
# and a second run only prints that prefix. Prints the prefix as its last line.
#   scripts/web-libs.sh            build what is missing (fetching sources needs a deb-src entry, which
#                                  this script adds as root, or through sudo, for the system's own suites)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${MORWICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morwick-web}"
jobs="${MORWICK_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8

die() { echo "web-libs: $*" >&2; exit 1; }
command -v emcc >/dev/null || die "emcc not found: install Debian's emscripten (scripts/install.sh)"
command -v dpkg-source >/dev/null || die "dpkg-source not found: install dpkg-dev (scripts/install.sh)"

# Source package, and the desktop -dev package whose version it must match.
PKGS=(
  "libsdl2 libsdl2-dev" "libsdl2-image libsdl2-image-dev" "freetype libfreetype-dev"
  "libsdl2-ttf libsdl2-ttf-dev" "libogg libogg-dev" "libvorbis libvorbis-dev"
  "libsdl2-mixer libsdl2-mixer-dev" "sqlite3 libsqlite3-dev" "yaml-cpp libyaml-cpp-dev"
  "pugixml libpugixml-dev"
)
declare -A version
# Bump when the way a library is built changes, so that caches of the old recipe are not used.
recipe=1
emcc_version=$(emcc --version)  # (whole: a pipe closed early breaks emcc's output)
key_text="recipe $recipe, ${emcc_version%%$'\n'*}"
for entry in "${PKGS[@]}"; do
  read -r src dev <<<"$entry"
  v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null) || die "$dev is not installed (scripts/install.sh)"
  version[$src]="$v"
  key_text+=" $src=$v"
done
key=$(echo "$key_text" | sha1sum | cut -c1-16)
root="$cache/libs-$key"
prefix="$root/prefix"
if [ -f "$root/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$root/build" "$prefix" "$cache/src"
echo "$key_text" >"$root/versions.txt"
echo "web-libs: building the wasm libraries into $root" >&2

# A deb-src entry for each deb entry of the system's own Debian sources, so that apt-get source fetches
# the exact versions installed.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/morwick-web-src.sources
  [ -f "$list" ] && return
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return
  grep -qs '^deb-src ' /etc/apt/sources.list && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${list%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq
}

# Unpacks source package $1 at its installed version into $root/build/$1 (patches applied).
unpack() {
  local src="$1" v="${version[$1]}" dir="$root/build/$1"
  local dsc="$cache/src/${src}_${v#*:}.dsc"
  if [ ! -f "$dsc" ]; then
    ensure_deb_src
    (cd "$cache/src" && apt-get source -qq --download-only "$src=$v" >&2) ||
      die "could not fetch the source of $src $v (is there a deb-src entry for this suite?)"
  fi
  rm -rf "$dir"
  dpkg-source -q -x --no-check "$dsc" "$dir" >/dev/null
  echo "$dir"
}

export CFLAGS="-O2" CXXFLAGS="-O2 -fexceptions"
# Emscripten's optimising link runs node scripts that need acorn, which Debian keeps in its own folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Emscripten's CMake toolchain looks for packages only under its sysroot unless told to look here too.
cmake_lib() {
  local srcdir="$1"
  shift
  emcmake cmake -S "$srcdir" -B "$srcdir/wasm-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$srcdir/wasm-configure.log" 2>&1 ||
    { tail -n 30 "$srcdir/wasm-configure.log" >&2; die "configuring $(basename "$srcdir") failed"; }
  cmake --build "$srcdir/wasm-build" -j"$jobs" >"$srcdir/wasm-build.log" 2>&1 ||
    { tail -n 30 "$srcdir/wasm-build.log" >&2; die "building $(basename "$srcdir") failed"; }
  cmake --install "$srcdir/wasm-build" >/dev/null
}

step() {
  local name="$1"
  shift
  [ -f "$root/.done-$name" ] && return
  local t0=$SECONDS
  "$@"
  touch "$root/.done-$name"
  echo "web-libs: $name built in $((SECONDS - t0)) s" >&2
}

build_sdl2() {
  local d
  d=$(unpack libsdl2)
  cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=ON
}
build_sdl2_image() {
  local d
  d=$(unpack libsdl2-image)
  cmake_lib "$d" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_freetype() {
  local d
  d=$(unpack freetype)
  cmake_lib "$d" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  local d
  d=$(unpack libsdl2-ttf)
  cmake_lib "$d" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
build_ogg() {
  local d
  d=$(unpack libogg)
  # CMake cannot read type sizes out of Emscripten's output, so they are given (wasm32).
  local sizes=() t
  for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
  done
  cmake_lib "$d" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}
build_vorbis() {
  local d
  d=$(unpack libvorbis)
  cmake_lib "$d" -DBUILD_TESTING=OFF
}
build_sdl2_mixer() {
  local d
  d=$(unpack libsdl2-mixer)
  cmake_lib "$d" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}
# SQLite's single-file form is generated by its own tools, built natively; it is then compiled for
# the web without threads (the game uses one connection on one thread).
build_sqlite() {
  local d
  d=$(unpack sqlite3)
  (cd "$d" && mkdir -p native && cd native && ../configure --disable-tcl >configure.log 2>&1 &&
    make -j"$jobs" sqlite3.c >make.log 2>&1) || die "generating sqlite3.c failed (see $d/native)"
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$d/native/sqlite3.c" -o "$d/native/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$d/native/sqlite3.o"
  cp "$d/native/sqlite3.h" "$d/native/sqlite3ext.h" "$prefix/include/"
}
# Every throw in yaml-cpp must unwind, so it is built with exceptions on (-fexceptions above).
build_yaml_cpp() {
  local d
  d=$(unpack yaml-cpp)
  cmake_lib "$d" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF \
    -DYAML_BUILD_SHARED_LIBS=OFF
}
build_pugixml() {
  local d
  d=$(unpack pugixml)
  cmake_lib "$d" -DPUGIXML_BUILD_TESTS=OFF
}

step sdl2 build_sdl2
step sdl2_image build_sdl2_image
step freetype build_freetype
step sdl2_ttf build_sdl2_ttf
step ogg build_ogg
step vorbis build_vorbis
step sdl2_mixer build_sdl2_mixer
step sqlite build_sqlite
step yaml_cpp build_yaml_cpp
step pugixml build_pugixml
rm -rf "$root/build"
touch "$root/.complete"
echo "$prefix"
