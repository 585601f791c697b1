#!/bin/sh
# Plays every stage's walkthrough on a fresh store and lists the items still in the item box when the
# stage's clear is recorded. By then every item has had its last use: one still held has sat in the box
# since (a bulb handed over, a disguise put on), and the player keeps seeing it there. Such items fail
# the test unless KEPT names them ("StageNN item_name" a line, # starts a comment).
# usage: items_at_clear.sh MORWICK WORK_DIR KEPT
game=$1 work=$2 kept=$3
rm -rf "$work" && mkdir -p "$work" || exit 2
[ -r "$kept" ] || { echo "cannot read $kept"; exit 2; }
sed 's/#.*//' "$kept" | awk 'NF == 2 {print $1 " " $2}' | sort >"$work/kept"
: >"$work/held"
for n in 1 2 3 4 5 6 7 8; do
  stage=Stage0$n
  "$game" --headless --offline --scene $stage --script "tests/play/stage0${n}_clear.play" \
    --prefs "$work/$stage.sqlite3" --trace >"$work/$stage.trace" 2>"$work/$stage.err" ||
    { echo "$stage: its walkthrough failed:"; cat "$work/$stage.err"; exit 1; }
  grep -q " pref ClearStage$n" "$work/$stage.trace" || { echo "$stage: its walkthrough records no clear"; exit 1; }
  awk -v stage=$stage '$2 == "item+" {held[$3] = 1} $2 == "item-" {delete held[$3]}
       $2 == "pref" && $3 ~ /^ClearStage/ {for (k in held) print stage " " k; exit}' \
    "$work/$stage.trace" >>"$work/held"
done
sort -o "$work/held" "$work/held"
left=$(comm -23 "$work/held" "$work/kept")
if [ -n "$left" ]; then
  echo "still in the item box at the stage's clear, with nothing left to do:"
  echo "$left"
  exit 1
fi
gone=$(comm -13 "$work/held" "$work/kept")
[ -n "$gone" ] && { echo "no longer held at the clear (their lines can go):"; echo "$gone"; }
echo "$(wc -l <"$work/held") items held at the clears, each named in $kept"
