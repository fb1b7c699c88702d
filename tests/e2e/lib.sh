# Shared by the window tests: a display of the scenario's own, the game started from the
# build folder with a HOME of its own, keys sent with xdotool, screenshots read by e2e_probe.
# Sourced by each scenario after setting SCENARIO. Environment (set by ctest):
#   E2E_GAME       the built mrowlix
#   E2E_PROBE      the built e2e_probe
#   E2E_DATA       the folder that holds Data/ (the game runs from there)
#   E2E_ARTIFACTS  where each scenario keeps its screenshots, sound and logs
#   E2E_CLOSE      the built e2e_close_window (the close button's message)
#   E2E_BUILD, E2E_SOURCE, E2E_VERSION  the build folder, the sources, the project's version
# A scenario that starts the game elsewhere than beside Data/ points PROBE_DATA at the Data/
# the probe compares the screen with.

set -u
: "${E2E_GAME:?}" "${E2E_PROBE:?}" "${E2E_DATA:?}" "${E2E_ARTIFACTS:?}"

ART="$E2E_ARTIFACTS/$SCENARIO"
rm -rf "$ART"
mkdir -p "$ART"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/mrowlix-e2e-$SCENARIO.XXXXXX")"
STEP="setting up"
XVFB_PID=""
GAME_PID=""
GAME_RC=""
GAME_DIR="$E2E_DATA"
DISPLAY_NUM=""
LOOK=""
LOOK_T=0
RUN_NO=0
GAME_ARGS=()
LAUNCH_WITH=()   # words before the game on its command line: a launcher such as env
RESTARTED=no
KEY_HOLD="${E2E_KEY_HOLD:-0.15}"   # seconds a key is held: several frames, at 30 fps too
SCENARIO_START=$SECONDS

log() { echo "[$(date +%H:%M:%S.%3N)] $SCENARIO: $*"; }

# Names the step that the following checks belong to.
step() {
  STEP="$*"
  log "step: $*"
}

# Stops what this scenario started, by process id.
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null
    sleep 0.5
    kill -9 "$GAME_PID" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Ends the scenario with a message naming it and its step; keeps the last screenshot.
fail() {
  echo "FAIL: scenario $SCENARIO, step '$STEP': $*" >&2
  [ -n "$LOOK" ] && echo "  last look: $LOOK" >&2
  if [ -f "$ART/last.bmp" ]; then
    convert "$ART/last.bmp" "$ART/failure.png" 2>/dev/null && echo "  last screenshot: $ART/failure.png" >&2
  fi
  if [ -f "$ART/stderr-$RUN_NO.txt" ] && grep -qv '^ALSA lib ' "$ART/stderr-$RUN_NO.txt"; then
    echo "  the game's stderr (ALSA's lines left out):" >&2
    grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" | tail -n 5 >&2
  fi
  exit 1
}

# Ends the scenario as passed.
pass() {
  log "passed in $((SECONDS - SCENARIO_START)) s"
  exit 0
}

# Starts an X server of our own on a free display (Xvfb picks the number), 640x480 unless
# given another size. Key repeat is pushed far out so held keys stay single presses.
start_display() {
  local size="${1:-640x480x24}"
  local fifo="$WORK/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -ardelay 60000 -arinterval 60000 \
    3>"$fifo" >"$ART/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if ! read -r -t 30 DISPLAY_NUM <"$fifo"; then
    fail "Xvfb did not start (see $ART/xvfb.log)"
  fi
  export DISPLAY=":$DISPLAY_NUM"
  display_answers 30 || fail "display $DISPLAY does not answer"
  log "display $DISPLAY, $size"
}

# Waits up to $1 seconds for the display to answer xdpyinfo; false when it never does.
display_answers() {
  local start=$SECONDS
  until xdpyinfo >/dev/null 2>&1; do
    [ $((SECONDS - start)) -ge "$1" ] && return 1
    sleep 0.1
  done
}

