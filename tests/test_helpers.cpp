// The helpers over the fight: the second coat of a mirror match, the tags over the fighters in
// their players' colours, the winner by player under the fight-end overlay; all of them only
// with the settings' helpers on, the pictures otherwise as they always were. And the first-start
// screen's choices, written and read back.
#include <allegro.h>

#include "fight_fixture.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"
#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// FNV-1a over every pixel of a page.
unsigned long long page_hash(BITMAP* p) {
  unsigned long long h = 1469598103934665603ull;
  for (int y = 0; y < p->h; y++)
    for (int x = 0; x < p->w; x++) h = (h ^ (unsigned)getpixel(p, x, y)) * 1099511628211ull;
  return h;
}

// How many pixels of a rectangle of the page are exactly this colour.
int pixels_of(BITMAP* page, int colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += getpixel(page, x, y) == colour;
  return n;
}

// The picture of image `count` of a chain, counted as draw_sprite counts it.
BITMAP* frame_of(spr_data* first, int count) {
  spr_data* f = first;
  for (int i = 0; i < count; i++) f = f->next_frame ? f->next_frame : f->first_frame;
  for (int i = 0; i < -count; i++) f = f->prev_frame ? f->prev_frame : f->last_frame;
  return f->bmp;
}

}  // namespace

// A cat's second coat is made from its own pictures: the same size and frames, every
// see-through pixel still see-through, most of the fur another colour, the eyes kept; sprites
// that are no cat's have none.
TEST(SecondCoat, RecoloursTheFurAndNothingElse) {
  headless_fresh_game();
  for (int k = 0; k < PICKABLE_KINDS; k++) {
    SCOPED_TRACE(k);
    for (int id : {CAT_KINDS[k].walk, CAT_KINDS[k].attack, CAT_KINDS[k].portrait}) {
      spr_data* coat = second_coat(id, program.draw);
      spr_data* own = find_sprite(id, assets.spr_list);
      ASSERT_TRUE(coat && own);
      EXPECT_EQ(second_coat(id, program.draw), coat) << "made once";
      int frames = 0;
      long shown = 0, changed = 0;
      for (spr_data *a = own, *b = coat; a && b; a = a->next_frame, b = b->next_frame, frames++) {
        ASSERT_EQ(a->bmp->w, b->bmp->w);
        ASSERT_EQ(a->bmp->h, b->bmp->h);
        const int mask = bitmap_mask_color(a->bmp);
        for (int y = 0; y < a->bmp->h; y++)
          for (int x = 0; x < a->bmp->w; x++) {
            const int pa = getpixel(a->bmp, x, y), pb = getpixel(b->bmp, x, y);
            ASSERT_EQ(pa == mask, pb == mask) << x << "," << y;
            shown += pa != mask;
            changed += pa != pb;
          }
      }
      EXPECT_EQ(frames, own->frames);
      // The cat is mostly fur; a portrait is a head on its backdrop, which may keep its colour.
      const long least = id == CAT_KINDS[k].portrait ? shown / 3 : shown / 2;
      EXPECT_GT(changed, least) << "sprite " << id << ": " << changed << " of " << shown << " pixels recoloured";
    }
  }
  EXPECT_EQ(second_coat(SPR_ARENA, program.draw), nullptr);
  EXPECT_EQ(second_coat(SPR_MUTANT_LABEL, program.draw), nullptr);
}

// Who wears the second coat: player 2's fighter of a fight between two cats of one kind, with
// the helpers on; never the mutant, never cats of two kinds.
TEST_F(FightTest, OnlyAMirrorMatchsSecondFighterWearsTheSecondCoat) {
  const struct {
    int p1, p2;
    bool helpers;
    bool second;
  } cases[] = {{KIND_GREY, KIND_GREY, true, true},
               {KIND_GREY, KIND_GREY, false, false},
               {KIND_GREY, KIND_YELLOW, true, false},
               {KIND_MUTANT, KIND_MUTANT, true, false},
               {KIND_BLACK, KIND_MUTANT, true, false}};
  for (const auto& c : cases) {
    start(c.p1, c.p2);
    settings.helpers = c.helpers;
    EXPECT_FALSE(wears_second_coat(game, cp->p1_cat));
    EXPECT_EQ(wears_second_coat(game, cp->p2_cat), c.second) << c.p1 << " " << c.p2 << " " << c.helpers;
  }
}

// With the helpers on a mirror match shows each fighter with its tag in its player's colour,
// player 2 in its second coat and with its second-coat portrait; with them off the page is the
// one the game always drew.
TEST_F(FightTest, TagsAndTheSecondCoatOnlyWithTheHelpers) {
  start(KIND_YELLOW, KIND_YELLOW, true, false);
  frames(3);
  const unsigned long long plain = page_hash(page);
  const int p1_colour = makecol(255, 90, 40), p2_colour = makecol(48, 168, 255);
  EXPECT_EQ(pixels_of(page, p1_colour, 0, 0, SCREEN_WIDTH, 288), 0);
  settings.helpers = true;
  redraw_all(page);
  EXPECT_NE(page_hash(page), plain);
  // The tags stand over their own fighters: player 1 on the right, player 2 on the left.
  EXPECT_GT(pixels_of(page, p1_colour, SCREEN_WIDTH / 2, 0, SCREEN_WIDTH, 200), 20);
  EXPECT_GT(pixels_of(page, p2_colour, 0, 0, SCREEN_WIDTH / 2, 200), 20);
  EXPECT_EQ(pixels_of(page, p1_colour, 0, 0, SCREEN_WIDTH / 2, 200), 0);
  // Player 2 (the CPU here) in the second coat: none of its own picture's fur on the page.
  BITMAP* own = frame_of(find_sprite(p2->shown_sprite, assets.spr_list), p2->shown_image);
  BITMAP* coat = frame_of(second_coat(p2->shown_sprite, program.draw), p2->shown_image);
  int own_shown = 0, coat_shown = 0, compared = 0;
  for (int y = 0; y < CELL; y += 2)
    for (int x = 0; x < CELL; x += 2) {
      const int o = getpixel(own, x, y), c = getpixel(coat, x, y);
      if (o == c || o == bitmap_mask_color(own)) continue;
      compared++;
      const int on_page = getpixel(page, p2->shown_x + x, p2->shown_y + y);
      own_shown += on_page == o;
      coat_shown += on_page == c;
    }
  EXPECT_GT(compared, 100);
  EXPECT_GT(coat_shown, compared / 2);
  EXPECT_EQ(own_shown, 0);
  settings.helpers = false;
  redraw_all(page);
  EXPECT_EQ(page_hash(page), plain) << "the helpers leave nothing behind";
}

