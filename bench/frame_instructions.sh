#!/usr/bin/env bash
# Instructions per logic frame of a scene, headless, under callgrind (steady where wall time on a shared
# machine is not): the difference of two runs of A and B frames, divided by B - A.
# Usage: bench/frame_instructions.sh [build-dir] [scene] (A=300 B=600)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scene=${2:-Stage01}
a=${A:-300}
b=${B:-600}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {
  valgrind --tool=callgrind --callgrind-out-file="$tmp/out" "$build/app/morwick" --headless --scene "$scene" \
    --prefs "$tmp/prefs.sqlite3" --network off --frames "$1" >/dev/null 2>"$tmp/err"
  sed -n 's/^summary: //p;s/^totals: //p' "$tmp/out" | head -n1
}
ia=$(count "$a")
ib=$(count "$b")
echo "$scene: $(( (ib - ia) / (b - a) )) instructions a frame (frames $a..$b); $ia instructions for $a frames"
