// The game's own screens: the main menu, the first-start screen, help and options, and the
// notices drawn over the screens.
#ifndef MROWLIX_SCREENS_H
#define MROWLIX_SCREENS_H

#include "settings/settings.h"

#include <string>
#include <vector>

struct BITMAP;
struct frame_input;
struct sim_rng;
struct sim_state;

// ---------------------------------------------------------------------------
// The first-start screen (first_start.cpp) and help and options with the notices over the
// game's screens (help_screen.cpp)
// ---------------------------------------------------------------------------

extern bool first_start_pending;            // the first-start screen shows before the loading bar

// A line over the game's screens for two seconds: what the game did or could not do for the player.
void show_notice(const std::string& words);
void draw_notice(const sim_state& shown, BITMAP* page);  // the notice over the state shown
void reset_notice();

// The three choices of the first start.
struct first_choices {
  bool flashes;  // the menu flashes
  bool fit;      // the picture fits the screen
  bool helpers;  // the helpers are on
};
// What the screen offers first: the flashes off until the player turns them on, with the warning
// beside them; the picture fitting the screen and the helpers on.
const first_choices FIRST_DEFAULTS = {false, true, true};

// Whether the first-start screen is due: no settings file (nor anything else) where it would be,
// a place to keep one, no "classic", and the game itself being played here: not a replay, and
// not a game over the network, whose other side waits (the screen comes at the next start).
bool first_start_due(bool replay_or_online);
// The settings entries the choices write.
std::vector<settings_entry> first_start_entries(const first_choices& c);
// Shows the screen until Enter, then uses and saves the choices (F12 or the close button end the
// game); before the loading bar, on the screen the game opened.
void run_first_start();

bool help_open();              // the help and options screen shows: the game takes no step
// F1 in the menu, the selection or a fight in progress opens the screen; Escape or F1 closes it.
// One frame of its keys; true when it took the frame (the game then takes no step).
bool help_frame();
void draw_help(BITMAP* page);  // the screen's picture
void reset_help();             // closed, nothing chosen, no message
// The help screen's text lines as drawn, for the tests: every line of the last picture.
const std::vector<std::string>& help_lines();
// The notice over the menu while the settings file had problems at start; drawn in the menu's window.
void draw_settings_notice(const sim_state& shown, BITMAP* page);

// ---------------------------------------------------------------------------
// Main menu (menu.cpp): a screen of the program's own, with its own generator
// (program_rng.menu); what it chooses enters the game through sim_menu_choice
// ---------------------------------------------------------------------------

// One menu frame's rules, drawing from rng: the button chosen in it, or BUTTON_NONE.
int menu_step(const frame_input& in, int restart, sim_rng& rng);
void draw_menu(BITMAP* page);                  // the menu's picture of this frame
void draw_ladder_level(int level, BITMAP* page);  // outside "classic": "1 PLAYER: LEVEL 2" in the window
void menu_restart(bool full_repaint);          // draw a rotation step at once; repaint the whole screen twice if asked
void menu_release_bitmaps();                   // free the menu's work bitmaps on leaving it
void menu_reset();                             // the menu as the program starts it
void fill_noise(BITMAP* first, BITMAP* second, sim_rng& rng);  // a flash's two noise images, from rng's next values

#endif
