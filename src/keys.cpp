// Per-frame key edges: which keys went down or up since the last scan, for the
// menus and screens that want a press as one event rather than a held state; and the
// players' pads, read once a frame through the key bindings.
#include "mrowlix.h"

bool last_key[KEY_MAX];
bool key_pressed[KEY_MAX];
bool key_released[KEY_MAX];

const int KEY_CODES = 127;        // the "any key" screens look at these key codes
const int FIRST_SCAN_DELAY = 10;  // calls skipped after start-up before the first scan
const int SCAN_EVERY = 2;         // from then on one call in two scans

// Clears last frame's edges and, on a scanning call, raises the new ones.
void update_keys() {
  static int delay = FIRST_SCAN_DELAY;
  for (int i = 0; i < KEY_MAX; i++) {
    key_pressed[i] = false;
    key_released[i] = false;
  }
  if (delay > 0) {
    delay--;
    return;
  }
  // last_key changes only here, so a change made during a skipped call shows at the next scan.
  for (int i = 0; i < KEY_MAX; i++) {
    const bool down = key[i] != 0;
    if (down && !last_key[i])
      key_pressed[i] = true;
    else if (!down && last_key[i])
      key_released[i] = true;
    last_key[i] = down;
  }
  delay = SCAN_EVERY - 1;
}

// The first key pressed in this frame, or -1 when there is none: what the "any key" screens wait for.
int first_key_pressed() {
  for (int k = 0; k < KEY_CODES; k++)
    if (key_pressed[k]) return k;
  return -1;
}

// The keys the game binds, as the game starts.
const key_bindings DEFAULT_BINDINGS = {
    {
        {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_RSHIFT},  // player 1, on the right: arrows and right shift
        {KEY_G, KEY_D, KEY_R, KEY_F, KEY_Q},                  // player 2, on the left
    },
    {KEY_UP, KEY_DOWN, KEY_ENTER},  // the menu
};

key_bindings bindings = DEFAULT_BINDINGS;
aic_data pad[PLAYERS];
aic_data pad_pressed[PLAYERS];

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

  pressed->hold = key_pressed[k.guard];
  pressed->forward = key_pressed[k.forward];
  pressed->back = key_pressed[k.back];
  pressed->up = key_pressed[k.guard];
  pressed->down = key_pressed[k.growl];
  pressed->attack = key_pressed[k.claw];
  pressed->none = !(pressed->forward || pressed->back || pressed->up || pressed->down || pressed->attack);
}

// Both players' pads for this frame, read once after the key scan.
void read_pads() {
  for (int p = 0; p < PLAYERS; p++) read_pad(bindings.player[p], &pad[p], &pad_pressed[p]);
}
