#!/usr/bin/env bash
# Signals. Started by a launcher that ignores SIGINT and SIGQUIT (as nohup and many
# launchers do), the game in a fight is sent both: it stays ignorant of them, goes on
# fighting and ends with 0 on F12; SIGTERM then still ends it. Started with the signals at
# their defaults, SIGHUP, SIGINT, SIGQUIT and SIGTERM each end it within 2 s with the
# shell's status for the signal (128 + its number) and one stderr line naming it. No run
# may crash or hang.
SCENARIO=signals
source "$(dirname "$0")/lib.sh"

EXIT_LIMIT=2   # seconds from a signal to the game's end

# Starts the game through LAUNCH_WITH and waits for the menu.
start_at_menu() {
  GAME_HOME=""
  start_game
  wait_for 'screen=menu button=[0-3] ' 60
}

# Sends signal $1 and checks the game ends within EXIT_LIMIT with status 128 + $2 and the line.
expect_ending() {
  local sig="$1" number="$2" start
  kill "-$sig" "$GAME_PID"
  start="$(date +%s.%N)"
  while game_running; do
    awk -v t0="$start" -v t="$(date +%s.%N)" -v l="$EXIT_LIMIT" 'BEGIN{exit !(t - t0 > l)}' &&
      fail "SIG$sig: the game is still running $EXIT_LIMIT s later"
    sleep 0.02
  done
  wait "$GAME_PID"
  GAME_RC=$?
  GAME_PID=""
  local lines
  lines="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
  log "SIG$sig: ended in $(awk -v t0="$start" -v t="$(date +%s.%N)" 'BEGIN{printf "%.2f", t - t0}') s with status $GAME_RC: $lines"
  [ "$GAME_RC" = $((128 + number)) ] || fail "SIG$sig ended the game with status $GAME_RC, not $((128 + number))"
  [ "$lines" = "mrowlix: ended by SIG$sig" ] || fail "SIG$sig: stderr is not the one line naming it: $lines"
}

step "start the display"
start_display

step "a launcher that ignores SIGINT and SIGQUIT: a fight goes on through both"
LAUNCH_WITH=(env --ignore-signal=INT --ignore-signal=QUIT)
start_at_menu
menu_select 1
press_until Return 'screen=selection' 4 6
press_until Shift_R 'screen=fight ' 4 6
kill -INT "$GAME_PID"
kill -QUIT "$GAME_PID"
# A signal that ended the game would end it at once; the fight moving on after both shows the
# game went on past them.
wait_for 'screen=fight ' 10
shot after-signals
wait_change "$ART/after-signals.bmp" 15
wait_for 'screen=fight ' 10
keep fight-after-ignored-signals
# The library was not shut down behind the game's back: the fight still runs and ends as usual.
press_until Escape 'screen=menu ' 4 6
quit_with_f12
[ -z "$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")" ] || fail "stderr after ignored signals: $(cat "$ART/stderr-$RUN_NO.txt")"

step "the same launcher: SIGTERM still ends the game"
start_at_menu
expect_ending TERM 15

step "signals at their defaults: SIGHUP, SIGINT, SIGQUIT and SIGTERM each end the game"
LAUNCH_WITH=(env --default-signal=HUP,INT,QUIT,TERM)
start_at_menu
expect_ending HUP 1
start_at_menu
expect_ending INT 2
start_at_menu
expect_ending QUIT 3
start_at_menu
menu_select 1
press_until Return 'screen=selection' 4 6
press_until Shift_R 'screen=fight ' 4 6
expect_ending TERM 15
pass
