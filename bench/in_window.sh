# Sourced by the benches that play in a real window, before anything else: goes to the checkout's root,
# sets $build (the first argument, default build) and $game, and runs the bench again under Xvfb when
# there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/app/morwick"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 900x1350x24" "$0" "$build"
fi
