#!/usr/bin/env bash
# Two real games on two displays play over the network on this machine: `mrowlix host PORT`
# waits, `mrowlix join 127.0.0.1:PORT` joins; both show the two-player selection with the
# network's readout in place of the frame rate; each confirms with its own right shift; in the
# fight the joiner walks its cat (player 2, on the left) off the screen with its own Left key
# ("immortality" on both, so only the ring-out can end it); both print the same line for the
# fight as its end shows: the frames, player 1 as the winner and the state's hash; a key after
# the fight-end slide leads both back to the selection. Escape on the host leaves, and both print the same line
# for that too. The joiner's HOME has no settings file: it goes straight to the session, without
# the first-start screen, and writes none. F1 pressed on the host in the fight opens nothing (a
# fight over the network cannot stand still): the host sees the fight to its end.
SCENARIO=online
source "$(dirname "$0")/lib.sh"

# The second display and game, beside the first that lib.sh keeps.
SECOND_XVFB=""
SECOND_PID=""
SECOND_DISPLAY=""
second_cleanup() {
  [ -n "$SECOND_PID" ] && kill "$SECOND_PID" 2>/dev/null
  [ -n "$SECOND_XVFB" ] && kill "$SECOND_XVFB" 2>/dev/null
  cleanup
}
trap second_cleanup EXIT

# Looks at one of the two displays: look_at 1 or look_at 2.
look_at() {
  if [ "$1" = 2 ]; then DISPLAY="$SECOND_DISPLAY" look; else DISPLAY="$FIRST_DISPLAY" look; fi
}

# Waits up to $3 s for the screen of display $1 to match $2.
wait_on() {
  local which="$1" pattern="$2" limit="$3" start=$SECONDS
  while :; do
    look_at "$which"
    [[ "$LOOK" =~ $pattern ]] && return 0
    [ $((SECONDS - start)) -ge "$limit" ] && fail "display $which: no /$pattern/ within $limit s"
    game_running || fail "the host ended while waiting for /$pattern/"
    kill -0 "$SECOND_PID" 2>/dev/null || fail "the joiner ended while waiting for /$pattern/"
    sleep 0.1
  done
}

# Presses key $2 on display $1 until its screen matches $3.
press_on_until() {
  local which="$1" key="$2" pattern="$3" i
  for ((i = 0; i < 6; i++)); do
    DISPLAY="$([ "$which" = 2 ] && echo "$SECOND_DISPLAY" || echo "$FIRST_DISPLAY")" press "$key"
    local start=$SECONDS
    while [ $((SECONDS - start)) -lt 3 ]; do
      look_at "$which"
      [[ "$LOOK" =~ $pattern ]] && return 0
      sleep 0.1
    done
  done
  fail "display $which: pressing $key did not lead to /$pattern/"
}

# Waits up to $3 s for a line matching $2 in file $1.
wait_line() {
  local file="$1" pattern="$2" limit="$3" start=$SECONDS
  until grep -qE "$pattern" "$file" 2>/dev/null; do
    [ $((SECONDS - start)) -ge "$limit" ] && fail "no /$pattern/ in $(basename "$file") within $limit s"
    sleep 0.2
  done
}

step "two displays"
start_display
FIRST_DISPLAY="$DISPLAY"
fifo="$WORK/second-displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -ardelay 60000 -arinterval 60000 3>"$fifo" \
  >"$ART/xvfb-2.log" 2>&1 &
SECOND_XVFB=$!
read -r -t 30 n <"$fifo" || fail "the second Xvfb did not start"
SECOND_DISPLAY=":$n"
for ((i = 0; i < 100; i++)); do DISPLAY="$SECOND_DISPLAY" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
log "displays $FIRST_DISPLAY and $SECOND_DISPLAY"

step "the host waits, the joiner joins"
PORT=$((20000 + RANDOM % 20000))
make_home
start_game host "$PORT" windowed immortality
HOST_OUT="$ART/stdout-$RUN_NO.txt"
second_home="$WORK/home2"
mkdir -p "$second_home"
(cd "$GAME_DIR" && DISPLAY="$SECOND_DISPLAY" HOME="$second_home" exec "$E2E_GAME" join "127.0.0.1:$PORT" windowed \
  immortality >"$ART/joiner.out" 2>"$ART/joiner.err") &
SECOND_PID=$!

step "both show the two-player selection"
wait_on 1 'screen=selection p1=0 p2=1' 60
keep host-selection
wait_on 2 'screen=selection p1=0 p2=1' 30
DISPLAY="$SECOND_DISPLAY" keep joiner-selection

step "each confirms with its own right shift, and the fight starts"
press_on_until 1 Shift_R 'screen=selection .*ready=P1 '
press_on_until 2 Shift_R 'screen=fight '
wait_on 1 'screen=fight ' 10
keep host-fight

step "F1 on the host opens nothing; the joiner walks its cat off the screen with Left; the host sees player 1 win"
DISPLAY="$FIRST_DISPLAY" press F1
DISPLAY="$SECOND_DISPLAY" key_down Left
wait_on 1 'overlay=[a-z]+' 60
DISPLAY="$SECOND_DISPLAY" key_up Left
keep host-fight-end

step "the fight's end is the same line on both, said as it shows; a key after the slide leads back"
wait_line "$HOST_OUT" ' over after ' 20
wait_line "$ART/joiner.out" ' over after ' 20
host_line="$(grep ' over after ' "$HOST_OUT")"
join_line="$(grep ' over after ' "$ART/joiner.out")"
log "host:   $host_line"
log "joiner: $join_line"
[ "$host_line" = "$join_line" ] || fail "the two sides' fight lines differ"
[[ "$host_line" =~ player\ 1\ won,\ hash\ [0-9a-f]{16}$ ]] || fail "the fight line does not name player 1 as the winner"
start=$SECONDS
while :; do
  look_at 1
  [[ "$LOOK" =~ screen=selection ]] && break
  [ $((SECONDS - start)) -ge 40 ] && fail "no selection on the host within 40 s of keys after the slide"
  DISPLAY="$FIRST_DISPLAY" press space
  sleep 0.3
done

step "escape on the host leaves the session, and both say so alike"
press Escape
wait_line "$ART/joiner.out" 'left by player 1' 20
wait_line "$HOST_OUT" 'left by player 1' 5
[ "$(grep 'left by' "$HOST_OUT")" = "$(grep 'left by' "$ART/joiner.out")" ] || fail "the leave lines differ"
[ ! -e "$second_home/.config/mrowlix" ] || fail "the joiner, started without a settings file, wrote one"
wait_for 'screen=menu ' 20
quit_with_f12
pass
