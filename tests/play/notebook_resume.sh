#!/bin/sh
# The clue notebook's pages come back with a stage continued after the game was killed, and go with the
# stage's clear. Plays stage 4's walkthrough up to the town, where the flyer and the calendar are noted,
# and kills the game there; continues from the title, finds both pages in the notebook (also with N over
# an item's description), plays the rest of the walkthrough to the clear and wants the pages gone.
# usage: notebook_resume.sh MORWICK WORK_DIR SCRIPT   (SCRIPT: stage 4's walkthrough)
game=$1 work=$2 script=$3
marker='# ---- town'
rm -rf "$work" && mkdir -p "$work" || exit 2
grep -q "^$marker" "$script" || { echo "no line \"$marker\" in $script"; exit 2; }
prefs=$work/prefs.sqlite3
{
  sed "/^$marker/,\$d" "$script"
  echo "expect pref notebook_4 \"item_flyer_01@0 item_calendar_01@1\""
  echo "wait 1"
  echo "kill"
} >"$work/before.play"
"$game" --headless --offline --scene Stage04 --script "$work/before.play" --prefs "$prefs" >"$work/before.out" 2>&1
status=$?
[ $status -eq 137 ] || { echo "the first part did not end killed ($status):"; cat "$work/before.out"; exit 1; }
{
  cat <<'PLAY'
until sound bgm_title 5
wait 0.05
press BtnStart
press BtnContinue
until scene Stage04 4
wait 1
expect pref notebook_4 "item_flyer_01@0 item_calendar_01@1"
key N
expect active UIRoot/Notebook/Window/NotebookPicture/item_calendar_01
press NotebookPrev
expect active UIRoot/Notebook/Window/NotebookPicture/item_flyer_01
expect inactive UIRoot/Notebook/Window/NotebookPrev
key Enter
expect active UIRoot/Notebook/Window/NotebookPicture/item_calendar_01
expect inactive UIRoot/Notebook/Window/NotebookNext
key Escape
expect inactive UIRoot/Notebook
# the flyer zoomed from the item box: its description covers the notebook's button, N still opens it
tap ItemBox_0
tap ItemBox_0
expect upscreen item_flyer_01
until active UIRoot/Toolbar/Bottom/BtnBack 8
key N
expect active UIRoot/Notebook/Window/NotebookPicture/item_calendar_01
key Escape
expect inactive UIRoot/Notebook
expect upscreen item_flyer_01
press BtnBack
expect upscreen none
wait 0.1
PLAY
  sed -n "/^$marker/,\$p" "$script"
  echo "expect pref ClearStage4 Clear"
  echo "expect nopref notebook_4"
} >"$work/after.play"
"$game" --headless --offline --scene Title --script "$work/after.play" --prefs "$prefs" >"$work/after.out" 2>&1 ||
  { echo "the continued part failed:"; cat "$work/after.out"; exit 1; }
echo "the pages came back with the stage and went with its clear"
