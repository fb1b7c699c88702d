// The sprite store: table look-ups, frame chains cut from the sheets, and drawing a
// frame by id with its step-and-wrap result.
#include <allegro.h>

#include "headless.h"
#include "draw/draw.h"
#include "data_ids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The frame colour of frame n in the made-up sheets below.
int frame_colour(int n) { return makecol(20 + 20 * n, 100, 200); }

// Which frame a pixel shows, -1 for anything else.
int frame_of(int colour) {
  if (getg(colour) != 100 || getb(colour) != 200) return -1;
  return (getr(colour) - 20) / 20;
}

// A fighter sheet whose cells in each row are filled with the colour of their column.
BITMAP* fighter_sheet() {
  BITMAP* sheet = create_bitmap(6 * CELL, 4 * CELL);
  for (int row = 0; row < 4; row++)
    for (int col = 0; col < 6; col++)
      rectfill(sheet, col * CELL, row * CELL, col * CELL + CELL - 1, row * CELL + CELL - 1, frame_colour(col));
  return sheet;
}

int store_size() {
  int n = 0;
  for (spr_data* s = spr_list; s; s = s->next) n++;
  return n;
}

// The sprite store's tests. One of made-up sprites works on a store of its own: the loaded
// sprites, if any, are set aside while it runs and put back afterwards, and whatever it made
// is freed.
class SpriteStore : public testing::Test {
 protected:
  void TearDown() override {
    if (!own) return;
    set_color_depth(32);
    while (spr_list) free_spr(spr_list, &spr_list);
    spr_list = loaded;
  }
  // An empty store for made-up sprites.
  void use_own_store() {
    headless_start();
    loaded = spr_list;
    spr_list = nullptr;
    own = true;
  }

  bool own = false;            // the loaded store is set aside
  spr_data* loaded = nullptr;  // the store as the test found it
};

using SpriteDrawing = SpriteStore;

}  // namespace

TEST(SpriteTable, RowLookUp) {
  EXPECT_EQ(get_spr_nr(1), 0);
  EXPECT_EQ(get_spr_nr(2), 1);
  EXPECT_EQ(get_spr_nr(41), 40);
  EXPECT_EQ(get_spr_nr(0), -1);  // the end row is not a sprite
  EXPECT_EQ(get_spr_nr(42), -1);
  EXPECT_EQ(get_spr_nr(-1), -1);
}

TEST_F(SpriteStore, LoadedSheetsGiveFortyOneChainsOfTheRightShape) {
  headless_load_data();
  EXPECT_EQ(store_size(), 41);
  std::set<int> ids;
  for (spr_data* s = spr_list; s; s = s->next) {
    SCOPED_TRACE(s->id);
    ids.insert(s->id);
    const int32_t* row = sprite_table[get_spr_nr(s->id)];
    EXPECT_EQ(s->frames, row[2]);
    EXPECT_EQ(s->first_frame, s);
    EXPECT_EQ(s->prev_frame, nullptr);
    int n = 0;
    spr_data* last = nullptr;
    for (spr_data* f = s; f; f = f->next_frame, n++) {
      EXPECT_EQ(f->id, s->id);
      EXPECT_EQ(f->first_frame, s);
      EXPECT_EQ(f->prev_frame, last);
      EXPECT_EQ(f->bmp->w, s->w);
      EXPECT_EQ(f->bmp->h, s->h);
      if (f != s) {
        EXPECT_EQ(f->next, nullptr);  // only first frames are in the store
      }
      last = f;
    }
    EXPECT_EQ(n, s->frames);
    for (spr_data* f = s; f; f = f->next_frame) EXPECT_EQ(f->last_frame, last);
  }
  EXPECT_EQ(ids.size(), 41u);
  EXPECT_EQ(find_sprite(42, spr_list), nullptr);
  EXPECT_EQ(find_sprite(0, spr_list), nullptr);

  // A one-frame sprite is its own first and last frame.
  spr_data* growl = find_sprite(23, spr_list);
  ASSERT_NE(growl, nullptr);
  EXPECT_EQ(growl->last_frame, growl);
  EXPECT_EQ(growl->next_frame, nullptr);
  EXPECT_EQ(growl->w, 192);
}

TEST_F(SpriteStore, DigitFramesAndTheWholeBackdropAreCutFromTheirSheets) {
  headless_load_data();
  BITMAP* various = load_bitmap("./Data/various.bmp", nullptr);
  BITMAP* bg = load_bitmap("./Data/bg.bmp", nullptr);
  ASSERT_TRUE(various && bg);

  spr_data* digit = find_sprite(40, spr_list);
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(digit->frames, 10);
  int n = 0;
  for (spr_data* f = digit; f; f = f->next_frame, n++) {
    ASSERT_EQ(f->bmp->w, 32);
    ASSERT_EQ(f->bmp->h, 32);
    int differ = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) differ += getpixel(f->bmp, x, y) != getpixel(various, 32 * n + x, 448 + y);
    EXPECT_EQ(differ, 0) << "digit " << n;
  }
  EXPECT_EQ(n, 10);

  // Width and height 0 in the table: the sheet whole, whatever its size.
  spr_data* backdrop = find_sprite(1, spr_list);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->bmp->w, bg->w);
  EXPECT_EQ(backdrop->bmp->h, bg->h);
  EXPECT_EQ(getpixel(backdrop->bmp, bg->w - 1, bg->h - 1), getpixel(bg, bg->w - 1, bg->h - 1));
  EXPECT_EQ(getpixel(backdrop->bmp, bg->w / 2, bg->h / 3), getpixel(bg, bg->w / 2, bg->h / 3));
  destroy_bitmap(various);
  destroy_bitmap(bg);
}

