#!/usr/bin/env bash
# The performance goals, each measured in this one run against its floor: bare SDL (bench/BareSdl.cpp,
# built as morwick_bare_sdl), which opens the same window with the same renderer as the game, clears it
# and presents. In a real window (under Xvfb when there is no display), pinned to two cores (CPUS):
#  1. process start to first presented frame: the boot scene (goal 1.5 x the floor) and the cold open of
#     every stage and the ending (goal 2.0 x); medians over RUNS rounds, each round running the floor and
#     every scene once, so that drift on a busy machine hits both alike. The art cache starts empty in
#     this run: the first start of each scene fills it and is reported on its own line (the very first
#     one also makes the preference store).
#  2. CPU at rest, REST_SECONDS after SETTLE_SECONDS, on the title and in Stage01 (goal 2 % of a core),
#     beside the floor's idle window;
#  3. the worst frame's work (tick to present) over the first RUN_SECONDS of every stage and the ending,
#     vsync off (goal 6 ms), with the frame's split into tick, drawing and present;
#  4. headless: the whole game (tests/play/whole_game.play, goal 0.3 s) and Stage01's logic frames a
#     second (goal 300k).
# Usage: bench/goals.sh [build-dir]   (SECTIONS="1 2 3 4" BARE=morwick_bare_sdl of the build CPUS=0,1 RUNS=9 SETTLE_SECONDS=10 REST_SECONDS=20 RUN_SECONDS=12
#                                      STAGES="Stage01 ... Stage08 Ending")
. "$(dirname "$0")/in_window.sh"
bare=${BARE:-$build/bench/morwick_bare_sdl}
cpus=${CPUS:-0,1}
runs=${RUNS:-9}
settle=${SETTLE_SECONDS:-10}
rest=${REST_SECONDS:-20}
seconds=${RUN_SECONDS:-12}
stages=${STAGES:-Stage01 Stage02 Stage03 Stage04 Stage05 Stage06 Stage07 Stage08 Ending}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MORWICK_ART_CACHE="$tmp/art"
sections=${SECTIONS:-1 2 3 4}
on() { [[ " $sections " == *" $1 "* ]]; }
pin() { taskset -c "$cpus" "$@"; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; pinned to cores $cpus"

# ms from the exec to the first presented frame (the wall clock of the frame log's first line); the
# preference store made by the first start is kept, as a returning player has one
start_ms() {
  rm -f "$tmp/frames"
  local t0
  t0=$(date +%s%N)
  MW_FRAME_LOG="$tmp/frames" pin "$@" >/dev/null 2>&1 || true
  if [ -s "$tmp/frames" ]; then
    echo $(( ($(head -n1 "$tmp/frames" | cut -d' ' -f2) - t0) / 1000 ))
  else
    echo "no-frame"  # the run failed before its first frame (counted as such below)
  fi
}
game_start() { start_ms "$game" --scene "$1" --prefs "$tmp/prefs.sqlite3" --network off --quit-after 1; }

if on 1; then
: >"$tmp/starts"
for scene in ServerCheck $stages; do
  echo "first $scene $(game_start "$scene")" >>"$tmp/starts"
done
for _ in $(seq "$runs"); do
  echo "floor - $(start_ms "$bare")" >>"$tmp/starts"
  for scene in ServerCheck $stages; do echo "warm $scene $(game_start "$scene")" >>"$tmp/starts"; done
done
python3 - "$tmp/starts" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
failed = sorted({r[1] for r in rows if r[2] == "no-frame"})
if failed:
    print("   no first frame at all from: " + " ".join(failed))
rows = [r for r in rows if r[2] != "no-frame"]
floor = statistics.median(float(r[2]) / 1000 for r in rows if r[0] == "floor")
floor_min = min(float(r[2]) / 1000 for r in rows if r[0] == "floor")
first = {r[1]: float(r[2]) / 1000 for r in rows if r[0] == "first"}
print("1. start to first presented frame, medians (floor: bare SDL %.1f ms, fastest %.1f ms; on a busy machine the\n"
      "   fastest runs, which the load touched least, give the steadier ratio)" % (floor, floor_min))
for scene in first:
    v = sorted(float(r[2]) / 1000 for r in rows if r[0] == "warm" and r[1] == scene)
    if not v:
        continue
    goal = 1.5 if scene == "ServerCheck" else 2.0
    med = statistics.median(v)
    print("   %-11s %5.1f ms (%.1f-%.1f)  %.2f x the floor (goal %.1f: %s), fastest %.2f x;  first start, empty art cache: %.1f ms"
          % (scene, med, v[0], v[-1], med / floor, goal, "met" if med / floor <= goal else "MISSED", v[0] / floor_min,
             first[scene]))
PY
fi

# CPU seconds (user + system) a process has used so far
cpu_s() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }
at_rest() {  # label, command...
  local label=$1
  shift
  rm -f "$tmp"/prefs.sqlite3*
  taskset -c "$cpus" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local a b
  a=$(cpu_s "$pid")
  sleep "$rest"
  b=$(cpu_s "$pid")
  kill -TERM "$pid" 2>/dev/null || true  # (a background job ignores SIGINT)
  wait "$pid" 2>/dev/null || true
  python3 -c "import sys; print('   %-11s %.2f %% of a core' % (sys.argv[1], 100 * (float(sys.argv[3]) - float(sys.argv[2])) / float(sys.argv[4])))" \
    "$label" "$a" "$b" "$rest"
}
if on 2; then
echo "2. CPU at rest over ${rest} s, from ${settle} s after the start (goal 2 %)"
at_rest "floor" "$bare" --rest
for scene in Title Stage01; do
  at_rest "$scene" "$game" --scene "$scene" --prefs "$tmp/prefs.sqlite3" --network off
