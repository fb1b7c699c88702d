// The selection screen as the program shows it: the cursors as players confirm, withdraw and
// move them, the page repainted whole, the road from the menu to a fight and back in whole
// frames, the three cats and the controls hint. The selection's rules are test_selection's.
#include <allegro.h>

#include "fight_fixture.h"
#include "sim_fight.h"
#include "scripted_gamepads.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace {

BITMAP* sprite_bmp(int id) { return find_sprite(id, assets.spr_list)->bmp; }

// The fighter places of the game that hold a fighter.
int fighter_count() {
  int n = 0;
  for (int place = 0; place < FIGHTERS; place++) n += sim_fighter(game, place) != nullptr;
  return n;
}

// Whether a cursor sprite is drawn in a kind's column: every opaque pixel of it is on the page.
bool cursor_drawn(BITMAP* page, int sprite, int kind) {
  BITMAP* c = sprite_bmp(sprite);
  int mask = makecol(255, 0, 255);
  int x0 = 32 + 192 * kind, y0 = 144, opaque = 0;
  for (int y = 0; y < c->h; y++)
    for (int x = 0; x < c->w; x++) {
      int p = getpixel(c, x, y);
      if (p == mask) continue;
      opaque++;
      if (getpixel(page, x0 + x, y0 + y) != p) return false;
    }
  return opaque > 0;
}

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self = headless_fresh_game();
    page = new_page();
    room = ROOM_SELECTION;
  }
  void TearDown() override {
    destroy_bitmap(page);
    switches.set_classic = false;
  }

  // Both humans (two players) or neither (one player, until the first confirm key).
  void begin(bool two_players) {
    self->p1_human = self->p2_human = two_players;
    self->p1_kind = KIND_BLACK;
    self->p2_kind = KIND_YELLOW;
    selection_clear_choices();
  }
  // One selection frame with these keys pressed in it: the controller's frame rules, which run
  // the selection, and its picture.
  void frame(std::initializer_list<int> keys = {}) {
    memset(devices.key_pressed, 0, sizeof devices.key_pressed);
    for (int k : keys) devices.key_pressed[k] = true;
    read_pads(game);
    obj_draw_cp(self, page);
    memset(devices.key_pressed, 0, sizeof devices.key_pressed);
    read_pads(game);
  }
  // Removes the fighters of a started fight and returns to the selection.
  void end_fight() {
    destroy_instance(player_cat(1));
    destroy_instance(player_cat(2));
    self->p1_cat = self->p2_cat = NO_FIGHTER;
    room = ROOM_SELECTION;
  }

  obj_data* self = nullptr;
  BITMAP* page = nullptr;
};

// As it always was ("classic"): a chosen cursor is hidden.
TEST_F(SelectionTest, TwoPlayersConfirmWithdrawAndConfirmAgain) {
  switches.set_classic = true;
  begin(true);
  frame();
  EXPECT_TRUE(cursor_drawn(page, 18, 0));
  EXPECT_TRUE(cursor_drawn(page, 19, 1));

  frame({KEY_RSHIFT});
  EXPECT_FALSE(cursor_drawn(page, 18, 0)) << "a chosen cursor is hidden";
  frame({KEY_LEFT});
  EXPECT_EQ(self->p1_kind, 0) << "and frozen";

  frame({KEY_RSHIFT});  // player 1 withdraws before player 2 has chosen
  EXPECT_TRUE(cursor_drawn(page, 18, 0));
  frame({KEY_LEFT});
  EXPECT_EQ(self->p1_kind, 2);
  EXPECT_TRUE(cursor_drawn(page, 18, 2));
  EXPECT_EQ(room, ROOM_SELECTION);

  frame({KEY_Q});
  EXPECT_EQ(room, ROOM_SELECTION);
  frame({KEY_RSHIFT});
  ASSERT_EQ(room, ROOM_FIGHT);
  EXPECT_EQ(kind_shown(player_cat(1)), KIND_GREY);
  EXPECT_EQ(kind_shown(player_cat(2)), KIND_YELLOW);
  EXPECT_FALSE(player_cat(1)->cpu || player_cat(2)->cpu);
}

// How many pixels of a colour a rectangle of the page holds.
static int pixels_of(BITMAP* page, int colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += getpixel(page, x, y) == colour;
  return n;
}

