#!/usr/bin/env bash
# Bad data files: a missing sheet, a missing sample, a truncated BMP, a WAV with a broken
# header, zero-byte files, a named pipe, a folder, a device and a loop of symbolic links in
# place of a file, a WAV padded as its format asks, each in a copy of Data/ that the game
# runs from, and from a folder deeper than PATH_MAX. Each must end the game with status 255
# (-1) and one line on stderr naming the file by its full path and saying why; a crash or a
# hang fails. A bad window icon (missing, empty, a pipe, a folder, a device, a loop, 300 MB,
# 2 MB without a line end, cut in half, a BMP) is named the same way in one line, and the
# game plays on in a window without an icon.
SCENARIO=bad_data
source "$(dirname "$0")/lib.sh"
# The game takes the Data/ beside its executable before the one of the folder it starts from:
# MROWLIX_DATA names the broken copy, as the folder the game runs from.
LAUNCH_WITH=(env MROWLIX_DATA=.)

LIMIT=90   # seconds a run may take before it counts as a hang

# A copy of Data/ in a folder of its own (files linked, never written through), then the
# fault: "missing FILE", "truncate FILE", "wav_header FILE", "empty FILE", "pipe FILE" or
# "folder FILE".
make_case() {
  local dir="$WORK/$1" fault="$2" file="$3"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -al "$E2E_DATA/Data" "$dir/Data" 2>/dev/null || { rm -rf "$dir/Data"; cp -a "$E2E_DATA/Data" "$dir/Data"; }
  local target="$dir/Data/$file"
  [ -f "$target" ] || fail "no $file in Data/ to break"
  case "$fault" in
    missing) rm "$target" ;;
    truncate)
      # keep the header and half of the pixels: Allegro alone would load the rest as garbage
      local size
      size=$(stat -c %s "$target")
      head -c $((size / 2)) "$target" >"$target.new" && mv "$target.new" "$target" ;;
    wav_header)
      # "WAVE" becomes "WAVX": a RIFF file that is not a wave file
      { head -c 8 "$target"; printf 'WAVX'; tail -c +13 "$target"; } >"$target.new" && mv "$target.new" "$target" ;;
    empty) rm "$target" && : >"$target" ;;
    pipe) rm "$target" && mkfifo "$target" ;;
    folder) rm "$target" && mkdir "$target" ;;
    device) rm "$target" && ln -s /dev/zero "$target" ;;
    loop) rm "$target" && ln -s "$(basename "$target").loop" "$target" && ln -s "$(basename "$target")" "$target.loop" ;;
    # far larger than the file may be, never written: the game must not read it to know
    huge) rm "$target" && truncate -s 300M "$target" ;;
    no_line_ends) rm "$target" && head -c $((2 << 20)) /dev/zero | tr '\0' x >"$target" ;;
    half) head -c $(($(stat -c %s "$target") / 2)) "$target" >"$target.new" && mv "$target.new" "$target" ;;
    bmp) rm "$target" && cp "$E2E_DATA/Data/bar.bmp" "$target" ;;
    padded_wav) rm "$target" && padded_wav >"$target" ;;
  esac
  GAME_DIR="$dir"
}

# A WAV as the format asks for it and as Allegro misreads it: 8001 8-bit frames, the pad byte
# that evens the data chunk, then a LIST chunk.
padded_wav() {
  printf 'RIFF\x72\x1f\x00\x00WAVE'
  printf 'fmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00'
  printf 'data\x41\x1f\x00\x00'
  head -c 8001 /dev/zero | tr '\0' '\200'
  printf '\x00LIST\x04\x00\x00\x00INFO'
}

# Runs the game on a broken copy and checks status 255 and the one stderr line, which gives
# the file's full path and then, after ": ", words of the reason.
check_case() {
  local name="$1" fault="$2" file="$3" reason="$4"
  step "$name: $fault Data/$file"
  make_case "$name" "$fault" "$file"
  GAME_HOME=""
  start_game
  wait_exit "$LIMIT"
  local err="$ART/stderr-$RUN_NO.txt"
  # The capture device has no mixer, and ALSA says so on stderr; those lines are ALSA's.
  grep -v '^ALSA lib ' "$err" >"$ART/game-stderr-$name.txt"
  local lines
  lines=$(wc -l <"$ART/game-stderr-$name.txt")
  log "status $GAME_RC, stderr: $(cat "$ART/game-stderr-$name.txt")"
  [ "$GAME_RC" = 255 ] || fail "the game ended with status $GAME_RC, not 255"
  [ "$lines" = 1 ] || fail "stderr has $lines lines from the game, not one"
  grep -qF "Data/$file" "$ART/game-stderr-$name.txt" || fail "the stderr line does not name Data/$file"
  grep -qF "mrowlix: cannot load $(cd "$GAME_DIR" && pwd -P)/Data/$file: $reason" "$ART/game-stderr-$name.txt" ||
    fail "the stderr line does not give the full path of Data/$file and \"$reason\""
}

