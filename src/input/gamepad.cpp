// Gamepads: up to two joysticks through the library's joystick driver, read at the keys'
// scans into the same controls as the keys. The library neither finds a gamepad plugged in
// later nor notices one pulled out, so the device a gamepad was opened from is watched:
// once it is gone, that gamepad's player plays on with the keyboard alone.
#include <allegro.h>

#include "input/input.h"
#include "settings/settings.h"
#include "sim/sim.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

const int GAMEPADS = 2;  // the first for player 1, the second for player 2
const int AXIS_X = 0;    // a stick's horizontal axis: d1 left, d2 right
const int AXIS_Y = 1;    // its vertical axis: d1 up, d2 down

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

int in_use = 0;                       // gamepads read, 0 to GAMEPADS
bool gone[GAMEPADS];                  // its device went away: it reads as untouched from then on
std::string device[GAMEPADS];         // the device file watched for it; "" when none could be told
ino_t device_inode[GAMEPADS];         // that file's inode: a gamepad plugged in again is a new file
gamepad_state held[GAMEPADS];         // held at this frame
gamepad_state pressed[GAMEPADS];      // went down at this frame's scan
gamepad_state at_last_scan[GAMEPADS]; // held at the last scan

// Whether a file exists, without opening it.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The inode of a file, 0 when there is none.
ino_t inode_of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The device the library's Linux driver opens for gamepad n: its config's joystick_device_N
// (joystick_device for the first), else /dev/input/jsN, else /dev/jsN; "" when none is there.
std::string device_of(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "joystick_device_%d", n);
  const char* configured = get_config_string("joystick", name, nullptr);
  if (!configured && n == 0) configured = get_config_string("joystick", "joystick_device", nullptr);
  if (configured) return exists(configured) ? configured : "";
  const char* const patterns[] = {"/dev/input/js%d", "/dev/js%d"};
  for (const char* pattern : patterns) {
    char path[32];
    std::snprintf(path, sizeof path, pattern, n);
    if (exists(path)) return path;
  }
  return "";
}

// A button of the gamepad, false when it has no such button.
bool button(const JOYSTICK_INFO& j, int b) { return b >= 0 && b < j.num_buttons && j.button[b].b; }

// Adds one stick's pushes: a stick of two axes steers, a lone axis (a throttle) does not.
void add_stick(const JOYSTICK_INFO& j, int s, gamepad_state* g) {
  if (s < 0 || s >= j.num_sticks || j.stick[s].num_axis < 2) return;
  const JOYSTICK_STICK_INFO& st = j.stick[s];
  g->left |= st.axis[AXIS_X].d1 != 0;
  g->right |= st.axis[AXIS_X].d2 != 0;
  g->up |= st.axis[AXIS_Y].d1 != 0;
  g->down |= st.axis[AXIS_Y].d2 != 0;
}

// The last stick of two axes: the d-pad on the usual pads, whose hat axes come last. The
// sticks between pair triggers with other axes, and a trigger at rest reads as pushed.
int dpad_stick(const JOYSTICK_INFO& j) {
  for (int s = j.num_sticks - 1; s > 0; s--)
    if (j.stick[s].num_axis >= 2) return s;
  return -1;
}

// What gamepad n asks for now, from the library's joy[] as last polled.
gamepad_state read_state(int n) {
  const JOYSTICK_INFO& j = joy[n];
  gamepad_state g = {};
  add_stick(j, 0, &g);
  add_stick(j, dpad_stick(j), &g);
  const gamepad_buttons& b = settings.buttons;
  g.claw = button(j, b.claw);
  g.guard = button(j, b.guard);
  g.growl = button(j, b.growl);
  g.start = button(j, b.start);
  return g;
}

// Which gamepad plays for a player (0 or 1), or -1.
int gamepad_of(int player) {
  if (in_use == 1 && settings.lone_gamepad_player == 2) return player == 1 ? 0 : -1;
  return player >= 0 && player < in_use ? player : -1;
}

// The controls that went down on any gamepad at this scan.
gamepad_state any_pressed() {
  gamepad_state a = {};
  for (int n = 0; n < in_use; n++) {
    const gamepad_state& p = pressed[n];
    a.left |= p.left;
    a.right |= p.right;
    a.up |= p.up;
    a.down |= p.down;
    a.claw |= p.claw;
    a.guard |= p.guard;
    a.growl |= p.growl;
    a.start |= p.start;
  }
  return a;
}

// A player's pad from a gamepad's state: player 1 fights on the right, so left walks it forward.
void to_pad(const gamepad_state& g, int player, aic_data* a) {
  const bool forward = player == 0 ? g.left : g.right;
  const bool back = player == 0 ? g.right : g.left;
  a->hold |= g.guard;
  a->forward |= forward;
  a->back |= back;
  a->up |= g.guard;
  a->down |= g.growl;
  a->attack |= g.claw;
  a->none = !(a->forward || a->back || a->up || a->down || a->attack);
}

}  // namespace

// Finds the gamepads present now, the library's one chance to see them.
int start_gamepads() {
  if (!settings.gamepads) return 0;
  // Without a gamepad the library settles on its "none" driver, with no joysticks.
  if (install_joystick(JOY_TYPE_AUTODETECT) != 0) return 0;
  in_use = num_joysticks < GAMEPADS ? num_joysticks : GAMEPADS;
  for (int n = 0; n < in_use; n++) {
    gone[n] = false;
    device[n] = device_of(n);
    device_inode[n] = inode_of(device[n]);
    held[n] = pressed[n] = at_last_scan[n] = gamepad_state{};
  }
  return in_use;
}

// Polls the library, forgets gamepads whose device went away, and on a scanning call
// raises the edges of what went down since the last scan.
void update_gamepads(bool scanning) {
  if (in_use == 0) return;
  for (int n = 0; n < in_use; n++)
    if (!gone[n] && !device[n].empty() && inode_of(device[n]) != device_inode[n]) gone[n] = true;
  poll_joystick();
  for (int n = 0; n < in_use; n++) {
    // A gamepad pulled out keeps its last state in joy[]: it must not hold its buttons forever.
    held[n] = gone[n] ? gamepad_state{} : read_state(n);
    pressed[n] = gamepad_state{};
    if (!scanning) continue;
    const gamepad_state& h = held[n];
    const gamepad_state& l = at_last_scan[n];
    pressed[n] = {h.left && !l.left,   h.right && !l.right, h.up && !l.up,       h.down && !l.down,
                  h.claw && !l.claw,   h.guard && !l.guard, h.growl && !l.growl, h.start && !l.start};
    at_last_scan[n] = h;
  }
}

// A player's gamepad, if one plays for it, on top of its keys.
void add_gamepad_controls(int player, aic_data* held_pad, aic_data* pressed_pad) {
  const int n = gamepad_of(player);
  if (n < 0) return;
  to_pad(held[n], player, held_pad);
  to_pad(pressed[n], player, pressed_pad);
}

// Any gamepad moves the menu's highlight and chooses.
void add_gamepad_menu(menu_controls* menu) {
  const gamepad_state a = any_pressed();
  menu->up |= a.up;
  menu->down |= a.down;
  menu->choose |= a.start;
}

// Start on any gamepad: the menu's choice, the fight's pause.
bool gamepad_start_pressed() { return any_pressed().start; }

// Any button the game uses, on any gamepad: a key for the "any key" screens.
bool gamepad_button_pressed() {
  const gamepad_state a = any_pressed();
  return a.claw || a.guard || a.growl || a.start;
}

// For the selection's controls hint.
bool player_has_gamepad(int player) { return gamepad_of(player) >= 0; }
