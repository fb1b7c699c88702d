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
struct draw_caches;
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
// What the screen offers first: the flashes off until the player turns them on, with the warning
// beside them; the picture fitting the screen and the helpers on.
const first_choices FIRST_DEFAULTS = {false, true, true};

// Whether the first-start screen is due: no settings file (nor anything else) where it would be,
// a place to keep one, no "classic", and the game itself being played here: not a replay, and
// not a game over the network, whose other side waits (the screen comes at the next start).
bool first_start_due(bool replay_or_online);
// The settings entries the choices write.
std::vector<settings_entry> first_start_entries(const first_choices& c);
// What the first-start screen shows and where its keys have got to.
struct first_screen {
  first_choices choices;  // as they stand
  int chosen;             // the highlighted choice, 0 to 2
  std::string problem;    // why the choices could not be kept; "" while nothing went wrong
};
// One frame of the screen's keys: they move through the choices; Enter saves them. False when
// the screen is done (the choices saved, or Enter again after they could not be).
bool first_start_step(first_screen* f);
void draw_first_start(BITMAP* page, const first_screen& f);  // the screen's picture
// The choices used from now on: the flashes, the helpers, and a picture fitting the screen
// unless the command line asked for a display of its own.
void use_first_choices(const first_choices& c);

// Help and options and the notices, their record and routines: screens/help_screen.h.

// ---------------------------------------------------------------------------
// The rooms' pictures (controller_draw.cpp): what the controller paints first on every page
// ---------------------------------------------------------------------------

void draw_room(const sim_state& s, BITMAP* page, draw_caches& c, menu_screen& menu);  // the room shown in the frame, or nothing

// ---------------------------------------------------------------------------
// The window or full screen (display_keys.cpp)
// ---------------------------------------------------------------------------

// Full screen becomes a window and a window full screen, remembered in the settings file; false
// with the problem when it could not be done or not be remembered.
bool toggle_window(std::string* problem);
// Alt+Enter: the display toggled, and the Enter taken from the frame's keys; "" or why the
// display could not be toggled, for a notice.
std::string read_display_keys();

// ---------------------------------------------------------------------------
// Main menu (menu.cpp): a screen of the program's own, with its own generator
// (program_rng.menu); what it chooses enters the game through sim_menu_choice
// ---------------------------------------------------------------------------

// Its record and routines: screens/menu_screen.h.

#endif
