// Per-frame key edges: which keys went down or up since the last scan; the frame's input
// record, built once a frame from the keys through their bindings and from the gamepads, the
// only thing the game's rules read.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "sim/sim.h"

#include <cstdio>

input_devices devices;

const int KEY_CODES = 127;        // the "any key" screens look at these key codes
const int SCAN_EVERY = 2;         // from then on one call in two scans

void reset_keys() {
  const gamepad_devices pads = devices.pads;
  devices = input_devices{};
  devices.pads = pads;
}

// Clears last frame's edges and, on a scanning call, raises the new ones; the gamepads
// are read at the same calls, so their presses keep the keys' rhythm.
void update_keys() {
  for (int i = 0; i < KEY_MAX; i++) {
    devices.key_pressed[i] = false;
    devices.key_released[i] = false;
  }
  devices.scanned = devices.scan_delay == 0;
  if (devices.scan_delay > 0) {
    devices.scan_delay--;
    update_gamepads(false);
    return;
  }
  // last_key changes only here, so a change made during a skipped call shows at the next scan.
  for (int i = 0; i < KEY_MAX; i++) {
    const bool down = key[i] != 0;
    if (down && !devices.last_key[i])
      devices.key_pressed[i] = true;
    else if (!down && devices.last_key[i])
      devices.key_released[i] = true;
    devices.last_key[i] = down;
  }
  devices.scan_delay = SCAN_EVERY - 1;
  update_gamepads(true);
}

bool keys_scanned() { return devices.scanned; }

void forget_held_keys() {
  for (int i = 0; i < KEY_MAX; i++) {
    key[i] = 0;
    devices.last_key[i] = devices.key_pressed[i] = devices.key_released[i] = false;
  }
}

// The first key pressed in this frame, GAMEPAD_KEY for a gamepad's button, or -1 when there is
// none: what the "any key" screens wait for.
int first_key_pressed() {
  for (int k = 0; k < KEY_CODES; k++)
    if (devices.key_pressed[k]) return k;
  if (gamepad_button_pressed()) return GAMEPAD_KEY;
  return -1;
}

aic_data (&pad)[PLAYERS] = devices.current_input.held;
aic_data (&pad_pressed)[PLAYERS] = devices.current_input.pressed;

// One player's controls through its keys: held ones from Allegro's key array, edges from the scan.
static void read_pad(const pad_keys& k, aic_data* held, aic_data* pressed) {
  // A human keeps the guard hold exactly while the guard key is held.
  held->hold = key[k.guard] != 0;
  held->forward = key[k.forward] != 0;
  held->back = key[k.back] != 0;
  held->up = key[k.guard] != 0;
  held->down = key[k.growl] != 0;
  held->attack = key[k.claw] != 0;
  held->none = !(held->forward || held->back || held->up || held->down || held->attack);

  pressed->hold = devices.key_pressed[k.guard];
  pressed->forward = devices.key_pressed[k.forward];
  pressed->back = devices.key_pressed[k.back];
  pressed->up = devices.key_pressed[k.guard];
  pressed->down = devices.key_pressed[k.growl];
  pressed->attack = devices.key_pressed[k.claw];
  pressed->none = !(pressed->forward || pressed->back || pressed->up || pressed->down || pressed->attack);
}

// The input record of this frame, read once after the key scan: both players' controls from
// their keys and gamepads, and the keys that move between screens; `shown` tells the selection.
void read_pads(const sim_state& shown) {
  frame_input& in = devices.current_input;
  for (int p = 0; p < PLAYERS; p++) {
    read_pad(bindings.player[p], &in.held[p], &in.pressed[p]);
    add_gamepad_controls(p, &in.held[p], &in.pressed[p]);
  }
  menu_controls gamepads = {};
  add_gamepad_menu(&gamepads);
  in.escape = devices.key_pressed[KEY_ESC];
  in.pause = devices.key_pressed[KEY_P] || devices.key_pressed[KEY_PAUSE] || gamepad_start_pressed();
  in.menu_up = devices.key_pressed[bindings.menu.up] || gamepads.up;
  in.menu_down = devices.key_pressed[bindings.menu.down] || gamepads.down;
  in.menu_choose = devices.key_pressed[bindings.menu.choose] || gamepads.choose;
  in.any_key = first_key_pressed() >= 0;
  hold_back_fight_end_keys(shown, &in);
  // With the helpers, the menu's choose key (Enter) confirms player 1's cat on the selection too.
  if (shown.room == ROOM_SELECTION && !shown.rematch && enter_confirms_player_1() && devices.key_pressed[bindings.menu.choose]) {
    in.pressed[0].attack = true;
    in.pressed[0].none = false;
  }
}

namespace {

const int SLIDE_FRAMES = 480;         // the fight-end overlay is all the way down after this many frames
const int CALM_FRAMES = 30;           // half a second without a key before one counts ...
const int CALM_FRAMES_LOW_FPS = 15;   // ... at 30 frames a second too

// Half a second of the game's frames.
uint32_t calm_frames() { return switches.set_low_fps ? CALM_FRAMES_LOW_FPS : CALM_FRAMES; }

}  // namespace

void hold_back_fight_end_keys(const sim_state& s, frame_input* in) {
  const bool down = s.room == ROOM_FIGHT && s.cp.fight_over && s.ender >= SLIDE_FRAMES;
  if (switches.set_classic || !down) {
    devices.end_wait.waiting = false;
    return;
  }
  if (!devices.end_wait.waiting) devices.end_wait = {true, s.frame};
  if (s.frame - devices.end_wait.calm_from >= calm_frames()) return;
  // A key too soon starts the half second again, and the game does not see it.
  if (in->any_key) devices.end_wait.calm_from = s.frame;
  in->any_key = false;
}

bool fight_end_key_counts(const sim_state& s) {
  return !switches.set_classic && devices.end_wait.waiting && s.frame - devices.end_wait.calm_from >= calm_frames();
}

bool enter_confirms_player_1() {
  if (!settings.helpers) return false;
  const int choose = bindings.menu.choose;
  // Not where the key is a control of its own: player 2's, or player 1's claw already.
  for (int c = 0; c < PAD_CONTROLS; c++)
    if (pad_key(bindings.player[1], c) == choose) return false;
  return bindings.player[0].claw != choose;
}
