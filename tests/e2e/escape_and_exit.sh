#!/usr/bin/env bash
# Ways back to the menu and out of the game: the credits box with its blue rows (left with
# escape and with any other key), escape from the fighter selection and from a fight, and
# the menu's exit button ending the game with status 0.
SCENARIO=escape_and_exit
source "$(dirname "$0")/lib.sh"

step "start the display and the game"
start_display
start_game
wait_for 'screen=menu button=[0-3] ' 60

step "the credits: backdrop, framed box and blue text rows"
menu_select 2
press_until Return 'screen=credits' 4 6
keep credits
step "escape leaves the credits"
press_until Escape 'screen=menu ' 4 6

step "any other key leaves the credits too"
menu_select 2
press_until Return 'screen=credits' 4 6
press_until a 'screen=menu ' 4 6

step "escape leaves the fighter selection"
menu_select 1
press_until Return 'screen=selection' 4 6
keep selection
press_until Escape 'screen=menu ' 4 6

step "escape leaves a fight"
menu_select 0
press_until Return 'screen=selection p1=0 p2=1' 4 6
# player 1's cursor goes; player 2's may hide where it was
press_until Shift_R 'screen=selection p1=[0-9] p2=1 .*ready=P1 ' 4 8
press_until q 'screen=fight p2=[a-z]+ p1=[a-z]+ ' 4 6
keep fight
press_until Escape 'screen=menu ' 4 6
keep menu-after-fight

step "the exit button ends the game with status 0"
menu_select 3
for try in 1 2 3 4; do
  press Return
  for ((i = 0; i < 30; i++)); do
    game_running || break
    sleep 0.1
  done
  game_running || break
  # a press lost to a menu flash: the menu is still there with the exit highlighted
  wait_for 'screen=menu button=3 ' 10
done
wait_exit 10
[ "$GAME_RC" = 0 ] || fail "the exit button ended the game with status $GAME_RC, not 0"
pass
