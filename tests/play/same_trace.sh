#!/bin/sh
# Plays a script twice on fresh stores, as written and with the lines matching PATTERN (an extended
# regular expression) left out, and fails when the two traces differ: what those lines do must leave
# no mark on the game.
# usage: same_trace.sh MORWICK WORK_DIR SCENE SCRIPT PATTERN
game=$1 work=$2 scene=$3 script=$4 pattern=$5
rm -rf "$work" && mkdir -p "$work" || exit 2
grep -Ev "$pattern" "$script" >"$work/without.play"
cmp -s "$script" "$work/without.play" && { echo "no line of $script matches $pattern"; exit 2; }
for run in with without; do
  s=$script
  [ $run = without ] && s=$work/without.play
  "$game" --headless --offline --scene "$scene" --script "$s" --prefs "$work/$run.sqlite3" --trace \
    >"$work/$run.trace" 2>"$work/$run.err" || { echo "the run $run the lines failed:"; cat "$work/$run.err"; exit 1; }
done
if ! diff -u "$work/without.trace" "$work/with.trace"; then
  echo "the lines matching $pattern changed the trace"
  exit 1
fi
echo "$(wc -l <"$work/with.trace") trace lines, the same with and without the lines matching $pattern"
