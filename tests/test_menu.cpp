// The main menu: the highlight and its buttons, the window copies, the flash, the turning
// picture and the random menu samples.
#include <allegro.h>

#include "bitmap_failures.h"
#include "headless.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "screens/screens.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

const int X0 = 160, Y0 = 128, WINDOW = 320;  // the turning picture's window
const int FLASH_FRAMES = 25;
const int MENU_SAMPLES[] = {0, 1, 2, 3, 5, 17, 18};

// The index of a sample in the sound table, or -1.
int sound_index(SAMPLE* s) {
  for (int i = 0; i < SOUND_COUNT; i++)
    if (sound[i] == s) return i;
  return -1;
}

bool is_menu_sample(SAMPLE* s) {
  int i = sound_index(s);
  return std::find(std::begin(MENU_SAMPLES), std::end(MENU_SAMPLES), i) != std::end(MENU_SAMPLES);
}

// A seed with which the first menu frame starts a flash: the menu sample is drawn first,
// then the flash's chance.
unsigned seed_for_first_frame_flash() {
  for (unsigned s = 1;; s++) {
    srand(s);
    rand();
    if (rand() % 250 == 1) return s;
  }
}

// The key edges of one frame, these keys down and no other, as the input record sees them.
void press(std::initializer_list<int> keys) {
  memset(key_pressed, 0, sizeof key_pressed);
  for (int k : keys) key_pressed[k] = true;
  read_pads();
}

// Sum of all colour components of a rectangle: changes whenever a pixel in it changes
// in the ways a fade or a new turning step change them.
long long rect_sum(BITMAP* page, int x, int y, int w, int h) {
  long long sum = 0;
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) {
      int c = getpixel(page, i, j);
      sum += getr(c) * 3 + getg(c) * 5 + getb(c) * 7;
    }
  return sum;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self = headless_fresh_game();
    page = new_page();
  }
  void TearDown() override { destroy_bitmap(page); }

  // One menu frame with these keys pressed in it.
  void frame(std::initializer_list<int> keys = {}) {
    press(keys);
    obj_draw_cp(self, page);
    press({});
  }
  void frames(int n) {
    for (int i = 0; i < n; i++) frame();
  }

  // Runs the program's first flash at once; no other flash can come for the next 975 frames.
  void through_first_flash() {
    seed_random(seed_for_first_frame_flash());
    frames(FLASH_FRAMES);
  }

  // The highlighted button, found by pressing enter and seeing what it does; the menu is then
  // put back as it was.
  int highlighted() {
    self->p1_human = self->p2_human = false;
    room = ROOM_MENU;
    shut_down = false;
    frame({KEY_ENTER});
    int b = -1;
    if (shut_down)
      b = 3;
    else if (room == ROOM_CREDITS)
      b = 2;
    else if (room == ROOM_SELECTION)
      b = self->p1_human ? 0 : 1;
    room = ROOM_MENU;
    shut_down = false;
    return b;
  }

  obj_data* self = nullptr;
  BITMAP* page = nullptr;
};

TEST_F(MenuTest, UpAndDownWrapAndCancelEachOther) {
  through_first_flash();
  struct step {
    std::vector<int> keys;
    int expected;
  } steps[] = {
      {{}, 0},                  // the program starts on the two-player button
      {{KEY_UP}, 3},            // up from the first wraps to exit
      {{KEY_DOWN}, 0},          // down from exit wraps to the first
      {{KEY_UP, KEY_DOWN}, 0},  // both in one frame, at the top
      {{KEY_DOWN}, 1},
      {{KEY_DOWN}, 2},
      {{KEY_UP, KEY_DOWN}, 2},  // both in one frame, in the middle
      {{KEY_DOWN}, 3},
      {{KEY_UP, KEY_DOWN}, 3},  // both in one frame, at the bottom
      {{KEY_UP}, 2},
  };
  for (const step& s : steps) {
    for (int k : s.keys) key_pressed[k] = true;
    read_pads();
    obj_draw_cp(self, page);
    press({});
    EXPECT_EQ(highlighted(), s.expected);
  }
}

