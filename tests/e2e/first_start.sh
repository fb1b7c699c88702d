#!/usr/bin/env bash
# A new player's first start: with no settings file the game shows its first-start screen before
# the loading bar, the three choices highlighted as flashes off (the warning beside them), fit
# and helpers on; one key turns the flashes on, the arrow keys change the others and Enter
# plays; the choices land in a new settings file, which is the whole commented default file
# with them in it; the next start goes straight to the loading bar and the menu. "classic"
# skips the screen and writes nothing. In a window on a large desktop, "fit" is the doubled
# window.
SCENARIO=first_start
source "$(dirname "$0")/lib.sh"

SETTINGS_FILE=""

# A HOME with no settings file at all.
fresh_home() {
  FRESH_HOME=yes make_home capture "$ART/sound-$((RUN_NO + 1)).raw"
  SETTINGS_FILE="$GAME_HOME/.config/mrowlix/settings.cfg"
}

# The value of an entry in the settings file: "$1 $2" is section and name.
entry() {
  awk -v s="[$1]" -v n="$2" '/^\[/ {in_s = ($0 == s)} in_s && $1 == n && $2 == "=" {print $3; exit}' "$SETTINGS_FILE"
}

step "a new player: the first-start screen before the loading bar"
start_display
fresh_home
start_game
wait_for 'screen=(first_start|loading|menu)' 60
[[ "$LOOK" =~ screen=first_start ]] || fail "the first thing shown was not the first-start screen"
keep first-start
for line in '>_Menu_flashes:_+OFF\|' '\|Picture:_+FIT_THE_SCREEN\|' '\|Helpers:_+ON\|' \
  'trouble\|players_with_photosensitivity' '\|F1:_help_and_options_at_any_time\|'; do
  [[ "$LOOK" =~ $line ]] || fail "the first-start screen does not show /$line/"
done
[ ! -e "$SETTINGS_FILE" ] || fail "a settings file was written before the player chose"

step "the arrow keys change the choices: one key turns the flashes on"
press Right
wait_for '>_Menu_flashes:_+ON' 10
press Down
wait_for '>_Picture:_+FIT_THE_SCREEN' 10
press Left
wait_for '>_Picture:_+ORIGINAL_SIZE' 10
press Down
wait_for '>_Helpers:_+ON' 10
press Right
wait_for '>_Helpers:_+OFF' 10
press Down
wait_for '>_Menu_flashes:_+ON' 10
keep first-start-changed

step "Enter plays: the loading bar and the menu, and the choices are in the file"
press Return
wait_for 'screen=(loading|menu)' 30
wait_for 'screen=menu button=[0-3] ' 60
[ -f "$SETTINGS_FILE" ] || fail "no settings file after the first start"
cp "$SETTINGS_FILE" "$ART/settings-first.cfg"
[ "$(entry game no_flash)" = no ] || fail "no_flash is '$(entry game no_flash)', not no"
[ "$(entry game scale)" = 1 ] || fail "scale is '$(entry game scale)', not 1"
[ "$(entry game helpers)" = no ] || fail "helpers is '$(entry game helpers)', not no"
[ "$(entry player1 claw)" = RSHIFT ] || fail "the file is not the whole commented default one"
grep -q '^# Mrowlix settings' "$SETTINGS_FILE" || fail "the file has lost its comments"
quit_with_f12

step "the next start goes straight to the loading bar and the menu"
# The first-start screen waits for a key: a menu reached without one was not shown it.
start_game
wait_for 'screen=(first_start|loading|menu)' 60
[[ "$LOOK" =~ screen=first_start ]] && fail "the first-start screen showed again"
wait_for 'screen=menu button=[0-3] ' 60
cmp -s "$SETTINGS_FILE" "$ART/settings-first.cfg" || fail "the second start changed the settings file"
quit_with_f12

step "classic: no first-start screen and no settings file"
fresh_home
start_game classic
wait_for 'screen=(first_start|loading|menu)' 60
[[ "$LOOK" =~ screen=first_start ]] && fail "classic showed the first-start screen"
wait_for 'screen=menu button=[0-3] ' 60
[ ! -e "$SETTINGS_FILE" ] || fail "classic wrote a settings file"
quit_with_f12

step "in a window on a large desktop the highlighted choices give the doubled window"
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
start_display 1920x1080x24
fresh_home
start_game windowed
wait_for 'screen=first_start' 60
[ "$(titled_window)" = "IsViewable 640x480" ] || fail "the first start's window is $(titled_window), not 640x480"
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove 20 20
press Return
start=$SECONDS
until [ "$(titled_window)" = "IsViewable 1280x960" ]; do
  game_running || fail "the game ended after the first start"
  [ $((SECONDS - start)) -ge 30 ] && fail "the window is $(titled_window), not the doubled 1280x960"
  sleep 0.2
done
PICTURE="$(titled_window corner | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/') 1280 960"
wait_for 'screen=menu button=[0-3] ' 60
PICTURE=""
[ "$(entry game scale)" = fit ] && [ "$(entry game helpers)" = yes ] && [ "$(entry game no_flash)" = yes ] ||
  fail "the highlighted choices were not written: $(grep -E '^(scale|helpers|no_flash) ' "$SETTINGS_FILE" | tr '\n' ' ')"
quit_with_f12
pass