# A HOME of the game's own; with "capture FILE" its ALSA default device writes the mixed
# sound to FILE instead of a sound card.
make_home() {
  local home="$WORK/home"
  rm -rf "$home"
  mkdir -p "$home"
  if [ "${1:-}" = capture ]; then
    cat >"$home/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "$2"
  format "raw"
}
EOF
  fi
  GAME_HOME="$home"
}

# Starts the game with the given switch words from GAME_DIR (the folder holding Data/).
launch_game() {
  RUN_NO=$((RUN_NO + 1))
  log "run $RUN_NO: mrowlix $* (in $GAME_DIR)"
  (cd "$GAME_DIR" && HOME="$GAME_HOME" exec ${LAUNCH_WITH[@]+"${LAUNCH_WITH[@]}"} "$E2E_GAME" "$@" \
    >"$ART/stdout-$RUN_NO.txt" 2>"$ART/stderr-$RUN_NO.txt") &
  GAME_PID=$!
  GAME_RC=""
}

# launch_game, with a HOME that captures the sound unless one was made.
start_game() {
  [ -n "${GAME_HOME:-}" ] || make_home capture "$ART/sound-$((RUN_NO + 1)).raw"
  GAME_ARGS=("$@")
  RESTARTED=no
  launch_game "$@"
}

# Once, on a loaded machine, Allegro could not start on a display that had just answered
# xdpyinfo. A game that ended that way is started once more (true when it was); a game
# that never starts still fails.
restart_if_no_start() {
  [ "$RESTARTED" = no ] && grep -q "cannot start Allegro" "$ART/stderr-$RUN_NO.txt" 2>/dev/null || return 1
  log "NOTE: Allegro did not start ($(grep -v '^ALSA lib ' "$ART/stderr-$RUN_NO.txt" | head -1)); starting again"
  RESTARTED=yes
  display_answers 30 || fail "display $DISPLAY no longer answers"
  launch_game "${GAME_ARGS[@]}"
}

game_running() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Waits up to $1 seconds for the game to end; GAME_RC is then its exit status.
wait_exit() {
  local limit="$1" start=$SECONDS
  while :; do
    while game_running; do
      if [ $((SECONDS - start)) -ge "$limit" ]; then
        fail "the game did not end within $limit s"
      fi
      sleep 0.1
    done
    wait "$GAME_PID"
    GAME_RC=$?
    restart_if_no_start || break
  done
  GAME_PID=""
  log "the game ended with status $GAME_RC"
}

# Screenshot of the whole display into last.bmp.
snap() {
  import -window root "bmp3:$ART/last.bmp" 2>>"$ART/import.log"
}

# Screenshot, then what e2e_probe reads from it, into LOOK (and looks.log). With PICTURE set
# ("X Y W H", a scaled display's picture on the screen) the picture is read back to 640x480
# first, and LOOK ends with how true its scaling is (and, with REFERENCE set to a 640x480
# shot, how far it is from that shot).
PICTURE=""
REFERENCE=""
look() {
  local before
  before="$(date +%s.%N)"
  snap || { LOOK="screen=none"; return; }
  # When the screenshot was taken: midway through the taking, which a busy machine draws out.
  LOOK_T="$(awk -v a="$before" -v b="$(date +%s.%N)" 'BEGIN{printf "%.3f", (a + b) / 2}')"
  if [ -z "$PICTURE" ]; then
    LOOK="$("$E2E_PROBE" look "$ART/last.bmp" "${PROBE_DATA:-$GAME_DIR/Data}" 2>&1)"
  else
    local scaled
    # shellcheck disable=SC2086
    scaled="$("$E2E_PROBE" scaled "$ART/last.bmp" $PICTURE "$ART/picture.bmp" $REFERENCE 2>&1)"
    LOOK="$("$E2E_PROBE" look "$ART/picture.bmp" "${PROBE_DATA:-$GAME_DIR/Data}" 2>&1) $scaled"
  fi
  echo "$(date +%H:%M:%S.%3N) $LOOK" >>"$ART/looks.log"
}

