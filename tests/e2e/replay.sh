#!/usr/bin/env bash
# Replays: a one-player fight played in the window and left with escape is recorded into the
# replays folder; `mrowlix replay FILE` plays it in the window, shows the fight with
# "REPLAY · hold a key: 4x" over it, says on its standard output that it ended in the state the fight ended in, and escape leaves with 0.
# Damaged and foreign replay files are refused before anything starts: one line naming the
# file and what is wrong, and a non-zero status.
SCENARIO=replay
source "$(dirname "$0")/lib.sh"

# Waits up to $3 seconds for a line matching $2 in the file $1.
wait_line() {
  local file="$1" pattern="$2" limit="$3" start=$SECONDS
  while ! grep -qE "$pattern" "$file" 2>/dev/null; do
    game_running || fail "the game ended before printing /$pattern/"
    [ $((SECONDS - start)) -ge "$limit" ] && fail "no /$pattern/ in $(basename "$file") within $limit s"
    sleep 0.2
  done
}

step "start the display and the game"
start_display
make_home
LAUNCH_WITH=(env "XDG_DATA_HOME=$GAME_HOME/share")
start_game immortality
wait_for 'screen=menu button=[0-3] ' 60

step "a one-player fight"
menu_select 1
press_until Return 'screen=selection' 4 6
press_until Shift_R 'screen=fight ' 4 6
step "walk in and claw for a while"
for ((i = 0; i < 6; i++)); do
  press Left 0.4
  press Shift_R
done
step "escape leaves the fight for the menu"
press_until Escape 'screen=menu ' 4 6
quit_with_f12

step "the fight was recorded"
mapfile -t recorded < <(ls "$GAME_HOME/share/mrowlix/replays/"fight-*.replay 2>/dev/null)
[ "${#recorded[@]}" = 1 ] || fail "one recording expected, found ${#recorded[@]}"
REPLAY="${recorded[0]}"
cp "$REPLAY" "$ART/recorded.replay"
log "recorded $(grep '^frames' "$REPLAY")"

step "mrowlix replay plays it in the window to where it ended"
start_game replay "$REPLAY"
wait_for 'screen=fight ' 30
wait_for 'screen=fight .*label=REPLAY_·_hold_a_key:_4x ' 10
keep replay-label
wait_line "$ART/stdout-$RUN_NO.txt" 'ended where it was recorded' 120
keep replay-end
step "escape leaves the replay with status 0"
press Escape
wait_exit 15
[ "$GAME_RC" = 0 ] || fail "escape ended the replay with status $GAME_RC, not 0"

step "damaged and foreign replays are refused before anything starts"
frames_line="$(grep -n '^frames' "$REPLAY" | cut -d: -f1)"
head -n $((frames_line + 3)) "$REPLAY" >"$WORK/truncated.replay"
sed 's/^mrowlix replay 2$/mrowlix replay 9/' "$REPLAY" >"$WORK/wrong_version.replay"
sed 's/^seed .*/seed -12/' "$REPLAY" >"$WORK/foreign_seed.replay"
sed 's/^frames .*/frames 99999999999/' "$REPLAY" >"$WORK/huge_count.replay"
declare -A reason=(
  [truncated]='cut short'
  [wrong_version]='replay format 9; this game reads format 2'
  [foreign_seed]='a seed that is not a whole number from 0 to 4294967295: "-12"'
  [huge_count]='99999999999 frames; a replay holds at most'
)
for name in truncated wrong_version foreign_seed huge_count; do
  bad="$WORK/$name.replay"
  rc=0
  (cd "$GAME_DIR" && HOME="$GAME_HOME" "$E2E_GAME" replay "$bad" >"$ART/$name.out" 2>"$ART/$name.err") || rc=$?
  [ "$rc" != 0 ] || fail "$name: the replay was not refused (status 0)"
  lines="$(grep -cv '^ALSA lib ' "$ART/$name.err")"
  [ "$lines" = 1 ] || fail "$name: $lines lines on stderr, not one: $(cat "$ART/$name.err")"
  grep -qF "$bad" "$ART/$name.err" || fail "$name: the line does not name the file: $(cat "$ART/$name.err")"
  grep -qF "${reason[$name]}" "$ART/$name.err" || fail "$name: the line does not say '${reason[$name]}': $(cat "$ART/$name.err")"
  [ ! -s "$ART/$name.out" ] || fail "$name: something was printed on standard output"
  log "$name refused with status $rc: $(cat "$ART/$name.err")"
done

step "classic: a replay shows the fight as it always did, without the label"
start_game replay "$REPLAY" classic
wait_for 'screen=fight ' 30
[[ "$LOOK" == *label=-* ]] || fail "classic shows a label over the replay: $LOOK"
press Escape
wait_exit 15
pass
