// Settings: the settings file, its entries and the keys and buttons it binds to the controls.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_SETTINGS_H
#define MROWLIX_SETTINGS_H

#include "sim/sim.h"

#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Settings (settings.cpp; saving entries and the controls' keys in settings_save.cpp):
// $XDG_CONFIG_HOME/mrowlix/settings.cfg
// ---------------------------------------------------------------------------

// The keys of one player's five controls; the selection reads the same keys.
struct pad_keys {
  int forward;  // walk toward the opponent
  int back;     // walk away; hop back from the guard hold
  int guard;    // guard; held, it keeps the guard hold
  int growl;    // growl, keep growling
  int claw;     // claw; counter-claw from the guard hold; confirm in the selection
};

// The menu's keys.
struct menu_keys {
  int up;      // highlight the button above
  int down;    // highlight the button below
  int choose;  // perform the highlighted button
};

// Every key the game binds to a control, in one table.
struct key_bindings {
  pad_keys player[PLAYERS];  // player 1's and player 2's pads
  menu_keys menu;            // the menu
};

// The gamepad buttons of the controls, counted from 0 as the library counts them.
struct gamepad_buttons {
  int claw;   // claws; confirms in the selection
  int guard;  // guards; held, keeps the guard hold
  int growl;  // growls
  int start;  // chooses in the menu, pauses a fight
};

// Everything the settings file sets besides switch words, the scale and no_flash.
struct game_settings {
  key_bindings keys;          // both players' keys and the menu's
  bool gamepads;              // use the gamepads present at start
  int lone_gamepad_player;    // the player (1 or 2) a single gamepad plays for
  gamepad_buttons buttons;    // the gamepad's buttons of the controls
  int volume;                 // the library's digital volume, 0 to 100
  bool mute;                  // start with the sound muted
  bool record_replays;        // every fight is recorded to the replays folder
  int net_port;               // the port of a fight over the network
  int net_input_delay;        // frames of input delay over the network, 0 to 4
  int net_timeout;            // seconds of silence before the connection counts as lost
  int net_join_timeout;       // seconds a joiner asks its host without an answer before it gives up
  bool helpers;               // tags over the fighters, a second coat in a mirror match, the keys shown, the winner by player
  bool from_file;             // a settings file was read: the selection then shows the keys
};

const int SETTINGS_LONGEST_LINE = 200;  // a longer line is a bad entry

extern const game_settings DEFAULT_SETTINGS;  // the game as it plays without a file
extern game_settings settings;                // the settings in use
extern std::vector<std::string> settings_problems;  // what was wrong with the file at start, one line each

// One entry the game writes into the settings file.
struct settings_entry {
  std::string section;  // its [section]
  std::string name;     // its name there
  std::string value;    // as the file writes it; for the window choice "yes" or "no"
  bool window;          // the window choice: the word "windowed" put into or taken out of [game] switches
};

// The file's text with each entry set: its first line in its section rewritten (a second line of
// it turned into a comment), else a line added after the section's last entry, else the section
// added at the end; every other line and comment kept as it was.
std::string settings_text_with(const std::string& text, const std::vector<settings_entry>& entries);
// Saves entries into the settings file: read anew (a missing file starts from the commented
// default one), changed, written beside it and renamed over it, its permissions kept; false with
// why (the file then left as it was) when it is no plain file, too large, unreadable or unwritable.
bool save_settings(const std::string& path, const std::vector<settings_entry>& entries, std::string* why);

// A player's five controls by number, as the options screen lists them.
const int CONTROL_FORWARD = 0;  // walk toward the other cat
const int CONTROL_BACK = 1;     // walk away
const int CONTROL_GUARD = 2;    // guard
const int CONTROL_GROWL = 3;    // growl
const int CONTROL_CLAW = 4;     // claw
const int PAD_CONTROLS = 5;

int& pad_key(pad_keys& k, int control);          // a control's key in a player's keys
int pad_key(const pad_keys& k, int control);
const char* control_name(int control);           // its entry's name in the settings file: "forward" ...
const char* control_words(int control);          // what it does, for the screen: "walk toward" ...
// Why a key cannot go to a player's (0 or 1) control: a key the game keeps (F1, F12, Escape, P,
// Pause, M), one of the other player's, one without a name; "" when it can. A key of the player's
// own other control can: the two trade keys.
std::string key_refusal(const key_bindings& b, int player, int control, int code);
// Gives the control the key (which key_refusal allows), trading keys with the player's own control
// that held it; the entries changed, for the settings file.
std::vector<settings_entry> give_key(key_bindings* b, int player, int control, int code);

// The settings file's path: $XDG_CONFIG_HOME/mrowlix/settings.cfg, else ~/.config/...; "" without a home.
std::string settings_path();
// Reads a settings file: every good entry over the defaults, one line in *warnings per bad one;
// its switch words, scale and no_flash are applied at once, the scale only when the command
// line names none. A missing file gives the defaults and no warning.
game_settings read_settings(const std::string& path, bool scale_on_command_line, std::vector<std::string>* warnings);
// The settings file of the command line's user, read, its warnings on stderr, and used.
void load_settings(int argc, char** argv);
void use_settings(const game_settings& s);   // settings and the key bindings from s
bool asks_for_settings(int argc, char** argv);  // "--settings" is on the command line
int write_default_settings(const std::string& path);  // --settings: the commented default file if none; prints the path; exit status
std::string default_settings_text();          // the commented default file
// Writes all of a text to a file descriptor, through interruptions; false with errno set at the
// first failure (a write that takes nothing counts as a full disk).
bool write_whole(int fd, const std::string& text);
// Creates a new temporary file in the settings file's folder, to be renamed or linked over it,
// after removing those a save cut short by a kill left there; its descriptor and path, or -1.
int open_settings_temp(const std::string& folder, std::string* temp);
// Makes every missing folder of a path, each private to the user (0700) as the XDG rules ask;
// "" when they are all there, else which one could not be made and why.
std::string make_private_folders(const std::string& folder);

#endif
