#!/usr/bin/env bash
# The frame log: with MROWLIX_FRAME_LOG naming a file the game writes a line a frame (its
# number, when its keys were read and its page shown, the key scan, the keys that went down at
# it and what the page shows) and a line for each key event it hears. A Down pressed in the menu
# is heard, goes down at a scan, and a later frame shows the next button; the times never run
# backwards. A log that cannot be written is named in one line and the game plays on.
SCENARIO=frame_log
source "$(dirname "$0")/lib.sh"

LOG="$WORK/frames.log"
step "start the game with a frame log"
start_display
make_home
LAUNCH_WITH=(env "MROWLIX_FRAME_LOG=$LOG")
start_game no_flash
wait_for 'screen=menu button=0 ' 60
press Down
wait_for 'screen=menu button=1 ' 10
# Enough frames for the scan's rhythm to show: the log itself says how many have passed.
limit=$((SECONDS + 60))
until [ "$(grep -c '^frame ' "$LOG" 2>/dev/null)" -ge 80 ]; do
  game_running || fail "the game ended before it had logged 80 frames"
  [ "$SECONDS" -lt "$limit" ] || fail "fewer than 80 frames logged within 60 s"
  sleep 0.1
done
quit_with_f12

step "the log is well formed"
[ -s "$LOG" ] || fail "no frame log was written"
head -1 "$LOG" | grep -q '^log mrowlix frames' || fail "the log's first line is $(head -1 "$LOG")"
bad="$(awk 'NR > 1 && !/^frame n=[0-9]+ read=[0-9]+ shown=[0-9]+ scan=[01] down=(-|[0-9]+(,[0-9]+)*)( room=[0-9]+ button=[0-9]+ cursor=[0-9]+ cat=[0-9]+ x=-?[0-9]+ paused=[01] over=[01])?$/ &&
                    !/^key code=[0-9]+ (down|up) at=[0-9]+$/ { print NR ": " $0; exit }' "$LOG")"
[ -z "$bad" ] || fail "a line of the log is not a frame or a key: $bad"
frames="$(grep -c '^frame ' "$LOG")"
[ "$frames" -ge 60 ] || fail "only $frames frames were logged"

step "frames in order, each shown after its keys were read, scans every other frame"
problem="$(awk '$1 == "frame" {
    for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if (v["n"] != seen++) { print "frame " v["n"] " came as number " seen - 1; exit }
    if (v["shown"] < v["read"]) { print "frame " v["n"] " was shown before its keys were read"; exit }
    if (v["read"] < last) { print "frame " v["n"] " read its keys before the frame before it"; exit }
    last = v["shown"]
    # from the first scan on, every other frame scans
    if (v["scan"] == 1 && since == "") since = 0
    if (since != "" && v["scan"] != (since++ % 2 == 0)) { print "frame " v["n"] " broke the every-other-frame scan"; exit }
  }
  END { if (since < 60) print "only " since " frames after the first scan" }' "$LOG")"
[ -z "$problem" ] || fail "$problem"

step "the Down press: heard, down at a scan, answered by the next button"
heard="$(awk '$1 == "key" && $3 == "down" { print; exit }' "$LOG")"
[ -n "$heard" ] || fail "no key event was heard"
answer="$(awk '$1 == "frame" && $6 ~ /^down=(.*,)?85(,|$)/ { down = 1 } down && / button=1 / { print $2; exit }' "$LOG")"
[ -n "$answer" ] || fail "no frame took Down (key 85) at its scan and showed button 1"
log "Down heard ($heard), answered in frame ${answer#n=}"

step "a log that cannot be written is named, and the game plays on"
LAUNCH_WITH=(env "MROWLIX_FRAME_LOG=$WORK/no-such-folder/frames.log")
start_game no_flash
wait_for 'screen=menu button=[0-3] ' 60
quit_with_f12
grep -q "^mrowlix: MROWLIX_FRAME_LOG: the frame log .*no-such-folder/frames.log cannot be written (No such file or directory): no log$" \
  "$ART/stderr-$RUN_NO.txt" || fail "no line names the log that cannot be written: $(cat "$ART/stderr-$RUN_NO.txt")"
pass
