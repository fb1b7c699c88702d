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
# read the pictures afterwards; the looks that wait for the menu count too.
shots=0
start=$SECONDS
while game_running && [ $((SECONDS - start)) -lt 4 ] && [ $shots -lt 40 ]; do
  import -window root "bmp3:$WORK/early-$(printf %02d $shots).bmp" 2>/dev/null && shots=$((shots + 1))
done
for f in "$WORK"/early-*.bmp; do
  [ -f "$f" ] || continue
  line="$("$E2E_PROBE" look "$f" "$GAME_DIR/Data")"
  echo "early $(basename "$f"): $line" >>"$ART/looks.log"
  if [[ "$line" =~ screen=loading ]] && [ ! -f "$ART/loading.png" ]; then
    convert "$f" "$ART/loading.png"
  fi
done

step "the menu appears over its backdrop"
wait_for 'screen=menu button=0 ' 60
keep menu

step "the loading bar, if it was caught: caption and fill inside the outline"
bars="$(grep -o 'screen=loading caption=[a-z-]* bar=[0-9]*' "$ART/looks.log" || true)"
if [ -z "$bars" ]; then
  log "NOTE: the loading bar was not caught (loading was quicker than the screenshots)"
  echo "loading bar seen: no ($shots early screenshots)" >"$ART/loading-bar.txt"
else
  log "loading bar seen $(echo "$bars" | wc -l) times: $(echo "$bars" | sort -u | tr '\n' ' ')"
  echo "loading bar seen: yes" >"$ART/loading-bar.txt"
  echo "$bars" >>"$ART/loading-bar.txt"
  while read -r b; do
    LOOK="$b"
    right="$(field bar)"
    caption="$(field caption)"
    # the fill starts one pixel wide at x 161 and ends at 474 (98 per cent) at most
    [ "$right" -ge 161 ] && [ "$right" -le 474 ] || fail "the loading bar's fill ends at x $right, outside 161 to 474"
    [ "$caption" = game ] || [ "$caption" = sounds ] || fail "no loading caption centred over the bar"
  done <<<"$bars"
fi

step "the readout shows a rate near 60"
wait_rate 54 66 30
keep readout

step "F12 ends the game with status 0"
quit_with_f12
pass