TEST_F(MenuTest, EnterPerformsTheHighlightedButton) {
  through_first_flash();
  self->p1_human = self->p2_human = false;
  frame({KEY_ENTER});
  EXPECT_EQ(room, ROOM_SELECTION);
  EXPECT_TRUE(self->p1_human && self->p2_human) << "button 0 is the two-player game";

  room = ROOM_MENU;
  frame({KEY_DOWN});
  frame({KEY_ENTER});
  EXPECT_EQ(room, ROOM_SELECTION);
  EXPECT_FALSE(self->p1_human || self->p2_human) << "button 1 is the one-player game";

  room = ROOM_MENU;
  frame({KEY_DOWN});
  frame({KEY_ENTER});
  EXPECT_EQ(room, ROOM_CREDITS);

  room = ROOM_MENU;
  frame({KEY_DOWN});
  EXPECT_FALSE(shut_down);
  frame({KEY_ENTER});
  EXPECT_TRUE(shut_down);
  EXPECT_EQ(room, ROOM_MENU);
}

// A button that loses the highlight fades from 255 to 160 in 19 frames and stays there; the
// highlighted one stays opaque.
TEST_F(MenuTest, ButtonFadesOverNineteenFrames) {
  through_first_flash();
  frame();  // the turning step due after the flash; the next comes 50 frames later
  const int button_x = 170, button0_y = 136, button1_y = 196, w = 300, h = 60;
  frame();
  long long last0 = rect_sum(page, button_x, button0_y, w, h);
  frame({KEY_DOWN});
  long long held1 = rect_sum(page, button_x, button1_y, w, h);
  for (int k = 1; k <= 24; k++) {
    long long now0 = rect_sum(page, button_x, button0_y, w, h);
    if (k <= 19)
      EXPECT_NE(now0, last0) << "button 0 still fading at frame " << k;
    else
      EXPECT_EQ(now0, last0) << "button 0 settled at 160 by frame " << k;
    EXPECT_EQ(rect_sum(page, button_x, button1_y, w, h), held1) << "button 1 stays opaque";
    last0 = now0;
    frame();
  }
}

// Outside the window the page is written only by full copies: two after every restart that
// asks for them, one for each video page.
TEST_F(MenuTest, TheWholeScreenIsCopiedTwiceThenOnlyTheWindow) {
  through_first_flash();  // a flash ends with two full copies due
  BITMAP* backdrop = find_sprite(4, spr_list)->bmp;
  const int sentinel = makecol(1, 2, 3);
  const int probes[][2] = {{0, 0}, {639, 479}, {159, 300}, {480, 300}, {320, 127}, {320, 448}, {100, 460}};

  auto run_and_check = [&](bool full_copy, const char* what) {
    clear_to_color(page, sentinel);
    frame();
    for (auto& p : probes) {
      int expected = full_copy ? getpixel(backdrop, p[0], p[1]) : sentinel;
      EXPECT_EQ(getpixel(page, p[0], p[1]), expected) << what << " at " << p[0] << "," << p[1];
    }
    EXPECT_NE(getpixel(page, 320, 420), sentinel) << what << ": the window is always copied";
  };
  run_and_check(true, "first frame after the flash");
  run_and_check(true, "second frame after the flash");
  run_and_check(false, "third frame after the flash");
  run_and_check(false, "fourth frame after the flash");

  menu_restart(true);
  run_and_check(true, "first frame after a full restart");
  run_and_check(true, "second frame after a full restart");
  run_and_check(false, "third frame after a full restart");

  menu_restart(false);
  run_and_check(false, "after a restart without a full repaint");
}

