#!/usr/bin/env bash
# The settings file as the game meets it, without a display. --settings writes the commented
# file where none is and prints its path with 0; where nothing can be written it says the
# true reason in one line (a dangling symbolic link, a loop of links, a file where a folder
# must be, a full disc, a read-only one), prints no path and ends with 1, leaving nothing
# behind. --help, --version and --settings whose standard output cannot be written (a full
# device, a closed one) say so and end with 1. Entries left empty get the one line every bad
# entry gets; numbers with leading zeros are taken. The full disc and the read-only one are
# tmpfs mounts in a mount namespace of their own (unshare); where none can be made those
# cases are reported as left out.
SCENARIO=settings_file
source "$(dirname "$0")/lib.sh"

# Runs the game without a display, stdout to $1, with the config folder $CONFIG and the words
# after; RC, OUT and ERR hold its status, stdout (when kept) and stderr (ALSA's lines left out).
run_game() {
  local out="$1" shown="$1"
  shift
  RUN_NO=$((RUN_NO + 1))
  [ "$out" = keep ] && out="$ART/stdout-$RUN_NO.txt"
  env -u DISPLAY HOME="$WORK/home" XDG_CONFIG_HOME="$CONFIG" MROWLIX_DATA="$E2E_DATA" timeout 30 "$E2E_GAME" "$@" \
    >"$out" 2>"$ART/stderr-$RUN_NO.txt"
  RC=$?
  OUT="$(cat "$ART/stdout-$RUN_NO.txt" 2>/dev/null)"
  ERR="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
  log "run $RUN_NO: mrowlix $* (config $CONFIG, stdout $shown): status $RC, stderr: ${ERR:-(nothing)}"
}

# Runs the commands of $1 as root of a mount namespace of their own, where $WORK/disc can be
# mounted; false when no such namespace can be made here.
in_own_mounts() {
  mkdir -p "$WORK/disc"
  local how
  for how in "unshare --mount" "unshare --user --map-root-user --mount"; do
    # shellcheck disable=SC2086
    $how true 2>/dev/null || continue
    # shellcheck disable=SC2086
    $how bash -c "mount -t tmpfs -o size=64k tmpfs '$WORK/disc' 2>/dev/null || exit 99; $1"
    local rc=$?
    [ "$rc" = 99 ] && continue
    return "$rc"
  done
  return 98
}

home_with_config() {
  CONFIG="$WORK/$1"
  mkdir -p "$WORK/home"
}

step "--settings where no file is: written, its path printed, 0"
home_with_config fresh
run_game keep --settings
path="$CONFIG/mrowlix/settings.cfg"
[ "$RC" = 0 ] && [ "$OUT" = "$path" ] && [ -z "$ERR" ] && [ -s "$path" ] ||
  fail "--settings did not write $path and print its path with 0"
cp "$path" "$ART/written-settings.cfg"

step "--settings where the file is: left as it was, its path printed, 0"
echo "# the player's own" >"$path"
run_game keep --settings
[ "$RC" = 0 ] && [ "$OUT" = "$path" ] && [ "$(cat "$path")" = "# the player's own" ] ||
  fail "--settings did not leave the player's file and print its path with 0"

# A case of --settings that cannot write: its name, what to make of the config folder, and the
# one line that must follow the path on stderr.
cases=(
  "dangling link|dangling|a symbolic link to WORK/nowhere/settings.cfg, which is not there"
  "loop of links|loop|a loop of symbolic links"
  "a file where a folder must be|file|cannot make the folder CONFIG/mrowlix (Not a directory)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name make reason <<<"$c"
  step "--settings: $name"
  home_with_config "$make"
  case "$make" in
    dangling) mkdir -p "$CONFIG/mrowlix" && ln -s "$WORK/nowhere/settings.cfg" "$CONFIG/mrowlix/settings.cfg" ;;
    loop) mkdir -p "$CONFIG/mrowlix" && ln -s settings.other "$CONFIG/mrowlix/settings.cfg" &&
      ln -s settings.cfg "$CONFIG/mrowlix/settings.other" ;;
    file) echo "not a folder" >"$CONFIG" ;;
  esac
  path="$CONFIG/mrowlix/settings.cfg"
  reason="${reason//WORK/$WORK}"
  reason="${reason//CONFIG/$CONFIG}"
  run_game keep --settings
  [ "$RC" = 1 ] || fail "--settings ended with $RC, not 1"
  [ -z "$OUT" ] || fail "--settings printed a path for a file it did not write: $OUT"
  [ "$ERR" = "mrowlix: cannot write $path: $reason" ] || fail "not the line giving the reason \"$reason\": $ERR"
  [ ! -e "$WORK/nowhere" ] || fail "something was made through the dangling link"
  [ -z "$(find "$WORK/$make"* -name 'settings.cfg.*' 2>/dev/null)" ] || fail "a temporary file was left behind"
