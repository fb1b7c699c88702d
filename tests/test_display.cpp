// The scaled display: the display words, which screen each one asks for and what it falls
// back to, the nearest-neighbour copy of a page, and the frames and the loading bar reaching
// a scaled screen from 640x480 pages.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A display plan written out, for comparing and for messages.
std::string describe(const display_plan& p) {
  return std::string(p.full_screen ? "full " : "window ") + std::to_string(p.screen_w) + "x" +
         std::to_string(p.screen_h) + " picture " + std::to_string(p.picture_w) + "x" + std::to_string(p.picture_h) +
         "+" + std::to_string(p.picture_x) + "+" + std::to_string(p.picture_y);
}

// A command line and the display and flash switch it leaves.
struct word_case {
  std::vector<std::string> args;
  int display;
  bool no_flash;
};

const word_case WORD_CASES[] = {
    {{"mrowlix"}, DISPLAY_PLAIN, false},
    {{"mrowlix", "scale2"}, DISPLAY_SCALE_2, false},
    {{"mrowlix", "scale3", "no_flash"}, DISPLAY_SCALE_3, true},
    {{"mrowlix", "fit"}, DISPLAY_FIT, false},
    {{"mrowlix", "fit_any"}, DISPLAY_FIT_ANY, false},
    {{"mrowlix", "scale3", "fit"}, DISPLAY_FIT, false},    // the last display word counts
    {{"mrowlix", "fit", "scale2"}, DISPLAY_SCALE_2, false},
    {{"mrowlix", "scale3", "scale1"}, DISPLAY_PLAIN, false},
    {{"mrowlix", "Scale2", "scale 2", "scale", "scale4", "fit=1", "FIT", "no-flash", "noflash"}, DISPLAY_PLAIN, false},
};

}  // namespace

TEST(DisplayWords, SetTheDisplayAndTheFlashSwitch) {
  for (const word_case& c : WORD_CASES) {
    set_display = DISPLAY_PLAIN;
    set_no_flash = false;
    set_windowed = false;
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    read_switches((int)argv.size(), argv.data());
    EXPECT_EQ(set_display, c.display) << testing::PrintToString(c.args);
    EXPECT_EQ(set_no_flash, c.no_flash) << testing::PrintToString(c.args);
    EXPECT_FALSE(set_windowed) << "a display word sets no other flag";
  }
  // One word at a time, as a settings file applies them.
  set_display = DISPLAY_PLAIN;
  EXPECT_TRUE(apply_switch_word("scale3"));
  EXPECT_EQ(set_display, DISPLAY_SCALE_3);
  EXPECT_TRUE(apply_switch_word("fit"));
  EXPECT_EQ(set_display, DISPLAY_FIT);
  EXPECT_FALSE(apply_switch_word("scale9"));
  EXPECT_EQ(set_display, DISPLAY_FIT);
}

