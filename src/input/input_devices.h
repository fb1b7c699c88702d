// The input devices' record: the keys' scan (its edges and its phase), the frame's input record
// built from the keys through their bindings and from the gamepads, and the gamepads' own state.
// One for the program; a fresh one is the keys and pads as the program starts them.
#ifndef MROWLIX_INPUT_DEVICES_H
#define MROWLIX_INPUT_DEVICES_H

#include <allegro.h>
#include <sys/types.h>

#include <string>

#include "sim/sim.h"

const int GAMEPADS = 2;            // the first for player 1, the second for player 2
const int FIRST_SCAN_DELAY = 10;   // calls skipped after start-up before the first scan

// What one gamepad asks for at a moment.
struct gamepad_state {
  bool left;   // stick or d-pad pushed left
  bool right;  // pushed right
  bool up;     // pushed up
  bool down;   // pushed down
  bool claw;   // the claw button
  bool guard;  // the guard button
  bool growl;  // the growl button
  bool start;  // Start
};

// The gamepads found at start and what they ask for.
struct gamepad_devices {
  int in_use = 0;                          // gamepads read, 0 to GAMEPADS
  bool gone[GAMEPADS] = {};                // its device went away: it reads as untouched from then on
  std::string device[GAMEPADS];            // the device file watched for it; "" when none could be told
  ino_t device_inode[GAMEPADS] = {};       // that file's inode: a gamepad plugged in again is a new file
  gamepad_state held[GAMEPADS] = {};       // held at this frame
  gamepad_state pressed[GAMEPADS] = {};    // went down at this frame's scan
  gamepad_state at_last_scan[GAMEPADS] = {};  // held at the last scan
};

// The wait over a fight's end, counted in the game's steps, so that reading the pads again in
// one frame changes nothing.
struct fight_end_wait {
  bool waiting = false;   // the overlay is down and its key not yet taken
  uint32_t calm_from = 0; // the step the overlay came down at, or the last key too soon went down
};

// The keys and the gamepads, read once a frame into the frame's input record.
struct input_devices {
  bool last_key[KEY_MAX] = {};      // state of each key at the last scan
  bool key_pressed[KEY_MAX] = {};   // went down at this scan, for one frame
  bool key_released[KEY_MAX] = {};  // went up at this scan, for one frame
  int scan_delay = FIRST_SCAN_DELAY;  // calls left before the next scan: the scan's phase, which runs on from start-up
  bool scanned = false;             // the last call ran the scan
  frame_input current_input = {};   // this frame's input record, built once a frame
  gamepad_devices pads;             // the gamepads
  fight_end_wait end_wait;          // the keys held back over a fight's end
};
extern input_devices devices;  // the program's keys and gamepads

#endif
