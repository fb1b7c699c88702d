// The program shell: switch words, the two pages, and the redraw's readout, page flip,
// pacing and rate measurement.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

bool* const FLAGS[] = {&set_low_fps, &set_immortality, &set_double_buffering, &set_no_sound,
                       &set_fast, &set_mutant, &set_windowed};
const char* const FLAG_NAMES[] = {"low_fps", "immortality", "double_buffering", "no_sound",
                                  "fast", "mutant", "windowed"};

// A command line and the flags it must set, in the order of FLAGS.
struct switch_case {
  std::vector<std::string> args;
  bool set[7];
};

const switch_case SWITCH_CASES[] = {
    {{"mrowlix"}, {}},
    {{"mrowlix", "windowed", "low_fps"}, {true, false, false, false, false, false, true}},
    {{"low_fps"}, {true}},  // the program's own name counts
    {{"./mrowlix", "Windowed", "-windowed", "windowed=1", "window", "no_sound ", "LOW_FPS"}, {}},
    {{"mrowlix", "fast", "fast", "bogus", "mutant", ""}, {false, false, false, false, true, true, false}},
    {{"mrowlix", "immortality", "double_buffering", "no_sound", "fast", "mutant", "windowed", "low_fps"},
     {true, true, true, true, true, true, true}},
};

}  // namespace

TEST(Switches, OnlyExactWordsSetTheirFlags) {
  for (const switch_case& c : SWITCH_CASES) {
    for (bool* f : FLAGS) *f = false;
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    read_switches((int)c.args.size(), argv.data());
    for (int i = 0; i < 7; i++)
      EXPECT_EQ(*FLAGS[i], c.set[i]) << FLAG_NAMES[i] << " after " << testing::PrintToString(c.args);
  }
}

namespace {

// A word as a player may write it, where the flags stood before, and what must follow.
struct dashed_case {
  const char* word;
  bool windowed_before;  // a window the settings file asked for
  bool accepted;         // a switch word
  bool windowed_after;
};

const dashed_case DASHED_CASES[] = {
    {"--windowed", false, true, true},  {"-w", false, true, true},
    {"fullscreen", true, true, false},  {"--fullscreen", true, true, false},
    {"-windowed", false, false, false}, {"--Windowed", false, false, false},
    {"---windowed", false, false, false}, {"--", true, false, true},
    {"-w ", false, false, false},
};

}  // namespace

// Every word may be written with two dashes before it, "-w" is "windowed" and "fullscreen" takes
// back a window; one dash, another case or anything more is still no word.
TEST(Switches, DashedWordsAndFullScreen) {
  for (const dashed_case& c : DASHED_CASES) {
    set_windowed = c.windowed_before;
    EXPECT_EQ(apply_switch_word(c.word), c.accepted) << c.word;
    EXPECT_EQ(set_windowed, c.windowed_after) << c.word;
  }
  set_low_fps = set_classic = false;
  EXPECT_TRUE(apply_switch_word("--low_fps"));
  EXPECT_TRUE(apply_switch_word("--classic"));
  EXPECT_TRUE(set_low_fps && set_classic);
  set_display = DISPLAY_PLAIN;
  EXPECT_TRUE(apply_switch_word("--scale2"));
  EXPECT_EQ(set_display, DISPLAY_SCALE_2);
  set_windowed = set_low_fps = set_classic = false;
  set_display = DISPLAY_PLAIN;
}

namespace {

// Two fresh memory pages in place of whatever pages an earlier test left.
void fresh_pages() {
  for (BITMAP** page : {&page1, &page2}) {
    if (*page) destroy_bitmap(*page);
    *page = new_page();
  }
}

// The pages cut from a screen standing for the display's memory, as a real screen does: what a
// page takes of it is given back when the page is destroyed, so that every test lays its pages
// out on a screen of its own.
class Pages : public testing::Test {
 protected:
  void SetUp() override { headless_start(); }
  void TearDown() override {
    for (BITMAP** page : {&page1, &page2}) {
      if (*page) destroy_bitmap(*page);
      *page = nullptr;
    }
    // The headless screen again: one page high, plain memory.
    destroy_bitmap(screen);
    screen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    clear_bitmap(screen);
  }
  // A screen of the given height, in place of the headless one.
  void use_screen(int height) {
    destroy_bitmap(screen);
    screen = create_bitmap(SCREEN_WIDTH, height);
    clear_bitmap(screen);
    screen->id |= BMP_ID_VIDEO;
  }
};

}  // namespace

TEST_F(Pages, ScreenOfOnePageHeightHoldsOnlyOnePage) {
  use_screen(SCREEN_HEIGHT);
  EXPECT_FALSE(create_pages());
  EXPECT_NE(page1, nullptr);
  EXPECT_EQ(page2, nullptr);
}

