#!/bin/sh
# Clue notebook pages of pictures in a location and of a shared clue:
# - stage 7, played up to home after the memo was held to the street lamp: the lamp's numbers are off
#   again, yet the page of the town shows them;
# - stage 8 with its pages as an earlier build stored them (the unwrapped parcel and the photo as two
#   words): one page, the photo's close-up, and a page noted again adds no second one.
# usage: notebook_places.sh MORWICK WORK_DIR STAGE07_SCRIPT STAGE08_SCRIPT
game=$1 work=$2 script7=$3 script8=$4
rm -rf "$work" && mkdir -p "$work" || exit 2
cut_at() {  # the script up to the line before the first that starts with $2
  grep -q "^$2" "$1" || { echo "no line \"$2\" in $1" >&2; exit 2; }
  awk -v stop="$2" 'index($0, stop) == 1 { exit } { print }' "$1"
}
picture=UIRoot/Notebook/Window/NotebookPicture
{
  cut_at "$script7" '# ---- back home' || exit 2
  cat <<PLAY
expect pref notebook_7 "item_memo_01@0 item_flyer_02@3 St07_HintMemo@3"
key N
expect active $picture/Location3/St07_HintMemo
expect active $picture/Location3/Sc03_Up_Light
expect inactive UIRoot/Notebook/Window/NotebookNext
press NotebookPrev
expect active $picture/item_flyer_02
key Escape
expect inactive UIRoot/Notebook
PLAY
} >"$work/stage07.play" || exit 2
{
  cut_at "$script8" '# ---- the photo studio' || exit 2
  cat <<PLAY
pref notebook_8 "St08_SetItems@5 item_photo_01@5"
key N
expect active $picture/item_photo_01
expect inactive UIRoot/Notebook/Window/NotebookPrev
expect inactive UIRoot/Notebook/Window/NotebookNext
key N
expect inactive UIRoot/Notebook
pref notebook_8 "St08_SetItems@5"
key N
expect active $picture/item_photo_01
key N
PLAY
} >"$work/stage08.play" || exit 2
for stage in 07 08; do
  "$game" --headless --offline --scene Stage$stage --script "$work/stage$stage.play" --prefs "$work/$stage.sqlite3" \
    >"$work/$stage.out" 2>&1 || { echo "stage $stage:"; cat "$work/$stage.out"; exit 1; }
done
echo "the lamp's numbers kept on their page; the parcel and the photo make one page"
