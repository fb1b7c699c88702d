#!/usr/bin/env bash
# A settings file in a temporary XDG_CONFIG_HOME moves player 1's claw to S and holds one bad
# line: the game names that line on stderr and starts; S confirms in the selection and claws
# in the fight while right shift no longer does anything; P pauses (the picture stands still
# through a second of the game's frames, counted by the mute sign) and P again goes on with
# the fight.
SCENARIO=settings_pause
source "$(dirname "$0")/lib.sh"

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
# A chosen cat keeps its frame with "P1 READY". Each press confirms or withdraws: a press is
# repeated only when its effect has had long enough to show.
press_until s 'screen=selection p1=[0-9] p2=2 .*ready=P1 ' 3 10
press_until q 'screen=fight ' 4 6
wait_for 'screen=fight p2=grey p1=yellow level=- ' 10
# Nobody touches a key: once the fight has settled its picture stands still.
wait_still 30 standing
keep fight-start

step "right shift, the old claw key, does nothing"
# Right shift stays held through a second of the game's frames, which the mute sign counts:
# a claw key held that long would claw again and again, and the picture would not come back.
key_down Shift_R
game_second "$ART/standing.bmp"
key_up Shift_R

step "S claws"
key_down s
wait_change "$ART/standing.bmp" 15
cp "$ART/last.bmp" "$ART/clawing.bmp"
keep clawing
wait_for 'screen=fight p2=grey p1=yellow ' 10

step "P pauses: the picture stands still through a second of the game's frames, with the sign"
# S stays held: without the pause player 1 would go on clawing.
press_until p 'screen=fight .*paused=yes' 2 10
shot paused-1
keep paused
game_second "$ART/paused-1.bmp"
wait_for 'screen=fight p2=grey p1=yellow .*paused=yes' 10
[ "$(differ "$ART/last.bmp" "$ART/paused-1.bmp")" = 0 ] || fail "the paused fight's picture changed"

step "P again: the fight goes on"
press_until p 'screen=fight .*paused=no' 2 10
shot going-on
keep going-on
# Player 1 still holds S: the picture moves on as the claws come, at the game's own pace.
wait_change "$ART/going-on.bmp" 15
key_up s
wait_for 'screen=fight p2=grey p1=yellow .*paused=no' 10

step "escape back to the menu and end the game"
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
