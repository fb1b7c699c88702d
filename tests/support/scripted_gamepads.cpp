// The tests' own joystick driver: pads whose sticks and buttons follow a script, found by
// the library's install_joystick through the system driver's list of joystick drivers.
#include <allegro.h>

#include "scripted_gamepads.h"
#include "input/input.h"
#include "settings/settings.h"

#include <cstdio>
#include <unistd.h>

namespace {

const int SCRIPTED_ID = AL_ID('S', 'C', 'R', 'P');
const int STICKS = 4;         // left stick, trigger and right x, right y and trigger, d-pad
const int LEFT_STICK = 0;
const int DPAD = 3;
const int TRIGGER_AT_REST = -128;  // a trigger the player does not touch reads fully "left"
const int PUSH_THRESHOLD = 32;     // the Linux driver's d1 and d2: beyond a quarter of the travel

int pads = 0;                 // pads the driver reports
pad_step live[MAX_JOYSTICKS]; // what each pad does now
std::string devices[MAX_JOYSTICKS];  // their device files, "" for none
bool pulled[MAX_JOYSTICKS];   // pulled out: the driver keeps the last state, as the real one does
long polls = 0;              // the library's calls of poll

// One axis at a position, with the digital flags the Linux driver derives from it.
void set_axis(JOYSTICK_AXIS_INFO* a, int pos) {
  a->pos = pos;
  a->d1 = pos < -PUSH_THRESHOLD;
  a->d2 = pos > PUSH_THRESHOLD;
}

// The driver's start: every pad with its sticks and buttons, all at rest.
int scripted_init() {
  num_joysticks = pads;
  for (int n = 0; n < pads; n++) {
    JOYSTICK_INFO& j = joy[n];
    j.flags = JOYFLAG_ANALOGUE;
    j.num_sticks = STICKS;
    for (int s = 0; s < STICKS; s++) {
      j.stick[s].flags = JOYFLAG_ANALOGUE | JOYFLAG_SIGNED;
      j.stick[s].num_axis = 2;
      j.stick[s].name = "stick";
      j.stick[s].axis[0].name = "x";
      j.stick[s].axis[1].name = "y";
    }
    j.num_buttons = PAD_BUTTONS;
    for (int b = 0; b < PAD_BUTTONS; b++) j.button[b].name = "button";
  }
  return 0;
}

// Nothing to close: the pads are made of numbers.
void scripted_exit() {}

// What the script says, into joy[]; a pulled pad's state stays as it was.
int scripted_poll() {
  polls++;
  for (int n = 0; n < pads; n++) {
    if (pulled[n]) continue;
    JOYSTICK_INFO& j = joy[n];
    const pad_step& p = live[n];
    set_axis(&j.stick[LEFT_STICK].axis[0], p.stick_x);
    set_axis(&j.stick[LEFT_STICK].axis[1], p.stick_y);
    set_axis(&j.stick[1].axis[0], TRIGGER_AT_REST);
    set_axis(&j.stick[1].axis[1], 0);
    set_axis(&j.stick[2].axis[0], 0);
    set_axis(&j.stick[2].axis[1], TRIGGER_AT_REST);
    set_axis(&j.stick[DPAD].axis[0], p.dpad_x * 127);
    set_axis(&j.stick[DPAD].axis[1], p.dpad_y * 127);
    for (int b = 0; b < PAD_BUTTONS; b++) j.button[b].b = (p.buttons >> b) & 1;
  }
  return 0;
}

// The driver as the library sees it.
JOYSTICK_DRIVER scripted_driver = {
    SCRIPTED_ID, "", "", "scripted gamepads", scripted_init, scripted_exit, scripted_poll,
    nullptr,     nullptr, nullptr, nullptr,
};

// The drivers the library tries, ours first; "none" when there are no pads.
_DRIVER_INFO scripted_list[] = {
    {SCRIPTED_ID, &scripted_driver, TRUE},
    {JOY_TYPE_NONE, &joystick_none, TRUE},
    {0, nullptr, 0},
};

// Stands in for the system driver's list of joystick drivers.
_DRIVER_INFO* scripted_drivers() { return scripted_list; }

}  // namespace

void install_scripted_gamepads(int count, const std::string& device_folder) {
  pads = count;
  std::string config = "[joystick]\n";
  for (int n = 0; n < count; n++) {
    live[n] = pad_step{};
    pulled[n] = false;
    devices[n] = "";
    if (device_folder.empty()) continue;
    devices[n] = device_folder + "/js" + std::to_string(n);
    FILE* f = std::fopen(devices[n].c_str(), "w");
    if (f) std::fclose(f);
    config += "joystick_device_" + std::to_string(n) + " = " + devices[n] + "\n";
  }
  // Read by the game as the Linux driver reads it; an override is never written to disk.
  override_config_data(config.c_str(), (int)config.size());
  system_driver->joystick_drivers = scripted_drivers;
}

void remove_scripted_gamepads() {
  // The library finds the gamepads once per installation, and the game counts them when it
  // starts them: both are made to find none.
  remove_joystick();
  const bool allowed = settings.gamepads;
  settings.gamepads = true;
  install_scripted_gamepads(0);
  start_gamepads();
  settings.gamepads = allowed;
  remove_joystick();
}

void script_pad(int n, const pad_step& state) { live[n] = state; }

void play_pad_script(int n, const std::vector<pad_step>& script, void (*step)()) {
  for (const pad_step& s : script) {
    script_pad(n, s);
    for (int f = 0; f < s.frames; f++) step();
  }
}

void pull_out_pad(int n) {
  pulled[n] = true;
  if (!devices[n].empty()) unlink(devices[n].c_str());
}

long scripted_polls() { return polls; }
