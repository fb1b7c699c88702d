#!/usr/bin/env bash
# F1, help and options: it opens from the menu, the selection and a fight, and Escape goes back
# to each; the settings file's bad line is named on it; a fight under it takes no step (player 1's
# forward key held all the while moves nobody) and goes on where it was; a key given there moves
# the fighter at once and is saved into the file with the player's comments kept; a key of the
# other player is refused with a line and changes nothing.
SCENARIO=help_options
source "$(dirname "$0")/lib.sh"

HELP_LOOKS=15   # screenshots of the help screen taken while a key is held under it

step "a settings file with comments and one bad line"
make_home capture "$ART/sound-1.raw"
SETTINGS="$GAME_HOME/.config/mrowlix/settings.cfg"
cat >"$SETTINGS" <<'CFG'
# my settings, written by hand
[player1]
# the claw on the right hand
claw = RSHIFT
[sound]
volume = 500
CFG
cp "$SETTINGS" "$ART/settings-before.cfg"

step "F1 from the menu, and the bad line named on the screen"
start_display
start_game
wait_for 'screen=menu button=[0-3] ' 60
grep -q 'settings.cfg:6: \[sound\] volume = 500' "$ART/stderr-$RUN_NO.txt" || fail "the bad line is not on stderr"
press_until F1 'screen=help ' 4 4
keep help-from-menu
[[ "$LOOK" == *"Problems_in_the_settings_file"* && "$LOOK" == *"|settings.cfg:6:_[sound]_volume_=_500:_not_a_whole_number"* ]] ||
  fail "the help screen does not name the settings file's bad line"
for words in How_to_play '>_Player_1__walk_toward' Player_2__claw Reset_every_key Helpers Record_replays; do
  [[ "$LOOK" == *"$words"* ]] || fail "the help screen does not show $words"
done
press_until Escape 'screen=menu ' 4 4

step "F1 from the selection, Escape back to it"
menu_select 0
press_until Return 'screen=selection' 4 6
press_until F1 'screen=help ' 4 4
press_until Escape 'screen=selection ' 4 4

step "two players: player 1 on the yellow cat, player 2 on the grey one"
wait_for 'screen=selection p1=0 p2=1' 10
press_until g 'screen=selection p1=0 p2=2' 4 4
press_until Right 'screen=selection p1=1 p2=2' 4 4
press Shift_R
wait_for 'screen=selection p1=[0-9] p2=2 .*ready=P1 ' 4
press_until q 'screen=fight ' 4 6
wait_for 'screen=fight p2=grey p1=yellow ' 10

# Looks until the fighters' columns read the same three times running: they stand.
wait_standing() {
  local same=0 last="" start=$SECONDS runs
  while [ "$same" -lt 2 ]; do
    [ $((SECONDS - start)) -ge 20 ] && fail "the fighters did not stand still"
    wait_for 'screen=fight ' 10
    runs="$(field fighters)"
    if [ "$runs" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last="$runs"
  done
  STANDING="$last"
}

step "F1 in the fight: player 1's forward key held under it moves nobody"
wait_standing
log "the fighters stand at $STANDING"
press_until F1 'screen=help ' 4 4
key_down Left
for ((i = 0; i < HELP_LOOKS; i++)); do wait_for 'screen=help ' 10; done
key_up Left
keep help-from-fight
press_until Escape 'screen=fight ' 4 4
[ "$(field fighters)" = "$STANDING" ] || fail "the fighters moved under the help: $STANDING, now $(field fighters)"

step "the fight goes on: the forward key walks player 1 in"
key_down Left
start=$SECONDS
while [ "$(field fighters)" = "$STANDING" ]; do
  [ $((SECONDS - start)) -ge 10 ] && { key_up Left; fail "player 1 did not walk after the help"; }
  wait_for 'screen=fight ' 10
done
key_up Left

# Presses Down on the help screen, one press at a time, until the row $1 is the chosen one.
to_row() {
  local i
  for ((i = 0; i < 30; i++)); do
    wait_for 'screen=help ' 10
    [[ "$LOOK" == *"|>_$1"* ]] && return 0
    press Down
  done
  fail "the row $1 was never chosen"
}

step "player 1's claw given S on the screen: saved, the comments kept"
press_until F1 'screen=help ' 4 4
to_row Player_1__claw
press Return
wait_for "Press_the_new_key_for_player_1's_claw" 10
press s
wait_for 'Saved:_claw_=_S' 10
keep help-saved
sed 's/^claw = RSHIFT$/claw = S/' "$ART/settings-before.cfg" >"$ART/settings-expected.cfg"
cmp -s "$SETTINGS" "$ART/settings-expected.cfg" ||
  fail "the file is not the player's with the claw changed: $(diff "$ART/settings-expected.cfg" "$SETTINGS" | tr '\n' ' ')"

step "Q, player 2's claw, is refused with a line and changes nothing"
press Return
wait_for "Press_the_new_key_for_player_1's_claw" 10
press q
wait_for "Q_is_player_2's_claw:_S_kept" 10
keep help-refused
cmp -s "$SETTINGS" "$ART/settings-expected.cfg" || fail "the refused key changed the file"

step "back in the fight, S claws at once"
press_until Escape 'screen=fight ' 4 4
wait_standing
key_down s
start=$SECONDS
while [ "$(field fighters)" = "$STANDING" ]; do
  [ $((SECONDS - start)) -ge 10 ] && { key_up s; fail "S did not claw"; }
  wait_for 'screen=fight ' 10
done
key_up s
keep clawing-with-s

step "escape back to the menu and end the game"
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
