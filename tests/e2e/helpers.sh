#!/usr/bin/env bash
# The helpers, on in the settings file: the selection shows both players' keys with Enter for
# player 1, and Enter confirms player 1's cat; a mirror match (both on the grey cat) shows
# player 2's cat in a second coat of its own and a tag over each cat in its player's colour;
# when player 2 walks off its side of the screen, the line under the fight-end overlay says
# PLAYER 1 WINS. Under "classic" the same file's helpers are off: the same match shows both cats
# in their own coat, no tags, and Enter confirms nothing.
SCENARIO=helpers
source "$(dirname "$0")/lib.sh"

step "a settings file with the helpers on"
make_home capture "$ART/sound-1.raw"
cat >"$GAME_HOME/.config/mrowlix/settings.cfg" <<'CFG'
[game]
helpers = yes
CFG

# From the menu to the selection of a two-player game, player 1's cursor moved to the grey cat
# (its forward key moves it left, round to the grey cat) while player 2's stays on the yellow.
to_selection_p1_grey() {
  menu_select 0
  press_until Return 'screen=selection' 4 6
  wait_for 'screen=selection p1=0 p2=1' 10
  press_until Left 'screen=selection p1=2 p2=1' 4 4
}

step "the selection shows the keys, and Enter confirms player 1"
start_display
start_game
wait_for 'screen=menu button=[0-3] ' 60
to_selection_p1_grey
[[ "$LOOK" == *"P1:_LEFT/RIGHT_to_choose,_RSHIFT_or_ENTER_to_confirm"* ]] ||
  fail "the selection does not show player 1's keys with Enter: $LOOK"
[[ "$LOOK" == *"P2:_D/G_to_choose,_Q_to_confirm"* ]] || fail "the selection does not show player 2's keys"
keep selection-hint
press Return
wait_for 'screen=selection p1=(-|under) p2=1' 4
press_until g 'screen=selection p1=(-|under) p2=2' 4 4
press_until q 'screen=fight ' 4 6

step "a mirror match: player 2 in the second coat, a tag over each cat"
wait_for 'screen=fight p2=grey p1=grey .*coat_left=second coat_right=own ' 10
tags="$(field tags)"
[[ "$tags" =~ ^P2@([0-9]+),P1@([0-9]+)$ ]] || fail "the tags are '$tags', not P2 on the left and P1 on the right"
[ "${BASH_REMATCH[1]}" -lt 320 ] && [ "${BASH_REMATCH[2]}" -ge 320 ] || fail "the tags stand over the wrong cats: $tags"
keep mirror-match

step "player 2 walks off its side: the line under the overlay says PLAYER 1 WINS"
key_down d
wait_for 'screen=fight .*slide=-?[0-9]+ ' 30
key_up d
wait_for 'winner=PLAYER_1_WINS' 30
keep winner-line
wait_for 'slide=0 .*winner=PLAYER_1_WINS' 30
press_until space 'screen=menu ' 4 6
quit_with_f12

step "classic: the same file's helpers are off"
start_game classic
wait_for 'screen=menu button=[0-3] ' 60
to_selection_p1_grey
[[ "$LOOK" == *"ENTER"* ]] && fail "classic shows Enter as player 1's confirm: $LOOK"
# Enter confirms nothing: after it Right Shift confirms player 1 (had Enter confirmed, Right
# Shift would take the choice back and the cursor would show again).
press Return
press Shift_R
wait_for 'screen=selection p1=(-|under) p2=1' 4
press_until g 'screen=selection p1=(-|under) p2=2' 4 4
press_until q 'screen=fight ' 4 6
wait_for 'screen=fight p2=grey p1=grey .*coat_left=own coat_right=own ' 10
[ "$(field tags)" = - ] || fail "classic shows tags: $(field tags)"
keep classic-mirror-match
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
