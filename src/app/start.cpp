// The program's start-up over the platform: the library, the input, the sound, the first-start
// screen's frames and the data, in that order; and the cave's murmur.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "data_ids.h"

#include <cstdio>
#include <cstdlib>

const int AMBIENT_VOLUME = 255;    // the cave's murmur: full volume, centred, normal speed, looping
const int AMBIENT_PAN = 128;
const int AMBIENT_FREQUENCY = 1000;

// Loads every picture and sample; false with the reason on stderr.
bool load_game(const char* who) {
  if (!load_everything()) {
    std::fprintf(stderr, "%s: cannot load %s\n", who, load_failure_detail());
    return false;
  }
  return true;
}

// Loads every picture and sample; a failure names itself and ends the process.
void load_or_exit() {
  if (!load_game("mrowlix")) exit(-1);
}

// The cave's murmur, looping under every screen until the end.
void start_ambience() {
  if (assets.sound[SND_AMBIENT]) play_sample(assets.sound[SND_AMBIENT], AMBIENT_VOLUME, AMBIENT_PAN, AMBIENT_FREQUENCY, 1);
}

// Ends the game from the first-start screen: F12 or the window's close button.
[[noreturn]] static void leave_game() {
  deinit();
  std::exit(0);
}

void run_first_start() {
  first_start_pending = false;
  BITMAP* page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page) return;
  first_screen f = {FIRST_DEFAULTS, 0, ""};
  frame_mode first;
  first.display_keys = true;
  first.own_page = page;
  bool left = false;
  first.leave = [&left] { return left = key[KEY_F12] || window_closed; };
  // The screen's own step: its keys move through the choices; Enter keeps them and plays.
  first.step = [&f](cue_list*) { return first_start_step(&f); };
  first.draw_over = [&f](BITMAP* target) { draw_first_start(target, f); };
  while (run_frame(first)) {
  }
  if (left) leave_game();
  destroy_bitmap(page);
  // The loading bar starts on a black screen.
  if (screen) clear_bitmap(screen);
  use_first_choices(f.choices);
}

// Starts the library, the screen, the input, the sound and the timer, then loads the data.
void init() {
  start_platform();
  start_gamepads();
  start_sound();
  start_sound_settings();
  start_ticker();
  if (first_start_pending) run_first_start();
  load_or_exit();
}
