#!/usr/bin/env bash
# The display words on a 1920x1080 screen: "scale2" opens a 1280x960 window whose credits are
# the 1x window's credits doubled by nearest neighbour, pixel for pixel; "fit" fills the screen
# with the picture at scale 2 centred on black; "fit_any" at 2.25 (1440x1080); and, on a
# 1920x1440 screen, "scale3" opens a 1920x1440 window tripling the picture. None of them
# says anything on stderr, but scale3 on the smaller screen says in one line that its window
# is larger than the desktop.
SCENARIO=big_screens
source "$(dirname "$0")/lib.sh"

# Fails when the game's last run wrote a line of its own to stderr (ALSA's are left aside).
quiet_stderr() {
  local said
  said="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" || true)"
  [ -z "$said" ] || fail "the game said on stderr: $said"
}

step "start a 1920x1080 display and the game in a 640x480 window"
start_display 1920x1080x24
start_game windowed
wait_for 'screen=menu button=[0-3] ' 60
# Without a window manager the keys go to the window under the pointer, which starts in the
# middle of the screen: into the window's corner with it.
xdotool mousemove 10 10
state="$(titled_window corner)"
[ "$state" = "IsViewable 640x480+0+0" ] || fail "no 640x480 window in the top left corner (found: $state)"

step "the 1x credits, the reference"
menu_select 2
press_until Return 'screen=credits' 4 6
# The first readouts still count the loading time (and a busy display can slow a second or
# two): the reference is the credits once the readout shows the game's steady rate, which
# the scaled run reads again.
wait_for 'screen=credits fps=61\.0' 30
cp "$ART/last.bmp" "$ART/credits-1x.bmp"
keep credits-1x
log "reference: $LOOK"
quit_with_f12
quiet_stderr

step "scale2: a 1280x960 window"
GAME_HOME=""
start_game scale2
PICTURE="0 0 1280 960"
wait_for 'screen=menu button=[0-3] .* mismatch=0 ' 60
state="$(titled_window corner)"
log "titled window: $state"
[ "$state" = "IsViewable 1280x960+0+0" ] || fail "no 1280x960 window in the top left corner (found: $state)"
xdotool mousemove 10 10

step "scale2: the credits are the 1x credits doubled, pixel for pixel"
menu_select 2
press_until Return 'screen=credits' 4 6
# The readout is part of the picture: shots are taken until it reads as in the reference.
REFERENCE="$ART/credits-1x.bmp"
wait_for 'screen=credits .* mismatch=0 outside=[0-9]+ differ=0 ' 30
keep credits-scale2
log "scale2 credits: $LOOK"
REFERENCE=""
quit_with_f12
quiet_stderr

step "fit: full screen, the picture at scale 2 centred, the rest black"
GAME_HOME=""
start_game fit
PICTURE="320 60 1280 960"
wait_for 'screen=menu button=[0-3] .* picture=1280x960\+320\+60 mismatch=0 outside=0$' 60
keep fit-menu
quit_with_f12
quiet_stderr

step "fit_any: full screen, the picture at 1440x1080 centred, the rest black"
GAME_HOME=""
start_game fit_any
PICTURE="240 0 1440 1080"
wait_for 'screen=menu button=[0-3] .* picture=1440x1080\+240\+0 mismatch=0 outside=0$' 60
keep fit-any-menu
quit_with_f12
quiet_stderr

step "scale3 on the 1920x1080 display: the window is opened and said to be larger"
GAME_HOME=""
PICTURE=""
start_game scale3
# The line comes once the window is open; the window is then mapped.
wait_line '^mrowlix: scale3: ' 60
start=$SECONDS
until [ "$(titled_window)" = "IsViewable 1920x1440" ]; do
  [ $((SECONDS - start)) -ge 30 ] && fail "no 1920x1440 window (found: $(titled_window))"
  sleep 0.1
done
said="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" || true)"
[ "$said" = "mrowlix: scale3: the 1920x1440 window is larger than the 1920x1080 desktop; only its top left part shows" ] ||
  fail "not the one line about the window's size: $said"
# Only part of the window shows, so the menu cannot be seen to have come: ended by a signal.
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=""

step "scale3 on a 1920x1440 display: a 1920x1440 window"
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
start_display 1920x1440x24
GAME_HOME=""
PICTURE="0 0 1920 1440"
start_game scale3
wait_for 'screen=menu button=[0-3] .* mismatch=0 ' 60
state="$(titled_window corner)"
[ "$state" = "IsViewable 1920x1440+0+0" ] || fail "no 1920x1440 window in the top left corner (found: $state)"
keep scale3-menu
quit_with_f12
quiet_stderr
pass
