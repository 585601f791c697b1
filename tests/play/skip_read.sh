#!/bin/sh
# Reads a stage by a play script, then plays it again on a fresh store that only knows what the first
# play read, skipping with Ctrl held instead of turning the pages (the script without its page turns
# and its checks of the entry shown, its other checks waiting up to 10 s), and compares what both plays did: every text shown, item, close-up,
# sound but the tap button's, music and stored value, in order, without times. Left aside: the read
# marks, and the resume record, which is written whenever the stage sits idle, so when depends on pace.
# With a text size, the skipping play reads at that size (its entries may take more pages, which the
# skip turns as it goes): what both plays did must still be the same.
# usage: skip_read.sh MORWICK WORK_DIR SCENE SCRIPT [TEXT_SIZE]
game=$1 work=$2 scene=$3 script=$4 text_size=$5
rm -rf "$work" && mkdir -p "$work" || exit 2
play() {  # name script
  "$game" --headless --offline --scene "$scene" --script "$2" --prefs "$work/$1.sqlite3" --trace \
    >"$work/$1.trace" 2>"$work/$1.err" || { echo "the $1 play failed:"; cat "$work/$1.err"; exit 1; }
}
play read "$script"
# the skipping play starts with the read marks of the first, and holds Ctrl throughout
{
  sed -n 's/^[0-9.]* pref \(text_read_[^=]*\)=\(.*\)$/\1 \2/p' "$work/read.trace" |
    awk '{ key = $1; sub(/^[^ ]* /, ""); last[key] = $0; if (!(key in seen)) { seen[key] = 1; order[++n] = key } }
         END { for (i = 1; i <= n; i++) printf "pref %s \"%s\"\n", order[i], last[order[i]] }'
  [ -n "$text_size" ] && echo "pref opt_text_size $text_size"
  echo "hold Ctrl"
  grep -Ev '^(press BtnTap|frames 2|expect text )' "$script" | sed 's/^expect \(.*\)$/until \1 10/'

} >"$work/skip.play"
grep -q '^pref text_read_' "$work/skip.play" || { echo "the read play marked nothing read"; exit 1; }
play skip "$work/skip.play"
if [ -n "$text_size" ] && ! grep -q '^[0-9.]* page ' "$work/skip.trace"; then
  echo "no entry took more than one page at the $text_size text size: nothing was turned"
  exit 1
fi
for run in read skip; do
  sed 's/^[0-9.]* //' "$work/$run.trace" | grep -E '^(text|item[+-]|upscreen|scene|sound|music|stop|pref) ' |
    grep -Ev '^(sound btn_tap|pref text_read_|pref stage_progress=|pref opt_text_size=)' >"$work/$run.did"
done
if ! diff -u "$work/read.did" "$work/skip.did"; then
  echo "skipping read text did not do what reading it did"
  exit 1
fi
echo "$(wc -l <"$work/read.did") things done, the same when skipping; $(grep -c '^text ' "$work/read.did") texts"
