// The main menu's record: everything the menu keeps between frames, its rules' state and the
// work bitmaps its picture is composed in. The program owns one and passes it in; a fresh one
// is the menu as the program starts it.
#ifndef MROWLIX_MENU_SCREEN_H
#define MROWLIX_MENU_SCREEN_H

#include "sim/sim.h"

struct BITMAP;

const int MENU_BUTTON_OPAQUE = 255;      // the highlighted button
const int MENU_ROTATION_RESTART = 101;   // rtimer value that makes the next frame draw a step

// What the turning picture's step draws in this frame, as the menu's rules found it.
struct turning_step {
  bool due;     // a step is drawn into the turned picture
  float angle;  // at this rotation, 256 to the full turn
  float zoom;   // and this scale
  int x, y;     // with its corner here
};

// What the menu's picture of this frame is.
enum menu_picture { PICTURE_NOTHING, PICTURE_NOISE, PICTURE_FLASH, PICTURE_WINDOW };

// The menu's rules' state between frames, as the program starts it.
struct menu_state {
  float zoom = 0.87f;         // scale of the turning picture
  float angle = 0;            // its rotation, 256 to the full turn
  int rtimer = MENU_ROTATION_RESTART;  // frames since the last rotation step
  int rcnt = 0;               // rotation steps since the drift last turned round
  bool forwards = true;       // the drift makes the picture larger and turns it further
  int full_repaints = 2;      // frames that still copy the whole screen, one per video page
  int button_state[MENU_BUTTONS] = {MENU_BUTTON_OPAQUE, MENU_BUTTON_OPAQUE, MENU_BUTTON_OPAQUE,
                                    MENU_BUTTON_OPAQUE};  // each button's opacity
  int active_button = 0;      // the highlighted button
  int sound_timer = 0;        // frames before the next random menu sample
  int spooky = 0;             // frames left of the current flash
  int spooky_timer = 0;       // frames before another flash may begin
  int show_spooky = 0;        // which picture the flash shows
  menu_picture picture = PICTURE_NOTHING;  // what this frame shows
  turning_step turn = {};     // the turning step of this frame
};

// The whole menu: its rules' state and its picture's work bitmaps.
struct menu_screen {
  menu_state menu;               // the rules' state
  BITMAP* bmbuf = nullptr;       // the turned picture; never cleared, so each step leaves trails
  BITMAP* bg = nullptr;          // the composed menu screen, its window kept until something in it changes
  bool window_stale = true;      // the window in bg must be composed again: a turning step, a fading button
  BITMAP* mask = nullptr;        // the window's soft edge: its rings of alpha, made once a visit
  BITMAP* side_strip = nullptr;  // a left or right edge of the window with its alpha
  BITMAP* end_strip = nullptr;   // a top or bottom edge, between the two sides
  BITMAP* noise1 = nullptr;      // the first noise image of a flash, made in the first flash of a visit
  BITMAP* noise2 = nullptr;      // the second
  BITMAP* active_noise = nullptr;  // the noise image shown last, one of the two above
};

// One menu frame's rules, drawing from rng: the button chosen in it, or BUTTON_NONE.
int menu_step(menu_screen& ms, const frame_input& in, int restart, sim_rng& rng);
void draw_menu(menu_screen& ms, BITMAP* page);          // the menu's picture of this frame
void menu_restart(menu_screen& ms, bool full_repaint);  // draw a rotation step at once; repaint the whole screen twice if asked
void menu_release_bitmaps(menu_screen& ms);             // free the menu's work bitmaps on leaving it
void draw_ladder_level(const menu_screen& ms, int level, BITMAP* page);  // outside "classic": "1 PLAYER: LEVEL 2" in the window
int menu_highlight(const menu_screen& ms);              // the button highlighted now
void fill_noise(BITMAP* first, BITMAP* second, sim_rng& rng);  // a flash's two noise images, from rng's next values

#endif
