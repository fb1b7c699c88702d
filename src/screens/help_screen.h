// Help and options, and the notices over the game's screens: their record, which the program
// owns and passes in; a fresh one is the screen closed, nothing chosen and no notice.
#ifndef MROWLIX_HELP_SCREEN_H
#define MROWLIX_HELP_SCREEN_H

#include <string>
#include <vector>

#include "sim/sim.h"

struct BITMAP;

struct menu_screen;

const int SETTINGS_NOTICE_FRAMES = 600;  // the notice of a bad settings file shows ten seconds

// The help screen and the notices as they stand.
struct help_screen {
  bool open = false;          // the help screen shows
  int row = 0;                // the chosen row
  bool awaiting_key = false;  // Enter on a key row: the next key pressed goes to it
  std::string message;        // what the last change did, or why it could not
  int message_tone = 0;       // OWN_DONE or OWN_WARN
  std::vector<std::string> lines;  // every line of the last picture, top to bottom
  int notice_frames = 0;      // frames the notice still shows
  std::string notice_words;   // the notice
  int settings_notice_frames = SETTINGS_NOTICE_FRAMES;  // frames left of the menu's notice of the settings' problems
};

bool help_open(const help_screen& help);  // the help and options screen shows: the game takes no step
// F1 in the menu, the selection or a fight in progress (of the state shown) opens the screen;
// Escape or F1 closes it (the menu then repaints its whole screen). One frame of its keys; true
// when it took the frame (the game then takes no step).
bool help_frame(help_screen& help, menu_screen& menu, const sim_state& shown);
void draw_help(help_screen& help, BITMAP* page);  // the screen's picture
// The help screen's text lines as drawn, for the tests: every line of the last picture.
const std::vector<std::string>& help_lines(const help_screen& help);
// A line over the game's screens for two seconds: what the game did or could not do for the player.
void show_notice(help_screen& help, const std::string& words);
// The notice over the state shown; once it is gone from the menu, the menu repaints its whole screen.
void draw_notice(help_screen& help, menu_screen& menu, const sim_state& shown, BITMAP* page);
void reset_notice(help_screen& help);  // no notice
// The notice over the menu while the settings file had problems at start; drawn in the menu's window.
void draw_settings_notice(help_screen& help, const sim_state& shown, BITMAP* page);

#endif