done

step "--settings on a full disc and on a read-only one"
game_line() {
  echo "HOME='$WORK/home' XDG_CONFIG_HOME='$1' '$E2E_GAME' --settings >'$ART/stdout-$2.txt' 2>'$ART/stderr-$2.txt'; echo \$? >'$ART/status-$2.txt'"
}
disc="$WORK/disc"
in_own_mounts "
  head -c 1M /dev/zero >'$disc/filler' 2>/dev/null
  mkdir -p '$disc/full'
  $(game_line "$disc/full" full)
  rm -f '$disc/filler'
  mkdir -p '$disc/ro/mrowlix'
  mount -o remount,ro '$disc' || exit 97
  $(game_line "$disc/ro/missing" ro-missing)
  $(game_line "$disc/ro" ro-there)
  find '$disc/full' '$disc/ro' -name 'settings.cfg*' >'$ART/left-on-disc.txt'
"
mounted=$?
if [ "$mounted" = 98 ] || [ "$mounted" = 97 ]; then
  log "LEFT OUT: no tmpfs could be mounted in a namespace of its own here (status $mounted): the full and read-only discs"
else
  [ "$mounted" = 0 ] || fail "the namespace's commands failed (status $mounted)"
  for c in "full|$disc/full|No space left on device" \
    "ro-missing|$disc/ro/missing|cannot make the folder $disc/ro/missing (Read-only file system)" \
    "ro-there|$disc/ro|Read-only file system"; do
    IFS='|' read -r name config reason <<<"$c"
    rc="$(cat "$ART/status-$name.txt")"
    err="$(grep -v '^ALSA lib ' "$ART/stderr-$name.txt")"
    log "$name: status $rc, stderr: $err"
    [ "$rc" = 1 ] || fail "$name: --settings ended with $rc, not 1"
    [ ! -s "$ART/stdout-$name.txt" ] || fail "$name: a path was printed for a file not written"
    [ "$err" = "mrowlix: cannot write $config/mrowlix/settings.cfg: $reason" ] ||
      fail "$name: not the line giving the reason \"$reason\": $err"
  done
  [ ! -s "$ART/left-on-disc.txt" ] || fail "a file was left on the disc: $(cat "$ART/left-on-disc.txt")"
fi

step "standard output on a full device or closed: one line and 1"
for words in --help --version --settings; do
  for out in /dev/full closed; do
    home_with_config "out-${words#--}-${out##*/}"
    if [ "$out" = closed ]; then
      RUN_NO=$((RUN_NO + 1))
      env -u DISPLAY HOME="$WORK/home" XDG_CONFIG_HOME="$CONFIG" "$E2E_GAME" "$words" >&- 2>"$ART/stderr-$RUN_NO.txt"
      RC=$?
      ERR="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
      want="mrowlix: cannot write to standard output: Bad file descriptor"
    else
      run_game "$out" "$words"
      want="mrowlix: cannot write to standard output: No space left on device"
    fi
    log "$words with stdout $out: status $RC, stderr: $ERR"
    [ "$RC" = 1 ] || fail "$words with stdout $out ended with $RC, not 1"
    [ "$ERR" = "$want" ] || fail "$words with stdout $out: not the one line \"$want\": $ERR"
  done
done
[ -s "$WORK/out-settings-full/mrowlix/settings.cfg" ] ||
  fail "--settings did not write the file because its path could not be printed"

step "entries left empty, numbers with leading zeros"
# A settings file and the lines about it the game must say, one per bad entry.
home_with_config values
mkdir -p "$CONFIG/mrowlix"
path="$CONFIG/mrowlix/settings.cfg"
values=(
  "[player1]\nclaw =\n|$path:2: [player1] claw = : no value; keeping RSHIFT"
  "[sound]\nvolume =\n|$path:2: [sound] volume = : no value; keeping 100"
  "[gamepad]\nclaw=   \nguard = 2\n|$path:2: [gamepad] claw = : no value; keeping 1"
  "[game]\nscale =\n|$path:2: [game] scale = : no value; keeping 1"
  "[sound]\nvolume = 0000100\n[gamepad]\nclaw = 004\n|"
  "[sound]\nvolume = 00000000000000101\n|$path:2: [sound] volume = 00000000000000101: not a whole number from 0 to 100; keeping 100"
  "[game]\nswitches =\n|"
)
for v in "${values[@]}"; do
  IFS='|' read -r text line <<<"$v"
  printf "$text" >"$path"
  run_game keep windowed
  said="$(grep -v 'cannot start Allegro' <<<"$ERR" || true)"
  [ "$RC" = 255 ] && grep -q 'cannot start Allegro' <<<"$ERR" || fail "the game did not go on to start with $text"
  [ "$said" = "${line:+mrowlix: $line}" ] || fail "with \"$text\" the game said \"$said\", not \"${line:+mrowlix: $line}\""
done
pass