// 25 frames: the noise images are made in the first (nothing drawn), then noise, the flash
// picture and noise again; keys are lost meanwhile; the menu returns with full copies.
TEST_F(MenuTest, FlashTimeline) {
  seed_random(seed_for_first_frame_flash());
  const int sentinel = makecol(1, 2, 3);
  std::vector<BITMAP*> pictures;
  for (int id = 9; id <= 15; id++) pictures.push_back(find_sprite(id, spr_list)->bmp);

  auto is_noise = [&](BITMAP* p) {
    std::vector<int> seen;
    for (int y = 0; y < 480; y += 3)
      for (int x = 0; x < 640; x += 5) {
        int c = getpixel(p, x, y);
        if (getr(c) > 8 || getg(c) > 32 || getb(c) > 96) return false;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return seen.size() >= 4;
  };
  auto same_as = [&](BITMAP* p, BITMAP* picture) {
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 7)
        if (getpixel(p, x, y) != getpixel(picture, x, y)) return false;
    return true;
  };

  clear_sound_events();
  BITMAP* shown = nullptr;
  std::vector<int> last_noise_pixels;
  for (int f = 1; f <= FLASH_FRAMES; f++) {
    int spooky = FLASH_FRAMES + 1 - f;
    clear_to_color(page, sentinel);
    frame({KEY_DOWN, KEY_ENTER});
    ASSERT_EQ(room, ROOM_MENU) << "enter is lost during a flash";
    if (f == 1) {
      EXPECT_EQ(getpixel(page, 0, 0), sentinel);
      EXPECT_EQ(getpixel(page, 320, 300), sentinel);
      EXPECT_EQ(getpixel(page, 639, 479), sentinel) << "the noise is made, nothing drawn";
      continue;
    }
    if (spooky > 15 || spooky <= 4) {
      EXPECT_TRUE(is_noise(page)) << "noise in frame " << f;
      // The two noise images take turns.
      std::vector<int> pixels;
      for (int x = 0; x < 64; x++) pixels.push_back(getpixel(page, x, 0));
      if (!last_noise_pixels.empty()) {
        EXPECT_NE(pixels, last_noise_pixels) << "frame " << f;
      }
      last_noise_pixels = pixels;
    } else {
      last_noise_pixels.clear();
      BITMAP* now = nullptr;
      for (BITMAP* p : pictures)
        if (same_as(page, p)) now = p;
      ASSERT_NE(now, nullptr) << "a flash picture in frame " << f;
      if (shown) {
        EXPECT_EQ(now, shown) << "one picture through the flash";
      }
      shown = now;
    }
  }
  // One menu sample and one flash sample, both started in the first frame.
  ASSERT_EQ(sound_events().size(), 2u);
  EXPECT_TRUE(is_menu_sample(sound_events()[0].sample));
  int flash = sound_index(sound_events()[1].sample);
  EXPECT_GE(flash, 6);
  EXPECT_LE(flash, 16);
  EXPECT_EQ(sound_events()[1].volume, 255);
  EXPECT_EQ(sound_events()[1].pan, 128);
  EXPECT_EQ(sound_events()[1].frequency, 1000);

  // Back to the menu: the whole screen again, and the keys pressed during the flash were lost.
  clear_to_color(page, sentinel);
  frame();
  EXPECT_EQ(getpixel(page, 0, 0), getpixel(find_sprite(4, spr_list)->bmp, 0, 0));
  EXPECT_EQ(highlighted(), 0);
}

// Every way into the menu draws a turning step in its first frame, not 50 frames later.
TEST_F(MenuTest, TurningStepAtOnceAfterEveryWayIn) {
  through_first_flash();
  frames(30);  // the buttons have settled, the last turning step is 30 frames old
  // With the buttons settled only the turning picture changes the window.
  auto window_sum = [&]() { return rect_sum(page, X0 + 8, Y0 + 8, WINDOW - 16, WINDOW - 16); };

  struct way {
    const char* name;
    void (*enter)(BITMAP* page);
  } ways[] = {
      {"credits left with a key",
       [](BITMAP* p) {
         room = ROOM_CREDITS;
         press({KEY_A});
         obj_draw_cp(cp, p);
       }},
      {"ending left with a key",
       [](BITMAP* p) {
         room = ROOM_ENDING;
         press({KEY_A});
         obj_draw_cp(cp, p);
       }},
      {"escape in the menu",
       [](BITMAP*) {
         press({KEY_ESC});
         obj_step_cp(cp);
       }},
      {"back from a fight", [](BITMAP*) { cp->fight_over = true; }},
  };
  for (const way& w : ways) {
    frame();
    long long before = window_sum();
    frame();
    ASSERT_EQ(window_sum(), before) << "no turning step is due before " << w.name;
    w.enter(page);
    press({});
    ASSERT_EQ(room, ROOM_MENU);
    before = window_sum();
    obj_draw_cp(self, page);  // the controller's frame: its resets, then the menu
    EXPECT_NE(window_sum(), before) << w.name;
    frames(20);
  }
}

// A menu sample in the first frame after start-up, then one every 1001 menu frames, each at
// full volume from the centre; a random draw picks it from the seven.
TEST_F(MenuTest, RandomMenuSampleFirstFrameThenEvery1001) {
  srand(77);
  int first_draw = rand() % 7;
  seed_random(77);
  clear_sound_events();
  frame();
  std::vector<sound_event> menu_starts;
  for (const sound_event& e : sound_events())
    if (e.start && is_menu_sample(e.sample)) menu_starts.push_back(e);
  ASSERT_EQ(menu_starts.size(), 1u);
  EXPECT_EQ(menu_starts[0].sample, sound[MENU_SAMPLES[first_draw]]);
  EXPECT_EQ(menu_starts[0].volume, 255);
  EXPECT_EQ(menu_starts[0].pan, 128);
  EXPECT_EQ(menu_starts[0].frequency, 1000);
  EXPECT_FALSE(menu_starts[0].loop);

  for (int f = 2; f <= 1002; f++) {
    clear_sound_events();
    frame();
    int started = 0;
    for (const sound_event& e : sound_events())
      if (e.start && is_menu_sample(e.sample)) started++;
    EXPECT_EQ(started, f == 1002 ? 1 : 0) << "menu frame " << f;
  }
}

