#!/bin/sh
# Plays a scene in a real window (SDL's offscreen video driver) with SDL's disk audio driver, which
# writes what the audio device receives to a file, and measures its RMS level (16-bit stereo samples).
# With the Music and Sounds switches stored "off" nothing may be heard: every sample is 0. With both
# "on" the same measurement must hear the scene (RMS above 100), which shows the driver really records.
# usage: silent_switches.sh MORWICK SOURCE_DIR WORK_DIR SCENE on|off [FRAMES]
game=$1 src=$2 work=$3 scene=$4 mode=$5 frames=${6:-150}
rm -rf "$work" && mkdir -p "$work" || exit 2
printf 'pref opt_music %s\npref opt_se %s\nframes 1\n' "$mode" "$mode" >"$work/switches.play"
"$game" --headless --scene Title --script "$work/switches.play" --prefs "$work/prefs.sqlite3" \
  --data "$src/data" >/dev/null 2>&1 || { echo "could not store the switches"; exit 2; }
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
  "$game" --scene "$scene" --prefs "$work/prefs.sqlite3" --data "$src/data" --offline --network off \
  --quit-after "$frames" >"$work/out.log" 2>&1 || { cat "$work/out.log"; exit 2; }
[ -s "$work/audio.raw" ] || { echo "the disk audio driver wrote nothing"; cat "$work/out.log"; exit 2; }
od -An -v -t d2 "$work/audio.raw" | awk -v scene="$scene" -v mode="$mode" '
  { for (i = 1; i <= NF; i++) { n++; s += $i * $i; if ($i > peak) peak = $i; if (-$i > peak) peak = -$i } }
  END {
    rms = n ? sqrt(s / n) : 0
    printf "%s, Music and Sounds %s: %d samples (%.2f s), RMS %.1f, peak %d\n", scene, mode, n, n / 88200, rms, peak
    if (n < 44100) { print "too little audio recorded"; exit 1 }
    if (mode == "off" && peak > 0) { print "sound is heard with both switches off"; exit 1 }
    if (mode == "on" && rms <= 100) { print "nothing heard with both switches on: the measurement is broken"; exit 1 }
  }' || { echo "the game's output:"; cat "$work/out.log"; exit 1; }
