#!/bin/sh
# The installed game, checked as a player's machine and a packager would see it.
# usage: install_check.sh STEP BUILD_DIR SOURCE_DIR WORK_DIR VERSION
#   tree      cmake --install into WORK/staged, then move it to WORK/moved: every part is there, the
#             programs name no folder of this machine, and --version prints the version
#   play      the whole game, headless, from the moved tree, run from a folder with no data in it:
#             the data and clips are the moved tree's own
#   validate  the menu entry and the AppStream metainfo pass their validators
#   man       the man page names every option of --help
#   deb       cpack makes the Debian packages: the game's lists the program, the data and the menu entry
step=$1 build=$2 src=$3 work=$4 version=$5
moved="$work/moved"
id=com.morwickstudio.morwick
fail() { echo "$step: $*"; exit 1; }

case "$step" in
tree)
  rm -rf "$work" && mkdir -p "$work" || exit 1
  cmake --install "$build" --prefix "$work/staged" >"$work/install.log" || fail "cmake --install failed"
  mv "$work/staged" "$moved" || exit 1
  for f in bin/morwick bin/morwick-server share/morwick/scenes/ServerCheck.yaml share/morwick/art/title_bg.svg \
           share/morwick/audio/items.yaml share/morwick/audio/clips/bgm_title.ogg share/morwick/audio/clips/btn.wav \
           share/morwick/config/app.yaml share/morwick/streaming/hint/hint01.txt share/applications/$id.desktop \
           share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
           share/icons/hicolor/256x256/apps/$id.png share/man/man6/morwick.6.gz share/doc/morwick/LICENSE \
           share/doc/morwick/CHANGELOG.md; do
    [ -s "$moved/$f" ] || fail "missing $f"
  done
  [ ! -e "$moved/share/morwick/config/secrets.yaml" ] || fail "deployment secrets were installed"
  file "$moved/share/icons/hicolor/256x256/apps/$id.png" | grep -q "256 x 256" || fail "the PNG icon is not 256 x 256"
  for p in morwick morwick-server; do
    if strings "$moved/bin/$p" | grep -F -e "$src" -e "$build"; then fail "bin/$p names a folder of the build machine"; fi
  done
  out=$("$moved/bin/morwick" --version) || fail "--version exited with $?"
  [ "$out" = "morwick $version" ] || fail "--version printed \"$out\""
  ;;
play)
  mkdir -p "$work/elsewhere" && cp "$src/tests/play/whole_game.play" "$work/elsewhere/" || exit 1
  cd "$work/elsewhere" || exit 1
  rm -f prefs.sqlite3*
  env -u MORWICK_DATA "$moved/bin/morwick" --headless --verbose --network on --scene ServerCheck \
    --script whole_game.play --prefs prefs.sqlite3 >play.out 2>play.err || { tail -n 20 play.err; fail "the whole game failed"; }
  grep -qF "data folder $moved/share/morwick (installed), clips $moved/share/morwick/audio/clips" play.err ||
    { grep "data folder" play.err; fail "the run did not read the moved tree's data"; }
  if grep -F -e "$src/data" -e "$build/data" play.out play.err | head -n 3 | grep .; then
    fail "the run read the checkout's data or the build tree's clips"
  fi
  ;;
validate)
  desktop-file-validate "$moved/share/applications/$id.desktop" || fail "desktop-file-validate"
  grep -qx "Exec=morwick" "$moved/share/applications/$id.desktop" || fail "the menu entry does not start morwick"
  appstreamcli validate --no-net "$moved/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  ;;
man)
  page=$(gzip -dc "$moved/share/man/man6/morwick.6.gz") || fail "unreadable man page"
  printf '%s\n' "$page" | grep -qF "Morwick $version" || fail "the man page does not carry the version"
  for opt in $("$moved/bin/morwick" --help | grep -o -e '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$page" | sed 's/\\-/-/g' | grep -qF -- "$opt" || fail "the man page does not name $opt"
  done
  ;;
deb)
  rm -rf "$work" && mkdir -p "$work" || exit 1
  cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { tail -n 20 "$work/cpack.log"; fail "cpack failed"; }
  deb="$work/morwick_${version}_$(dpkg --print-architecture).deb"
  [ -s "$deb" ] || fail "no $deb"
  [ -s "$work/morwick-server_${version}_$(dpkg --print-architecture).deb" ] || fail "no server package"
  dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c"
  for f in ./usr/bin/morwick ./usr/share/morwick/scenes/Title.yaml ./usr/share/morwick/audio/clips/bgm_title.ogg \
           ./usr/share/applications/$id.desktop ./usr/share/icons/hicolor/256x256/apps/$id.png; do
    grep -q " $f\$" "$work/contents" || fail "the package does not hold $f"
  done
  if grep -q "morwick-server" "$work/contents"; then fail "the server is in the game's package"; fi
  [ "$(dpkg-deb -f "$deb" Package)" = morwick ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
  dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "no dependency on SDL2"
  ;;
*)
  fail "unknown step"
  ;;
esac
