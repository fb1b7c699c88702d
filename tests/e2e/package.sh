#!/usr/bin/env bash
# The Debian packages: CPack builds two from this build, mrowlix (this architecture: the game,
# its desktop entry, icons, man page and metadata) depending on mrowlix-data of the same
# version (architecture all: the data). Their fields and files are checked, the packaged
# executable is hardened as Debian builds (PIE, full RELRO with BIND_NOW, fortified functions,
# the stack protector) and carries no .comment; lintian --pedantic -I -E names no tag on either
# unless docs/DEVELOPING.md explains it. As root (as in CI) apt installs both, the user nobody
# starts /usr/games/mrowlix from a home folder of its own, it shows the first-start screen, whose
# Enter writes nobody's settings file, reaches the menu and ends with 0
# on F12; then both are removed and nothing of them is left. Only the installing part needs
# root: without it the scenario ends as skipped after the checks above, and says so.
SCENARIO=package
source "$(dirname "$0")/lib.sh"

step "cpack builds the two packages"
cpack -G DEB --config "$E2E_BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$ART/cpack.log" 2>&1 ||
  fail "cpack failed (see cpack.log)"
arch="$(dpkg --print-architecture)"
game_deb="$WORK/pkg/mrowlix_${E2E_VERSION}_${arch}.deb"
data_deb="$WORK/pkg/mrowlix-data_${E2E_VERSION}_all.deb"
log "packages: $(cd "$WORK/pkg" && ls ./*.deb | tr '\n' ' ')"
[ -f "$game_deb" ] || fail "cpack made no $(basename "$game_deb"): $(ls "$WORK/pkg")"
[ -f "$data_deb" ] || fail "cpack made no $(basename "$data_deb"): $(ls "$WORK/pkg")"
[ "$(ls "$WORK"/pkg/*.deb | wc -l)" = 2 ] || fail "cpack made other packages too: $(ls "$WORK/pkg")"

