#!/usr/bin/env bash
# The web build against the desktop build, measured in the same run (build both first: scripts/web.sh):
# the desktop's window figures (bench/window.sh: start to first frame of the boot, Stage01's loads with
# its art cached, Stage01's frame times), then the same in headless Chromium (bench/web.js), once with
# the page's default renderer (WebGL; software GL here, where Chromium has no GPU) and once with SDL's
# software renderer. Not a test: nothing here passes or fails.
# Usage: bench/web.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
echo "== desktop ($build)"
RUNS=3 SCENES="ServerCheck" LOADS=10 RELOAD_EVERY=30 LOAD_SCENES="Stage01" bench/window.sh "$build"
echo "== web (build-web/site), WebGL"
node bench/web.js build-web/site
echo "== web (build-web/site), SDL's software renderer"
node bench/web.js build-web/site --renderer software | grep -v '^size'
