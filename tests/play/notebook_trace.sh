#!/bin/sh
# Plays a stage's walkthrough twice on fresh stores: as written, and with the clue notebook opened and
# closed again (key N) at the start of each of its sections that begins at rest (after a wait) and in the
# close-up with the stage's code panel, its pages turned there (with one page, Enter on it reaches nothing below). The two traces, read without their times (each look at
# the notebook takes a few frames), must be the same: the notebook leaves no mark on the game. The walkthrough
# must have noted the stage's clues as PAGES, in the order they were seen.
# usage: notebook_trace.sh MORWICK WORK_DIR SCENE SCRIPT PANEL PAGES
#   PANEL: the line of the script after which the code panel's close-up is open (its first one counts),
#          with every page of PAGES seen when there are two or more
#   PAGES: the stage's stored pages at the last change, e.g. "item_flyer_01@0 item_calendar_01@1"
game=$1 work=$2 scene=$3 script=$4 panel=$5 pages=$6
rm -rf "$work" && mkdir -p "$work" || exit 2
awk -v panel="$panel" -v pages="$pages" '
  function look(turn) {
    print "key N"
    print "expect active UIRoot/Notebook"
    if (turn && split(pages, words, " ") > 1) { print "press NotebookPrev"; print "press NotebookNext" }
    else if (turn) print "key Enter"
    print "key N"
    print "expect inactive UIRoot/Notebook"
    looks++
  }
  /^# ----/ && last ~ /^wait / { look(0) }
  { print }
  NF { last = $0 }
  $0 == panel && !turned { look(1); turned = 1 }
  END { if (!turned) exit 3 }
' "$script" >"$work/with.play" || { echo "no line \"$panel\" in $script"; exit 2; }
for run in with without; do
  s=$script
  [ $run = with ] && s=$work/with.play
  "$game" --headless --offline --scene "$scene" --script "$s" --prefs "$work/$run.sqlite3" --trace \
    >"$work/$run.trace" 2>"$work/$run.err" || { echo "the run $run the notebook failed:"; cat "$work/$run.err"; exit 1; }
  sed 's/^[0-9.]* //' "$work/$run.trace" >"$work/$run.did"
done
noted=$(grep '^pref notebook_' "$work/without.did" | tail -n 1 | sed 's/^pref notebook_[0-9]*=//')
[ "$noted" = "$pages" ] || { echo "the walkthrough noted \"$noted\", not \"$pages\""; exit 1; }
if ! diff -u "$work/without.did" "$work/with.did"; then
  echo "opening the notebook changed the trace"
  exit 1
fi
echo "$(grep -c '^key N' "$work/with.play") presses of N; $(wc -l <"$work/with.did") trace lines, the same without them"
