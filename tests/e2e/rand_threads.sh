#!/usr/bin/env bash
# The game holds its random numbers itself: the fight's generator in its state, the menu's in
# the program's record. The game runs with a watch preloaded that logs every call of rand(),
# random(), srand(), srandom(), setstate() and initstate(): through the menu with its sounds
# and flashes and the mixer's thread playing (until it has mixed 12 s of sound), the
# selection, a one-player fight, the credits, nothing may draw from the C library's generator
# (Allegro seeding it at start-up, which nothing reads, is let be).
SCENARIO=rand_threads
source "$(dirname "$0")/lib.sh"

MENU_BYTES=2116800  # sound the menu mixes before it is left: 12 s at 44.1 kHz in 16-bit
                    # stereo, long enough for the menu's sounds; the sound thread mixes all along
FIGHT_SECONDS=8

[ -n "${E2E_RAND_WATCH:-}" ] && [ -f "$E2E_RAND_WATCH" ] || { log "SKIP: no rand watch built"; exit 77; }
# A sanitizer's runtime must come first in a process; the watch is for the plain build.
if ldd "$E2E_GAME" | grep -q 'libasan'; then
  log "SKIP: the game is built with AddressSanitizer"
  exit 77
fi

watch_log="$ART/rand-calls.txt"
rm -f "$watch_log"
LAUNCH_WITH=(env LD_PRELOAD="$E2E_RAND_WATCH" RAND_WATCH_LOG="$watch_log")
capture="$ART/sound-menu.raw"

step "start the display and the game with the watch, its sound mixed to a file"
start_display
make_home capture "$capture"
start_game windowed immortality
wait_for 'screen=menu button=[0-3] ' 60
start=$SECONDS
until [ "$(stat -c %s "$capture" 2>/dev/null || echo 0)" -ge "$MENU_BYTES" ]; do
  game_running || fail "the game ended in the menu"
  [ $((SECONDS - start)) -ge 120 ] && fail "the menu mixed less than $MENU_BYTES bytes of sound in 120 s"
  sleep 0.2
done
step "a one-player fight"
menu_select 1
press_until Return 'screen=selection' 4 6
press_until Shift_R 'screen=fight ' 4 6
for ((i = 0; i < FIGHT_SECONDS * 2; i++)); do
  press Left
  press Shift_R
done
step "back to the menu and on to the credits"
press_until Escape 'screen=menu ' 4 6
menu_select 2
press_until Return 'screen=credits' 4 6
quit_with_f12

step "nothing drew from the C library's random numbers"
log "watch log: $(tr '\n' ';' <"$watch_log" 2>/dev/null)"
grep -q '^loaded$' "$watch_log" 2>/dev/null || fail "the watch was not loaded"
if grep -Eq ' (rand|random|setstate|initstate) thread' "$watch_log" || grep -q '^other ' "$watch_log"; then
  fail "the C library's random numbers were used: $(grep -v '^loaded$' "$watch_log" | sed 's/ thread .*//' | sort | uniq -c | head -5 | tr '\n' ';')"
fi
pass
