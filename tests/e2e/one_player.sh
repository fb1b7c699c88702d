#!/usr/bin/env bash
# One-player game: down, enter and right shift start a fight at level 1 over the arena
# with the banner showing 1; the human walks in and claws until the CPU is beaten; the
# fight-end overlay slides down one pixel a frame, the line under it says "LEVEL 2 NEXT"; a key
# returns to the menu, whose window shows "1 PLAYER: LEVEL 2"; the next one-player fight shows
# level 2.
# The human plays with "immortality": the CPU's claws cannot decide the fight, so the test
# does not depend on who wins the exchanges.
SCENARIO=one_player
source "$(dirname "$0")/lib.sh"

FIGHT_LIMIT=180   # seconds of walking in and clawing before giving up
STILL_SLACK=8     # pixels the fighters' outer columns may shift while they stand their ground

# Starts a one-player fight from the menu with player 1 on the black cat; checks the
# selection screen on the way.
start_one_player_fight() {
  step "$1: choose the one-player game in the menu"
  menu_select 1
  press_until Return 'screen=selection' 4 6
  step "$1: the cursors start on the black and the yellow cat"
  wait_for 'screen=selection p1=0 p2=1' 10
  keep "${1// /-}-selection"
  step "$1: right shift makes player 1 human and starts the fight"
  press_until Shift_R 'screen=fight ' 4 6
}