namespace {

// A display word on a desktop and the displays it tries, best first.
struct attempt_case {
  const char* name;
  int display;
  int desktop_w, desktop_h;  // 0x0: the desktop's resolution cannot be read
  std::vector<display_plan> want;
};

const display_plan WINDOW_1 = {false, 640, 480, 0, 0, 640, 480};
const display_plan WINDOW_2 = {false, 1280, 960, 0, 0, 1280, 960};
const display_plan WINDOW_3 = {false, 1920, 1440, 0, 0, 1920, 1440};

const attempt_case ATTEMPT_CASES[] = {
    {"no display word", DISPLAY_PLAIN, 1920, 1080, {}},
    {"scale2", DISPLAY_SCALE_2, 1920, 1080, {WINDOW_2}},
    {"scale3 on a smaller desktop is still asked for", DISPLAY_SCALE_3, 1920, 1080, {WINDOW_3}},
    {"fit on 1080p: scale 2 centred", DISPLAY_FIT, 1920, 1080, {{true, 1920, 1080, 320, 60, 1280, 960}, WINDOW_2}},
    {"fit_any on 1080p: 2.25", DISPLAY_FIT_ANY, 1920, 1080, {{true, 1920, 1080, 240, 0, 1440, 1080}, WINDOW_2}},
    {"fit on 4K: scale 4", DISPLAY_FIT, 3840, 2160, {{true, 3840, 2160, 640, 120, 2560, 1920}, WINDOW_3}},
    {"fit_any on 4K", DISPLAY_FIT_ANY, 3840, 2160, {{true, 3840, 2160, 480, 0, 2880, 2160}, WINDOW_3}},
    {"fit on 1280x1024", DISPLAY_FIT, 1280, 1024, {{true, 1280, 1024, 0, 32, 1280, 960}, WINDOW_2}},
    {"fit on an ultra-wide desktop", DISPLAY_FIT, 2560, 1080, {{true, 2560, 1080, 640, 60, 1280, 960}, WINDOW_2}},
    {"fit on a portrait desktop", DISPLAY_FIT, 1080, 1920, {{true, 1080, 1920, 220, 720, 640, 480}, WINDOW_1}},
    {"fit_any on a portrait desktop", DISPLAY_FIT_ANY, 1080, 1920, {{true, 1080, 1920, 0, 555, 1080, 810}, WINDOW_1}},
    {"fit on exactly 640x480", DISPLAY_FIT, 640, 480, {{true, 640, 480, 0, 0, 640, 480}, WINDOW_1}},
    {"fit below 640x480: no whole scale, shrunk", DISPLAY_FIT, 600, 400, {{true, 600, 400, 33, 0, 533, 400}, WINDOW_1}},
    {"fit, desktop unreadable: largest window first", DISPLAY_FIT, 0, 0, {WINDOW_3, WINDOW_2, WINDOW_1}},
    {"fit_any, desktop unreadable", DISPLAY_FIT_ANY, 0, 0, {WINDOW_3, WINDOW_2, WINDOW_1}},
};

}  // namespace

TEST(DisplayAttempts, EachWordOnEachDesktop) {
  for (const attempt_case& c : ATTEMPT_CASES) {
    SCOPED_TRACE(c.name);
    display_plan got[MOST_DISPLAY_ATTEMPTS];
    const int n = display_attempts(c.display, c.desktop_w, c.desktop_h, got);
    ASSERT_EQ(n, (int)c.want.size());
    for (int i = 0; i < n; i++) EXPECT_EQ(describe(got[i]), describe(c.want[i])) << "attempt " << i;
  }
}

namespace {

std::vector<std::string> opened;  // every display the fake opener was asked for
int widest_accepted = 0;          // the fake opener takes displays up to this width

// Stands in for set_gfx_mode: notes the display and takes it when it is narrow enough.
bool fake_open(const display_plan& plan) {
  opened.push_back(describe(plan));
  if (plan.screen_w <= widest_accepted) return true;
  allegro_error[0] = 0;
  std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "too wide for the test");
  return false;
}

// The lines a piece of the game wrote to stderr.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace

// A display word whose screen cannot be had leaves the game its 640x480 mode, in one line: the
// display goes on as it was, plain unless an earlier display was opened in this process.
TEST(OpenScaledDisplay, ADisplayThatCannotOpenSaysSoAndLeavesThePlainMode) {
  headless_start();
  const bool was_scaled = scaled_display();
  const bool was_copied = copied_pages();
  const std::string plan_before = describe(scaled_display_plan());
  BITMAP* const first_page = page1;
  opened.clear();
  widest_accepted = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(open_scaled_display(DISPLAY_SCALE_3, fake_open));
  std::vector<std::string> said = lines_of(testing::internal::GetCapturedStderr());
  EXPECT_EQ(opened, (std::vector<std::string>{describe(WINDOW_3)}));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "mrowlix: scale3: cannot open a 1920x1440 window (too wide for the test); playing at 640x480");
  EXPECT_EQ(scaled_display(), was_scaled);
  EXPECT_EQ(copied_pages(), was_copied);
  EXPECT_EQ(describe(scaled_display_plan()), plan_before);
  EXPECT_EQ(page1, first_page);
}

// Headless there is no desktop to read, as on a system whose driver cannot tell: fit takes
// the largest window that opens and says so in one line.
TEST(OpenScaledDisplay, FitWithoutTheDesktopsResolutionTakesTheLargestWindowThatOpens) {
  headless_start();
  int w = 0, h = 0;
  ASSERT_NE(get_desktop_resolution(&w, &h), 0) << "the headless system must not know its desktop";
  opened.clear();
  widest_accepted = 1280;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(open_scaled_display(DISPLAY_FIT, fake_open));
  std::vector<std::string> said = lines_of(testing::internal::GetCapturedStderr());
  EXPECT_EQ(opened, (std::vector<std::string>{describe(WINDOW_3), describe(WINDOW_2)}));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("mrowlix: fit: the desktop's resolution cannot be read"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("1280x960 window"), std::string::npos) << said[0];
  EXPECT_TRUE(scaled_display());
  EXPECT_EQ(describe(scaled_display_plan()), describe(WINDOW_2));
}