// Leaving the menu frees its buffers; the next visit builds them anew and draws at once.
TEST_F(MenuTest, ReleasedBitmapsAreMadeAgain) {
  through_first_flash();
  frames(3);
  menu_release_bitmaps();
  menu_release_bitmaps();  // a second release finds nothing to free
  menu_restart(true);
  const int sentinel = makecol(1, 2, 3);
  clear_to_color(page, sentinel);
  frame();
  EXPECT_EQ(getpixel(page, 0, 0), getpixel(find_sprite(4, spr_list)->bmp, 0, 0));
  EXPECT_NE(getpixel(page, 320, 420), sentinel);
}

// Out of memory the menu skips what it cannot draw and builds it again later: a flash whose
// noise cannot be made shows nothing until it can, a menu without its buffers keeps the page
// and its two full copies for the frames that can draw.
TEST_F(MenuTest, RefusedBitmapsSkipDrawingAndAreMadeLater) {
  seed_random(seed_for_first_frame_flash());
  const int sentinel = makecol(1, 2, 3);
  fail_bitmaps([](int, int, int) { return true; });
  for (int f = 1; f <= 3; f++) {
    clear_to_color(page, sentinel);
    frame();
    EXPECT_EQ(getpixel(page, 320, 240), sentinel) << "no noise, nothing drawn, flash frame " << f;
  }
  EXPECT_GT(refused_bitmaps(), 0);
  fail_bitmaps(nullptr);
  clear_to_color(page, sentinel);
  frame();
  EXPECT_EQ(getpixel(page, 320, 240), sentinel) << "the noise is made in this frame";
  frame();
  EXPECT_NE(getpixel(page, 320, 240), sentinel) << "and shown in the next";
  frames(FLASH_FRAMES - 5);

  // After the flash: first no window buffers, then no screen buffer at all.
  BITMAP* backdrop = find_sprite(4, spr_list)->bmp;
  bitmap_rule rules[] = {
      [](int, int w, int) { return w == 320 || w == 8 || w == 304; },
      [](int, int w, int h) { return w == 640 && h == 480; },
  };
  for (bitmap_rule rule : rules) {
    menu_release_bitmaps();
    menu_restart(true);
    fail_bitmaps(rule);
    for (int f = 0; f < 3; f++) {
      clear_to_color(page, sentinel);
      frame();
      EXPECT_EQ(getpixel(page, 0, 0), sentinel);
      EXPECT_EQ(getpixel(page, 320, 300), sentinel);
    }
    EXPECT_GT(refused_bitmaps(), 0);
    fail_bitmaps(nullptr);
    for (int f = 0; f < 2; f++) {
      clear_to_color(page, sentinel);
      frame();
      EXPECT_EQ(getpixel(page, 0, 0), getpixel(backdrop, 0, 0)) << "a full copy is still due";
      EXPECT_NE(getpixel(page, 320, 300), sentinel);
    }
    clear_to_color(page, sentinel);
    frame();
    EXPECT_EQ(getpixel(page, 0, 0), sentinel) << "two full copies, then the window only";
  }
}

}  // namespace

// Once the zoomed picture is wider than the screen its corner lies left of the screen; the
// turning steps go on as before (and the sanitizer build sees no undefined shift in them).
TEST_F(MenuTest, PictureWiderThanTheScreenKeepsTurning) {
  const int STEPS_PAST_SCREEN_WIDTH = 200;  // zoom 0.87 + 200 x 0.01 makes the picture wider than 640
  for (int i = 0; i < STEPS_PAST_SCREEN_WIDTH + FLASH_FRAMES; i++) {
    menu_restart(false);  // a turning step in every frame
    frame();
  }
  const long long before = rect_sum(page, X0 + 8, Y0 + 8, 304, 304);
  menu_restart(false);
  frame();
  EXPECT_NE(rect_sum(page, X0 + 8, Y0 + 8, 304, 304), before);
}
