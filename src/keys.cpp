// Per-frame key edges: which keys went down or up since the last scan, for the
// menus and screens that want a press as one event rather than a held state.
#include "mrowlix.h"

bool last_key[KEY_MAX];
bool key_pressed[KEY_MAX];
bool key_released[KEY_MAX];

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
