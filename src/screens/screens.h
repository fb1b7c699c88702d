// The game's own screens: the main menu, the first-start screen, help and options, and the
// notices drawn over the screens.
#ifndef MROWLIX_SCREENS_H
#define MROWLIX_SCREENS_H

#include "screens/help_screen.h"
#include "screens/menu_screen.h"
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


// The three choices of the first start.
struct first_choices {
  bool flashes;  // the menu flashes
  bool fit;      // the picture fits the screen
  bool helpers;  // the helpers are on
};
const first_choices FIRST_DEFAULTS = {true, true, true};  // what the screen offers first

// Whether the first-start screen is due: no settings file (nor anything else) where it would be,
// a place to keep one, no "classic", and the game itself being played here: not a replay, and
// not a game over the network, whose other side waits (the screen comes at the next start).
bool first_start_due(bool replay_or_online);
// The settings entries the choices write.
std::vector<settings_entry> first_start_entries(const first_choices& c);
// Shows the screen until Enter, then uses and saves the choices (F12 or the close button end the
// game); before the loading bar, on the screen the game opened.
void run_first_start();

// Help and options and the notices, their record and routines: screens/help_screen.h.

// ---------------------------------------------------------------------------
// Main menu (menu.cpp): a screen of the program's own, with its own generator
// (program_rng.menu); what it chooses enters the game through sim_menu_choice
// ---------------------------------------------------------------------------

// Its record and routines: screens/menu_screen.h.

#endif
