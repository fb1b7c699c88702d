#!/usr/bin/env bash
# The installed game: `cmake --install` into a prefix of its own puts the executable in
# games/, the data in share/games/mrowlix, the desktop entry, the icons, the man page, the
# metadata, the README and the copyright in their places (the licence only in copyright);
# the validators pass on them; the metadata's screenshots are pictures in docs/ of the sizes
# it gives; the installed game started from / finds its data, reaches the menu and ends with
# 0 on F12, and so does one started from a folder holding a stray Data/; the installed tree
# moved elsewhere still finds its data.
SCENARIO=installed
source "$(dirname "$0")/lib.sh"

PREFIX="$WORK/prefix"
SIZES=(48 64 128 256)
INSTALLED=(
  games/mrowlix
  share/games/mrowlix/Data/bg.bmp
  share/games/mrowlix/Data/Sfx/cave.wav
  share/games/mrowlix/Data/mrowlix.xpm
  share/applications/mrowlix.desktop
  share/icons/hicolor/scalable/apps/mrowlix.svg
  share/man/man6/mrowlix.6.gz
  share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml
  share/doc/mrowlix/README.md
  share/doc/mrowlix/docs/menu.png
  share/doc/mrowlix/docs/fight.png
  share/doc/mrowlix/copyright
  share/doc/mrowlix/changelog.gz
  share/doc/mrowlix-data/copyright
  share/doc/mrowlix-data/changelog.gz
)

step "cmake --install into a prefix of its own"
cmake --install "$E2E_BUILD" --prefix "$PREFIX" >"$ART/install.log" 2>&1 || fail "cmake --install failed (see install.log)"
(cd "$PREFIX" && find . | sort) >"$ART/installed-files.txt"

step "every file in its place"
for f in "${INSTALLED[@]}"; do
  [ -f "$PREFIX/$f" ] || fail "no $f in the prefix"
done
[ -x "$PREFIX/games/mrowlix" ] || fail "games/mrowlix is not executable"
[ ! -e "$PREFIX/share/games/mrowlix/Data/.generated" ] || fail "the generator's stamp was installed"
# The mark only tells a build's Data/ in the current folder from a stray one.
[ ! -e "$PREFIX/share/games/mrowlix/Data/mrowlix-data.txt" ] || fail "the generator's mark was installed"
licences="$(find "$PREFIX" -iname 'LICEN[SC]E*')"
[ -z "$licences" ] || fail "a licence file beside copyright: $licences"
for size in "${SIZES[@]}"; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/mrowlix.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  got="$(identify -format '%wx%h' "$icon")"
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
cp "$PREFIX/share/icons/hicolor/48x48/apps/mrowlix.png" "$ART/icon-48.png"

step "desktop-file-validate on the desktop entry"
desktop="$PREFIX/share/applications/mrowlix.desktop"
desktop-file-validate "$desktop" >"$ART/desktop-file-validate.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$ART/desktop-file-validate.txt")"
[ ! -s "$ART/desktop-file-validate.txt" ] || fail "desktop-file-validate: $(cat "$ART/desktop-file-validate.txt")"
grep -qx 'Exec=mrowlix' "$desktop" || fail "the desktop entry does not start mrowlix"
grep -qx 'Icon=mrowlix' "$desktop" || fail "the desktop entry's icon is not mrowlix"
grep -qx 'StartupWMClass=Mrowlix' "$desktop" || fail "the desktop entry's StartupWMClass is not the window's class Mrowlix"

step "appstreamcli validate on the metadata"
appstreamcli validate --no-net --pedantic "$PREFIX/share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml" \
  >"$ART/appstreamcli.txt" 2>&1 || fail "appstreamcli validate: $(cat "$ART/appstreamcli.txt")"
metainfo="$PREFIX/share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml"
grep -q "release version=\"$E2E_VERSION\"" "$metainfo" || fail "the metadata's release is not $E2E_VERSION"
grep -q "^mrowlix ($E2E_VERSION) " "$E2E_SOURCE/dist/changelog" ||
  fail "dist/changelog has no entry for $E2E_VERSION"
for control in keyboard gamepad; do
  grep -q "<control>$control</control>" "$metainfo" || fail "the metadata says nothing of the $control"
done
grep -q '<content_rating type="oars-1.1">' "$metainfo" || fail "the metadata has no content rating"