step "the packages' fields"
for deb in "$game_deb" "$data_deb"; do
  dpkg-deb --info "$deb" >"$ART/info-$(basename "$deb").txt"
  dpkg-deb --contents "$deb" >"$ART/contents-$(basename "$deb").txt"
  [ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "$(basename "$deb")'s section is not games"
  [ "$(dpkg-deb --field "$deb" Version)" = "$E2E_VERSION" ] || fail "$(basename "$deb")'s version is not $E2E_VERSION"
done
[ "$(dpkg-deb --field "$game_deb" Architecture)" = "$arch" ] || fail "mrowlix is not built for $arch"
[ "$(dpkg-deb --field "$data_deb" Architecture)" = all ] || fail "mrowlix-data's architecture is not all"
depends="$(dpkg-deb --field "$game_deb" Depends)"
log "mrowlix Depends: $depends"
grep -qF "mrowlix-data (= $E2E_VERSION)" <<<"$depends" || fail "mrowlix does not depend on mrowlix-data (= $E2E_VERSION): $depends"
grep -q 'liballegro4.4' <<<"$depends" || fail "mrowlix does not depend on liballegro4.4: $depends"
grep -q -- '-dev' <<<"$depends" && fail "mrowlix depends on a development package: $depends"
data_depends="$(dpkg-deb --field "$data_deb" Depends)"
[ -z "$data_depends" ] || fail "mrowlix-data depends on something: $data_depends"

step "each package holds its own files"
game_files="$ART/contents-$(basename "$game_deb").txt"
data_files="$ART/contents-$(basename "$data_deb").txt"
for f in ./usr/games/mrowlix ./usr/share/applications/mrowlix.desktop ./usr/share/icons/hicolor/48x48/apps/mrowlix.png \
  ./usr/share/icons/hicolor/scalable/apps/mrowlix.svg ./usr/share/man/man6/mrowlix.6.gz \
  ./usr/share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml ./usr/share/doc/mrowlix/copyright \
  ./usr/share/doc/mrowlix/changelog.gz ./usr/share/doc/mrowlix/README.md; do
  grep -q " $f\$" "$game_files" || fail "mrowlix holds no $f"
done
for f in ./usr/share/games/mrowlix/Data/bg.bmp ./usr/share/games/mrowlix/Data/Sfx/cave.wav \
  ./usr/share/games/mrowlix/Data/mrowlix.xpm ./usr/share/doc/mrowlix-data/copyright ./usr/share/doc/mrowlix-data/changelog.gz; do
  grep -q " $f\$" "$data_files" || fail "mrowlix-data holds no $f"
done
grep -q ' ./usr/share/games/' "$game_files" && fail "mrowlix holds data: $(grep -m1 ' ./usr/share/games/' "$game_files")"
awk '{print $NF}' "$data_files" | grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/share/' &&
  fail "mrowlix-data holds files outside /usr/share"
grep -iq 'LICENSE' "$game_files" "$data_files" && fail "a package holds a licence file beside copyright"

step "the packaged executable is hardened and stripped"
dpkg-deb -x "$game_deb" "$WORK/unpacked"
exe="$WORK/unpacked/usr/games/mrowlix"
readelf -h "$exe" | grep -q 'Type: *DYN' || fail "not a position-independent executable: $(readelf -h "$exe" | grep Type:)"
readelf -lW "$exe" | grep -q 'GNU_RELRO' || fail "no read-only relocations (RELRO)"
readelf -dW "$exe" | grep -Eq 'FLAGS.*(BIND_NOW|NOW)' || fail "symbols not bound at start (no BIND_NOW)"
readelf --dyn-syms -W "$exe" >"$ART/dynsyms.txt"
grep -q '__stack_chk_fail' "$ART/dynsyms.txt" || fail "no stack protector"
grep -Eq '__[a-z_]+_chk@' "$ART/dynsyms.txt" || fail "no fortified function"
readelf -SW "$exe" >"$ART/sections.txt"
grep -q ' \.comment ' "$ART/sections.txt" && fail "the executable keeps its .comment section"
grep -q ' \.symtab ' "$ART/sections.txt" && fail "the executable is not stripped"
log "PIE, RELRO, BIND_NOW, $(grep -Ec '__[a-z_]+_chk@' "$ART/dynsyms.txt") fortified functions, stack protector; no .comment"

step "lintian --pedantic -I -E on both packages"
lintian --pedantic -I -E --tag-display-limit 0 "$game_deb" "$data_deb" >"$ART/lintian.txt" 2>&1
lint_rc=$?
# A tag is allowed only where the developers' guide explains it: a line "lintian: TAG: why".
grep -oE '^lintian: [a-z0-9-]+:' "$E2E_SOURCE/docs/DEVELOPING.md" | cut -d' ' -f2 | tr -d ':' >"$WORK/explained"
grep -E '^[EWIPXCO]: ' "$ART/lintian.txt" >"$WORK/tags" || true
log "lintian: $(wc -l <"$WORK/tags") tags, $(wc -l <"$WORK/explained") explained in docs/DEVELOPING.md (see lintian.txt)"
while read -r line; do
  tag="$(awk '{print $3}' <<<"$line")"
  grep -qxF "$tag" "$WORK/explained" || fail "lintian: $line (not explained in docs/DEVELOPING.md)"
done <"$WORK/tags"
[ "$lint_rc" = 0 ] || fail "lintian ended with $lint_rc: $(tail -3 "$ART/lintian.txt")"

if [ "$(id -u)" != 0 ]; then
  log "SKIPPED: installing the packages with apt needs root, and this runs as $(id -un);"
  log "SKIPPED: the packages were built and checked above; CI, as root, installs them"
  exit 77
fi

# Another scenario of this kind may be installing the packages at the same time on this
# machine: one at a time.
exec 9>/tmp/mrowlix-e2e-package.lock
flock -w 600 9 || fail "another package scenario held the lock for 10 minutes"

# Removes the packages at the end if this scenario installed them.
remove_packages() {
  [ "${PACKAGES_INSTALLED:-no}" = yes ] && apt-get remove -y -o DPkg::Lock::Timeout=120 mrowlix mrowlix-data >>"$ART/apt.log" 2>&1
  cleanup
}
trap remove_packages EXIT

step "apt installs both packages"
# An earlier installation of the game (another build's) would stand in the way of this one.
for p in mrowlix mrowlix-data; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    log "removing the $p installed before: $(dpkg-query -W -f='${Version}' "$p")"
    apt-get remove -y -o DPkg::Lock::Timeout=120 "$p" >>"$ART/apt.log" 2>&1 || fail "could not remove the $p installed before"
  fi
done
PACKAGES_INSTALLED=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=120 "$game_deb" "$data_deb" \
  >>"$ART/apt.log" 2>&1 || fail "apt-get install failed: $(tail -3 "$ART/apt.log")"
for p in mrowlix mrowlix-data; do
  dpkg-query -W -f='${Status} ${Version}' "$p" | grep -qx "install ok installed $E2E_VERSION" ||
    fail "$p is not installed: $(dpkg-query -W -f='${Status} ${Version}' "$p" 2>&1)"
done
[ -x /usr/games/mrowlix ] || fail "no /usr/games/mrowlix after the install"
dpkg -L mrowlix mrowlix-data >"$ART/installed-files.txt"

step "the packaged metadata validates where it was installed"
appstreamcli validate --no-net --pedantic /usr/share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml \
  >"$ART/appstreamcli.txt" 2>&1 || fail "appstreamcli validate: $(cat "$ART/appstreamcli.txt")"

step "/usr/games/mrowlix, started by nobody from a home folder of its own, shows the first start, then the menu"
start_display
# The home and the way to it open to the user nobody; the sound is captured inside the home.
chmod 755 "$WORK"
home="$WORK/home-nobody"
mkdir -p "$home"
printf 'pcm.!default {\n  type file\n  slave.pcm "null"\n  file "%s"\n  format "raw"\n}\n' "$home/sound.raw" >"$home/.asoundrc"
chown -R nobody "$home"
GAME_HOME="$home"
GAME_DIR="$home"
E2E_GAME=/usr/games/mrowlix
LAUNCH_WITH=(runuser -u nobody -- env HOME="$home" DISPLAY="$DISPLAY")
PROBE_DATA=/usr/share/games/mrowlix/Data
start_game
# A new player: the first-start screen, whose Enter writes nobody's settings file.
wait_for 'screen=(first_start|menu) ' 60
[[ "$LOOK" =~ screen=first_start ]] || fail "a new player's first start did not show the first-start screen"
keep first-start
press Return
wait_for 'screen=menu button=[0-3] ' 60
keep menu
[ "$(stat -c %U "$home/.config/mrowlix/settings.cfg" 2>/dev/null)" = nobody ] ||
  fail "the first start wrote no settings file of nobody's: $(ls -l "$home/.config/mrowlix" 2>&1)"
step "F12 ends the packaged game with 0"
quit_with_f12
# The sound it played was written into the home by the game itself, as nobody.
[ "$(stat -c %U "$home/sound.raw" 2>/dev/null)" = nobody ] ||
  fail "the game's sound capture is not nobody's: $(ls -l "$home/sound.raw" 2>&1)"
grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" >"$ART/stderr-game.txt"
[ ! -s "$ART/stderr-game.txt" ] || fail "the packaged game said: $(head -3 "$ART/stderr-game.txt")"

step "apt removes both packages, and nothing of them is left"
apt-get remove -y -o DPkg::Lock::Timeout=120 mrowlix mrowlix-data >>"$ART/apt.log" 2>&1 ||
  fail "apt-get remove failed: $(tail -3 "$ART/apt.log")"
PACKAGES_INSTALLED=no
for p in mrowlix mrowlix-data; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && fail "$p is still installed"
done
# Every file of theirs is gone; of their folders only those other packages share remain.
while read -r path; do
  [ -f "$path" ] || [ -L "$path" ] && fail "$path is left after the removal"
done <"$ART/installed-files.txt"
for dir in /usr/share/games/mrowlix /usr/share/doc/mrowlix /usr/share/doc/mrowlix-data; do
  [ ! -e "$dir" ] || fail "$dir is left after the removal: $(ls -A "$dir" | head -3)"
done
pass
