#!/usr/bin/env bash
# The display dies in the middle of a fight: the X server is ended with SIGTERM, ten times,
# each at another moment of a one-player fight (after another number of looks at it). Every time the game must end within 2 s
# with a non-zero status that is not a crash or a signal, and say on one stderr line that
# the display was lost. A game still alive after 2 s (hung) or killed by a signal fails.
SCENARIO=display_loss
source "$(dirname "$0")/lib.sh"

ROUNDS=10
EXIT_LIMIT=2     # seconds from the server's end to the game's
slowest=0
clean=0
report=()

for ((round = 1; round <= ROUNDS; round++)); do
  step "round $round: a one-player fight"
  start_display
  GAME_HOME=""
  start_game
  wait_for 'screen=menu button=[0-3] ' 60
  menu_select 1
  press_until Return 'screen=selection' 4 6
  press_until Shift_R 'screen=fight ' 4 6
  # Another moment of the fight each round: after 0 to 9 more looks at it.
  for ((k = 0; k < round * 7 % 10; k++)); do
    wait_for 'screen=fight ' 10
  done

  step "round $round: the X server ends"
  kill -TERM "$XVFB_PID"
  killed_at="$(date +%s.%N)"
  ended=""
  while :; do
    if ! game_running; then
      ended="$(date +%s.%N)"
      break
    fi
    if awk -v t0="$killed_at" -v t="$(date +%s.%N)" -v l="$EXIT_LIMIT" 'BEGIN{exit !(t - t0 > l)}'; then
      break
    fi
    sleep 0.02
  done
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  if [ -z "$ended" ]; then
    report+=("round $round: still running ${EXIT_LIMIT} s after the server ended (hung)")
    kill -9 "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    continue
  fi
  wait "$GAME_PID"
  GAME_RC=$?
  GAME_PID=""
  took="$(awk -v a="$killed_at" -v b="$ended" 'BEGIN{printf "%.2f", b - a}')"
  slowest="$(awk -v a="$slowest" -v b="$took" 'BEGIN{print (b > a) ? b : a}')"
  lines="$(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt")"
  log "round $round: ended in $took s with status $GAME_RC: $lines"
  if [ "$GAME_RC" = 0 ] || { [ "$GAME_RC" -ge 128 ] && [ "$GAME_RC" != 255 ]; }; then
    report+=("round $round: status $GAME_RC (a crash or a signal, or no failure at all)")
  elif [ "$(printf '%s\n' "$lines" | grep -c .)" != 1 ] || ! grep -q "display was lost" <<<"$lines"; then
    report+=("round $round: stderr is not the one line about the lost display: $lines")
  else
    clean=$((clean + 1))
  fi
done

log "$clean of $ROUNDS rounds ended cleanly within $EXIT_LIMIT s; the slowest took $slowest s"
if [ ${#report[@]} -gt 0 ]; then
  printf '  %s\n' "${report[@]}" >&2
  fail "$((ROUNDS - clean)) of $ROUNDS rounds did not end cleanly"
fi
pass
