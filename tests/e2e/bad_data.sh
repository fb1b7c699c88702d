#!/usr/bin/env bash
# Bad data files: a missing sheet, a missing sample, a truncated BMP, a WAV with a broken
# header, zero-byte files, a named pipe and a folder in place of a file, each in a copy of
# Data/ that the game runs from. Each must end the game with status 255 (-1) and one line
# on stderr naming the file by its full path and saying why; a crash or a hang fails.
SCENARIO=bad_data
source "$(dirname "$0")/lib.sh"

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
  esac
  GAME_DIR="$dir"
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
pass