namespace {

// A page where every pixel has a colour of its own, at a given depth.
BITMAP* numbered_page(int depth) {
  BITMAP* page = create_bitmap_ex(depth, SCREEN_WIDTH, SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++) putpixel(page, x, y, makecol_depth(depth, x & 0xFF, y & 0xFF, (x >> 8) * 64 + (y >> 8) * 16));
  return page;
}

// Pixels of target that differ from the page scaled by nearest neighbour into the plan's
// picture, and pixels outside the picture that are not the sentinel.
struct copy_faults {
  long inside;
  long outside;
};

copy_faults check_copy(BITMAP* page, BITMAP* target, const display_plan& p, int sentinel) {
  copy_faults f = {0, 0};
  for (int y = 0; y < target->h; y++)
    for (int x = 0; x < target->w; x++) {
      const int c = getpixel(target, x, y);
      const int px = x - p.picture_x, py = y - p.picture_y;
      if (px < 0 || py < 0 || px >= p.picture_w || py >= p.picture_h) {
        f.outside += c != sentinel;
        continue;
      }
      f.inside += c != getpixel(page, px * SCREEN_WIDTH / p.picture_w, py * SCREEN_HEIGHT / p.picture_h);
    }
  return f;
}

// A plan, the depth of page and screen, and whether Allegro's own stretch must give the same.
struct copy_case {
  const char* name;
  display_plan plan;
  int depth;
  bool same_as_stretch_blit;
};

const copy_case COPY_CASES[] = {
    {"scale 1", WINDOW_1, 32, true},
    {"scale 1, 16-bit desktop", WINDOW_1, 16, true},
    {"scale 2", WINDOW_2, 32, true},
    {"scale 3", WINDOW_3, 32, true},
    {"fit 1080p, centred", {true, 1920, 1080, 320, 60, 1280, 960}, 32, true},
    {"fit_any 1080p, 2.25", {true, 1920, 1080, 240, 0, 1440, 1080}, 32, false},
    {"shrunk below 640x480", {true, 600, 400, 33, 0, 533, 400}, 32, false},
    {"16-bit desktop", WINDOW_2, 16, true},
    {"24-bit desktop", {true, 1920, 1080, 320, 60, 1280, 960}, 24, true},
    {"8-bit", WINDOW_2, 8, true},
};

}  // namespace

TEST(ScalePage, NearestNeighbourIntoThePictureAndNothingElse) {
  headless_start();
  for (const copy_case& c : COPY_CASES) {
    SCOPED_TRACE(c.name);
    BITMAP* page = numbered_page(c.depth);
    BITMAP* target = create_bitmap_ex(c.depth, c.plan.screen_w, c.plan.screen_h);
    const int sentinel = makecol_depth(c.depth, 1, 2, 3);
    clear_to_color(target, sentinel);
    scale_page(page, target, c.plan);
    copy_faults f = check_copy(page, target, c.plan, sentinel);
    EXPECT_EQ(f.inside, 0);
    EXPECT_EQ(f.outside, 0);
    if (c.same_as_stretch_blit) {
      // At a whole scale Allegro's stretch is an independent witness of the same picture.
      BITMAP* want = create_bitmap_ex(c.depth, c.plan.screen_w, c.plan.screen_h);
      clear_to_color(want, sentinel);
      stretch_blit(page, want, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, c.plan.picture_x, c.plan.picture_y,
                   c.plan.picture_w, c.plan.picture_h);
      long differ = 0;
      for (int y = 0; y < want->h; y++)
        for (int x = 0; x < want->w; x++) differ += getpixel(want, x, y) != getpixel(target, x, y);
      EXPECT_EQ(differ, 0);
      destroy_bitmap(want);
    }
    destroy_bitmap(target);
    destroy_bitmap(page);
  }
}