# A bad window icon: the game says in one line why it has none, plays on to the menu in a
# window that carries no icon, and ends with 0 on F12.
check_icon() {
  local name="$1" fault="$2" reason="$3"
  local file=mrowlix.xpm
  step "$name: $fault Data/$file"
  make_case "$name" "$fault" "$file"
  GAME_HOME=""
  start_game windowed no_sound
  wait_for 'screen=menu button=[0-3] ' 60
  local id
  id="$(xwininfo -root -tree | awk 'index($0, "(\"mrowlix\" \"Mrowlix\")") {print $1; exit}')"
  [ -n "$id" ] || fail "no window of class Mrowlix"
  xprop -id "$id" >"$ART/xprop-$name.txt"
  grep -q 'bitmap id # to use for icon' "$ART/xprop-$name.txt" && fail "the window carries an icon"
  grep -q '^_NET_WM_ICON' "$ART/xprop-$name.txt" && fail "the window carries _NET_WM_ICON"
  quit_with_f12
  grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" >"$ART/game-stderr-$name.txt"
  log "stderr: $(cat "$ART/game-stderr-$name.txt")"
  [ "$(wc -l <"$ART/game-stderr-$name.txt")" = 1 ] || fail "stderr has not one line from the game"
  grep -qE "^mrowlix: cannot load $(cd "$GAME_DIR" && pwd -P)/Data/$file: $reason.*; the window has no icon\$" \
    "$ART/game-stderr-$name.txt" || fail "the stderr line does not give the full path of Data/$file, /$reason/ and that the window has no icon"
}

# From a folder deeper than the longest path the C library's buffers hold (PATH_MAX), the line
# still names the file by its full path.
check_deep_folder() {
  step "a missing sheet, from a folder deeper than PATH_MAX"
  local name long deep i
  long="$(printf 'd%.0s' {1..200})"
  deep="$WORK/deep"
  mkdir -p "$deep"
  make_home   # its settings file keeps the first-start screen away
  RUN_NO=$((RUN_NO + 1))
  (
    cd "$deep" || exit 1
    for ((i = 0; i < 25; i++)); do mkdir "$long" && cd "$long" || exit 1; done
    cp -al "$E2E_DATA/Data" Data 2>/dev/null || { rm -rf Data; cp -a "$E2E_DATA/Data" Data; }
    rm Data/cat_grey.bmp
    HOME="$GAME_HOME" exec env MROWLIX_DATA=. "$E2E_GAME" windowed no_sound >"$ART/stdout-$RUN_NO.txt" 2>"$ART/stderr-$RUN_NO.txt"
  ) &
  GAME_PID=$!
  wait_exit 90
  local full="$deep"
  for ((i = 0; i < 25; i++)); do full="$full/$long"; done
  grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" >"$ART/game-stderr-deep.txt"
  log "status $GAME_RC, a path of ${#full} characters; stderr: $(cut -c1-80 "$ART/game-stderr-deep.txt")..."
  [ "$GAME_RC" = 255 ] || fail "the game ended with status $GAME_RC, not 255"
  [ "$(cat "$ART/game-stderr-deep.txt")" = "mrowlix: cannot load $full/Data/cat_grey.bmp: missing" ] ||
    fail "the stderr line does not name the full path of Data/cat_grey.bmp: $(cut -c1-200 "$ART/game-stderr-deep.txt")"
}

step "start the display"
start_display

check_case missing_sheet missing cat_grey.bmp "missing"
check_case missing_sample missing Sfx/hiss_02.wav "missing"
check_case truncated_bmp truncate menu.bmp "cut short: "
check_case broken_wav wav_header Sfx/brutal_04.wav "not a WAV sound"
check_case empty_bmp empty strings.bmp "empty"
check_case empty_wav empty Sfx/attack_00.wav "empty"
check_case pipe_bmp pipe bg.bmp "a pipe, not a file"
check_case folder_wav folder Sfx/growl_01.wav "a folder, not a file"
check_case device_bmp device cat_black.bmp "a device, not a file"
check_case loop_wav loop Sfx/hiss_01.wav "cannot be opened: Too many levels of symbolic links"
check_case padded_wav padded_wav Sfx/attack_01.wav "a chunk of an odd 8001 bytes with a pad byte after it"
check_deep_folder

check_icon missing_icon missing "missing"
check_icon empty_icon empty "empty"
check_icon pipe_icon pipe "a pipe, not a file"
check_icon folder_icon folder "a folder, not a file"
check_icon device_icon device "a device, not a file"
check_icon loop_icon loop "cannot be opened: Too many levels of symbolic links"
check_icon huge_icon huge "too large for an icon: 314572800 bytes"
check_icon endless_line_icon no_line_ends "too large for an icon: 2097152 bytes"
check_icon half_icon half "damaged: "
check_icon bmp_icon bmp "not an XPM icon"
pass
