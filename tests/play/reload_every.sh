#!/bin/sh
# --reload-every on its own (no --quit-after) loads the first scene again and again: the window runs
# (SDL's offscreen video driver) for a few seconds and is then stopped, and its log must name the scene
# loaded several times.
# usage: reload_every.sh MORWICK SOURCE_DIR WORK_DIR
game=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s TERM 5 \
  "$game" --scene Title --prefs "$work/prefs.sqlite3" --data "$src/data" --offline --network off \
  --reload-every 5 --verbose >"$work/out.log" 2>&1
rc=$?
[ $rc -eq 0 ] || [ $rc -eq 124 ] || { echo "the game ended with $rc"; cat "$work/out.log"; exit 2; }
loads=$(grep -c "scene loaded: Title" "$work/out.log")
echo "Title loaded $loads times in 5 s with --reload-every 5"
[ "$loads" -ge 3 ] || { echo "the scene was not loaded again"; cat "$work/out.log"; exit 1; }
