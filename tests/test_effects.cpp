// The level banner, the mutant's glow and placement, and the rim around a shape.
#include <allegro.h>

#include "bitmap_failures.h"
#include "headless.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool same_colour(int a, int b) { return getr(a) == getr(b) && getg(a) == getg(b) && getb(a) == getb(b); }

BITMAP* frame_bitmap(int sprite, int image) {
  spr_data* s = find_sprite(sprite, spr_list);
  for (int i = 0; s && i < image; i++) s = s->next_frame;
  return s ? s->bmp : nullptr;
}

// Pixels of the two bitmaps that differ, over the first's area.
int differing_pixels(BITMAP* a, BITMAP* b) {
  int n = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++)
      if (!same_colour(getpixel(a, x, y), getpixel(b, x, y))) n++;
  return n;
}

// Whether every visible pixel of the picture shows on the page at (x, y), looking
// only at page columns below `right`.
bool shows(BITMAP* page, BITMAP* picture, int x, int y, int right = 1 << 30) {
  int mask = makecol(255, 0, 255);
  for (int py = 0; py < picture->h; py++)
    for (int px = 0; px < picture->w; px++) {
      int c = getpixel(picture, px, py);
      if (same_colour(c, mask) || x + px >= right) continue;
      if (!same_colour(getpixel(page, x + px, y + py), c)) return false;
    }
  return true;
}


// Green of a rim pixel of brightness `glow` once the mutant's tint has been laid over it.
int tinted_rim_green(int glow) {
  BITMAP* from = create_bitmap(1, 1);
  BITMAP* to = create_bitmap(1, 1);
  clear_to_color(to, 0);
  putpixel(from, 0, 0, makecol(0, glow, 0));
  set_trans_blender(8, 64, 16, 255);
  draw_lit_sprite(to, from, 0, 0, 64);
  solid_mode();
  int g = getg(getpixel(to, 0, 0));
  destroy_bitmap(from);
  destroy_bitmap(to);
  return g;
}

}  // namespace

// ---------------------------------------------------------------------------
// The level banner
// ---------------------------------------------------------------------------

TEST(LevelBanner, ShowsTheCaptionAndTheLevelInTheTopRightCorner) {
  headless_load_data();
  BITMAP* page = new_page();
  BITMAP* expected = new_page();
  BITMAP* caption = frame_bitmap(39, 0);
  ASSERT_NE(caption, nullptr);
  for (int level = 1; level <= 10; level++) {
    SCOPED_TRACE(level);
    clear_bitmap(page);
    show_level(level, page);

    // The caption shrunk to 102x38 at (522,0), then the digits over it.
    clear_bitmap(expected);
    stretch_sprite(expected, caption, 522, 0, 102, 38);
    if (level <= 9) {
      EXPECT_TRUE(shows(page, frame_bitmap(40, level - 1), 608, 0));
      masked_blit(frame_bitmap(40, level - 1), expected, 0, 0, 608, 0, 32, 32);
    } else {
      // "1" at 602, "0" at 616, the "0" drawn over the overlap.
      EXPECT_TRUE(shows(page, frame_bitmap(40, 0), 602, 0, 616));
      EXPECT_TRUE(shows(page, frame_bitmap(40, 9), 616, 0));
      masked_blit(frame_bitmap(40, 0), expected, 0, 0, 602, 0, 32, 32);
      masked_blit(frame_bitmap(40, 9), expected, 0, 0, 616, 0, 32, 32);
    }
    EXPECT_EQ(differing_pixels(page, expected), 0);
  }
  destroy_bitmap(page);
  destroy_bitmap(expected);
}

// ---------------------------------------------------------------------------
// The rim
// ---------------------------------------------------------------------------

TEST(ForceField, OutlinesTheShapeAboveButNotBelow) {
  headless_start();
  // The work bitmaps kept from one call serve the next of the same size; another size gets its own.
  struct rim_case {
    int green, size;
  } cases[] = {{100, 20}, {0, 20}, {100, 28}, {100, 20}};
  for (const rim_case& c : cases) {
    const int green = c.green;
    SCOPED_TRACE(green);
    SCOPED_TRACE(c.size);
    BITMAP* b = create_bitmap(c.size, c.size);
    clear_to_color(b, makecol(255, 0, 255));
    rectfill(b, 8, 8, 11, 11, makecol(255, 255, 255));
    draw_force_field(b, makecol(0, green, 0));
    // The shape keeps its colour.
    EXPECT_TRUE(same_colour(getpixel(b, 9, 9), makecol(255, 255, 255)));
    EXPECT_TRUE(same_colour(getpixel(b, 11, 11), makecol(255, 255, 255)));
    // The rim stands above it, black at no glow rather than missing.
    EXPECT_TRUE(same_colour(getpixel(b, 9, 7), makecol(0, green, 0)));
    // Nothing below it and nothing far away.
    EXPECT_TRUE(same_colour(getpixel(b, 9, 12), makecol(255, 0, 255)));
    EXPECT_TRUE(same_colour(getpixel(b, 0, 0), makecol(255, 0, 255)));
    EXPECT_TRUE(same_colour(getpixel(b, 19, 19), makecol(255, 0, 255)));
    destroy_bitmap(b);
  }
}

