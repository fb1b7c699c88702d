// The fight display and the fight end as painted: portrait tints, the overlay's slide, the wait
// for a key. The outcome the key applies to the ladder is test_fight_end's.
#include <allegro.h>

#include "bitmap_failures.h"
#include "fight_fixture.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"
#include "app/program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

const int SLIDE = 480;
const int MASK_R = 255, MASK_G = 0, MASK_B = 255;

// A sprite's picture as the store held it before a test painted over it.
struct kept_sprite {
  spr_data* sprite;  // the sprite in the store
  BITMAP* picture;   // a copy of its picture
  bool opaque;       // and how it was drawn
};

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_fresh_game();
    // The display and the fight's end frame for frame as they always were, under "classic";
    // the wait for a key and the lines under the overlay outside it are test_fight_end_wait's.
    switches.set_classic = true;
    page = new_page();
  }
  void TearDown() override {
    destroy_bitmap(page);
    // The store's pictures back as they were, for the tests that follow in this process.
    for (const kept_sprite& k : kept) {
      blit(k.picture, k.sprite->bmp, 0, 0, 0, 0, k.picture->w, k.picture->h);
      k.sprite->opaque = k.opaque;
      destroy_bitmap(k.picture);
    }
    kept.clear();
    release_fight_display(program.draw);
  }

  // Starts a fight the way the selection screen does.
  void start(int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
    test_fight f = start_test_fight(p1_kind, p2_kind, p1_human, p2_human);
    self = f.cp;
    p1 = f.p1;
    p2 = f.p2;
  }
  // Leaves the fight: the display lets go of its bitmaps, the fighters are removed.
  void leave(int to_room = ROOM_MENU) {
    room = to_room;
    obj_draw_bar(nullptr, page);
    destroy_instance(p1);
    destroy_instance(p2);
    self->p1_cat = self->p2_cat = NO_FIGHTER;
  }
  // One frame of the display, its rules and its picture, with these keys pressed in it.
  void display_frame(std::initializer_list<int> keys = {}) {
    memset(devices.key_pressed, 0, sizeof devices.key_pressed);
    for (int k : keys) devices.key_pressed[k] = true;
    read_pads(game);
    obj_draw_bar(nullptr, page);
    memset(devices.key_pressed, 0, sizeof devices.key_pressed);
    read_pads(game);
  }
  // Paints a sprite's picture one colour, with a hole of the mask colour `hole` pixels square
  // in its top left corner, for this test only. The display builds its kept pictures from the
  // sprites anew.
  void paint_sprite(int id, int colour, int hole = 0) {
    spr_data* s = find_sprite(id, assets.spr_list);
    ASSERT_NE(s, nullptr) << "sprite " << id;
    bool known = false;
    for (const kept_sprite& k : kept) known = known || k.sprite == s;
    if (!known) {
      BITMAP* copy = create_bitmap(s->bmp->w, s->bmp->h);
      blit(s->bmp, copy, 0, 0, 0, 0, copy->w, copy->h);
      kept.push_back({s, copy, s->opaque});
    }
    clear_to_color(s->bmp, colour);
    if (hole > 0) rectfill(s->bmp, 0, 0, hole - 1, hole - 1, makecol(MASK_R, MASK_G, MASK_B));
    s->opaque = without_mask_colour(s->bmp);
    release_fight_display(program.draw);
  }
  // Both fighters' portraits plain grey, with a hole if asked, and their labels and the bar
  // frame all of the mask colour: nothing is drawn over the portraits, so every row can be read.
  void plain_portraits(int hole = 0) {
    const int mask = makecol(MASK_R, MASK_G, MASK_B);
    for (const obj_data* f : {p1, p2}) {
      paint_sprite(f->portrait, makecol(100, 100, 100), hole);
      paint_sprite(f->label, mask);
    }
    paint_sprite(SPR_BAR_FRAME, mask);
  }

  obj_data* self = nullptr;
  obj_data* p1 = nullptr;
  obj_data* p2 = nullptr;
  BITMAP* page = nullptr;
  std::vector<kept_sprite> kept;
};

// How a row of a composed grey portrait reads: red over it, green over it, or neither.
enum tint { NONE, RED, GREEN };

tint tint_at(BITMAP* page, int x, int y) {
  int c = getpixel(page, x, y);
  int r = getr(c), g = getg(c), b = getb(c);
  if (r > g + 30 && r > b + 30) return RED;
  if (g > r + 30 && g > b + 30) return GREEN;
  EXPECT_NEAR(r, g, 6) << "untinted grey at " << x << "," << y;
  return NONE;
}