// Outside "classic" a confirmed cat keeps its player's frame with "P1 READY" over it, and a second
// cursor on the same cat shows inside the first, below its badge, both badges in sight.
TEST_F(SelectionTest, AConfirmedCatKeepsItsFrameWithReadyAndTwoCursorsOnOneCatBothShow) {
  begin(true);
  const int p1_colour = makecol(240, 110, 80);
  const int column0 = 32, ready_band_top = 144 + 120, ready_band_bottom = 144 + 192;
  frame();
  EXPECT_EQ(pixels_of(page, p1_colour, column0, ready_band_top, column0 + 192, ready_band_bottom), 0);
  frame({KEY_RSHIFT});
  EXPECT_TRUE(cursor_drawn(page, 18, 0)) << "the confirmed cat keeps player 1's frame";
  EXPECT_GT(pixels_of(page, p1_colour, column0, ready_band_top, column0 + 192, ready_band_bottom), 50) << "READY";
  frame({KEY_D});
  ASSERT_EQ(self->p2_kind, 0);
  EXPECT_FALSE(cursor_drawn(page, 19, 0)) << "player 2's frame is not laid over player 1's";
  // Player 1's badge and the top of its frame stand as drawn; player 2's badge below them.
  BITMAP* p1_cursor = sprite_bmp(18);
  BITMAP* p2_cursor = sprite_bmp(19);
  int differ = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < p1_cursor->w; x++)
      if (getpixel(p1_cursor, x, y) != makecol(255, 0, 255))
        differ += getpixel(page, column0 + x, 144 + y) != getpixel(p1_cursor, x, y);
  EXPECT_EQ(differ, 0);
  // Player 2's frame and badge whole, shrunk into the frame below player 1's badge.
  const int inset = 8, drop = 44, w = 192 - 2 * inset, h = 192 - drop;
  BITMAP* shrunk = create_bitmap(w, h);
  clear_to_color(shrunk, makecol(255, 0, 255));
  stretch_sprite(shrunk, p2_cursor, 0, 0, w, h);
  int opaque = 0;
  differ = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      if (getpixel(shrunk, x, y) != makecol(255, 0, 255)) {
        opaque++;
        differ += getpixel(page, column0 + inset + x, 144 + drop + y) != getpixel(shrunk, x, y);
      }
  destroy_bitmap(shrunk);
  EXPECT_GT(opaque, 1000);
  EXPECT_EQ(differ, 0) << "player 2's frame inside player 1's";
}

TEST_F(SelectionTest, CursorsWrapAndOppositeKeysCancel) {
  begin(true);
  struct move {
    std::initializer_list<int> keys;
    int p1_kind, p2_kind;
  } moves[] = {
      {{KEY_LEFT}, 2, 1},              // left from the first wraps to the last
      {{KEY_RIGHT}, 0, 1},             // right from the last wraps to the first
      {{KEY_LEFT, KEY_RIGHT}, 0, 1},   // both in one frame
      {{KEY_RIGHT}, 1, 1},
      {{KEY_D}, 1, 0},
      {{KEY_D}, 1, 2},                 // player 2 wraps too
      {{KEY_G}, 1, 0},
      {{KEY_D, KEY_G, KEY_RIGHT}, 2, 0},
  };
  for (const move& m : moves) {
    frame(m.keys);
    EXPECT_EQ(self->p1_kind, m.p1_kind);
    EXPECT_EQ(self->p2_kind, m.p2_kind);
    if (m.p1_kind != m.p2_kind) {
      EXPECT_TRUE(cursor_drawn(page, 18, m.p1_kind));
      EXPECT_TRUE(cursor_drawn(page, 19, m.p2_kind));
    }
  }
}

// The heading, cats and names are kept from the first frame of a visit: whatever the page held,
// cursors moved away and back, a trip to the menu and back, the page is the first frame's again.
TEST_F(SelectionTest, EveryFrameRepaintsTheWholePage) {
  begin(true);
  frame();
  BITMAP* first = new_page();
  blit(page, first, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  auto same_as_first = [&] {
    for (int y = 0; y < SCREEN_HEIGHT; y++)
      if (std::memcmp(page->line[y], first->line[y], (size_t)SCREEN_WIDTH * sizeof(uint32_t)) != 0) return false;
    return true;
  };
  struct step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"the cursors moved away and back", [&] {
         frame({KEY_RIGHT, KEY_D});
         frame({KEY_RIGHT});
         frame({KEY_LEFT, KEY_G});
         frame({KEY_LEFT});
       }},
      {"a page full of something else", [&] {
         clear_to_color(page, makecol(255, 255, 255));
         frame();
       }},
      {"the menu and back", [&] {
         room = ROOM_MENU;
         frame();
         room = ROOM_SELECTION;
         begin(true);
         frame();
       }},
  };
  ASSERT_EQ(bitmap_color_depth(page), 32);
  for (const step& s : steps) {
    s.run();
    EXPECT_TRUE(same_as_first()) << s.what;
  }
  destroy_bitmap(first);
}

