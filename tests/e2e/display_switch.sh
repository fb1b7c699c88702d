#!/usr/bin/env bash
# The display at run time: Alt+Enter takes the full-screen game into a 640x480 window and back,
# the menu showing throughout and never choosing its highlighted button (Alt+Enter is not Enter);
# each choice is remembered in the settings file and the next start opens it; "--windowed" and
# "-w" ask for a window, "--fullscreen" takes back a window the file asks for.
SCENARIO=display_switch
source "$(dirname "$0")/lib.sh"

# Waits up to $2 seconds for the window titled with the game's name to be in state $1 ("IsViewable
# 640x480", or "hidden" for anything but a viewable window: full screen).
wait_window() {
  local want="$1" limit="$2" start=$SECONDS now
  while :; do
    game_running || fail "the game ended while its window was awaited"
    now="$(titled_window)"
    if [ "$want" = hidden ]; then [[ "$now" != IsViewable* ]] && [ "$now" != none ] && return 0; fi
    [ "$now" = "$want" ] && return 0
    [ $((SECONDS - start)) -ge "$limit" ] && fail "the game's window is '$now', not '$want'"
    sleep 0.1
  done
}

# Alt+Enter, as a player presses it.
alt_enter() {
  key_down Alt_L
  press Return
  key_up Alt_L
}

# Whether the settings file's [game] switch words hold "windowed".
remembers_window() { grep -qE '^switches = (.* )?windowed( |$)' "$SETTINGS"; }

step "full screen at start"
start_display
make_home capture "$ART/sound-1.raw"
SETTINGS="$GAME_HOME/.config/mrowlix/settings.cfg"
cp "$SETTINGS" "$ART/settings-before.cfg"
start_game
wait_for 'screen=menu button=0 ' 60
wait_window hidden 10

step "Alt+Enter: a window, the menu still there with its first button, remembered"
alt_enter
wait_window "IsViewable 640x480" 10
wait_for 'screen=menu button=0 ' 10
keep windowed
remembers_window || fail "the window is not remembered: $(grep -v '^#' "$SETTINGS" | tr '\n' ' ')"
grep -q "^# the window tests' settings" "$SETTINGS" || fail "the settings file lost its comment"

step "Alt+Enter again: full screen, the menu still there, remembered"
alt_enter
wait_window hidden 10
wait_for 'screen=menu button=0 ' 10
keep full-screen-again
remembers_window && fail "full screen is not remembered: $(grep -v '^#' "$SETTINGS" | tr '\n' ' ')"

step "the next start opens the window the file remembers"
alt_enter
wait_window "IsViewable 640x480" 10
quit_with_f12
start_game
wait_window "IsViewable 640x480" 60
wait_for 'screen=menu button=[0-3] ' 60
quit_with_f12

step "--fullscreen takes back the file's window; -w and --windowed ask for one"
start_game --fullscreen
wait_for 'screen=menu button=[0-3] ' 60
wait_window hidden 10
quit_with_f12
cp "$ART/settings-before.cfg" "$SETTINGS"
for word in -w --windowed; do
  start_game "$word"
  wait_window "IsViewable 640x480" 60
  wait_for 'screen=menu button=[0-3] ' 60
  quit_with_f12
  grep -q 'ignoring' "$ART/stderr-$RUN_NO.txt" && fail "$word was named as no switch word"
done
pass