// Red from the top as health is lost, green from the bottom as rage builds: the rows each
// value covers, read on the page for both players (player 1's portrait mirrored on the right).
TEST_F(HudTest, TintRowsFollowHealthAndRage) {
  start(KIND_BLACK, KIND_YELLOW, true, true);
  plain_portraits();

  struct tint_case {
    int health, rage;
    int red_last;     // last red row from the top, -1 for none
    int green_first;  // first green row; 128 for none
  } cases[] = {
      {1000, 0, 0, 127},    // full health still reds the top row, no rage greens the bottom row
      {500, 0, 64, 127},
      {19, 0, 127, 127},    // below 2 %: all of it
      {10, 0, 127, 127},
      {9, 0, 127, 127},
      {0, 0, 127, 127},
      {1000, 1000, 0, 0},   // full rage: all of it
      {1000, 500, 0, 64},
      {1000, -5, 0, 127},
  };
  for (const tint_case& c : cases) {
    p1->health = p2->health = c.health;
    p1->rage = p2->rage = c.rage;
    clear_to_color(page, makecol(0, 0, 0));
    display_frame();
    for (int x : {98 + 64, 464 + 64}) {
      for (int row = 0; row < 128; row++) {
        tint t = tint_at(page, x, 312 + row);
        bool red = row <= c.red_last, green = row >= c.green_first;
        if (red && green) continue;  // both tints over each other
        tint expected = red ? RED : green ? GREEN : NONE;
        EXPECT_EQ(t, expected) << "health " << c.health << " rage " << c.rage << " x " << x << " row " << row;
      }
    }
  }
  leave();
}

// The portraits' rectangles on the page as one list of pixels: player 2's, then player 1's.
std::vector<int> portrait_pixels(BITMAP* page) {
  std::vector<int> out;
  for (int x0 : {98, 464})
    for (int y = 312; y < 312 + 128; y++)
      for (int x = x0; x < x0 + 128; x++) out.push_back(getpixel(page, x, y));
  return out;
}

// A portrait is kept while its fighter's health and rage stay as they were, and composed
// anew as soon as either of them, or either maximum, changes.
TEST_F(HudTest, KeptPortraitsFollowEveryChangeOfHealthAndRage) {
  start(KIND_BLACK, KIND_YELLOW, true, true);
  // Whole portraits, which are kept, and nothing drawn over them.
  plain_portraits();
  struct values {
    int health, max_health, rage, max_rage;
  } seen[] = {{1000, 1000, 0, 1000}, {700, 1000, 0, 1000}, {700, 1000, 300, 1000},
              {700, 1400, 300, 1000}, {700, 1400, 300, 600}};
  std::vector<std::vector<int>> first;
  // Twice through every state: the second pass must show exactly what the first did.
  for (int pass = 0; pass < 2; pass++) {
    for (size_t i = 0; i < sizeof seen / sizeof seen[0]; i++) {
      SCOPED_TRACE(i);
      const values& v = seen[i];
      p2->health = v.health;
      p2->max_health = v.max_health;
      p2->rage = v.rage;
      p2->max_rage = v.max_rage;
      display_frame();
      display_frame();
      std::vector<int> now = portrait_pixels(page);
      if (pass == 0) {
        if (i > 0) {
          EXPECT_NE(now, first.back()) << "a change of one value must show";
        }
        first.push_back(now);
      } else {
        EXPECT_EQ(now, first[i]);
      }
    }
  }
  leave();
}

// The kept pictures only save work: at every frame of a mirror match with the helpers on,
// through changing health and rage and into the fight's end, a record made fresh for the frame
// paints the fighters and the display exactly as the one that has kept its pictures all along.
TEST_F(HudTest, AFreshRecordPaintsWhatTheKeptOneDoes) {
  settings.helpers = true;
  start(KIND_BLACK, KIND_BLACK, true, false);
  BITMAP* kept_page = new_page();
  BITMAP* fresh_page = new_page();
  const int HEALTHS[] = {1000, 640, 640, 200};
  for (int f = 0; f < 8; f++) {
    SCOPED_TRACE(f);
    p2->health = HEALTHS[f % 4];
    p1->rage = 100 * f;
    if (f == 6) {
      p2->dead = true;
      self->fight_over = true;
    }
    display_frame();
    draw_caches fresh;
    for (BITMAP* b : {kept_page, fresh_page}) {
      draw_caches& c = b == kept_page ? program.draw : fresh;
      clear_bitmap(b);
      for (int place = FIGHTERS - 1; place >= 0; place--) draw_fighter(game, place, b, c);
      draw_fight_display(game, b, c);
    }
    release_draw_caches(fresh);
    int differing = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
      for (int x = 0; x < SCREEN_WIDTH; x++) differing += getpixel(kept_page, x, y) != getpixel(fresh_page, x, y);
    EXPECT_EQ(differing, 0);
  }
  destroy_bitmap(kept_page);
  destroy_bitmap(fresh_page);
  leave();
}

