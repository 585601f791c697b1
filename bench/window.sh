#!/usr/bin/env bash
# The game in a real window (under Xvfb when there is no display), as the game picks its renderer:
#  - process start to first presented frame, per scene (RUNS runs each, min/median/max);
#  - scene loads with the art cached, per scene of LOAD_SCENES: the scene is loaded again every
#    RELOAD_EVERY frames, and each of those frames (the load and the first draw of the new scene) is
#    timed; min / median / p95 / max over LOADS loads;
#  - frame times of Stage01 with vsync off on two cores over its first RUN_SECONDS seconds (the fade from
#    black, the house, the story text typing and held): p50, p99 and the worst frame after the first,
#    and the peak RSS of that run. (A time, not a frame count: the faster the frames, the more of them.)
# Usage: bench/window.sh [build-dir]   (RUNS=5 RUN_SECONDS=12 SCENES="ServerCheck Title Stage00 Stage01"
#                                       LOADS=20 RELOAD_EVERY=15 LOAD_SCENES="Stage00 Stage01")
. "$(dirname "$0")/in_window.sh"
runs=${RUNS:-5}
seconds=${RUN_SECONDS:-12}  # past the fade from black (1-3 s), into the story text over the house (from 4.5 s)
scenes=${SCENES:-ServerCheck Title Stage00 Stage01}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stats() {  # numbers on stdin -> "min / median / max"
  python3 -c 'import sys; v=sorted(float(x) for x in sys.stdin.read().split()); print("%.0f / %.0f / %.0f ms" % (v[0], v[len(v)//2], v[-1]))'
}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for scene in $scenes; do
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    MW_FRAME_LOG="$tmp/frames" "$game" --scene "$scene" --prefs "$tmp/prefs.sqlite3" --network off \
      --quit-after 1 >/dev/null 2>&1 || true
    t1=$(head -n1 "$tmp/frames" | cut -d' ' -f2)
    echo $(( (t1 - t0) / 1000000 ))
  done | stats | sed "s/^/start to first frame, $scene: /"
done
loads=${LOADS:-20}
every=${RELOAD_EVERY:-15}
for scene in ${LOAD_SCENES:-Stage00 Stage01}; do
  SDL_RENDER_VSYNC=0 MW_FRAME_LOG="$tmp/frames" "$game" --scene "$scene" --prefs "$tmp/prefs.sqlite3" \
    --network off --reload-every "$every" --quit-after $(( every * (loads + 1) + 2 )) >/dev/null 2>&1 || true
  python3 - "$tmp/frames" "$scene" <<'PY'
import sys
v = sorted(float(r[2]) for r in (l.split() for l in open(sys.argv[1])) if len(r) > 3 and r[3] != "0")
if not v:
    sys.exit("no scene loads in the frame log of " + sys.argv[2])
print("scene load in the window, art cached, %s: %.1f / %.1f / p95 %.1f / %.1f ms over %d loads"
      % (sys.argv[2], v[0], v[len(v) // 2], v[min(len(v) - 1, int(0.95 * len(v)))], v[-1], len(v)))
PY
done
# SIGINT is SDL's quit event: the run ends as if the window were closed, its frame log complete
SDL_RENDER_VSYNC=0 MW_FRAME_LOG="$tmp/frames" /usr/bin/time -f "%M" -o "$tmp/rss" \
  timeout -s INT "$seconds" taskset -c 0,1 "$game" --scene Stage01 --prefs "$tmp/prefs.sqlite3" --network off \
  >/dev/null 2>&1 || true
python3 - "$tmp/frames" "$(tail -n1 "$tmp/rss")" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
first = float(rows[0][2])
rest = sorted(float(r[2]) for r in rows[1:])
drawn = sorted(float(r[2]) for r in rows[1:] if len(r) < 8 or r[7] == "1")  # the others showed no change
q = lambda v, p: v[min(len(v) - 1, int(p * len(v)))]
print("Stage01 frames, vsync off, 2 cores: first %.1f ms; then p50 %.2f, p99 %.2f, worst %.1f ms over %d frames"
      % (first, q(rest, 0.5), q(rest, 0.99), rest[-1], len(rest)))
print("  of which drawn: p50 %.2f, p99 %.2f, worst %.1f ms over %d frames"
      % (q(drawn, 0.5), q(drawn, 0.99), drawn[-1], len(drawn)))
print("Stage01 window peak RSS: %.0f MB" % (int(sys.argv[2]) / 1024))
PY