// The road of a one-player game in whole frames, keys held as a player holds them: the menu's
// second button, the first confirm key, the fight with its display, escape back to the menu.
TEST_F(SelectionTest, MenuToFightAndBackInWholeFrames) {
  room = ROOM_MENU;
  // A seed that brings no flash in the first 40 menu frames: the menu sample is drawn first.
  unsigned seed = 1;
  for (;; seed++) {
    srand(seed);
    rand();
    bool flash = false;
    for (int f = 0; f < 40; f++) flash = flash || rand() % 250 == 1;
    if (!flash) break;
  }
  seed_random(seed);
  auto press = [&](int code) {
    hold_key(code);
    run_frames(2, page);
    hold_key(code, false);
    run_frames(2, page);
  };
  run_frames(10, page);  // key edges start after ten frames
  press(KEY_DOWN);
  press(KEY_ENTER);
  ASSERT_EQ(room, ROOM_SELECTION);
  EXPECT_FALSE(self->p1_human || self->p2_human);
  EXPECT_EQ(self->p1_kind, KIND_BLACK);
  EXPECT_EQ(self->p2_kind, KIND_YELLOW);

  press(KEY_RSHIFT);
  ASSERT_EQ(room, ROOM_FIGHT);
  ASSERT_TRUE(player_cat(1) && player_cat(2));
  EXPECT_FALSE(player_cat(1)->cpu);
  EXPECT_TRUE(player_cat(2)->cpu);
  EXPECT_EQ(fighter_count(), 2);
  // The display paints the fighters' labels over the arena.
  BITMAP* label = sprite_bmp(player_cat(1)->label);
  int mask = makecol(255, 0, 255);
  for (int y = 0; y < 192; y += 8)
    for (int x = 0; x < 192; x += 8)
      if (getpixel(label, x, y) != mask) {
        ASSERT_EQ(getpixel(page, 448 + x, 288 + y), getpixel(label, x, y));
      }

  press(KEY_ESC);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(fighter_count(), 0) << "the fighters removed themselves";
  EXPECT_EQ(self->p1_cat, NO_FIGHTER);
  EXPECT_EQ(self->p1_kind, KIND_BLACK);
  EXPECT_EQ(self->p2_kind, KIND_YELLOW);
}

TEST_F(SelectionTest, ScreenShowsTheThreeCats) {
  begin(true);
  frame();
  const int labels[] = {32, 21, 38};
  for (int k = 0; k < 3; k++) {
    BITMAP* label = sprite_bmp(labels[k]);
    int mask = makecol(255, 0, 255), checked = 0;
    for (int y = 0; y < label->h; y += 3)
      for (int x = 0; x < label->w; x += 3) {
        int p = getpixel(label, x, y);
        if (p == mask) continue;
        checked++;
        ASSERT_EQ(getpixel(page, 32 + 192 * k + x, 224 + y), p) << "label of kind " << k;
      }
    EXPECT_GT(checked, 0);
  }
}

// The strip below the names shows one line per player: the keys that move its cursor and
// confirm, as the settings have them, and "gamepad" for a player a gamepad plays for.
TEST_F(SelectionTest, ControlsHintShowsEachPlayersKeys) {
  const int STRIP_TOP = 416;  // below the names
  // Whether the strip's lit pixels are exactly those of these two lines of the game's font.
  auto strip_shows = [&](const char* p1_line, const char* p2_line) {
    BITMAP* want = new_page();
    textout_centre_ex(want, font, p1_line, SCREEN_WIDTH / 2, 432, makecol(255, 255, 255), -1);
    textout_centre_ex(want, font, p2_line, SCREEN_WIDTH / 2, 448, makecol(255, 255, 255), -1);
    int wrong = 0, lit = 0;
    for (int y = STRIP_TOP; y < SCREEN_HEIGHT; y++)
      for (int x = 0; x < SCREEN_WIDTH; x++) {
        const bool on_page = getpixel(page, x, y) != 0;
        lit += on_page;
        wrong += on_page != (getpixel(want, x, y) != 0);
      }
    destroy_bitmap(want);
    return lit > 0 && wrong == 0;
  };
  // Without a settings file or a gamepad the strip stays empty, as the screen always was.
  begin(true);
  frame();
  for (int y = STRIP_TOP; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++) ASSERT_EQ(getpixel(page, x, y), 0) << x << "," << y;

  settings.from_file = true;
  frame();
  EXPECT_TRUE(strip_shows("P1: LEFT/RIGHT to choose, RSHIFT to confirm", "P2: D/G to choose, Q to confirm"));

  bindings.player[0] = {KEY_A, KEY_Z, KEY_W, KEY_X, KEY_S};
  settings.lone_gamepad_player = 2;
  install_scripted_gamepads(1);
  ASSERT_EQ(start_gamepads(), 1);
  clear_to_color(page, 0);
  frame();
  EXPECT_TRUE(strip_shows("P1: A/Z to choose, S to confirm",
                          "P2: D/G or gamepad to choose, Q or gamepad to confirm"));
  remove_scripted_gamepads();
}

}  // namespace
