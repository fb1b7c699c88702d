// The first-start screen: shown once, before the loading bar, when there is no settings file.
// The game's name and three choices (the menu's flashes, the picture's size, the helpers), each
// with a line on what it does; the arrow keys change them, Enter plays. The choices are used at
// once and written into a new settings file, which the next start finds.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

bool first_start_pending = false;

namespace {

const int CHOICES = 3;           // flashes, picture, helpers
const int EXPLAIN_LINES = 3;     // lines on what a choice does
const int TITLE_TOP = 28;        // the game's name, four times the font's size
const int TITLE_SCALE = 4;
const int WELCOME_Y = 80;        // the line under the name
const int FIRST_CHOICE_Y = 112;  // each choice's line, then its explanations
const int CHOICE_PITCH = 68;     // between two choices
const int LINE_PITCH = 12;       // between a choice's lines
const int CHOICE_X = 48;         // a choice's line
const int EXPLAIN_X = 72;        // its explanations
const int KEYS_Y = 340;          // the keys of this screen
const int F1_Y = 364;            // where help is found later
const int FILE_Y = 420;          // where the choices are kept, or why they are not
const int PROBLEM_Y = 440;

// What the screen shows and where its keys have got to.
struct first_screen {
  first_choices choices;  // as they stand
  int chosen;             // the highlighted choice, 0 to 2
  std::string problem;    // why the choices could not be kept; "" while nothing went wrong
};

// One choice's lines: its name and value, and three lines on what it does.
struct choice_text {
  const char* name;        // the choice
  const char* on;          // its value when on
  const char* off;         // and off
  const char* explain[EXPLAIN_LINES];  // what it does
};

const choice_text CHOICE_TEXT[CHOICES] = {
    {"Menu flashes", "ON", "OFF",
     {"Now and then the menu fills the screen with flickering noise,",
      "a picture and a loud sound. Warning: flashing pictures can trouble",
      "players with photosensitivity (light-sensitive epilepsy)."}},
    {"Picture", "FIT THE SCREEN", "ORIGINAL SIZE",
     {"Fit: as large as the screen holds, in sharp square pixels; in a",
      "window, twice the size where the desktop has room.",
      "Original: the game's own 640x480."}},
    {"Helpers", "ON", "OFF",
     {"P1, P2 or CPU over each cat, a second colour when both are the",
      "same cat, the keys on the selection screen and who won.",
      "Off: the game's screens exactly as they always were."}},
};

// The value of a choice as it stands.
bool value_of(const first_choices& c, int i) { return i == 0 ? c.flashes : i == 1 ? c.fit : c.helpers; }

// Turns one choice over.
void turn_over(first_choices* c, int i) {
  bool& v = i == 0 ? c->flashes : i == 1 ? c->fit : c->helpers;
  v = !v;
}

// The screen's picture.
void draw_first_start(BITMAP* page, const first_screen& f) {
  own_clear(page);
  own_title(page, "MROWLIX", TITLE_SCALE, TITLE_TOP);
  own_text_centre(page, "Welcome! Three choices before the first fight.", WELCOME_Y, OWN_TEXT);
  for (int i = 0; i < CHOICES; i++) {
    const choice_text& t = CHOICE_TEXT[i];
    const int y = FIRST_CHOICE_Y + i * CHOICE_PITCH;
    if (i == f.chosen) own_bar(page, y, 1 + EXPLAIN_LINES, LINE_PITCH);
    const std::string mark = i == f.chosen ? "> " : "  ";
    own_text(page, mark + t.name + ":", CHOICE_X, y, OWN_TEXT);
    own_text(page, value_of(f.choices, i) ? t.on : t.off, CHOICE_X + 8 * 18, y, OWN_GOLD);
    for (int l = 0; l < EXPLAIN_LINES; l++) own_text(page, t.explain[l], EXPLAIN_X, y + (l + 1) * LINE_PITCH, OWN_DIM);
  }
  own_text_centre(page, "Up/Down: a choice   Left/Right: change it   Enter: play", KEYS_Y, OWN_TEXT);
  own_text_centre(page, "F1: help and options at any time", F1_Y, OWN_GOLD);
  if (f.problem.empty()) {
    own_text_centre(page, "Your choices are kept in " + shown_path(settings_path()), FILE_Y, OWN_DIM);
  } else {
    own_text_centre(page, "Your choices count for this game but cannot be kept:", FILE_Y, OWN_WARN);
    own_text_centre(page, f.problem, PROBLEM_Y, OWN_WARN);
    own_text_centre(page, "Enter: play all the same", PROBLEM_Y + LINE_PITCH * 2, OWN_TEXT);
  }
}

// Ends the game from this screen: F12 or the window's close button.
[[noreturn]] void leave_game() {
  deinit();
  std::exit(0);
}

// The choices used from now on: the flashes, the helpers, and a picture fitting the screen
// unless the command line asked for a display of its own.
void use_choices(const first_choices& c) {
  if (!c.flashes) set_no_flash = true;
  settings.helpers = c.helpers;
  if (c.fit && set_display == DISPLAY_PLAIN) {
    std::string why;
    if (!switch_display(DISPLAY_FIT, set_windowed, &why)) std::fprintf(stderr, "mrowlix: fit: %s\n", why.c_str());
  }
}

}  // namespace

bool first_start_due(bool replay_or_online) {
  if (replay_or_online || set_classic) return false;
  const std::string path = settings_path();
  if (path.empty()) return false;
  // Anything at all in the file's place (a file, a folder, a link) is the player's: no first start.
  struct stat st;
  return lstat(path.c_str(), &st) != 0;
}

std::vector<settings_entry> first_start_entries(const first_choices& c) {
  return {
      {"game", "no_flash", c.flashes ? "no" : "yes", false},
      {"game", "scale", c.fit ? "fit" : "1", false},
      {"game", "helpers", c.helpers ? "yes" : "no", false},
  };
}

void run_first_start() {
  first_start_pending = false;
  BITMAP* page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page) return;
  first_screen f = {FIRST_DEFAULTS, 0, ""};
  frame_mode first;
  first.display_keys = true;
  first.own_page = page;
  bool left = false;
  first.leave = [&left] { return left = key[KEY_F12] || window_closed; };
  // The screen's own step: its keys move through the choices; Enter keeps them and plays.
  first.step = [&f](cue_list*) {
    menu_controls pad = {};
    add_gamepad_menu(&pad);
    const bool enter = key_pressed[KEY_ENTER] || key_pressed[KEY_ENTER_PAD] || pad.choose;
    if (!f.problem.empty()) return !enter;
    if (key_pressed[KEY_UP] || pad.up) f.chosen = (f.chosen + CHOICES - 1) % CHOICES;
    if (key_pressed[KEY_DOWN] || pad.down) f.chosen = (f.chosen + 1) % CHOICES;
    if (key_pressed[KEY_LEFT] || key_pressed[KEY_RIGHT] || key_pressed[KEY_SPACE]) turn_over(&f.choices, f.chosen);
    if (!enter) return true;
    std::string why;
    if (save_settings(settings_path(), first_start_entries(f.choices), &why)) return false;
    std::fprintf(stderr, "mrowlix: the first start's choices are not kept: %s\n", why.c_str());
    f.problem = why;
    return true;
  };
  first.draw_over = [&f](BITMAP* target) { draw_first_start(target, f); };
  while (run_frame(first)) {
  }
  if (left) leave_game();
  destroy_bitmap(page);
  // The loading bar starts on a black screen.
  if (screen) clear_bitmap(screen);
  use_choices(f.choices);
}
