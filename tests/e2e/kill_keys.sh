#!/usr/bin/env bash
# Ctrl+Alt+End, the library's built-in kill keys, is switched off: held in a fight and in
# the menu it leaves the game running on the same screen, which then answers the next keys
# (escape leaves the fight, down moves the menu's highlight); F12 still ends it with 0.
SCENARIO=kill_keys
source "$(dirname "$0")/lib.sh"

# Holds Ctrl+Alt+End for a second, as a player holding many keys at once might. The library
# would end the game as the keys came in; a key pressed afterwards whose effect shows proves
# the game went past them.
hold_kill_keys() {
  xdotool keydown Control_L keydown Alt_L keydown End
  sleep 1
  xdotool keyup End keyup Alt_L keyup Control_L
}

step "start the display and the game"
start_display
start_game
wait_for 'screen=menu button=[0-3] ' 60

step "Ctrl+Alt+End in a fight"
menu_select 1
press_until Return 'screen=selection' 4 6
press_until Shift_R 'screen=fight ' 4 6
hold_kill_keys
game_running || { wait "$GAME_PID"; fail "Ctrl+Alt+End ended the game (status $?)"; }
wait_for 'screen=fight ' 10
keep fight-after-kill-keys

step "Ctrl+Alt+End in the menu"
press_until Escape 'screen=menu ' 4 6
before="$(field button)"
hold_kill_keys
game_running || { wait "$GAME_PID"; fail "Ctrl+Alt+End ended the game (status $?)"; }
wait_for "screen=menu button=$before " 10
# Down moves the highlight: the game read its keys after the kill keys and went on.
menu_select $(((before + 1) % 4))

step "F12 still ends the game"
quit_with_f12
pass
