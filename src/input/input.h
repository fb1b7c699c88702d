// Input: the keys' edges and the gamepads, read once a frame into the frame's input record.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_INPUT_H
#define MROWLIX_INPUT_H

#include <allegro.h>

#include "input/input_devices.h"
#include "settings/settings.h"
#include "sim/sim.h"

// ---------------------------------------------------------------------------
// Key edges and the players' pads (keys.cpp)
// ---------------------------------------------------------------------------

// The menu's controls that went down on the gamepads at this frame's scan.
struct menu_controls {
  bool up;      // highlight the button above
  bool down;    // highlight the button below
  bool choose;  // perform the highlighted button
};

const int GAMEPAD_KEY = KEY_MAX;  // what first_key_pressed reports for a gamepad button

extern aic_data (&pad)[PLAYERS];         // each player's controls held this frame: current_input.held
extern aic_data (&pad_pressed)[PLAYERS]; // the controls that went down at this frame's scan: current_input.pressed

void update_keys();        // once per frame, before anything reads a key edge
bool keys_scanned();       // whether the last update_keys ran the scan (one call in two)
int first_key_pressed();   // the first key pressed in this frame, GAMEPAD_KEY for a gamepad button, or -1
void read_pads(const sim_state& shown);  // once per frame after update_keys: the input record from the keys and gamepads, for the state shown
// With the helpers on, the menu's choose key also confirms player 1's cat on the selection screen
// (unless it is a control of a player's own).
bool enter_confirms_player_1();
// Outside "classic", once the fight-end overlay is down, a key counts only after half a second
// in which none went down: a key held or mashed through the fight's end never skips the result.
// Takes the keys of the frame's input that do not count yet.
void hold_back_fight_end_keys(const sim_state& s, frame_input* in);
bool fight_end_key_counts(const sim_state& s);  // the wait is over: the next key leaves the state's fight end
void reset_keys();   // the key scan as the program starts it: no edges, the first scan ten frames away
// No key held nor pressed: after the screen's mode changed, a key let go meanwhile was never seen to go up.
void forget_held_keys();

// ---------------------------------------------------------------------------
// Gamepads (gamepad.cpp): the library's joysticks, read with the keys' scan
// ---------------------------------------------------------------------------

int start_gamepads();                  // install_joystick when the settings allow; the gamepads in use, 0 to 2
void update_gamepads(bool scanning);   // once per frame from update_keys: poll, held controls, edges on a scan
void add_gamepad_controls(int player, aic_data* held, aic_data* pressed);  // a player's gamepad, or'ed into its pad
void add_gamepad_menu(menu_controls* pressed);  // stick up and down and Start of every gamepad, or'ed in
bool gamepad_start_pressed();          // Start went down on any gamepad at this scan
bool gamepad_button_pressed();         // any button of the game went down on any gamepad at this scan
bool player_has_gamepad(int player);   // a gamepad plays for player 0 or 1

#endif
