// Per-frame key edges: which keys went down or up since the last scan; the frame's input
// record, built once a frame from the keys through their bindings and from the gamepads, the
// only thing the game's rules read; the names of the keys in the settings file.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cctype>
#include <cstdio>

bool last_key[KEY_MAX];
bool key_pressed[KEY_MAX];
bool key_released[KEY_MAX];

const int KEY_CODES = 127;        // the "any key" screens look at these key codes
const int FIRST_SCAN_DELAY = 10;  // calls skipped after start-up before the first scan
const int SCAN_EVERY = 2;         // from then on one call in two scans

// Calls left before the next scan: the scan's phase, which runs on from start-up.
static int scan_delay = FIRST_SCAN_DELAY;

void reset_keys() {
  scan_delay = FIRST_SCAN_DELAY;
  for (int i = 0; i < KEY_MAX; i++) last_key[i] = key_pressed[i] = key_released[i] = false;
  current_input = frame_input{};
}

// Clears last frame's edges and, on a scanning call, raises the new ones; the gamepads
// are read at the same calls, so their presses keep the keys' rhythm.
void update_keys() {
  for (int i = 0; i < KEY_MAX; i++) {
    key_pressed[i] = false;
    key_released[i] = false;
  }
  if (scan_delay > 0) {
    scan_delay--;
    update_gamepads(false);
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
  scan_delay = SCAN_EVERY - 1;
  update_gamepads(true);
}

void forget_held_keys() {
  for (int i = 0; i < KEY_MAX; i++) {
    key[i] = 0;
    last_key[i] = key_pressed[i] = key_released[i] = false;
  }
}

// The first key pressed in this frame, GAMEPAD_KEY for a gamepad's button, or -1 when there is
// none: what the "any key" screens wait for.
int first_key_pressed() {
  for (int k = 0; k < KEY_CODES; k++)
    if (key_pressed[k]) return k;
  if (gamepad_button_pressed()) return GAMEPAD_KEY;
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
frame_input current_input;
aic_data (&pad)[PLAYERS] = current_input.held;
aic_data (&pad_pressed)[PLAYERS] = current_input.pressed;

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

// The input record of this frame, read once after the key scan: both players' controls from
// their keys and gamepads, and the keys that move between screens.
void read_pads() {
  frame_input& in = current_input;
  for (int p = 0; p < PLAYERS; p++) {
    read_pad(bindings.player[p], &in.held[p], &in.pressed[p]);
    add_gamepad_controls(p, &in.held[p], &in.pressed[p]);
  }
  menu_controls gamepads = {};
  add_gamepad_menu(&gamepads);
  in.escape = key_pressed[KEY_ESC];
  in.pause = key_pressed[KEY_P] || key_pressed[KEY_PAUSE] || gamepad_start_pressed();
  in.menu_up = key_pressed[bindings.menu.up] || gamepads.up;
  in.menu_down = key_pressed[bindings.menu.down] || gamepads.down;
  in.menu_choose = key_pressed[bindings.menu.choose] || gamepads.choose;
  in.any_key = first_key_pressed() >= 0;
  hold_back_fight_end_keys(game, &in);
  // With the helpers, the menu's choose key (Enter) confirms player 1's cat on the selection too.
  if (game.room == ROOM_SELECTION && !game.rematch && enter_confirms_player_1() && key_pressed[bindings.menu.choose]) {
    in.pressed[0].attack = true;
    in.pressed[0].none = false;
  }
}

namespace {

const int SLIDE_FRAMES = 480;         // the fight-end overlay is all the way down after this many frames
const int CALM_FRAMES = 30;           // half a second without a key before one counts ...
const int CALM_FRAMES_LOW_FPS = 15;   // ... at 30 frames a second too

// The wait over a fight's end, counted in the game's steps, so that reading the pads again in
// one frame changes nothing.
struct fight_end_wait {
  bool waiting;        // the overlay is down and its key not yet taken
  uint32_t calm_from;  // the step the overlay came down at, or the last key too soon went down
};
fight_end_wait end_wait = {};

// Half a second of the game's frames.
uint32_t calm_frames() { return set_low_fps ? CALM_FRAMES_LOW_FPS : CALM_FRAMES; }

}  // namespace

void hold_back_fight_end_keys(const sim_state& s, frame_input* in) {
  const bool down = s.room == ROOM_FIGHT && s.cp.fight_over && s.ender >= SLIDE_FRAMES;
  if (set_classic || !down) {
    end_wait.waiting = false;
    return;
  }
  if (!end_wait.waiting) end_wait = {true, s.frame};
  if (s.frame - end_wait.calm_from >= calm_frames()) return;
  // A key too soon starts the half second again, and the game does not see it.
  if (in->any_key) end_wait.calm_from = s.frame;
  in->any_key = false;
}

bool fight_end_key_counts(const sim_state& s) {
  return !set_classic && end_wait.waiting && s.frame - end_wait.calm_from >= calm_frames();
}

bool enter_confirms_player_1() {
  if (!settings.helpers) return false;
  const int choose = bindings.menu.choose;
  // Not where the key is a control of its own: player 2's, or player 1's claw already.
  for (int c = 0; c < PAD_CONTROLS; c++)
    if (pad_key(bindings.player[1], c) == choose) return false;
  return bindings.player[0].claw != choose;
}

// ---------------------------------------------------------------------------
// Key names: the library's KEY_ constants without their prefix
// ---------------------------------------------------------------------------

namespace {

// A key's name in the settings file.
struct named_key {
  const char* name;  // upper case, as the settings file writes it
  int code;          // the library's key code
};

// Every key with a name besides the letters, digits, keypad digits and F1 to F12, which
// follow their own rule; keys of foreign layouts left out.
const named_key NAMED_KEYS[] = {
    {"ESC", KEY_ESC},             {"TILDE", KEY_TILDE},           {"MINUS", KEY_MINUS},
    {"EQUALS", KEY_EQUALS},       {"BACKSPACE", KEY_BACKSPACE},   {"TAB", KEY_TAB},
    {"OPENBRACE", KEY_OPENBRACE}, {"CLOSEBRACE", KEY_CLOSEBRACE}, {"ENTER", KEY_ENTER},
    {"COLON", KEY_COLON},         {"QUOTE", KEY_QUOTE},           {"BACKSLASH", KEY_BACKSLASH},
    {"BACKSLASH2", KEY_BACKSLASH2}, {"COMMA", KEY_COMMA},         {"STOP", KEY_STOP},
    {"SLASH", KEY_SLASH},         {"SPACE", KEY_SPACE},           {"INSERT", KEY_INSERT},
    {"DEL", KEY_DEL},             {"HOME", KEY_HOME},             {"END", KEY_END},
    {"PGUP", KEY_PGUP},           {"PGDN", KEY_PGDN},             {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},         {"UP", KEY_UP},                 {"DOWN", KEY_DOWN},
    {"SLASH_PAD", KEY_SLASH_PAD}, {"ASTERISK", KEY_ASTERISK},     {"MINUS_PAD", KEY_MINUS_PAD},
    {"PLUS_PAD", KEY_PLUS_PAD},   {"DEL_PAD", KEY_DEL_PAD},       {"ENTER_PAD", KEY_ENTER_PAD},
    {"PRTSCR", KEY_PRTSCR},       {"PAUSE", KEY_PAUSE},           {"LSHIFT", KEY_LSHIFT},
    {"RSHIFT", KEY_RSHIFT},       {"LCONTROL", KEY_LCONTROL},     {"RCONTROL", KEY_RCONTROL},
    {"ALT", KEY_ALT},             {"ALTGR", KEY_ALTGR},           {"LWIN", KEY_LWIN},
    {"RWIN", KEY_RWIN},           {"MENU", KEY_MENU},             {"SCRLOCK", KEY_SCRLOCK},
    {"NUMLOCK", KEY_NUMLOCK},     {"CAPSLOCK", KEY_CAPSLOCK},
};

const int LETTERS = 26;        // A to Z
const int DIGITS = 10;         // 0 to 9, and 0_PAD to 9_PAD
const int FUNCTION_KEYS = 12;  // F1 to F12
const char* const PAD_SUFFIX = "_PAD";

// The names of the keys that follow a rule, made once: "A".."Z", "0".."9", "0_PAD".., "F1"..
char rule_names[KEY_MAX][8];

// Fills rule_names on the first call.
void make_rule_names() {
  static bool made = false;
  if (made) return;
  made = true;
  for (int i = 0; i < LETTERS; i++) std::snprintf(rule_names[KEY_A + i], sizeof rule_names[0], "%c", 'A' + i);
  for (int i = 0; i < DIGITS; i++) {
    std::snprintf(rule_names[KEY_0 + i], sizeof rule_names[0], "%d", i);
    std::snprintf(rule_names[KEY_0_PAD + i], sizeof rule_names[0], "%d%s", i, PAD_SUFFIX);
  }
  for (int i = 0; i < FUNCTION_KEYS; i++) std::snprintf(rule_names[KEY_F1 + i], sizeof rule_names[0], "F%d", i + 1);
}

// Two names alike but for the case of their letters.
bool same_name(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (std::toupper((unsigned char)*a) != std::toupper((unsigned char)*b)) return false;
  return *a == *b;
}

}  // namespace

const char* key_name(int code) {
  make_rule_names();
  if (code > 0 && code < KEY_MAX && rule_names[code][0]) return rule_names[code];
  for (const named_key& k : NAMED_KEYS)
    if (k.code == code) return k.name;
  return "?";
}

int key_code_of(const char* name) {
  if (!name) return 0;
  make_rule_names();
  for (int code = 1; code < KEY_MAX; code++)
    if (rule_names[code][0] && same_name(rule_names[code], name)) return code;
  for (const named_key& k : NAMED_KEYS)
    if (same_name(k.name, name)) return k.code;
  return 0;
}
