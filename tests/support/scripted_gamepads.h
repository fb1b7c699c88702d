// Gamepads for the tests: a joystick driver of our own, registered where the library looks
// for its drivers, so that the game's own start_gamepads() and poll_joystick() find it and
// read it exactly as they read a real one. A script says what each gamepad does, frame by
// frame; like the library's Linux driver it keeps the last state when its pad is pulled out.
#ifndef MROWLIX_TEST_SCRIPTED_GAMEPADS_H
#define MROWLIX_TEST_SCRIPTED_GAMEPADS_H

#include <string>
#include <vector>

// The buttons of the scripted pads, counted from 0 as the library counts them, laid out
// as the usual pad of the Linux joystick driver has them.
const int PAD_A = 0;      // the default claw (button 1)
const int PAD_B = 1;      // the default guard (button 2)
const int PAD_X = 2;      // the default growl (button 3)
const int PAD_START = 7;  // the default Start (button 8)
const int PAD_BUTTONS = 11;

// What one gamepad does for a run of frames.
struct pad_step {
  int frames;        // how many frames
  int stick_x;       // left stick, -128 (left) .. 127 (right)
  int stick_y;       // -128 (up) .. 127 (down)
  int dpad_x;        // the d-pad: -1, 0 or 1
  int dpad_y;        // -1 (up), 0 or 1 (down)
  unsigned buttons;  // bit b held: button b
};

// Makes the scripted driver the one the library finds, with `count` pads: two sticks with
// triggers between them and a d-pad last, as the Linux driver reads the usual pads. When
// device_folder is not empty, pad n is opened from a file there (named in the library's
// config, as joystick_device_N), and removing that file pulls the pad out.
void install_scripted_gamepads(int count, const std::string& device_folder = "");
// The gamepads gone again, as for a program that found none: the library's joystick driver
// removed and the game reading no gamepad, so that the next test finds what it installs.
void remove_scripted_gamepads();
// What pad n does from now on, until the next call; buttons and sticks at rest otherwise.
void script_pad(int n, const pad_step& state);
// Plays a script on pad n: each step's state for its frames, every frame through step().
void play_pad_script(int n, const std::vector<pad_step>& script, void (*step)());
// Pulls pad n out: its device file goes; the driver keeps reporting its last state.
void pull_out_pad(int n);
// How many times the library polled the scripted driver.
long scripted_polls();

#endif