TEST_F(SpriteStore, UnknownIdOrMissingSheetMakesNothing) {
  use_own_store();
  BITMAP* sheet = fighter_sheet();
  EXPECT_EQ(create_sprite(0, sheet), nullptr);
  EXPECT_EQ(create_sprite(99, sheet), nullptr);
  EXPECT_EQ(create_sprite(2, nullptr), nullptr);
  EXPECT_EQ(spr_list, nullptr);
  destroy_bitmap(sheet);
}

TEST_F(SpriteStore, FreeSprTakesOutAWholeChainAndLeavesStrangersAlone) {
  use_own_store();
  BITMAP* sheet = fighter_sheet();
  spr_data* walk = create_sprite(2, sheet);
  spr_data* guard = create_sprite(22, sheet);
  spr_data* growl = create_sprite(23, sheet);
  ASSERT_TRUE(walk && guard && growl);
  ASSERT_EQ(store_size(), 3);

  spr_data* elsewhere = nullptr;
  free_spr(guard, &elsewhere);
  free_spr(guard, nullptr);
  EXPECT_EQ(store_size(), 3);

  free_spr(guard, &spr_list);
  EXPECT_EQ(spr_list, growl);
  EXPECT_EQ(growl->next, walk);
  free_spr(growl, &spr_list);
  free_spr(walk, &spr_list);
  EXPECT_EQ(spr_list, nullptr);  // the sanitizer build checks that nothing leaked
  destroy_bitmap(sheet);
}

// A colour depth with no drawing routines: every create_bitmap fails.
const int NO_SUCH_DEPTH = 13;

TEST_F(SpriteStore, ASpriteWhoseBitmapsCannotBeMadeIsLeftOut) {
  use_own_store();
  BITMAP* sheet = fighter_sheet();
  spr_data* kept = create_sprite(23, sheet);
  ASSERT_NE(kept, nullptr);

  set_color_depth(NO_SUCH_DEPTH);
  ASSERT_EQ(create_bitmap(8, 8), nullptr);
  EXPECT_EQ(create_sprite(2, sheet), nullptr);   // the strip fails
  EXPECT_EQ(create_sprite(16, sheet), nullptr);  // a one-frame sprite
  set_color_depth(32);
  EXPECT_EQ(spr_list, kept);
  EXPECT_EQ(kept->next, nullptr);

  // The strip is made, then the frames cannot be: the whole sprite goes.
  spr_data* strip = new_spr(&spr_list);
  strip->id = 24;
  strip->frames = 6;
  strip->w = CELL;
  strip->h = CELL;
  strip->bmp = create_bitmap(6 * CELL, CELL);
  set_color_depth(NO_SUCH_DEPTH);
  create_frames(strip);
  set_color_depth(32);
  EXPECT_EQ(spr_list, kept);
  EXPECT_EQ(find_sprite(24, spr_list), nullptr);
  BITMAP* page = new_page();
  EXPECT_EQ(draw_sprite(24, 0, 0, 0, false, page), false);
  EXPECT_EQ(draw_sprite(23, 0, 0, 0, false, page), false);
  destroy_bitmap(page);
  destroy_bitmap(sheet);
}

// One call of the sprite drawing: which frame shows and whether the count went round.
struct draw_case {
  int id;
  int count;
  int frame;     // frame shown, -1 for nothing drawn
  bool wrapped;
};

const draw_case DRAW_CASES[] = {
    {2, 0, 0, false},  {2, 1, 1, false},  {2, 3, 3, false},   {2, 4, 0, true},    // four-frame walk
    {2, 5, 1, true},   {2, 9, 1, true},   {2, -1, 3, false},  {2, -2, 2, false},  //
    {2, -3, 1, false}, {2, -4, 3, true},  {2, -5, 2, true},                       //
    {40, 9, 9, false}, {40, 10, 0, true}, {40, -10, 9, true},                     // ten digits
    {23, 0, 0, false}, {23, 1, 0, true},  {23, -1, 0, false}, {23, -5, 0, false}, // one frame
    {99, 0, -1, false}, {99, 3, -1, false},                                       // never loaded
};

