#!/usr/bin/env bash
# A stage continued from the title, in a real window (under Xvfb when there is no display): for each
# stage of STAGES, a record is made headless (its walkthrough played to a rest half-way, then the game
# killed), and RUNS times the game is started on the title in the window, Start and Continue are clicked
# (xdotool), and the frame log gives
#  - restore to first frame: from the start of the frame that loads the stage to the present of the first
#    frame drawn with the record put back (under the fade cover, which then lifts over 0.5 s), and
#  - to first visible frame: the same to the present of the next frame, the first with the stage showing;
# min / median / max over the runs (goal: first frame within 150 ms).
# Usage: bench/resume.sh [build-dir]   (RUNS=5 STAGES="1 4 8")
. "$(dirname "$0")/in_window.sh"
command -v xdotool >/dev/null || { echo "bench/resume.sh needs xdotool" >&2; exit 2; }
runs=${RUNS:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# The record: the walkthrough up to the middle back press that leaves the stage at rest with a record.
make_record() {  # stage prefs
  local walk="tests/play/stage0$1_clear.play" backs n
  mapfile -t backs < <(grep -n '^press BtnBack$' "$walk" | cut -d: -f1)
  for ((n = ${#backs[@]} / 2; n < ${#backs[@]}; n++)); do
    rm -f "$2"*
    { head -n "${backs[$n]}" "$walk"; echo "wait 2"; echo "kill"; } >"$tmp/kill.play"
    "$game" --headless --offline --scene "Stage0$1" --script "$tmp/kill.play" --prefs "$2" >/dev/null 2>&1 || true
    # the killed game left its last writes in the log: fold them into the file, which is then copied
    if python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("pragma wal_checkpoint(TRUNCATE)"); sys.exit(0 if c.execute("select 1 from prefs where key=?", ("stage_progress",)).fetchone() else 1)' "$2"; then
      return 0
    fi
  done
  echo "no record for stage $1" >&2
  return 1
}

# Clicks at design pixel (x, y) of the window (1280 x 1920, letterboxed).
click() {  # window x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  python3 - "$WIDTH" "$HEIGHT" "$X" "$Y" "$2" "$3" >"$tmp/at" <<'PY'
import sys
w, h, x, y, dx, dy = map(float, sys.argv[1:])
s = min(w / 1280, h / 1920)
print(int(x + (w - 1280 * s) / 2 + dx * s), int(y + (h - 1920 * s) / 2 + dy * s))
PY
  read -r cx cy <"$tmp/at"
  xdotool mousemove "$cx" "$cy" click 1
}

for stage in ${STAGES:-1 4 8}; do
  make_record "$stage" "$tmp/record.sqlite3"
  for _ in $(seq "$runs"); do
    cp "$tmp/record.sqlite3" "$tmp/prefs.sqlite3"
    rm -f "$tmp/prefs.sqlite3-wal" "$tmp/prefs.sqlite3-shm"
    MW_FRAME_LOG="$tmp/frames" "$game" --scene Title --offline --prefs "$tmp/prefs.sqlite3" >/dev/null 2>&1 &
    pid=$!
    win=$(xdotool search --sync --pid "$pid" --onlyvisible 2>/dev/null | head -n1)
    sleep 5                        # the title's show, then its buttons take taps
    click "$win" 640 1390          # Start: the offer to continue
    sleep 0.5
    click "$win" 640 1320          # Continue
    sleep 4                        # the fade to the stage (2 s), the restore, the fade-in
    kill -TERM "$pid"  # SDL's quit (a background job of a script ignores SIGINT): the frame log is complete
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    python3 - "$tmp/frames" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
loads = [i for i, r in enumerate(rows) if r[3] != "0"]
if not loads:
    sys.exit("the stage was not loaded (the clicks missed?)")
k = loads[-1]  # the stage (the title loads before the first logged frame)
start = int(rows[k][1]) - float(rows[k][2]) * 1e6
drawn = [i for i in range(k + 1, len(rows)) if rows[i][7] == "1"]
print("%.1f %.1f" % ((int(rows[drawn[0]][1]) - start) / 1e6, (int(rows[drawn[1]][1]) - start) / 1e6))
PY
  done >"$tmp/times"
  python3 - "$tmp/times" "$stage" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
for col, what in ((0, "restore to first frame"), (1, "to first visible frame")):
    v = sorted(float(r[col]) for r in rows)
    print("Stage0%s %s: %.0f / %.0f / %.0f ms (min / median / max over %d runs)"
          % (sys.argv[2], what, v[0], v[len(v) // 2], v[-1], len(v)))
PY
done