step "each screenshot of the metadata is a picture in docs/ of the size it gives"
shots="$(grep -o '<image type="[a-z]*" width="[0-9]*" height="[0-9]*">[^<]*</image>' "$metainfo")"
[ "$(grep -c 'type="source"' <<<"$shots")" -ge 2 ] || fail "the metadata has fewer than two screenshots: $shots"
while read -r image; do
  size="$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/' <<<"$image")"
  url="$(sed 's/.*>\([^<]*\)<.*/\1/' <<<"$image")"
  [[ "$url" == https://*/docs/* ]] || fail "the screenshot $url is not a picture in docs/"
  picture="$E2E_SOURCE/docs/${url##*/docs/}"
  [ -f "$picture" ] || fail "the screenshot $url: no $picture"
  got="$(identify -format '%wx%h' "$picture")"
  [ "$got" = "$size" ] || fail "the screenshot $url is $got, the metadata says $size"
done <<<"$shots"
log "screenshots: $(grep -c . <<<"$shots") pictures, each in docs/ at its size"

step "man -l renders the page without warnings"
MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man6/mrowlix.6.gz" >"$ART/man.txt" 2>"$ART/man-warnings.txt" ||
  fail "man -l failed: $(cat "$ART/man-warnings.txt")"
[ ! -s "$ART/man-warnings.txt" ] || fail "man -l warns: $(cat "$ART/man-warnings.txt")"
for heading in NAME SYNOPSIS OPTIONS CONTROLS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -q "^$heading" "$ART/man.txt" || fail "the man page has no $heading"
done
for w in windowed low_fps no_sound immortality mutant no_flash synctest double_buffering fast scale2 scale3 fit fit_any scale1 \
  --help --version MROWLIX_DATA; do
  grep -qF -- "$w" "$ART/man.txt" || fail "the man page does not name $w"
done
grep -q "Mrowlix $E2E_VERSION" "$ART/man.txt" || fail "the man page does not carry the version $E2E_VERSION"
# Every status the game ends with: 0, 1 (--settings, standard output), the four ending
# signals' 128 + number, and 255 (a failed start, a lost display).
sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$ART/man.txt" >"$ART/man-exit-status.txt"
for status in 0 1 129 130 131 143 255; do
  grep -qE "(^|[^0-9])$status([^0-9]|$)" "$ART/man-exit-status.txt" || fail "the man page's EXIT STATUS does not list $status"
done
tr "\n" " " <"$ART/man-exit-status.txt" | grep -qE "display +was +lost" ||
  fail "the man page's EXIT STATUS does not give 255 for a lost display"

step "the installed game, started from /, reaches the menu"
start_display
E2E_GAME="$PREFIX/games/mrowlix"
GAME_DIR=/
PROBE_DATA="$PREFIX/share/games/mrowlix/Data"
start_game
wait_for 'screen=menu button=[0-3] ' 60
keep menu
step "F12 ends the installed game with 0"
quit_with_f12

step "the installed game, started from a folder that holds a stray Data/, reaches the menu"
# A desktop starts programs in the home folder, where a Data/ of the player's own may lie.
mkdir -p "$WORK/stray/Data/Sfx"
echo "a player's own file" >"$WORK/stray/Data/bg.bmp"
GAME_DIR="$WORK/stray"
start_game
wait_for 'screen=menu button=[0-3] ' 60
keep menu-from-stray-data
grep -q "cannot load" "$ART/stderr-$RUN_NO.txt" && fail "the stray Data/ was read: $(grep 'cannot load' "$ART/stderr-$RUN_NO.txt")"
quit_with_f12
GAME_DIR=/

step "the installed tree moved elsewhere still finds its data"
mv "$PREFIX" "$WORK/moved"
(cd / && env -u DISPLAY HOME="$WORK" "$WORK/moved/games/mrowlix" >/dev/null 2>"$ART/stderr-moved.txt")
rc=$?
grep -v '^ALSA lib ' "$ART/stderr-moved.txt" >"$ART/stderr-moved-game.txt"
[ "$rc" = 255 ] && grep -q "cannot start Allegro" "$ART/stderr-moved-game.txt" &&
  ! grep -q "no game data" "$ART/stderr-moved-game.txt" ||
  fail "the moved game did not find its data (status $rc): $(cat "$ART/stderr-moved-game.txt")"
pass