// The line under the overlay names the winner by player; in a one-player game it speaks to the
// player, whichever side the player took.
TEST_F(FightTest, TheWinnerLineNamesThePlayer) {
  const struct {
    bool p1_human, p2_human;
    int loser;  // the player whose fighter falls
    const char* line;
  } cases[] = {{true, true, 2, "PLAYER 1 WINS"}, {true, true, 1, "PLAYER 2 WINS"}, {true, false, 2, "YOU WIN"},
               {true, false, 1, "YOU LOSE"},     {false, true, 1, "YOU WIN"},      {false, true, 2, "YOU LOSE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    headless_reset_game();
    start(KIND_BLACK, KIND_GREY, c.p1_human, c.p2_human);
    cp->p1_human = c.p1_human;
    cp->p2_human = c.p2_human;
    frames(2);
    EXPECT_EQ(winner_line(game), "") << "nobody has fallen";
    player_cat(c.loser)->health = 0;
    for (int i = 0; i < 600 && game.ender < 480; i++) frame();
    ASSERT_TRUE(cp->fight_over);
    EXPECT_EQ(winner_line(game), c.line);
    // Drawn under the overlay once the helpers are on, in the band below its caption.
    redraw_all(page);
    const unsigned long long without = page_hash(page);
    const int white = makecol(255, 255, 255);
    const int white_without = pixels_of(page, white, 0, 296, SCREEN_WIDTH, 324);
    settings.helpers = true;
    redraw_all(page);
    EXPECT_GT(pixels_of(page, white, 0, 296, SCREEN_WIDTH, 324), white_without + 50);
    settings.helpers = false;
    redraw_all(page);
    EXPECT_EQ(page_hash(page), without);
  }
}

namespace {

// A settings folder of the test's own, emptied for every test.
class FirstStart : public testing::Test {
 protected:
  void SetUp() override {
    headless_fresh_game();
    char name[] = "/tmp/mrowlix-first-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(root);
    unsetenv("XDG_CONFIG_HOME");
    switches.set_classic = false;
  }
  std::string root;
};

}  // namespace

// The screen is due only for a new player's game: no settings file or anything else in its
// place, somewhere to keep one, no "classic", not a replay nor a game over the network.
TEST_F(FirstStart, DueOnlyWithoutASettingsFile) {
  EXPECT_TRUE(first_start_due(false));
  EXPECT_FALSE(first_start_due(true)) << "a replay, or a game over the network";
  switches.set_classic = true;
  EXPECT_FALSE(first_start_due(false)) << "classic";
  switches.set_classic = false;
  fs::create_directories(root + "/mrowlix/settings.cfg");
  EXPECT_FALSE(first_start_due(false)) << "a folder in the file's place is the player's";
  fs::remove_all(root + "/mrowlix/settings.cfg");
  fs::create_symlink(root + "/nowhere", root + "/mrowlix/settings.cfg");
  EXPECT_FALSE(first_start_due(false)) << "so is a link, even to nothing";
  const char* home = std::getenv("HOME");
  const std::string kept = home ? home : "";
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_FALSE(first_start_due(false)) << "nowhere to keep the choices";
  if (!kept.empty()) setenv("HOME", kept.c_str(), 1);
}

// Every combination of the three choices is written into the new file and read back as chosen.
TEST_F(FirstStart, TheChoicesLandInTheFile) {
  for (int bits = 0; bits < 8; bits++) {
    const first_choices c = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    SCOPED_TRACE(bits);
    fs::remove_all(root + "/mrowlix");
    std::string why;
    ASSERT_TRUE(save_settings(settings_path(), first_start_entries(c), &why)) << why;
    EXPECT_FALSE(first_start_due(false)) << "the next start goes straight on";
    switches.set_no_flash = false;
    switches.set_display = DISPLAY_PLAIN;
    std::vector<std::string> warnings;
    const game_settings s = read_settings(settings_path(), false, &warnings);
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
    EXPECT_EQ(switches.set_no_flash, !c.flashes);
    EXPECT_EQ(switches.set_display, c.fit ? DISPLAY_FIT : DISPLAY_PLAIN);
    EXPECT_EQ(s.helpers, c.helpers);
  }
  switches.set_no_flash = false;
  switches.set_display = DISPLAY_PLAIN;
  const first_choices d = FIRST_DEFAULTS;
  EXPECT_TRUE(!d.flashes && d.fit && d.helpers) << "flashes off, fit and helpers on come highlighted";
}
