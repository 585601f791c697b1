#!/bin/sh
# Runs the game on a copy of the data folder that lacks one scene (a stage that failed to ship, a file
# lost on disk), so a play script can walk into the missing scene on purpose.
# usage: without_scene.sh MORWICK SOURCE_DIR WORK_DIR MISSING_SCENE GAME_ARGS...
game=$1 src=$2 work=$3 missing=$4
shift 4
data="$work/data"
rm -rf "$data" && mkdir -p "$data/scenes" || exit 2
for d in "$src"/data/*; do
  [ "$(basename "$d")" = scenes ] || ln -sfn "$d" "$data/$(basename "$d")"
done
for f in "$src"/data/scenes/*.yaml; do
  [ "$(basename "$f" .yaml)" = "$missing" ] || ln -sfn "$f" "$data/scenes/$(basename "$f")"
done
rm -f "$work/prefs.sqlite3"*
exec "$game" --headless --data "$data" --prefs "$work/prefs.sqlite3" "$@"