// Where a portrait has holes, the portrait composed before it shows through them and the
// health tint goes on deepening there frame by frame, with health unchanged.
TEST_F(HudTest, PortraitsWithHolesAreComposedEveryFrame) {
  start(KIND_BLACK, KIND_YELLOW, true, true);
  plain_portraits(48);
  p1->health = p2->health = 500;
  display_frame();
  std::vector<int> earlier = portrait_pixels(page);
  display_frame();
  display_frame();
  EXPECT_NE(portrait_pixels(page), earlier);
  leave();
}

// The fight-end overlay slides down one pixel a frame from y -479: its caption (rows 128 to 287
// of the overlay) reaches the top of the screen in the 193rd frame; keys are not looked at
// before the 481st.
TEST_F(HudTest, OverlaySlidesFromMinus479AndIgnoresKeys) {
  int caption_colour = makecol(20, 200, 40);
  paint_sprite(SPR_FIGHT_END_CAPTION, caption_colour);
  start(KIND_BLACK, KIND_YELLOW, true, true);
  p2->dead = true;
  self->fight_over = true;

  auto caption_rows_on_top = [&]() {
    int rows = 0;
    while (rows < 480 && getpixel(page, 5, rows) == caption_colour && getpixel(page, 634, rows) == caption_colour)
      rows++;
    return rows;
  };
  for (int f = 1; f <= SLIDE; f++) {
    clear_to_color(page, makecol(0, 0, 0));
    display_frame({KEY_SPACE, KEY_ENTER});
    ASSERT_EQ(room, ROOM_FIGHT) << "keys are ignored during the slide, frame " << f;
    int expected = f < 193 ? 0 : std::min(f - 192, 160);
    if (f <= 288) {
      ASSERT_EQ(caption_rows_on_top(), expected) << "frame " << f;
    }
  }
  clear_to_color(page, makecol(1, 2, 3));
  display_frame({KEY_SPACE});
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(getpixel(page, 320, 400), makecol(1, 2, 3)) << "the frame of the key draws nothing";
  EXPECT_EQ(getpixel(page, 0, 0), makecol(1, 2, 3));
  leave();
}

// The overlay shows the winner's label, the mutant's when the winner is the mutant.
TEST_F(HudTest, OverlayShowsTheWinnersLabel) {
  const int labels[] = {SPR_BLACK_LABEL, SPR_YELLOW_LABEL, SPR_GREY_LABEL, SPR_MUTANT_LABEL};
  int colours[4];
  for (int i = 0; i < 4; i++) {
    colours[i] = makecol(10 + 60 * i, 250 - 60 * i, 90);
    paint_sprite(labels[i], colours[i]);
  }
  paint_sprite(SPR_FIGHT_END_CAPTION, makecol(MASK_R, MASK_G, MASK_B));
  struct winner_case {
    int p1_kind, p2_kind;
    bool p1_dead;
    int label_index;
  } cases[] = {
      {KIND_BLACK, KIND_YELLOW, false, 0}, {KIND_BLACK, KIND_YELLOW, true, 1}, {KIND_GREY, KIND_BLACK, false, 2},
      {KIND_YELLOW, KIND_GREY, true, 2},   {KIND_MUTANT, KIND_GREY, false, 3}, {KIND_GREY, KIND_MUTANT, true, 3},
  };
  for (const winner_case& c : cases) {
    start(c.p1_kind, c.p2_kind, true, true);
    self->p1_kind = c.p1_kind == KIND_MUTANT ? KIND_BLACK : c.p1_kind;  // the controller never keeps kind 3
    self->p2_kind = c.p2_kind == KIND_MUTANT ? KIND_BLACK : c.p2_kind;
    (c.p1_dead ? p1 : p2)->dead = true;
    self->fight_over = true;
    for (int f = 0; f < SLIDE; f++) display_frame();
    // At rest the label's lower half fills (160,0) to (479,159).
    EXPECT_EQ(getpixel(page, 320, 10), colours[c.label_index]) << c.p1_kind << " " << c.p2_kind << " " << c.p1_dead;
    EXPECT_EQ(getpixel(page, 165, 150), colours[c.label_index]);
    leave();
  }
}

