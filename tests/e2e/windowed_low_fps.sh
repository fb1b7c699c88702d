#!/usr/bin/env bash
# "windowed" asks for the windowed driver: a visible 640x480 window titled "Mrowlix 1.1",
# where full screen leaves that titled window unmapped and draws into a window of its own.
# "low_fps" runs the frame loop at 30 frames a second: the readout settles near 30.
SCENARIO=windowed_low_fps
source "$(dirname "$0")/lib.sh"

TITLE="Mrowlix 1.1"

step "start the display and the game with windowed"
start_display
start_game windowed
wait_for 'screen=menu button=[0-3] ' 60
keep windowed-menu

step "windowed: a visible 640x480 window titled $TITLE"
state="$(titled_window)"
log "titled window: $state"
[ "$state" = "IsViewable 640x480" ] || fail "no visible 640x480 window titled $TITLE (found: $state)"
xwininfo -root -tree >"$ART/windows-windowed.txt"

step "windowed: the readout shows a rate near 60"
wait_rate 54 66 30
quit_with_f12

step "start the game full screen with low_fps"
GAME_HOME=""
start_game low_fps
wait_for 'screen=menu button=[0-3] ' 60
keep low-fps-menu

step "full screen: the titled window is not the one shown"
state="$(titled_window)"
log "titled window: $state"
xwininfo -root -tree >"$ART/windows-fullscreen.txt"
[[ "$state" == IsViewable* ]] && fail "full screen shows the titled window as a plain window ($state)"

step "low_fps: the readout shows a rate near 30"
wait_rate 27 33 30
keep low-fps-readout
quit_with_f12
pass
