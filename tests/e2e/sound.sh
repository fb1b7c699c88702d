#!/usr/bin/env bash
# Sound through Allegro's ALSA driver, captured to a file by the game's HOME/.asoundrc:
# with sound the output carries sound from the first frames on (the ambient loop starts
# before the first frame and never stops); with "no_sound" the game uses no sound driver
# and the capture stays silent while the menu runs and its highlight moves.
SCENARIO=sound
source "$(dirname "$0")/lib.sh"

MARGIN=262144       # bytes of capture allowed between the first menu frame seen and sound
MIN_ACTIVE=0.9      # share of the capture, from the first sound on, that is not silent
MENU_BYTES=705600   # sound the menu plays into the capture before the game is ended: 4 s at
                    # 44.1 kHz in 16-bit stereo, however fast or slow the mixer writes it

file_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

step "start the display and the game with its sound captured"
start_display
capture="$ART/sound-with-sound.raw"
make_home capture "$capture"
start_game
wait_for 'screen=menu ' 60
at_menu=$(file_size "$capture")
log "capture at the first menu frame seen: $at_menu bytes"
start=$SECONDS
until [ "$(file_size "$capture")" -ge $((at_menu + MENU_BYTES)) ]; do
  game_running || fail "the game ended while its sound was captured"
  [ $((SECONDS - start)) -ge 60 ] && fail "the capture grew by less than $MENU_BYTES bytes in 60 s"
  sleep 0.1
done
quit_with_f12

step "with sound: the capture carries sound from the first frames on"
measure="$("$E2E_PROBE" sound "$capture")"
log "capture: $measure"
LOOK="$measure"
bytes="$(field bytes)"
first="$(field first_active)"
[ "$bytes" -gt 0 ] || fail "nothing was captured: is the game using its ALSA driver?"
[ "$first" -ge 0 ] || fail "the captured output is silent"
[ "$first" -le $((at_menu + MARGIN)) ] ||
  fail "the first sound comes at byte $first, long after the first menu frame (byte $at_menu)"
after="$("$E2E_PROBE" sound "$capture" "$first")"
LOOK="$after"
log "from the first sound on: $after"
awk -v a="$(field active)" -v w="$(field windows)" -v m="$MIN_ACTIVE" 'BEGIN{exit !(w > 0 && a / w >= m)}' ||
  fail "the sound has silent gaps after it began ($after): the ambient loop should never stop"

step "start the game with no_sound"
capture="$ART/sound-no-sound.raw"
make_home capture "$capture"
start_game no_sound
wait_for 'screen=menu ' 60
# The menu runs on through the highlight's moves, each seen on the screen.
menu_select 2
menu_select 0
quit_with_f12

step "no_sound: the capture is silent"
measure="$("$E2E_PROBE" sound "$capture")"
LOOK="$measure"
log "capture: $measure"
[ "$(field active)" = 0 ] || fail "the game made sound with no_sound ($measure)"
pass
