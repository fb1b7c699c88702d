#!/usr/bin/env bash
# A settings file in a temporary XDG_CONFIG_HOME moves player 1's claw to S and holds one bad
# line: the game names that line on stderr and starts; S confirms in the selection and claws
# in the fight while right shift no longer does anything; P pauses (two screenshots a second
# apart are the same picture) and P again goes on with the fight.
SCENARIO=settings_pause
source "$(dirname "$0")/lib.sh"

# Whether two screenshots are the same picture, pixel for pixel.
same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Screenshot into a named file.
shot() {
  snap
  cp "$ART/last.bmp" "$ART/$1.bmp"
}

step "a settings file with player 1's claw on S and a volume out of range"
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME/mrowlix"
SETTINGS="$XDG_CONFIG_HOME/mrowlix/settings.cfg"
cat >"$SETTINGS" <<CFG
# written by the window test
[player1]
claw = S
[sound]
volume = 500
CFG

step "start the display and the game"
start_display
start_game
wait_for 'screen=menu button=[0-3] ' 60
bad="$(grep -c "^mrowlix: $SETTINGS:5: \[sound\] volume = 500: " "$ART/stderr-$RUN_NO.txt")"
[ "$bad" = 1 ] || fail "the bad line was not named once on stderr (see $ART/stderr-$RUN_NO.txt)"
others="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" | grep -c 'settings.cfg')"
[ "$others" = 1 ] || fail "$others lines about the settings on stderr, not 1"

step "two players: player 1 on the yellow cat, player 2 on the grey one"
# Neither is the black cat, which a two-player game now and then makes the glowing mutant:
# the fight's picture then stands still while nobody touches a key.
menu_select 0
press_until Return 'screen=selection' 4 6
wait_for 'screen=selection p1=0 p2=1' 10
# Player 2's cursor first: drawn last, it would cover player 1's on the same cat.
press_until g 'screen=selection p1=0 p2=2' 4 4
press_until Right 'screen=selection p1=1 p2=2' 4 4

step "S confirms player 1, Q player 2"
# A chosen cursor is hidden, and where player 2's cursor stands the probe cannot tell a hidden
# player 1 from one under it: "under". One press, since each press confirms or withdraws.
press s
wait_for 'screen=selection p1=(-|under) p2=2' 4
press_until q 'screen=fight ' 4 6
wait_for 'screen=fight p2=grey p1=yellow level=- ' 10
sleep 1
shot standing
keep fight-start

step "right shift, the old claw key, does nothing"
key_down Shift_R
sleep 0.4
shot old-key
key_up Shift_R
same_picture "$ART/standing.bmp" "$ART/old-key.bmp" || fail "right shift changed the fight's picture"

step "S claws"
key_down s
sleep 0.4
shot clawing
keep clawing
same_picture "$ART/standing.bmp" "$ART/clawing.bmp" && fail "holding S did not change player 1's picture"
wait_for 'screen=fight p2=grey p1=yellow ' 10

step "P pauses: two screenshots a second apart are the same picture"
# S stays held: without the pause player 1 would go on clawing.
press p
sleep 0.5
shot paused-1
sleep 1
shot paused-2
keep paused
same_picture "$ART/paused-1.bmp" "$ART/paused-2.bmp" || fail "the paused fight's picture changed"
same_picture "$ART/paused-1.bmp" "$ART/clawing.bmp" && fail "the pause shows no sign"

step "P again: the fight goes on"
press p
sleep 0.5
shot going-on-1
sleep 0.3
shot going-on-2
keep going-on
key_up s
same_picture "$ART/going-on-1.bmp" "$ART/paused-2.bmp" && fail "the pause sign is still there"
same_picture "$ART/going-on-1.bmp" "$ART/going-on-2.bmp" && fail "player 1 does not claw on after the pause"
wait_for 'screen=fight p2=grey p1=yellow ' 10

step "escape back to the menu and end the game"
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
