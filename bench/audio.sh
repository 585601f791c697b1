#!/usr/bin/env bash
# The game's audio:
#  - bytes of the generated clip folder, all of it and the music part (the clips of the BGM items);
#  - the clip step of the build (morwick-soundgen over every recipe), RUNS runs, min/median/max;
#  - music scenes in a real window (under Xvfb when there is no display) on SDL's dummy audio driver, for
#    FRAMES frames each: wall and CPU time, peak RSS, and what loading each clip cost (the --verbose
#    "audio: clip" lines; builds older than those lines print none).
# Usage: bench/audio.sh [build-dir]   (RUNS=5 FRAMES=600 SCENES="Title Stage01")
. "$(dirname "$0")/in_window.sh"
runs=${RUNS:-5}
frames=${FRAMES:-600}  # ten seconds: the title's first motif and the start of its main loop
scenes=${SCENES:-Title Stage01}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

clips="$build/data/audio/clips"
python3 - "$clips" data/audio/items.yaml <<'PY'
import os, sys, yaml
folder, items = sys.argv[1], yaml.safe_load(open(sys.argv[2]))["items"]
music = {i.get("clip", i["name"]) for i in items if i.get("category") == "BGM"}
files = [f for f in os.listdir(folder) if not f.startswith(".")]
size = lambda names: sum(os.path.getsize(os.path.join(folder, f)) for f in names)
ours = [f for f in files if os.path.splitext(f)[0] in music]
print("clip folder: %d bytes in %d files; music %d bytes in %d files (%s)"
      % (size(files), len(files), size(ours), len(ours), " ".join(sorted(ours))))
PY

for _ in $(seq "$runs"); do
  rm -rf "$tmp/clips"
  t0=$(date +%s%N)
  "$build/tools/morwick-soundgen" --clips data/audio/clips.yaml --items data/audio/items.yaml \
    --out "$tmp/clips" --quiet
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
done | python3 -c 'import sys; v=sorted(float(x) for x in sys.stdin.read().split()); print("clip step: %.0f / %.0f / %.0f ms" % (v[0], v[len(v)//2], v[-1]))'

for scene in $scenes; do
  rm -f "$tmp"/prefs.sqlite3*
  rm -f "$tmp/frames"
  SDL_AUDIODRIVER=dummy MW_FRAME_LOG="$tmp/frames" /usr/bin/time -f "%e %U %S %M" -o "$tmp/time" "$game" --scene "$scene" \
    --prefs "$tmp/prefs.sqlite3" --network off --verbose --quit-after "$frames" >/dev/null 2>"$tmp/log" || true
  read -r wall user sys rss < <(tail -n1 "$tmp/time")
  ran=$(wc -l <"$tmp/frames" 2>/dev/null || echo 0)  # a run the window ends early shows here
  echo "$scene, $ran of $frames frames, dummy audio: wall $wall s, CPU user $user s + sys $sys s, peak RSS $(( rss / 1024 )) MB"
  grep -o "audio: clip .* in .* ms" "$tmp/log" | sed "s/^/  $scene: /" || true
done
