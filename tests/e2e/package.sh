#!/usr/bin/env bash
# The Debian package: CPack builds it from this build; lintian finds no error in it; it
# holds the game in /usr/games and its data in /usr/share/games/mrowlix and depends on
# Allegro's run-time library. As root (as in CI) it is installed with dpkg -i, and
# /usr/games/mrowlix windowed, started from /, reaches the menu and ends with 0 on F12;
# then it is removed again. Only the installing part needs root: without it the scenario
# ends as skipped after the checks above, and says so.
SCENARIO=package
source "$(dirname "$0")/lib.sh"

step "cpack builds the .deb"
cpack -G DEB --config "$E2E_BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$ART/cpack.log" 2>&1 ||
  fail "cpack failed (see cpack.log)"
deb="$(ls "$WORK"/pkg/mrowlix_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no mrowlix_*.deb (see cpack.log)"
log "package: $(basename "$deb")"
[[ "$(basename "$deb")" == mrowlix_${E2E_VERSION}_*.deb ]] || fail "the package's version is not $E2E_VERSION"

step "the package's fields and files"
dpkg-deb --info "$deb" >"$ART/deb-info.txt"
dpkg-deb --contents "$deb" >"$ART/deb-contents.txt"
depends="$(dpkg-deb --field "$deb" Depends)"
log "Depends: $depends"
grep -q 'liballegro4.4' <<<"$depends" || fail "the package does not depend on liballegro4.4: $depends"
grep -q -- '-dev' <<<"$depends" && fail "the package depends on a development package: $depends"
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package's section is not games"
for f in ./usr/games/mrowlix ./usr/share/games/mrowlix/Data/bg.bmp ./usr/share/applications/mrowlix.desktop \
  ./usr/share/icons/hicolor/48x48/apps/mrowlix.png ./usr/share/man/man6/mrowlix.6.gz \
  ./usr/share/metainfo/io.github.mrowlix.mrowlix.metainfo.xml ./usr/share/doc/mrowlix/copyright; do
  grep -q " $f\$" "$ART/deb-contents.txt" || fail "the package holds no $f"
done

step "lintian finds no error"
lintian --tag-display-limit 0 "$deb" >"$ART/lintian.txt" 2>&1
lint_rc=$?
log "lintian: $(grep -c '^E:' "$ART/lintian.txt") errors, $(grep -c '^W:' "$ART/lintian.txt") warnings (see lintian.txt)"
grep -q '^E:' "$ART/lintian.txt" && fail "lintian errors: $(grep '^E:' "$ART/lintian.txt" | tr '\n' ' ')"
[ "$lint_rc" = 0 ] || fail "lintian ended with $lint_rc: $(tail -3 "$ART/lintian.txt")"

if [ "$(id -u)" != 0 ]; then
  log "SKIPPED: installing the package with dpkg -i needs root, and this runs as $(id -un);"
  log "SKIPPED: the package was built and checked by lintian above; CI, as root, installs it"
  exit 77
fi

# Removes the package at the end if this scenario installed it.
remove_package() {
  [ "${PACKAGE_INSTALLED:-no}" = yes ] && dpkg -r mrowlix >>"$ART/dpkg.log" 2>&1
  cleanup
}
trap remove_package EXIT

step "dpkg -i installs the package"
PACKAGE_INSTALLED=yes
for try in 1 2 3 4 5 6; do
  dpkg -i "$deb" >>"$ART/dpkg.log" 2>&1 && break
  # another dpkg may hold the lock for a moment
  grep -q 'lock' "$ART/dpkg.log" || fail "dpkg -i failed: $(tail -3 "$ART/dpkg.log")"
  [ "$try" = 6 ] && fail "dpkg -i failed: $(tail -3 "$ART/dpkg.log")"
  sleep 10
done
[ -x /usr/games/mrowlix ] || fail "no /usr/games/mrowlix after dpkg -i"

step "/usr/games/mrowlix windowed, started from /, reaches the menu"
start_display
E2E_GAME=/usr/games/mrowlix
GAME_DIR=/
PROBE_DATA=/usr/share/games/mrowlix/Data
start_game windowed
wait_for 'screen=menu button=[0-3] ' 60
keep menu
step "F12 ends the packaged game with 0"
quit_with_f12
pass
