#!/bin/sh
# Scenes the game cannot start without: a boot scene whose next scene fails to load, and a data folder
# with no boot scene at all, each end the run with exit code 2 and a line that says why (never play on,
# never fall back to a test scene).
# usage: required_scenes.sh MORWICK SOURCE_DIR WORK_DIR
game=$1 src=$2 work=$3
mkdir -p "$work/no_boot"
for d in "$src"/data/*; do
  [ "$(basename "$d")" = scenes ] || ln -sfn "$d" "$work/no_boot/$(basename "$d")"
done
fail=0
check() {  # check WHAT EXPECTED-TEXT ARGS...
  what=$1 text=$2
  shift 2
  rm -f "$work/required.sqlite3"*
  out=$("$game" --headless --prefs "$work/required.sqlite3" "$@" 2>&1)
  code=$?
  if [ $code -ne 2 ] || ! printf '%s' "$out" | grep -qF "$text"; then
    echo "$what: exit code $code, expected 2 and \"$text\"; output:"
    printf '%s\n' "$out"
    fail=1
  fi
}
check "missing next scene" 'next scene "NoSuchScene" did not load' \
  --network on --frames 600 --scene "$src/tests/scenes/boot_missing_next.yaml"
check "missing boot scene" "the boot scene is missing" --frames 10 --data "$work/no_boot"
exit $fail
