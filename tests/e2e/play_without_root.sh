#!/usr/bin/env bash
# scripts/play for a user without root and without sudo, on a machine that lacks the game's
# packages: it prints the exact `apt-get install` line, naming every package the game and
# its generator need and none that only the tests need, builds nothing and fails. The
# missing packages are shown to it by a dpkg-query on its PATH that finds none installed;
# as root (as in CI) it runs as the user nobody, otherwise as this user when no sudo is
# on the PATH.
SCENARIO=play_without_root
source "$(dirname "$0")/lib.sh"

source "$E2E_SOURCE/scripts/setup.sh"

step "a PATH whose dpkg-query finds no package installed, and no sudo on it"
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/dpkg-query"
chmod 755 "$WORK" "$WORK/bin" "$WORK/bin/dpkg-query"
path="$WORK/bin:/usr/bin:/bin"
PATH="$path" command -v sudo >/dev/null && {
  log "SKIPPED: sudo is on the PATH ($(PATH="$path" command -v sudo)), so no user here is without it"
  exit 77
}

step "scripts/play as a user without root"
if [ "$(id -u)" = 0 ]; then
  who=nobody
  runuser -u nobody -- env -i PATH="$path" HOME=/nonexistent bash "$E2E_SOURCE/scripts/play" windowed \
    >"$ART/play-stdout.txt" 2>"$ART/play-stderr.txt" </dev/null
  rc=$?
else
  who="$(id -un)"
  env -i PATH="$path" HOME="$WORK" bash "$E2E_SOURCE/scripts/play" windowed \
    >"$ART/play-stdout.txt" 2>"$ART/play-stderr.txt" </dev/null
  rc=$?
fi
log "as $who: status $rc; stderr: $(tr '\n' '|' <"$ART/play-stderr.txt")"
[ "$rc" != 0 ] || fail "scripts/play ended with 0 without the packages"

step "the exact apt-get line names every game package and no test package"
line="$(grep -E '^ +apt-get install -y ' "$ART/play-stderr.txt")"
[ -n "$line" ] || fail "no apt-get install line on stderr"
read -r -a words <<<"$line"
[ "${words[*]:0:3}" = "apt-get install -y" ] || fail "the line is not an apt-get install -y line: $line"
named=("${words[@]:3}")
[ "${named[*]}" = "${GAME_PACKAGES[*]}" ] || fail "the line names '${named[*]}', not the game's packages '${GAME_PACKAGES[*]}'"
for p in "${TEST_PACKAGES[@]}"; do
  [[ " ${named[*]} " == *" $p "* ]] && fail "the line names the test package $p"
done

step "nothing was built: the script stopped before the build"
grep -q '^\[2/4\]' "$ART/play-stdout.txt" && fail "scripts/play went on to build"
grep -q 'sudo' "$ART/play-stderr.txt" && fail "scripts/play tried sudo: $(cat "$ART/play-stderr.txt")"
pass
