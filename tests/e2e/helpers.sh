#!/usr/bin/env bash
# The helpers, on in the settings file: the selection shows both players' keys with Enter for
# player 1, and Enter confirms player 1's cat, whose frame stays with "P1 READY"; player 2's
# cursor on the same cat shows inside player 1's frame; a mirror match (both on the grey cat)
# shows player 2's cat in a second coat of its own and a tag over each cat in its player's
# colour; when player 2 walks off its side of the screen, the line under the fight-end overlay
# says "PLAYER 1 · SMOKE WINS"; a key mashed through the overlay's slide and after it does not
# leave the result, which says "press a key" once the mashing stops, and a key then leads to the
# menu. Under "classic" the same file's helpers are off: the same match shows both cats in their
# own coat, no tags, the cursor of a confirmed cat hidden, and Enter confirms nothing.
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
wait_for 'screen=selection p1=2 p2=1 shared=no ready=P1 ' 4
keep selection-ready
press_until g 'screen=selection p1=2 p2=2 shared=yes ready=P1 ' 4 4
keep selection-both-cursors
press_until q 'screen=fight ' 4 6

step "a mirror match: player 2 in the second coat, a tag over each cat"
wait_for 'screen=fight p2=grey p1=grey .*coat_left=second coat_right=own ' 10
tags="$(field tags)"
[[ "$tags" =~ ^P2@([0-9]+),P1@([0-9]+)$ ]] || fail "the tags are '$tags', not P2 on the left and P1 on the right"
[ "${BASH_REMATCH[1]}" -lt 320 ] && [ "${BASH_REMATCH[2]}" -ge 320 ] || fail "the tags stand over the wrong cats: $tags"
keep mirror-match

step "player 2 walks off its side"
key_down d
wait_for 'screen=fight .*slide=-?[0-9]+ ' 30
key_up d

step "a key mashed through the overlay's slide and after it does not leave the result"
# A player mashing claw, as fast as hands go: one xdotool pressing right shift every 120 ms
# (each press held for half of that), so that the rhythm does not wait on new processes.
xdotool key --repeat 1000 --delay 120 Shift_R >/dev/null 2>&1 &
MASHER=$!
MASH_START=$(date +%s)
trap 'kill "$MASHER" 2>/dev/null; cleanup' EXIT
wait_for 'winner=PLAYER_1_·_SMOKE_WINS' 30
keep winner-line
wait_for 'slide=0 .*winner=PLAYER_1_·_SMOKE_WINS' 30
keep mashed-result
for ((i = 0; i < 6; i++)); do
  look
  [[ "$LOOK" =~ screen=fight\ .*slide=0\  ]] || { kill "$MASHER"; fail "mashing left the fight's end"; }
  [[ "$LOOK" == *press_a_key* ]] && { kill "$MASHER"; fail "the overlay says press a key while keys are mashed"; }
done
kill "$MASHER"
wait "$MASHER" 2>/dev/null
xdotool keyup Shift_R
log "mashed for $(($(date +%s) - MASH_START)) s"

step "once the mashing stops the overlay says press a key, and a key leads to the menu"
wait_for 'slide=0 .*winner=PLAYER_1_·_SMOKE_WINS\|press_a_key' 10
keep press-a-key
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
