#!/usr/bin/env bash
# The whole game in the browser gives the desktop's headless trace line for line: the same script, the
# same seed, both offline. Only what names the machine is made alike first: the data folder's path and
# the wall-clock times some preferences store.
#   tests/web/trace_matches.sh DESKTOP_GAME SITE_DIR OUT_DIR [SCRIPT [SCENE]]
set -euo pipefail
game="$1" site="$2" out="$3" script="${4:-whole_game}" scene="${5:-ServerCheck}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ -x "$game" ] || { echo "trace_matches: no desktop game at $game (build/ first)" >&2; exit 2; }
mkdir -p "$out"
rm -f "$out/desktop.sqlite3" "$out/desktop.sqlite3-wal" "$out/desktop.sqlite3-shm"
normalise() { sed -e "s#$root/data#DATA#g" -e "s#/data/#DATA/#g" -e 's#[0-9][0-9]/[0-9][0-9]/[0-9]\{4\} [0-9][0-9]:[0-9][0-9]:[0-9][0-9]#DATE#g'; }
(cd "$root" && "$game" --headless --offline --network on --scene "$scene" --script "tests/play/$script.play" \
   --prefs "$out/desktop.sqlite3" --trace 2>/dev/null) | normalise >"$out/desktop.trace"
node "$root/web/play.js" "$script" --site "$site" --query "offline&network=on&scene=$scene" --out "$out/web.raw" \
  >"$out/web.result"
normalise <"$out/web.raw" >"$out/web.trace"
cat "$out/web.result"
if ! diff -u "$out/desktop.trace" "$out/web.trace" >"$out/trace.diff"; then
  echo "the web trace differs from the desktop's ($(grep -c '^[-+][^-+]' "$out/trace.diff") lines; $out/trace.diff):" >&2
  head -n 40 "$out/trace.diff" >&2
  exit 1
fi
echo "$(wc -l <"$out/web.trace") trace lines, the same in the browser as on the desktop"
