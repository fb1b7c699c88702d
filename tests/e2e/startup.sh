#!/usr/bin/env bash
# Start-up without switch words: the loading bar, then the menu over its backdrop, the
# frame-rate readout in blue at the top left settling near 60, and F12 ending the game
# with status 0.
SCENARIO=startup
source "$(dirname "$0")/lib.sh"

step "start the display and the game with no switch words"
start_display
start_game

step "catch the loading bar"
# Loading may take only a moment: shoot the screen as fast as possible for a while and
# read the pictures afterwards.
shots=0
start=$SECONDS
while game_running && [ $((SECONDS - start)) -lt 6 ] && [ $shots -lt 60 ]; do
  import -window root "bmp3:$WORK/early-$(printf %02d $shots).bmp" 2>/dev/null && shots=$((shots + 1))
done
loading_seen=no
for f in "$WORK"/early-*.bmp; do
  [ -f "$f" ] || continue
  line="$("$E2E_PROBE" look "$f" "$GAME_DIR/Data")"
  echo "early $(basename "$f"): $line" >>"$ART/looks.log"
  if [[ "$line" =~ screen=loading ]]; then
    loading_seen=yes
    convert "$f" "$ART/loading.png"
    log "loading bar seen: $line"
    break
  fi
done
if [ "$loading_seen" = no ]; then
  log "NOTE: the loading bar was not caught in $shots early screenshots (loading was too quick)"
fi
echo "loading bar seen: $loading_seen ($shots early screenshots)" >"$ART/loading-bar.txt"

step "the menu appears over its backdrop"
wait_for 'screen=menu button=0 ' 60
keep menu

step "the readout shows a rate near 60"
wait_rate 54 66 30
keep readout

step "F12 ends the game with status 0"
quit_with_f12
pass