// However a fight is left, the next fight's overlay starts again from the top and waits its
// full slide before it takes keys.
TEST_F(HudTest, OverlayStartsFromTheTopAfterAFightWasLeftDuringTheSlide) {
  int caption_colour = makecol(20, 200, 40);
  paint_sprite(SPR_FIGHT_END_CAPTION, caption_colour);
  for (int left_after : {100, SLIDE + 5}) {
    start(KIND_BLACK, KIND_YELLOW, true, true);
    p1->dead = true;
    self->fight_over = true;
    for (int f = 0; f < left_after; f++) display_frame();
    leave();  // as the escape key leaves it

    start(KIND_BLACK, KIND_YELLOW, true, true);
    p1->dead = true;
    self->fight_over = true;
    for (int f = 1; f <= 193; f++) {
      clear_to_color(page, makecol(0, 0, 0));
      display_frame({KEY_A});
      ASSERT_EQ(room, ROOM_FIGHT) << "frame " << f;
      EXPECT_EQ(getpixel(page, 5, 0) == caption_colour, f == 193) << "frame " << f << " after " << left_after;
    }
    leave();
  }
}

// The display shows the bar frame and both labels in their places, and the level banner only in
// a one-player fight.
TEST_F(HudTest, LabelsAndBannerInTheirPlaces) {
  for (bool one_player : {false, true}) {
    start(KIND_GREY, KIND_YELLOW, true, !one_player);
    int p2_label = makecol(200, 10, 10), p1_label = makecol(10, 10, 200);
    paint_sprite(p2->label, p2_label);
    paint_sprite(p1->label, p1_label);
    clear_to_color(page, makecol(0, 0, 0));
    display_frame();
    EXPECT_EQ(getpixel(page, 0, 288), p2_label);
    EXPECT_EQ(getpixel(page, 191, 479), p2_label);
    EXPECT_EQ(getpixel(page, 448, 288), p1_label);
    EXPECT_EQ(getpixel(page, 639, 479), p1_label);
    EXPECT_NE(getpixel(page, 300, 400), makecol(0, 0, 0)) << "the bar frame between them";
    // The banner's label sits in the top right corner.
    bool banner = false;
    for (int x = 522; x < 624 && !banner; x++)
      for (int y = 0; y < 38 && !banner; y++) banner = getpixel(page, x, y) != makecol(0, 0, 0);
    EXPECT_EQ(banner, one_player);
    leave();
  }
}

// Out of memory the display skips the portraits or the overlay and makes them later; the slide
// keeps its pace meanwhile and the outcome still comes with the first key after it.
TEST_F(HudTest, RefusedBitmapsSkipDrawingAndAreMadeLater) {
  int caption_colour = makecol(20, 200, 40);
  paint_sprite(SPR_FIGHT_END_CAPTION, caption_colour);
  start(KIND_BLACK, KIND_YELLOW, true, true);
  plain_portraits();

  fail_bitmaps([](int, int w, int h) { return w == 128 && h == 128; });
  clear_to_color(page, makecol(0, 0, 0));
  display_frame();
  EXPECT_GT(refused_bitmaps(), 0);
  EXPECT_EQ(getpixel(page, 98 + 64, 312 + 64), makecol(0, 0, 0)) << "no portrait without its bitmaps";
  fail_bitmaps(nullptr);
  display_frame();
  EXPECT_EQ(tint_at(page, 98 + 64, 312 + 64), NONE);
  EXPECT_NE(getpixel(page, 98 + 64, 312 + 64), makecol(0, 0, 0)) << "made and drawn in the next frame";

  p2->dead = true;
  self->fight_over = true;
  fail_bitmaps([](int, int w, int h) { return w == 640 && h == 480; });
  for (int f = 1; f <= 200; f++) display_frame({KEY_A});
  EXPECT_GT(refused_bitmaps(), 0);
  fail_bitmaps(nullptr);
  for (int f = 201; f <= 250; f++) {
    clear_to_color(page, makecol(0, 0, 0));
    display_frame({KEY_A});
  }
  int rows = 0;
  while (getpixel(page, 5, rows) == caption_colour) rows++;
  EXPECT_EQ(rows, 250 - 192) << "the overlay, made late, stands where the slide has come to";
  for (int f = 251; f <= SLIDE; f++) display_frame({KEY_A});
  EXPECT_EQ(room, ROOM_FIGHT);
  display_frame({KEY_A});
  EXPECT_EQ(room, ROOM_MENU);
  leave();
}

}  // namespace