# The map state and size of the window titled "Mrowlix" and the version, e.g. "IsViewable
# 640x480", and with "corner" its top left corner on the screen too: "IsViewable 640x480+0+0".
titled_window() {
  local id
  id="$(xwininfo -root -tree | awk -v t="\"Mrowlix ${E2E_VERSION:?}\":" 'index($0, t) {print $1; exit}')"
  [ -n "$id" ] || { echo "none"; return; }
  xwininfo -id "$id" | awk -v corner="${1:-}" '/Map State:/ {m = $3} /Width:/ {w = $2} /Height:/ {h = $2}
    /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    END {print m, w "x" h (corner == "corner" ? "+" x "+" y : "")}'
}

# Keeps the last screenshot under a name, as PNG.
keep() {
  convert "$ART/last.bmp" "$ART/$1.png"
}

# Looks until LOOK matches the extended regular expression $1, for at most $2 seconds.
# A game that ends meanwhile fails the step.
wait_for() {
  local pattern="$1" limit="$2" start=$SECONDS
  while :; do
    if ! game_running; then
      wait "$GAME_PID"
      GAME_RC=$?
      restart_if_no_start && continue
      GAME_PID=""
      fail "the game ended (status $GAME_RC) while waiting for /$pattern/"
    fi
    look
    [[ "$LOOK" =~ $pattern ]] && return 0
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      fail "no /$pattern/ on the screen within $limit s"
    fi
    sleep 0.1
  done
}

# Like wait_for, but returns 1 instead of failing when the time is up.
seen_within() {
  local pattern="$1" limit="$2" start=$SECONDS
  while game_running; do
    look
    [[ "$LOOK" =~ $pattern ]] && return 0
    [ $((SECONDS - start)) -ge "$limit" ] && return 1
    sleep 0.1
  done
  return 1
}

# A value from LOOK: field NAME.
field() {
  local f
  for f in $LOOK; do
    [ "${f%%=*}" = "$1" ] && { echo "${f#*=}"; return; }
  done
  echo ""
}

# Holds a key long enough for the game's every-other-frame key scan to see it.
press() {
  xdotool keydown "$1"
  sleep "${2:-$KEY_HOLD}"
  xdotool keyup "$1"
}

key_down() { xdotool keydown "$1"; }
key_up() { xdotool keyup "$1"; }

# Presses a key until the screen matches $2 (a press lost to a menu flash is repeated),
# at most $3 presses, waiting up to $4 seconds after each.
press_until() {
  local key="$1" pattern="$2" tries="${3:-4}" wait="${4:-3}" i
  for ((i = 0; i < tries; i++)); do
    press "$key"
    seen_within "$pattern" "$wait" && return 0
    game_running || break
  done
  fail "pressing $key $tries times did not lead to /$pattern/"
}

# Moves the menu highlight to button $1 with the down key, one press at a time; a press
# lost to a menu flash leaves the highlight where it was and is made again.
menu_select() {
  local target="$1" i before others
  wait_for 'screen=menu button=[0-3] ' 30
  for ((i = 0; i < 12; i++)); do
    before="$(field button)"
    [ "$before" = "$target" ] && return 0
    others="$(echo 0123 | tr -d "$before")"
    press Down
    seen_within "screen=menu button=[$others] " 3 || wait_for 'screen=menu button=[0-3] ' 10
  done
  fail "the menu highlight did not reach button $target"
}

# Reads the frame-rate readout until it shows a value within [$1, $2], for at most $3 s.
wait_rate() {
  local lo="$1" hi="$2" limit="$3" start=$SECONDS v
  while :; do
    game_running || fail "the game ended while the rate was read"
    look
    v="$(field fps)"
    if [[ "$v" =~ ^[0-9]+\.[0-9]$ ]] && awk -v v="$v" -v lo="$lo" -v hi="$hi" 'BEGIN{exit !(v>=lo && v<=hi)}'; then
      log "the readout shows $v"
      return 0
    fi
    [ $((SECONDS - start)) -ge "$limit" ] && fail "the readout never showed a rate in [$lo, $hi] within $limit s (last: $v)"
    sleep 0.3
  done
}

