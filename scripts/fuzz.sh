#!/usr/bin/env bash
# Fuzzes the parsers with libFuzzer: builds the fuzz targets with clang (ASan + UBSan), runs one target
# or all of them for a given time, keeps what adds coverage in tests/fuzz/corpus/<target>/ (merged, so
# the corpus stays small) and writes a minimised reproducer of every crash to tests/fuzz/crashes/<target>/.
# Once the crash is fixed, move its reproducer into the target's corpus: ctest replays it from then on.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]     e.g.  scripts/fuzz.sh text_rebuild 600
#   targets: boot_reply hint_parser scene_loader settings_xml stored_cipher text_layout text_rebuild web_page
# Runs "all" side by side, one core each.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-600}
all=(boot_reply hint_parser scene_loader settings_xml stored_cipher text_layout text_rebuild web_page)
if [ "$target" = all ]; then targets=("${all[@]}"); else targets=("$target"); fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMW_FUZZ=ON \
  -DMW_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

run_one() {
  local t=$1 bin=build-fuzz/tests/fuzz/fuzz_$1 corpus=tests/fuzz/corpus/$1
  local work=build-fuzz/fuzz-work/$t crashes=tests/fuzz/crashes/$t
  rm -rf "$work" && mkdir -p "$work/new" "$work/artifacts"
  local before
  before=$(find "$corpus" -type f | wc -l)
  # The dictionary-free run: new inputs go to a scratch folder, the repo corpus is only read.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/new" "$corpus" >"$work/log" 2>&1 || true
  # Keep only what adds coverage to the repo corpus.
  "$bin" -merge=1 "$corpus" "$work/new" >>"$work/merge.log" 2>&1 || true
  local after execs ncrash=0
  after=$(find "$corpus" -type f | wc -l)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n1)
  for a in "$work"/artifacts/*; do
    [ -e "$a" ] || continue
    mkdir -p "$crashes"
    local name
    name=$(basename "$a")
    "$bin" -minimize_crash=1 -runs=20000 -exact_artifact_path="$crashes/$name" "$a" >/dev/null 2>&1 ||
      cp "$a" "$crashes/$name"
    ncrash=$((ncrash + 1))
  done
  echo "$t: ${execs:-?} execs in ${seconds} s, $ncrash crash(es), corpus $before -> $after files"
}

pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
