#!/usr/bin/env bash
# Displays the game cannot show as drawn: an 8-bit (palette) display and a 320x240 one,
# full screen and in a window, and displays smaller than 640x480 that "fit" and "fit_any"
# shrink the picture to. Each run gives one stderr line at start naming what is odd (only
# a corner shows, or the picture is shrunk), the game keeps running, and F12 ends it with 0.
# A 640x480 true-colour display gives no such line.
SCENARIO=odd_display
source "$(dirname "$0")/lib.sh"

# Runs the game on a display of size $1 with switch words $3..; its stderr must be the one
# line holding $2, or nothing when $2 is empty. The game must then play on: the 640x480
# true-colour display shows the menu; on the others, which the probe cannot read, the line
# comes and F12 ends the game with 0, which only its frame loop does.
check_display() {
  local size="$1" words="$2"
  shift 2
  step "display $size${*:+, $*}"
  start_display "$size"
  GAME_HOME=""
  start_game no_sound "$@"
  if [ -z "$words" ]; then
    wait_for 'screen=menu button=[0-3] ' 60
  else
    wait_line '^mrowlix: odd display: ' 60
    game_running || { wait "$GAME_PID"; fail "the game ended (status $?) on a $size display"; }
  fi
  snap
  keep "display-$size${1:+-$1}"
  quit_with_f12
  local lines
  lines="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
  log "stderr: ${lines:-(nothing)}"
  if [ -z "$words" ]; then
    [ -z "$lines" ] || fail "a $size display gave a warning: $lines"
  else
    [ "$(printf '%s\n' "$lines" | grep -c .)" = 1 ] || fail "not one stderr line on a $size display: $lines"
    [[ "$lines" == "mrowlix: odd display: "*"$words"* ]] || fail "the line does not say \"$words\": $lines"
    [[ "$lines" == *"top-left corner"* ]] && [[ "$words" != *"too small"* ]] &&
      fail "the line says only a corner shows where the whole picture does: $lines"
  fi
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}

check_display 640x480x24 ""
check_display 640x480x8 "8-bit colour from a palette"
check_display 640x480x8 "8-bit colour from a palette" windowed
check_display 320x240x24 "the display is 320x240, too small: only the top-left corner of the game shows"
check_display 320x240x24 "the display is 320x240, too small: only the top-left corner of the game shows" windowed
# Scaled to the display, the picture shows whole, only smaller.
check_display 320x240x24 "the display is 320x240, smaller than the game's 640x480: the picture is shrunk to 320x240" fit
check_display 600x400x24 "the display is 600x400, smaller than the game's 640x480: the picture is shrunk to 533x400" fit_any
pass
