#!/usr/bin/env bash
# Process start to first presented frame in a real window (under Xvfb when there is no display),
# and peak RSS of a headless fixture run. Usage: bench/window_start.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/app/morwick"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x1000x24" "$0" "$build"
fi
for i in 1 2 3; do
  t0=$(date +%s%N)
  "$game" --scene tests/scenes/fixture.yaml --prefs /tmp/morwick-bench.sqlite3 --quit-after 1 >/dev/null 2>&1
  t1=$(date +%s%N)
  echo "window start to first presented frame (and exit): $(( (t1 - t0) / 1000000 )) ms"
done
/usr/bin/time -f "headless fixture run, 600 frames: peak RSS %M KB, wall %e s" \
  "$game" --headless --scene tests/scenes/fixture.yaml --prefs /tmp/morwick-bench.sqlite3 --frames 600