done
fi

if on 3; then
echo "3. worst frame's work over the first ${seconds} s, vsync off, after the first frame (goal 6 ms)"
for scene in $stages; do
  rm -f "$tmp"/prefs.sqlite3* "$tmp/frames"
  # SIGINT is SDL's quit event: the run ends as if the window were closed, its frame log complete
  SDL_RENDER_VSYNC=0 MW_FRAME_LOG="$tmp/frames" timeout -s INT "$seconds" \
    taskset -c "$cpus" "$game" --scene "$scene" --prefs "$tmp/prefs.sqlite3" --network off >/dev/null 2>&1 || true
  python3 - "$tmp/frames" "$scene" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
rest = rows[1:]
worst = max(rest, key=lambda r: float(r[2]))
v = sorted(float(r[2]) for r in rest)
w = float(worst[2])
print("   %-8s worst %5.2f ms at frame %s (tick %s, draw %s, present %s), p99 %.2f, %d frames; first %.1f ms: %s"
      % (sys.argv[2], w, worst[0], worst[4], worst[5], worst[6], v[min(len(v) - 1, int(0.99 * len(v)))],
         len(rest), float(rows[0][2]), "met" if w <= 6 else "MISSED"))
PY
done
fi

if on 4; then
echo "4. headless"
for _ in $(seq 5); do
  rm -f "$tmp"/prefs.sqlite3*
  t0=$(date +%s%N)
  pin "$game" --headless --scene ServerCheck --script tests/play/whole_game.play --prefs "$tmp/prefs.sqlite3" \
    --network on >/dev/null 2>&1
  echo $(( ($(date +%s%N) - t0) / 1000000 ))
done | python3 -c 'import sys; v=sorted(int(x) for x in sys.stdin.read().split()); print("   whole game: %d ms median (%d-%d) of 5 (goal 300 ms: %s)" % (v[2], v[0], v[-1], "met" if v[2] <= 300 else "MISSED"))'
pin "$build/bench/morwick_bench" --benchmark_filter='BM_StageFrames/1$' --benchmark_repetitions=3 \
  --benchmark_format=json 2>/dev/null |
  python3 -c 'import json, sys
v = sorted(b["items_per_second"] for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration")
print("   Stage01 logic: %.0fk frames a second, median of %d (goal 300k: %s)" % (v[len(v) // 2] / 1000, len(v), "met" if v[len(v) // 2] >= 300000 else "MISSED"))'
fi
