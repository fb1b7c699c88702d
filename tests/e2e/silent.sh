#!/usr/bin/env bash
# No sound device: the game reaches the menu and says in one stderr line that it plays
# silently, in place of the sound library's own complaints about the missing card; F12
# ends it with 0. With "no_sound" nothing is said: the player asked for silence.
SCENARIO=silent
source "$(dirname "$0")/lib.sh"

# A HOME whose ALSA default device is a sound card that is not there.
home_without_sound() {
  make_home
  cat >"$GAME_HOME/.asoundrc" <<'ASOUND'
pcm.!default {
  type hw
  card 29
}
ASOUND
}

step "start the display and the game with no sound device"
start_display
home_without_sound
start_game
wait_for 'screen=menu button=[0-3] ' 60
quit_with_f12

step "one line says the game plays silently, and nothing else is said"
err="$ART/stderr-$RUN_NO.txt"
log "stderr: $(tr '\n' '|' <"$err")"
[ "$(wc -l <"$err")" = 1 ] || fail "stderr has $(wc -l <"$err") lines, not one"
grep -q '^mrowlix: no sound device could be opened.*: playing silently$' "$err" || fail "no line saying the game plays silently"

step "with no_sound nothing is said about the sound"
home_without_sound
start_game no_sound
wait_for 'screen=menu button=[0-3] ' 60
quit_with_f12
[ ! -s "$ART/stderr-$RUN_NO.txt" ] || fail "stderr is not empty with no_sound: $(cat "$ART/stderr-$RUN_NO.txt")"
pass