TEST_F(Pages, TheVirtualHeightTheGameAsksForHoldsBoth) {
  use_screen(2 * SCREEN_HEIGHT);
  ASSERT_TRUE(create_pages());
  ASSERT_NE(page1, page2);
  EXPECT_EQ(page1->w, 640);
  EXPECT_EQ(page1->h, 480);
  EXPECT_EQ(page2->w, 640);
  EXPECT_EQ(page2->h, 480);
  // Drawing on one page does not show on the other.
  clear_to_color(page1, makecol(255, 0, 0));
  clear_to_color(page2, makecol(0, 255, 0));
  EXPECT_EQ(getr(getpixel(page1, 320, 240)), 255);
  EXPECT_EQ(getg(getpixel(page2, 320, 240)), 255);
}

// One redraw from a given state of the counters, and the state it leaves.
struct redraw_case {
  const char* name;
  bool low_fps;
  int ticks_before, frame_before;
  float fps_before;
  float fps_after;
  int ticks_after, frame_after;
};

const redraw_case REDRAW_CASES[] = {
    {"slow loading: one frame over 200 ticks", false, 200, 0, 0.0f, 0.3f, 0, 0},
    {"keeping pace: 62 frames over 61 ticks", false, 61, 61, 0.0f, 62 * 60 / 61.0f, 0, 0},
    {"60 ticks are not yet a measurement", false, 60, 59, 5.0f, 5.0f, 60, 60},
    {"a backlog runs without waiting", false, 45, 10, 0.0f, 0.0f, 45, 11},
    {"low_fps measures over 30 ticks", true, 31, 31, 0.0f, 32 * 30 / 31.0f, 0, 0},
    {"low_fps: 30 ticks are not yet a measurement", true, 30, 10, 0.0f, 0.0f, 30, 11},
};

TEST(Redraw, PacingAndRateMeasurement) {
  headless_start();
  fresh_pages();
  for (const redraw_case& c : REDRAW_CASES) {
    SCOPED_TRACE(c.name);
    set_low_fps = c.low_fps;
    ticks = c.ticks_before;
    frame = c.frame_before;
    fps = c.fps_before;
    active_page = page2;
    show_frame(play_mode());
    EXPECT_NEAR(fps, c.fps_after, 0.001);
    EXPECT_EQ(ticks, c.ticks_after);
    EXPECT_EQ(frame, c.frame_after);
    EXPECT_EQ(active_page, page1);
  }
}

// A frame that is ahead of the timer sleeps until its tick is counted, and not a moment less.
TEST(Redraw, AFrameAheadOfTheTimerWaitsForItsTick) {
  headless_start();
  fresh_pages();
  active_page = page2;
  set_low_fps = false;
  fps = 0.0f;
  for (int ahead : {1, 3}) {
    SCOPED_TRACE(ahead);
    ticks = 5;
    frame = 5 + ahead;
    std::atomic<int> counted{0};
    std::thread timer([&] {
      for (int i = 0; i < ahead; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        counted++;
        ticker();
      }
    });
    show_frame(play_mode());
    EXPECT_EQ(counted, ahead);
    EXPECT_EQ(frame, 6 + ahead);
    EXPECT_EQ(ticks, 5 + ahead);
    timer.join();
  }
}

TEST(Redraw, ReadoutInBlueOverEveryDrawingAndPagesTakeTurns) {
  headless_fresh_game();
  // The state as a fight frame leaves it: the arena covers the whole page.
  room = ROOM_FIGHT;
  game.shown_room = ROOM_FIGHT;
  const sim_state before = game;
  fresh_pages();
  active_page = page2;
  frame = 0;
  fps = 61.0f;
  set_low_fps = true;
  ticks = 10;

  show_frame(play_mode());
  EXPECT_EQ(active_page, page1);
  // What the readout must look like, alone on black.
  BITMAP* want = new_page();
  textout_ex(want, font, "[FPS: 61.0]", 2, 2, makecol(0, 0, 255), 0);
  int differ = 0, blue = 0;
  for (int y = 2; y < 10; y++)
    for (int x = 2; x < 2 + 11 * 8; x++) {
      differ += getpixel(page2, x, y) != getpixel(want, x, y);
      blue += getb(getpixel(page2, x, y)) == 255;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(blue, 20);
  // The room was drawn under it.
  spr_data* arena = find_sprite(1, spr_list);
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(getpixel(page2, 320, 300), getpixel(arena->bmp, 320, 300));
  // Page 1 has not been drawn on yet.
  EXPECT_EQ(getpixel(page1, 320, 300), 0);

  show_frame(play_mode());
  EXPECT_EQ(active_page, page2);
  EXPECT_EQ(getpixel(page1, 320, 300), getpixel(arena->bmp, 320, 300));
  // Drawing, showing and pacing leave the game as it was.
  EXPECT_TRUE(sim_same(before, game)) << sim_first_difference(before, game);
  destroy_bitmap(want);
}