# True when two looks' fighter columns ($1 and $2) hold the same number of fighters and
# their outermost columns lie within STILL_SLACK pixels: a cat that claws on the spot
# rocks its body and tail a little without going anywhere.
standing_still() {
  local a="$1" b="$2"
  [ "$a" = "-" ] || [ "$b" = "-" ] && { [ "$a" = "$b" ]; return; }
  [ "${a//[^,]/}" = "${b//[^,]/}" ] || return 1
  local da=$(( ${a%%-*} - ${b%%-*} )) db=$(( ${a##*-} - ${b##*-} ))
  [ ${da#-} -le $STILL_SLACK ] && [ ${db#-} -le $STILL_SLACK ]
}

# The gap between the fighters in the last look: the right fighter's centre minus the left
# one's, or 0 when they touch.
fighters_apart() {
  local runs first last
  runs="$(field fighters)"
  [ "$runs" = "-" ] && { echo 999; return; }
  first="${runs%%,*}"
  last="${runs##*,}"
  [ "$first" = "$last" ] && { echo 0; return; }
  echo $(( (${last%-*} + ${last#*-}) / 2 - (${first%-*} + ${first#*-}) / 2 ))
}

step "start the display and the game"
start_display
start_game immortality
wait_for 'screen=menu button=[0-3] ' 60

start_one_player_fight "first fight"
step "first fight: the arena between the fighters"
# The CPU walks in at once: read the arena from the first look at the fight.
keep first-fight-start
gap="$(field gap)"
gap_w="$(field gap_w)"
log "arena between the fighters: $gap of $gap_w columns match bg.bmp ($LOOK)"
if [ "$gap_w" -ge 32 ]; then
  awk -v g="$gap" 'BEGIN{exit !(g >= 0.98)}' ||
    fail "the arena between the fighters does not match Data/bg.bmp (gap=$gap over $gap_w columns)"
else
  # a slow first look: the fighters already met; the arena shows beside them instead
  log "NOTE: the fighters already touch; checking the arena beside them"
  awk -v g="$(field free)" -v w="$(field free_w)" 'BEGIN{exit !(g >= 0.98 && w >= 100)}' ||
    fail "the arena beside the fighters does not match Data/bg.bmp ($(field free) over $(field free_w) columns)"
fi
step "first fight: level 1, the black cat on the right"
[[ "$LOOK" =~ p1=black\ level=1\  ]] || wait_for 'screen=fight p2=[a-z]+ p1=black level=1 ' 10
cpu_kind="$(field p2)"
log "the CPU plays the $cpu_kind cat"
# The contrast to the mutant's glow: the plain black cat is not green.
awk -v g="$(field green_right)" 'BEGIN{exit !(g < 3)}' || fail "the plain black cat looks green ($(field green_right))"

step "first fight: claw, and walk in when pushed back, until the fight is over"
# The CPU at level 1 walks in and claws; player 1 keeps clawing (the key stays held while
# the screen is read, so the cat never just stands) and walks in again whenever it has
# been pushed back toward the right edge, where a fighter pushed off the screen loses.
# A CPU that guards close by holds its guard for as long as player 1 stays close, and
# claws on a guard never land: when nothing moves for a while, player 1 steps back.
start=$SECONDS
key_down Shift_R
same=0
last_runs=""
while :; do
  slide="$(field slide)"
  [ -n "$slide" ] && [ "$slide" != "-" ] && break
  [ $((SECONDS - start)) -ge $FIGHT_LIMIT ] && { key_up Shift_R; fail "the fight did not end within $FIGHT_LIMIT s"; }
  runs="$(field fighters)"
  right_end="${runs##*-}"
  [ "$right_end" = "$runs" ] && right_end=0
  if [ -n "$last_runs" ] && standing_still "$runs" "$last_runs"; then same=$((same + 1)); else same=0; fi
  last_runs="$runs"
  if [ "$right_end" -gt 600 ] && [ "$(fighters_apart)" -gt 100 ]; then
    key_up Shift_R
    press Left 0.35
    key_down Shift_R
  elif [ "$same" -ge 3 ]; then
    log "the fighters stand still ($runs): player 1 steps back"
    key_up Shift_R
    press Right 0.7
    key_down Shift_R
    same=0
  fi
  wait_for 'screen=fight ' 10
done
key_up Shift_R
log "the fight is over after $((SECONDS - start)) s: $LOOK"
keep first-fight-over

step "first fight: the overlay slides down one pixel a frame"
# Two readings of the overlay's place while it moves, timed at their screenshots. Reading a
# shot takes longer than a busy machine lets the overlay stay in one place: the shots are
# taken as fast as they come, every fourth is read at once to see the overlay arrive, and
# the last ones before it arrived are read afterwards.
first_at="$(field slide)"
first_t="$LOOK_T"
last_at="$first_at"
last_t="$first_t"
slide_t=()
n=0
start=$SECONDS
while [ "$(field slide)" != 0 ]; do
  [ $((SECONDS - start)) -ge 30 ] && fail "the overlay did not come all the way down within 30 s"
  game_running || fail "the game ended while the overlay came down"
  before="$(date +%s.%N)"
  snap
  slide_t[n]="$(awk -v a="$before" -v b="$(date +%s.%N)" 'BEGIN{printf "%.3f", (a + b) / 2}')"
  cp "$ART/last.bmp" "$WORK/slide-$n.bmp"
  if ((n % 4 == 3)); then
    LOOK="$("$E2E_PROBE" look "$WORK/slide-$n.bmp" "$GAME_DIR/Data")"
    echo "$(date +%H:%M:%S.%3N) slide shot $n: $LOOK" >>"$ART/looks.log"
    [[ "$LOOK" =~ ^screen=fight ]] || fail "the fight's end is no longer on the screen"
  fi
  n=$((n + 1))
done
arrived="$LOOK"
# The last shot that caught the overlay moving, looking back from its arrival.
for ((i = n - 2; i >= 0; i--)); do
  LOOK="$("$E2E_PROBE" look "$WORK/slide-$i.bmp" "$GAME_DIR/Data")"
  echo "$(date +%H:%M:%S.%3N) slide shot $i, read afterwards: $LOOK" >>"$ART/looks.log"
  at="$(field slide)"
  if [[ "$at" =~ ^-[0-9]+$ ]]; then
    last_at="$at"
    last_t="${slide_t[i]}"
    break
  fi
done
LOOK="$arrived"
keep first-fight-overlay
if [ $((last_at - first_at)) -ge 100 ]; then
  rate="$(awk -v a="$first_at" -v b="$last_at" -v t0="$first_t" -v t1="$last_t" 'BEGIN{printf "%.0f", (b - a) / (t1 - t0)}')"
  log "the overlay moved from y $first_at to y $last_at at about $rate pixels a second"
  [ "$rate" -ge 40 ] && [ "$rate" -le 75 ] || fail "the overlay came down at $rate pixels a second, not about 60"
else
  log "NOTE: the overlay was seen moving over too few pixels ($first_at to $last_at) to time it"
fi
[[ "$LOOK" =~ level=1 ]] || log "NOTE: the banner was not readable over the overlay: $LOOK"

# The overlay shows the winner's label; with two black cats the level of the next fight
# tells who won.
[ "$cpu_kind" = black ] || [[ "$LOOK" =~ overlay=black ]] || fail "the overlay does not show the human's black cat"

step "first fight: the line under the overlay says what comes next"
wait_for 'slide=0 .*winner=[^ ]*LEVEL_2_NEXT' 10

step "first fight: a key returns to the menu, which shows the level reached"
press_until space 'screen=menu ' 4 6
wait_for 'screen=menu .*ladder=1_PLAYER:_LEVEL_2 ' 10
keep menu-after-fight

start_one_player_fight "second fight"
step "second fight: the banner shows level 2"
wait_for 'screen=fight p2=[a-z]+ p1=black level=2 ' 10
keep second-fight-start

step "escape back to the menu and end the game"
press_until Escape 'screen=menu ' 4 6
quit_with_f12
pass