TEST_F(SpriteDrawing, StepsAlongTheChainAndReportsGoingRound) {
  use_own_store();
  BITMAP* sheet = fighter_sheet();
  ASSERT_NE(create_sprite(2, sheet), nullptr);
  ASSERT_NE(create_sprite(23, sheet), nullptr);
  BITMAP* digits = create_bitmap(640, 480);
  for (int n = 0; n < 10; n++) rectfill(digits, 32 * n, 448, 32 * n + 31, 479, frame_colour(n));
  ASSERT_NE(create_sprite(40, digits), nullptr);

  for (const draw_case& c : DRAW_CASES) {
    SCOPED_TRACE(testing::Message() << "sprite " << c.id << " count " << c.count);
    BITMAP* page = new_page();
    EXPECT_EQ(draw_sprite(c.id, c.count, 100, 50, false, page), c.wrapped);
    EXPECT_EQ(frame_of(getpixel(page, 110, 60)), c.frame);
    EXPECT_EQ(getpixel(page, 99, 60), 0);  // nothing left of the corner
    destroy_bitmap(page);
  }
  destroy_bitmap(sheet);
  destroy_bitmap(digits);
}

TEST_F(SpriteDrawing, AnAnimationRestartedOnWrapShowsEachFrameOnce) {
  use_own_store();
  BITMAP* sheet = fighter_sheet();
  ASSERT_NE(create_sprite(2, sheet), nullptr);
  BITMAP* page = new_page();
  const int forwards[] = {0, 1, 2, 3, 0, 0, 1};
  const int backwards[] = {0, 3, 2, 1, 3, 0, 3};
  for (int step : {1, -1}) {
    const int* want = step > 0 ? forwards : backwards;
    int count = 0;
    for (int i = 0; i < 7; i++) {
      if (draw_sprite(2, count, 0, 0, false, page)) count = 0;
      else count += step;
      EXPECT_EQ(frame_of(getpixel(page, 5, 5)), want[i]) << "step " << step << " frame " << i;
    }
  }
  destroy_bitmap(page);
  destroy_bitmap(sheet);
}

TEST_F(SpriteDrawing, FlippedFrameCoversTheSameRectangleMirrored) {
  use_own_store();
  // Left half red, right half green, a magenta (see-through) top-left corner.
  BITMAP* sheet = create_bitmap(6 * CELL, 4 * CELL);
  clear_to_color(sheet, makecol(0, 255, 0));
  rectfill(sheet, 192, 576, 192 + 95, 576 + 191, makecol(255, 0, 0));
  rectfill(sheet, 192, 576, 192 + 9, 576 + 9, makecol(255, 0, 255));
  ASSERT_NE(create_sprite(16, sheet), nullptr);  // the yellow cat's portrait cell

  const int back = makecol(0, 0, 80);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    BITMAP* page = new_page();
    clear_to_color(page, back);
    EXPECT_FALSE(draw_sprite(16, 0, 200, 100, flip, page));
    // The same rectangle either way: (200,100) to (391,291).
    EXPECT_EQ(getpixel(page, 199, 150), back);
    EXPECT_EQ(getpixel(page, 392, 150), back);
    EXPECT_EQ(getpixel(page, 300, 99), back);
    EXPECT_EQ(getpixel(page, 300, 292), back);
    int left = getpixel(page, 200 + 20, 150);
    int right = getpixel(page, 391 - 20, 150);
    EXPECT_EQ(getr(left), flip ? 0 : 255);
    EXPECT_EQ(getr(right), flip ? 255 : 0);
    // The magenta corner stays see-through, at the mirrored corner when flipped.
    int corner_x = flip ? 391 - 5 : 200 + 5;
    EXPECT_EQ(getpixel(page, corner_x, 105), back);
    EXPECT_NE(getpixel(page, flip ? 200 + 5 : 391 - 5, 105), back);
    destroy_bitmap(page);
  }
  destroy_bitmap(sheet);
}

// A one-frame picture is copied whole only when not a single pixel of it is see-through:
// a hole in its first or its very last pixel keeps it masked.
TEST_F(SpriteDrawing, OnlyAPictureWithoutHolesIsCopiedWhole) {
  use_own_store();
  const int back = makecol(0, 0, 80);
  const int cell_x = 192, cell_y = 576;  // the yellow cat's portrait cell in the sheet
  struct hole_case {
    const char* name;
    bool hole;
    int x, y;  // where in the picture
  } cases[] = {{"no hole", false, 0, 0}, {"first pixel", true, 0, 0}, {"last pixel", true, CELL - 1, CELL - 1}};
  for (const hole_case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAP* sheet = create_bitmap(6 * CELL, 4 * CELL);
    clear_to_color(sheet, makecol(0, 255, 0));
    if (c.hole) putpixel(sheet, cell_x + c.x, cell_y + c.y, makecol(255, 0, 255));
    spr_data* s = create_sprite(16, sheet);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->opaque, !c.hole);
    BITMAP* page = new_page();
    clear_to_color(page, back);
    draw_sprite(16, 0, 10, 20, false, page);
    EXPECT_EQ(getpixel(page, 10 + c.x, 20 + c.y) == back, c.hole);
    EXPECT_EQ(getpixel(page, 10 + CELL / 2, 20 + CELL / 2), makecol(0, 255, 0));
    free_spr(s, &spr_list);
    destroy_bitmap(page);
    destroy_bitmap(sheet);
  }
}
