#!/usr/bin/env bash
# Builds the web version of the game: the wasm libraries (scripts/web-libs.sh, cached outside the
# checkout), the run-time data staged for the browser (fonts subset to the glyphs the texts use, the
# sound clips of the desktop build), the game in build-web/ and the site in build-web/site/:
#   index.html, morwick.js, morwick.wasm, morwick.data, manifest.webmanifest, sw.js, icons, play/*.play
# Serve build-web/site/ as static files (./run --web does that on 127.0.0.1).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${MORWICK_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
t0=$SECONDS
step() { echo "web: $* ($((SECONDS - t0)) s)" >&2; }

# 1. the libraries
prefix=$(scripts/web-libs.sh | tail -n1)
step "libraries in $prefix"

# 2. the desktop's clip tool (the web's sound clips are rendered with it)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
cmake --build build -j"$jobs" --target morwick-soundgen >/dev/null
step "clip tool"

# 3. the data the page preloads, at the paths the game reads
stage=build-web/stage
scripts/web-stage.sh "$stage"
step "data staged in $stage"

# 4. the game
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMW_BENCH=OFF \
  -DMW_WEB_PREFIX="$prefix" -DMW_WEB_STAGE="$root/$stage" "${launcher[@]}" >build-web.configure.log 2>&1 ||
  { tail -n 30 build-web.configure.log >&2; echo "web: configuring build-web failed" >&2; exit 1; }
rm -f build-web.configure.log
cmake --build build-web -j"$jobs" --target morwick
step "game built"

# 5. the browser tests' driver (playwright-core from npm, for the DevTools protocol; no browser download)
if [ ! -d web/node_modules/playwright-core ]; then
  command -v npm >/dev/null || { echo "web: npm is missing (the browser tests need it)" >&2; exit 1; }
  (cd web && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi

# 6. the site
site=build-web/site
rm -rf "$site"
mkdir -p "$site/play"
cp build-web/app/morwick.js build-web/app/morwick.wasm build-web/app/morwick.data "$site/"
cp web/index.html web/manifest.webmanifest web/sw.js web/icon.svg web/icon-192.png web/icon-512.png "$site/"
cp tests/play/*.play "$site/play/"
# the service worker's cache is named after what it caches, so a new build replaces the old one
version=$(cat "$site"/morwick.* "$site/index.html" | sha1sum | cut -c1-12)
sed -i "s/@VERSION@/$version/" "$site/sw.js"
step "site in $site ($(du -sh "$site" | cut -f1))"