// Pages take turns, so the screen still shows the page before: only the rows that differ
// from it are copied (a window's driver then sends only those on). At scale 1 the changed
// rows go in runs: here a run at the top, one in the middle and one at the very bottom.
TEST(ScalePage, OnlyTheRowsThatDifferFromThePageOnTheScreen) {
  headless_start();
  for (const display_plan& plan : {WINDOW_2, WINDOW_1}) {
    const int scale = plan.picture_w / SCREEN_WIDTH;
    SCOPED_TRACE("scale " + std::to_string(scale));
    BITMAP* before = numbered_page(32);
    BITMAP* page = numbered_page(32);
    rectfill(page, 0, 0, 639, 1, makecol(10, 200, 10));
    rectfill(page, 0, 100, 639, 109, makecol(200, 10, 10));
    putpixel(page, 639, 479, makecol(10, 10, 200));
    BITMAP* target = create_bitmap(plan.screen_w, plan.screen_h);
    scale_page(before, target, plan);
    const int sentinel = makecol(1, 2, 3);
    const int unchanged_rows[] = {2, 99, 110, 478};
    const int changed_rows[] = {0, 1, 100, 105, 109, 479};
    for (int y : unchanged_rows) putpixel(target, 5, scale * y, sentinel);
    for (int y : changed_rows) putpixel(target, 5, scale * y, sentinel);
    scale_page(page, target, plan, before);
    for (int y : unchanged_rows)
      EXPECT_EQ(getpixel(target, 5, scale * y), sentinel) << "row " << y << " is unchanged and not written again";
    for (int y : changed_rows)
      EXPECT_EQ(getpixel(target, 5, scale * y), getpixel(page, 5 / scale, y)) << "row " << y << " changed";
    for (int y : unchanged_rows) putpixel(target, 5, scale * y, getpixel(before, 5 / scale, y));
    copy_faults f = check_copy(page, target, plan, 0);
    EXPECT_EQ(f.inside, 0) << "the screen shows the new page";
    // The page itself as the one before: nothing can be assumed, all of it is copied.
    putpixel(target, 5, 0, sentinel);
    putpixel(target, 5, scale * 300, sentinel);
    scale_page(page, target, plan, page);
    EXPECT_NE(getpixel(target, 5, 0), sentinel);
    EXPECT_NE(getpixel(target, 5, scale * 300), sentinel);
    destroy_bitmap(target);
    destroy_bitmap(page);
    destroy_bitmap(before);
  }
}

// Only the X window drivers at the game's own size copy their pages; every other display
// keeps the library's page flip.
TEST(CopiedPages, OnlyAPlainXWindowOfTheGamesSize) {
  struct driver_case {
    int id, w, h;
    bool copies;
  };
  const driver_case cases[] = {
      {GFX_XWINDOWS, 640, 480, true},        {GFX_XWINDOWS_FULLSCREEN, 640, 480, true},
      {GFX_XWINDOWS, 800, 600, false},       {GFX_XWINDOWS_FULLSCREEN, 640, 400, false},
      {GFX_XDGA2, 640, 480, false},          {GFX_FBCON, 640, 480, false},
      {GFX_VGA, 640, 480, false},            {0, 640, 480, false},
  };
  for (const driver_case& c : cases)
    EXPECT_EQ(copies_plain_pages(c.id, c.w, c.h), c.copies) << c.id << " " << c.w << "x" << c.h;
}

namespace {

// The game on a headless scaled screen: a memory screen of the plan's size, pages made
// the way start-up makes them.
void start_scaled(const display_plan& plan) {
  headless_start();
  destroy_bitmap(screen);
  screen = create_bitmap(plan.screen_w, plan.screen_h);
  clear_to_color(screen, makecol(9, 9, 9));
  use_scaled_display(plan);
}

// Whether the screen shows the page at the plan's scale, everywhere in the picture.
bool screen_shows(BITMAP* page, const display_plan& plan) {
  copy_faults f = check_copy(page, screen, plan, 0);
  return f.inside == 0 && f.outside == 0;
}

}  // namespace