# Ends the game with F12 and checks it ends with status 0. F12 counts while it is held: one
# pressed while the game was still loading is pressed again.
quit_with_f12() {
  local try start
  for ((try = 0; try < 6; try++)); do
    press F12
    start=$SECONDS
    while game_running && [ $((SECONDS - start)) -lt 10 ]; do sleep 0.1; done
    game_running || break
  done
  wait_exit 5
  [ "$GAME_RC" = 0 ] || fail "F12 ended the game with status $GAME_RC, not 0"
}

# Waits up to $2 seconds for a line of the game's stderr matching the extended regular
# expression $1 while the game runs (a game that could not start Allegro is started again).
wait_line() {
  local pattern="$1" limit="$2" start=$SECONDS
  until grep -qE "$pattern" "$ART/stderr-$RUN_NO.txt" 2>/dev/null; do
    if ! game_running; then
      wait "$GAME_PID"
      GAME_RC=$?
      restart_if_no_start && continue
      GAME_PID=""
      fail "the game ended (status $GAME_RC) before saying /$pattern/ on stderr"
    fi
    [ $((SECONDS - start)) -ge "$limit" ] && fail "no line /$pattern/ on stderr within $limit s"
    sleep 0.1
  done
}

# A screenshot kept as $ART/$1.bmp.
shot() {
  snap
  cp "$ART/last.bmp" "$ART/$1.bmp"
}

# How many pixels of two screenshots differ, the readout's corner left out.
differ() {
  local out
  out="$("$E2E_PROBE" same "$1" "$2")"
  echo "${out#differ=}"
}

# Takes screenshots until one differs from the shot $1 (the readout left out), for at most
# $2 seconds; the game's animations come at the game's pace, however slow the machine.
wait_change() {
  local ref="$1" limit="$2" start=$SECONDS
  while :; do
    game_running || fail "the game ended while waiting for its picture to change"
    snap
    [ "$(differ "$ART/last.bmp" "$ref")" != 0 ] && return 0
    [ $((SECONDS - start)) -ge "$limit" ] && fail "the picture stayed as $(basename "$ref") for $limit s"
    sleep 0.1
  done
}

# Takes screenshots until the screen stands still: three in a row the same (the readout left
# out), for at most $1 seconds; the last is kept as $ART/$2.bmp.
wait_still() {
  local limit="$1" name="$2" start=$SECONDS same=0
  shot "$name"
  while [ "$same" -lt 2 ]; do
    [ $((SECONDS - start)) -ge "$limit" ] && fail "the picture did not stand still within $limit s"
    game_running || fail "the game ended while waiting for its picture to stand still"
    snap
    if [ "$(differ "$ART/last.bmp" "$ART/$name.bmp")" = 0 ]; then
      same=$((same + 1))
    else
      same=0
      cp "$ART/last.bmp" "$ART/$name.bmp"
    fi
  done
}

# The game's own clock, for steps that must let the game run: M brings up the mute sign for a
# second of frames (60 of them, or 30 at low_fps). Presses M and takes screenshots until the
# sign has come and gone and the screen is the shot $1 again, pixel for pixel (the readout left
# out): the game has then drawn that second since the press, and whatever it showed meanwhile
# has settled back. A sign that came and went between two screenshots goes unseen; M is then
# pressed again. Each press toggles the sound.
game_second() {
  local ref="$1" try start seen
  for ((try = 0; try < 4; try++)); do
    press m
    seen=no
    start=$SECONDS
    while [ $((SECONDS - start)) -lt 20 ]; do
      game_running || fail "the game ended while the mute sign was awaited"
      snap
      if [ "$(differ "$ART/last.bmp" "$ref")" != 0 ]; then
        seen=yes
      elif [ "$seen" = yes ]; then
        return 0
      elif [ $((SECONDS - start)) -ge 5 ]; then
        break
      fi
      sleep 0.05
    done
    [ "$seen" = yes ] && fail "after the mute sign the picture did not come back to $(basename "$ref") within 20 s"
    log "NOTE: the mute sign was not seen after M; pressing it again"
  done
  fail "M brought up no mute sign that could be seen in $try tries"
}