// ---------------------------------------------------------------------------
// The mutant
// ---------------------------------------------------------------------------

// The mutant alone in the fight room, at (x, y), standing and facing right; its place.
int lone_mutant(int x, int y) {
  headless_fresh_game();
  obj_data* f = create_instance(OBJ_CAT, x, y);
  if (!f) return NO_FIGHTER;
  assign_cat_sprites(f, KIND_MUTANT);
  room = ROOM_FIGHT;
  return sim_place_of(game, f);
}

// The fighter's frame rules, as the step runs them after every step.
void frame_rules(int place) {
  cue_list cues{};
  cat_frame(game, place, current_input, &cues);
}

// The glow runs 1..128, 128, 127..0, 0, 1, one step for each frame rules of the mutant: seen in
// the state, and through the colour of the rim as its picture is painted.
TEST(MutantGlow, PulsesAndHoldsEachEndForTwoFrames) {
  const int FRAMES = 262;
  std::vector<int> expected_glow;
  for (int g = 1; g <= 128; g++) expected_glow.push_back(g);
  for (int g = 128; g >= 0; g--) expected_glow.push_back(g);
  expected_glow.push_back(0);
  for (int g = 1; (int)expected_glow.size() < FRAMES; g++) expected_glow.push_back(g);

  const int place = lone_mutant(64, 64);  // the enlarged picture lands at (0,0)
  ASSERT_NE(place, NO_FIGHTER);
  const obj_data& f = game.fighters[place];
  BITMAP* target = create_bitmap(256, 256);
  std::vector<std::vector<unsigned char>> greens(FRAMES, std::vector<unsigned char>(256 * 256));
  for (int n = 0; n < FRAMES; n++) {
    frame_rules(place);
    ASSERT_EQ(f.shown_glow, expected_glow[n]) << "frame " << n + 1;
    EXPECT_EQ(game.glow, expected_glow[n]);
    clear_bitmap(target);
    draw_fighter(game, place, target);
    for (int y = 0; y < 256; y++)
      for (int x = 0; x < 256; x++) greens[n][y * 256 + x] = getg(getpixel(target, x, y));
  }
  // Painting again moves nothing on: the glow is the frame rules' alone.
  draw_fighter(game, place, target);
  EXPECT_EQ(game.glow, expected_glow[FRAMES - 1]);
  destroy_bitmap(target);

  // Rim pixels are those that change with the glow.
  std::vector<int> rim;
  for (int i = 0; i < 256 * 256; i++)
    if (greens[0][i] != greens[99][i]) rim.push_back(i);
  ASSERT_GT(rim.size(), 20u);
  for (int n = 0; n < FRAMES; n++) {
    int want = tinted_rim_green(expected_glow[n]);
    int wrong = 0;
    for (int i : rim)
      if (greens[n][i] != want) wrong++;
    EXPECT_EQ(wrong, 0) << "frame " << n + 1 << " glow " << expected_glow[n];
  }
}

struct placement_case {
  bool faces_left;
  int corner_dx;  // where the 256x256 picture's corner lies, from the fighter's x
};