// The loading bar is drawn at 640x480 on the first page and shown scaled; that page keeps it.
TEST(ScaledDisplay, LoadingBarDrawnOnTheFirstPageAndShownScaled) {
  const display_plan fit = {true, 1920, 1080, 320, 60, 1280, 960};
  start_scaled(fit);
  EXPECT_EQ(screen_shows(page1, fit), true) << "use_scaled_display clears the screen and the first page";
  ASSERT_EQ(loading_page(), page1);
  show_loading_bar(0);
  const int BAR_ROW = 272;
  EXPECT_EQ(getpixel(page1, 160, BAR_ROW), makecol(0, 0, 128)) << "the bar's outline on the page";
  EXPECT_EQ(getpixel(screen, 320 + 2 * 160 + 1, 60 + 2 * BAR_ROW + 1), makecol(0, 0, 128)) << "and scaled";
  EXPECT_TRUE(screen_shows(page1, fit));
  BITMAP* loading = page1;
  ASSERT_TRUE(create_pages());
  EXPECT_EQ(page1, loading) << "the first frame's other page still holds the loading bar";
  EXPECT_EQ(page2->w, 640);
  EXPECT_EQ(page2->h, 480);
  EXPECT_TRUE(is_memory_bitmap(page2));
}

// Each frame is composed on a 640x480 page, readout included, and copied scaled to the
// screen once; the pages take turns, each keeping what was drawn on it two frames before.
TEST(ScaledDisplay, FramesComposedOnPagesThatTakeTurnsThenScaled) {
  const display_plan scale2 = WINDOW_2;
  start_scaled(scale2);
  headless_start_game();
  ASSERT_TRUE(create_pages());
  active_page = page2;
  room = ROOM_CREDITS;  // the same picture every frame
  fps = 61.0f;
  frame = 0;
  ticks = 1000;

  // A mark on page 1, which composing page 2 must leave alone.
  const int mark = makecol(255, 0, 255);
  putpixel(page1, 200, 4, mark);
  show_frame(play_mode());
  EXPECT_EQ(active_page, page1);
  EXPECT_TRUE(screen_shows(page2, scale2)) << "the frame composed on page 2 is on the screen";
  // The readout, drawn on the page before scaling, is doubled on the screen.
  EXPECT_EQ(getpixel(page2, 2 + 8 + 2, 2 + 3), getpixel(screen, 2 * (2 + 8 + 2) + 1, 2 * (2 + 3) + 1));
  long blue = 0;
  for (int y = 4; y < 20; y++)
    for (int x = 4; x < 2 * 90; x++) blue += getb(getpixel(screen, x, y)) == 255 && getr(getpixel(screen, x, y)) == 0;
  EXPECT_GT(blue, 80) << "the readout's blue text, scaled";
  EXPECT_EQ(getpixel(page1, 200, 4), mark) << "page 1 untouched while page 2 was composed";

  show_frame(play_mode());
  EXPECT_EQ(active_page, page2);
  EXPECT_TRUE(screen_shows(page1, scale2));
}

namespace {

// A display word in a window or full screen on a desktop, and the display it gives.
struct window_case {
  const char* name;
  int display;      // the display word's
  bool windowed;    // a window is asked for
  int desktop_w, desktop_h;
  int expected;
};

const window_case WINDOW_CASES[] = {
    {"fit full screen stays fit", DISPLAY_FIT, false, 1920, 1080, DISPLAY_FIT},
    {"fit in a window on a large desktop: the doubled window", DISPLAY_FIT, true, 1920, 1080, DISPLAY_SCALE_2},
    {"fit_any in a window likewise", DISPLAY_FIT_ANY, true, 2560, 1440, DISPLAY_SCALE_2},
    {"fit in a window where the doubled one and its frame would not fit", DISPLAY_FIT, true, 1280, 1000, DISPLAY_PLAIN},
    {"fit in a window on a small desktop", DISPLAY_FIT, true, 1024, 768, DISPLAY_PLAIN},
    {"fit in a window on an unknown desktop", DISPLAY_FIT, true, 0, 0, DISPLAY_PLAIN},
    {"the plain screen in a window", DISPLAY_PLAIN, true, 1920, 1080, DISPLAY_PLAIN},
    {"a window word is its own window", DISPLAY_SCALE_3, false, 1920, 1080, DISPLAY_SCALE_3},
};

}  // namespace

TEST(DisplayFor, FitInAWindowIsTheLargestWindowTheDesktopHolds) {
  for (const window_case& c : WINDOW_CASES)
    EXPECT_EQ(display_for(c.display, c.windowed, c.desktop_w, c.desktop_h), c.expected) << c.name;
}
