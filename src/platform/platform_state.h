// The platform's records: the switch words given, and the pages the frames are composed on
// with how they reach the screen. One of each for the program; a fresh one is the program as it
// starts.
#ifndef MROWLIX_PLATFORM_STATE_H
#define MROWLIX_PLATFORM_STATE_H

#include <vector>

struct BITMAP;

// What the display words ask for, the values of set_display.
const int DISPLAY_PLAIN = 1;    // "scale1" or none: the 640x480 mode with two video pages
const int DISPLAY_SCALE_2 = 2;  // "scale2": a 1280x960 window
const int DISPLAY_SCALE_3 = 3;  // "scale3": a 1920x1440 window
const int DISPLAY_FIT = 4;      // "fit": full screen at the desktop's size, the largest whole scale
const int DISPLAY_FIT_ANY = 5;  // "fit_any": the same, at the largest aspect-true scale

// The switch words of the command line and the settings file, as given.
struct switch_settings {
  bool set_low_fps = false;           // "low_fps": 30 frames a second
  bool set_immortality = false;       // "immortality": humans take no damage
  bool set_double_buffering = false;  // "double_buffering": read nowhere
  bool set_no_sound = false;          // "no_sound": the sound driver is DIGI_NONE
  bool set_fast = false;              // "fast": read nowhere
  bool set_mutant = false;            // "mutant": a black cat in a two-player fight is the mutant
  bool set_windowed = false;          // "windowed": ask for a window
  bool set_no_flash = false;          // "no_flash": the menu never starts a flash
  bool set_classic = false;           // "classic": no first-start screen, no helpers, the settings' display ignored
  bool set_synctest = false;          // "synctest": every frame the simulation is run ahead twice and compared
  int set_display = DISPLAY_PLAIN;    // the last display word given: DISPLAY_PLAIN when none
};
extern switch_settings switches;  // the program's switch words

// One way to show the pages: the mode asked for and where the scaled picture lands in it.
struct display_plan {
  bool full_screen;          // a full-screen window; else a window
  int screen_w, screen_h;    // the mode asked for
  int picture_x, picture_y;  // the picture's top left corner on the screen
  int picture_w, picture_h;  // the picture's size; the rest of the screen stays black
};

// The pages the frames are composed on and how a finished one reaches the screen.
struct video_pages {
  BITMAP* page1 = nullptr;        // first video page
  BITMAP* page2 = nullptr;        // second video page
  BITMAP* active_page = nullptr;  // the page the next frame is composed on
  bool scaled = false;            // a display word opened a scaled display
  bool copied = false;            // the pages are memory bitmaps copied to the screen: scaled, or a plain X window
  display_plan shown = {};        // where the picture lands on the screen
  BITMAP* last_shown = nullptr;   // the page on the screen now; untouched until it is composed on again
  std::vector<unsigned char> row_bytes;  // one scaled row, copied to every screen row it covers
  std::vector<int> column_of;     // the page column each scaled column shows
  int mapped_page_w = 0;          // the page width column_of was made for
};
extern video_pages pages;  // the program's pages

#endif