TEST(MutantDrawing, GrowsUpwardAndAwayFromItsFacing) {
  headless_load_data();
  const placement_case cases[] = {{true, 0}, {false, -64}};
  // The plain frame's shape, mirrored or not.
  BITMAP* plain = create_bitmap(192, 192);
  BITMAP* page = new_page();
  for (const placement_case& c : cases) {
    SCOPED_TRACE(c.faces_left);
    clear_bitmap(plain);
    draw_sprite(27, 0, 0, 0, c.faces_left, plain);
    box shape = drawn_box(plain);
    ASSERT_GE(shape.r, 0);

    obj_data f = {};
    f.shown_sprite = 27;
    f.shown_image = 0;
    f.shown_x = 200;
    f.shown_y = 200;
    f.shown_glow = 64;
    f.faces_left = c.faces_left;
    // Where the fighter stands now does not matter: the picture is the one its frame showed.
    f.x = 500;
    f.y = 0;
    clear_bitmap(page);
    draw_mutant_cat(f, page);
    box m = drawn_box(page);
    int cx = f.shown_x + c.corner_dx;
    int cy = f.shown_y - 64;
    // Enlarged by a third from the corner; the rim adds a few pixels.
    EXPECT_NEAR(m.l, cx + shape.l * 4 / 3, 5);
    EXPECT_NEAR(m.r, cx + shape.r * 4 / 3, 5);
    EXPECT_NEAR(m.t, cy + shape.t * 4 / 3, 5);
    EXPECT_NEAR(m.b, cy + shape.b * 4 / 3, 5);
  }
  destroy_bitmap(plain);
  destroy_bitmap(page);
}

// The mutant's animation ends where drawing the plain sprite would go round its chain, as the
// black cat's does: its frame rules end a walk exactly at the images where the plain draw wraps.
TEST(MutantAnimation, EndsWhereThePlainDrawingWraps) {
  const int place = lone_mutant(100, 100);
  ASSERT_NE(place, NO_FIGHTER);
  obj_data& f = game.fighters[place];
  BITMAP* page = new_page();
  for (int count : {0, 3, 4, -3, -4}) {
    SCOPED_TRACE(count);
    const bool wraps = draw_sprite(27, count, 0, 0, false, page);
    EXPECT_EQ(animation_wrapped(sprite_frames(27), count), wraps);
    f.state = count < 0 ? CAT_BACK : CAT_FORWARD;
    f.image_index = count;
    f.image_timer = 3;
    frame_rules(place);
    EXPECT_EQ(f.state == CAT_DEFAULT, wraps);
    EXPECT_EQ(f.image_index, wraps ? 0 : count);
  }
  destroy_bitmap(page);
}

// ---------------------------------------------------------------------------
// Refused bitmaps
// ---------------------------------------------------------------------------

// The mutant's work bitmaps are made once, at its first picture: without them it draws nothing,
// and does not try again (until they are released, as a fresh game does).
TEST(MutantDrawing, WithoutItsPicturesItDrawsNothingAndNeverTriesAgain) {
  headless_fresh_game();
  BITMAP* page = new_page();
  obj_data f = {};
  f.shown_sprite = 27;
  f.shown_image = 0;
  f.shown_x = 200;
  f.shown_y = 200;
  // The 192x192 frame bitmap is refused on the first picture.
  fail_bitmaps([](int, int w, int h) { return w == 192 && h == 192; });
  draw_mutant_cat(f, page);
  EXPECT_EQ(refused_bitmaps(), 1);
  fail_bitmaps(nullptr);
  draw_mutant_cat(f, page);
  EXPECT_EQ(drawn_box(page).r, -1) << "nothing drawn, and no second try";
  // Released, its next picture makes them anew and paints.
  release_mutant_pictures();
  draw_mutant_cat(f, page);
  EXPECT_NE(drawn_box(page).r, -1);
  destroy_bitmap(page);
}

TEST(ForceField, LeavesTheBitmapAsItWasWhenItsWorkBitmapsAreRefused) {
  headless_start();
  BITMAP* b = create_bitmap(20, 20);
  BITMAP* before = create_bitmap(20, 20);
  clear_to_color(b, makecol(255, 0, 255));
  rectfill(b, 8, 8, 11, 11, makecol(255, 255, 255));
  blit(b, before, 0, 0, 0, 0, 20, 20);
  // The work bitmaps kept from a rim of another size must be made anew for this one.
  BITMAP* other = create_bitmap(21, 21);
  clear_to_color(other, makecol(255, 0, 255));
  draw_force_field(other, makecol(0, 100, 0));
  destroy_bitmap(other);
  for (int refuse : {1, 2}) {
    SCOPED_TRACE(refuse);
    // Refuse the first or the second of the two work bitmaps.
    static int seen;
    static int which;
    seen = 0;
    which = refuse;
    fail_bitmaps([](int, int w, int h) { return w == 20 && h == 20 && ++seen == which; });
    draw_force_field(b, makecol(0, 100, 0));
    EXPECT_EQ(refused_bitmaps(), 1);
    fail_bitmaps(nullptr);
    EXPECT_EQ(differing_pixels(b, before), 0);
  }
  destroy_bitmap(b);
  destroy_bitmap(before);
}
