// Headless Allegro for the tests, the match driver, the benchmarks and the window tests'
// probe: memory screen, a recording sound driver, the generated data loaded from the
// build folder. A start-up that fails says why on stderr and aborts the program.
#ifndef MROWLIX_TEST_HEADLESS_H
#define MROWLIX_TEST_HEADLESS_H

#include "sim/sim.h"

#include <vector>

struct BITMAP;
struct SAMPLE;

// One start or stop seen by the recording sound driver.
struct sound_event {
  bool start;        // true: a voice started; false: a voice stopped
  SAMPLE* sample;    // the sample of that voice
  int volume;        // 0..255 as play_sample was given it
  int pan;           // 0..255
  int frequency;     // relative, 1000 = normal speed
  bool loop;         // started looping
};

// Starts Allegro without a display: a 640x480 32-bit memory `screen`, a fake
// graphics driver reporting 640x480, and the recording sound driver, or no sound
// device at all when record_sound is false. Only the first call starts anything.
void headless_start(bool record_sound = true);
// headless_start, then loads every picture and sample from the generated Data/.
void headless_load_data();
// headless_start, then loads the data of data_dir (the working folder when null) the first time;
// false, said on stderr as `who`, when it cannot be loaded. Later calls load nothing again.
bool headless_load(const char* data_dir, const char* who);
// headless_load_data, then what start-up does next: the game in the menu, room 1, the first
// time it is called. Returns the controller.
obj_data* headless_start_game();
// headless_load_data, then everything a test may have changed put back as the program starts:
// the game's state, the key scan and the input record, the menu, the selection's and the fight
// display's kept pictures, the pause and mute, the switch words, the settings and keys, the
// recorded sound events and every playing voice, the C library's random numbers (seed 1).
// Every test that plays the game starts here, so that all of a file's tests run in one process.
obj_data* headless_fresh_game();
// The same without loading anything: for a program whose data were loaded another way (the
// match driver's start-up), everything a test may have changed put back as the program starts it.
obj_data* headless_reset_game();
// A fresh 640x480 memory bitmap of the screen's depth, cleared to black.
BITMAP* new_page();

// Everything the sound driver saw since the last clear.
const std::vector<sound_event>& sound_events();
void clear_sound_events();
// The samples whose voices are playing now.
std::vector<SAMPLE*> playing_samples();
// The volume the sound driver plays a sample's first playing voice at now (after the
// library's digital volume), or -1 when it is not playing.
int playing_volume(const SAMPLE* sample);

// A rectangle of a page, corners inclusive.
struct box {
  int l, t, r, b;
};
// Bounding box of the pixels of a page that are not black; r and b are -1 when all are.
box drawn_box(BITMAP* page);

// Holds or lets go of a key in Allegro's held-key array; the players' pads see it at once.
void hold_key(int code, bool down = true);
void release_all_keys();

#endif
