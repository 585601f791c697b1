#!/usr/bin/env bash
# Stages the run-time data of the web build in $1 (default build-web/stage), laid out as the page's
# preloaded file system: /data (the checkout's data/ with the sound clips rendered for the web) and the fonts
# of data/fonts/fonts.yaml at the paths it names, each subset to the characters the game's texts use
# (plus printable ASCII, Latin-1 and Latin Extended-A, the kana and the full-width forms a player may
# type; a character no font has falls to the first font's box glyph, kept in the subset), and every
# sound clip as Ogg Vorbis. fonttools runs with Debian's own python3, whose modules it is (another
# python3 on PATH may lack them).
set -euo pipefail
cd "$(dirname "$0")/.."
stage="${1:-build-web/stage}"
py=/usr/bin/python3
"$py" -c 'import fontTools.subset' 2>/dev/null ||
  { echo "web-stage: Debian's python3-fonttools is missing (scripts/install.sh)" >&2; exit 1; }
soundgen=build/tools/morwick-soundgen
[ -x "$soundgen" ] || { echo "web-stage: no $soundgen (the desktop build's clip tool)" >&2; exit 1; }

rm -rf "$stage.new"
mkdir -p "$stage.new"
cp -r data "$stage.new/data"
rm -f "$stage.new/data/config/secrets.yaml"  # a local secret never goes onto a web site
# Every clip as Ogg Vorbis, effects too: a third of the download of .wav (SDL_mixer decodes an Ogg effect
# whole when it is loaded, as it does a .wav). Rendered again only when the recipes or the tool change.
clips=build-web/clips
if [ ! -f "$clips/.done" ] || [ data/audio/clips.yaml -nt "$clips/.done" ] ||
   [ data/audio/items.yaml -nt "$clips/.done" ] || [ "$soundgen" -nt "$clips/.done" ]; then
  rm -rf "$clips"
  "$soundgen" --clips data/audio/clips.yaml --items data/audio/items.yaml --out "$clips" --all-ogg --quiet
  touch "$clips/.done"
fi
mkdir -p "$stage.new/data/audio/clips"
cp "$clips"/*.ogg "$stage.new/data/audio/clips/"

# the characters of every text the game shows
chars="$stage.new/chars.txt"
"$py" - "$chars" data <<'PY'
import os, sys
out, root = sys.argv[1], sys.argv[2]
seen = set(chr(c) for c in range(0x20, 0x7f))
seen.update(chr(c) for c in range(0x3041, 0x3097))   # hiragana
seen.update(chr(c) for c in range(0x30a1, 0x30fb))   # katakana
seen.update(chr(c) for c in range(0xff01, 0xff5f))   # full-width forms
seen.update(chr(c) for c in range(0xa0, 0x180))      # Latin-1 and Latin Extended-A, for typed names
seen.update(chr(c) for c in range(0x2010, 0x2027))   # dashes, quotes, bullets, ellipsis
seen.update("ー、。「」・…　")
for folder, _, files in os.walk(root):
    for name in files:
        if name.endswith((".yaml", ".txt", ".xml", ".json")):
            with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                seen.update(f.read())
seen.discard("\n"); seen.discard("\r"); seen.discard("\t")
with open(out, "w", encoding="utf-8") as f:
    f.write("".join(sorted(seen)))
PY

# each font of the list: the first of its files that exists here, subset, at the path the list names
"$py" - "$stage.new" data/fonts/fonts.yaml "$chars" <<'PY'
import os, sys
from fontTools import subset
stage, fonts_yaml, chars = sys.argv[1:]
text = open(chars, encoding="utf-8").read()
entries, current = [], None
for line in open(fonts_yaml, encoding="utf-8"):
    s = line.strip()
    if s.startswith("- name:"):
        current = {"files": [], "face": 0}
        entries.append(current)
    elif s.startswith("face:") and current is not None:
        current["face"] = int(s.split(":", 1)[1])
    elif s.startswith("- ") and current is not None and "/" in s:
        current["files"].append(s[2:].strip())
for e in entries:
    found = next((f for f in e["files"] if os.path.isfile(f)), None)
    if not found:
        sys.exit("web-stage: none of the font files exists: %s" % e["files"])
    target = os.path.join(stage, found.lstrip("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    options = subset.Options()
    options.font_number = e["face"]
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(found, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, target, options)
    print("web-stage: %s -> %s (%d -> %d bytes)" % (found, target, os.path.getsize(found),
                                                   os.path.getsize(target)), file=sys.stderr)
PY
rm -f "$chars"
rm -rf "$stage"
mv "$stage.new" "$stage"
