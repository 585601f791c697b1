#!/usr/bin/env bash
# Every benchmark: the headless ones (google-benchmark: fixture, Stage00/Stage01 start, frames and
# loads, preference writes on the build folder's disk), the window ones (bench/window.sh) and the
# audio ones (bench/audio.sh).
# Usage: bench/all.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
uptime
"$build/bench/morwick_bench" --benchmark_repetitions="${REPS:-3}" --benchmark_report_aggregates_only=false
bench/window.sh "$build"
bench/audio.sh "$build"
bench/resume.sh "$build"
