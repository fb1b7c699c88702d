#!/usr/bin/env bash
# The command line without a display: --help prints the usage, every switch word and the
# controls, --version the version, both ending with 0; a word that is no switch word is
# named on stderr, words written with two dashes are words, and the game goes on; the data
# folder is found from any working folder (the executable's folder, MROWLIX_DATA) and, when no
# place holds it,
# one line names every place tried and the game ends with 255 before opening a window. A port
# word after host that is no port ends the game with one line and 1; the bytes of a hostile
# replay or word are quoted escaped.
SCENARIO=command_line
source "$(dirname "$0")/lib.sh"

SWITCH_WORDS=(windowed low_fps no_sound immortality mutant no_flash classic synctest double_buffering fast scale2 scale3 fit fit_any
  scale1 fullscreen)
KEYS=(Left Right Up Down "Right Shift" G D R F Q Enter Escape F12 F1 Alt+Enter)

# Runs the game with no display from folder $1 with the given words; RC, OUT and ERR hold
# its status, stdout and stderr (ALSA's lines left out).
run_from() {
  local dir="$1"
  shift
  RUN_NO=$((RUN_NO + 1))
  (cd "$dir" && env -u DISPLAY HOME="$WORK" timeout 30 "$GAME" "$@" >"$ART/stdout-$RUN_NO.txt" 2>"$ART/stderr-$RUN_NO.txt")
  RC=$?
  OUT="$(cat "$ART/stdout-$RUN_NO.txt")"
  ERR="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
  log "run $RUN_NO: mrowlix $* (in $dir): status $RC"
}

GAME="$E2E_GAME"

step "--help without a display"
run_from / --help
[ "$RC" = 0 ] || fail "--help ended with $RC, not 0"
[ -z "$ERR" ] || fail "--help wrote to stderr: $ERR"
[[ "$OUT" == Usage:* ]] || fail "--help does not start with the usage"
for w in "${SWITCH_WORDS[@]}" --version; do
  grep -qE "^  $w +[a-z]" <<<"$OUT" || fail "--help does not describe the switch word $w"
done
for k in "${KEYS[@]}"; do
  grep -qF "$k" <<<"$OUT" || fail "--help does not name the key $k"
done
for w in "How to play" health rage guard counter-claw growl "leaves the screen"; do
  grep -qF "$w" <<<"$OUT" || fail "--help does not tell how to play: no \"$w\""
done

step "--version without a display, even after other words"
run_from / windowed --version
[ "$RC" = 0 ] || fail "--version ended with $RC, not 0"
[ "$OUT" = "Mrowlix $E2E_VERSION" ] || fail "--version printed '$OUT', not 'Mrowlix $E2E_VERSION'"
[ -z "$ERR" ] || fail "--version wrote to stderr: $ERR"

step "words that are no switch word are named, and the game goes on to start"
run_from "$E2E_DATA" bogus windowed --Windowed --low_fps -w --fullscreen
[ "$(grep -c '^mrowlix: ignoring ' <<<"$ERR")" = 2 ] || fail "not one line for each of the two unknown words: $ERR"
grep -qF 'ignoring "bogus"' <<<"$ERR" || fail "the word bogus is not named: $ERR"
grep -qF 'ignoring "--Windowed"' <<<"$ERR" || fail "the word --Windowed is not named: $ERR"
grep -q "cannot start Allegro" <<<"$ERR" || fail "the game did not go on to start: $ERR"

step "a host's port word that is no port: one line and status 1, before any window"
for word in 0 65536 -1 99999999999 " 7413" "7413 " +7413 1e3 0x1d0 "" bogus; do
  run_from "$E2E_DATA" host "$word" windowed
  [ "$RC" = 1 ] || fail "host \"$word\" ended with $RC, not 1: $ERR"
  [ "$(wc -l <<<"$ERR")" = 1 ] && grep -qF "the port \"$word\" is not a number from 1 to 65535" <<<"$ERR" ||
    fail "host \"$word\" did not give one line naming the port: $ERR"
done
run_from "$E2E_DATA" host windowed
grep -q "cannot start Allegro" <<<"$ERR" && ! grep -q "ignoring\|port" <<<"$ERR" ||
  fail "host with a switch word after it did not go on to start: $ERR"

step "a replay's and a word's hostile bytes are quoted escaped"
printf 'mrowlix replay \033]0;owned\007\000more\n' >"$WORK/hostile.replay"
run_from "$E2E_DATA" replay "$WORK/hostile.replay"
[ "$RC" = 1 ] || fail "the hostile replay ended with $RC, not 1"
grep -qF 'replay format \x1b]0;owned\x07\x00more' <<<"$ERR" || fail "the refusal does not quote the word escaped: $ERR"
LC_ALL=C grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" | LC_ALL=C grep -q '[^[:print:]]' &&
  fail "a raw control byte reached stderr: $(od -c "$ART/stderr-$RUN_NO.txt")"
run_from "$E2E_DATA" $'bell\a\033[2J' windowed
grep -qF 'ignoring "bell\x07\x1b[2J"' <<<"$ERR" || fail "the unknown word is not quoted escaped: $ERR"
LC_ALL=C grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" | LC_ALL=C grep -q '[^[:print:]]' &&
  fail "a raw control byte reached stderr: $(od -c "$ART/stderr-$RUN_NO.txt")"

step "the data beside the executable, started from /"
run_from / windowed
[ "$RC" = 255 ] && grep -q "cannot start Allegro" <<<"$ERR" && ! grep -q "no game data" <<<"$ERR" ||
  fail "started from / the game did not find the Data/ beside it (status $RC): $ERR"

step "no Data/ anywhere: one line naming every place tried"
mkdir -p "$WORK/bin" "$WORK/empty"
cp "$E2E_GAME" "$WORK/bin/mrowlix"
GAME="$WORK/bin/mrowlix"
run_from "$WORK/empty" windowed
[ "$RC" = 255 ] || fail "without data the game ended with $RC, not 255"
[ "$(wc -l <<<"$ERR")" = 1 ] || fail "not one stderr line: $ERR"
for place in ./Data "$WORK/bin/Data" "$WORK/share/games/mrowlix/Data"; do
  grep -qF "$place" <<<"$ERR" || fail "the line does not name $place: $ERR"
done

step "MROWLIX_DATA overrides every other place"
(cd "$WORK/empty" && env -u DISPLAY MROWLIX_DATA="$E2E_DATA" HOME="$WORK" "$GAME" windowed >/dev/null 2>"$ART/stderr-override.txt")
RC=$?
ERR="$(grep -v '^ALSA lib ' "$ART/stderr-override.txt")"
[ "$RC" = 255 ] && grep -q "cannot start Allegro" <<<"$ERR" || fail "MROWLIX_DATA=$E2E_DATA was not used: $ERR"
(cd "$E2E_DATA" && env -u DISPLAY MROWLIX_DATA="$WORK/empty" HOME="$WORK" "$GAME" >/dev/null 2>"$ART/stderr-override.txt")
RC=$?
ERR="$(grep -v '^ALSA lib ' "$ART/stderr-override.txt")"
[ "$RC" = 255 ] && [ "$(wc -l <<<"$ERR")" = 1 ] && grep -qF "$WORK/empty/Data" <<<"$ERR" ||
  fail "an MROWLIX_DATA without Data/ did not end the game with one line naming it (status $RC): $ERR"
pass
