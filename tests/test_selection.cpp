// Fighter selection and the fight start: confirm and withdraw, the cursors, the one-player
// completion, the mutant rule with its random draws, a fighter place still taken, and
// the controls hint.
#include <allegro.h>

#include "fight_fixture.h"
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

const int PORTRAIT_OF_KIND[3] = {31, 16, 37};

BITMAP* sprite_bmp(int id) { return find_sprite(id, spr_list)->bmp; }

// The kind a fighter was given, told by the portrait and label it shows; -1 when its kind
// field says otherwise.
int kind_of(const obj_data* fighter) {
  int shown = -1;
  if (fighter->label == SPR_MUTANT_LABEL && fighter->portrait == PORTRAIT_OF_KIND[KIND_BLACK]) shown = KIND_MUTANT;
  for (int k = 0; k < 3 && shown < 0; k++)
    if (fighter->portrait == PORTRAIT_OF_KIND[k] && fighter->label == CAT_KINDS[k].label) shown = k;
  return fighter->kind == shown ? shown : -1;
}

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
    set_classic = false;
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
    memset(key_pressed, 0, sizeof key_pressed);
    for (int k : keys) key_pressed[k] = true;
    read_pads();
    obj_draw_cp(self, page);
    memset(key_pressed, 0, sizeof key_pressed);
    read_pads();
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

// In a one-player game the first confirm key decides the sides: the presser plays, the other
// side gets a random cat and the CPU, and the fight starts in the same frame.
TEST_F(SelectionTest, OnePlayerCompletesFromEitherSide) {
  struct side_case {
    int key;
    bool p1_is_human;
  } cases[] = {{KEY_RSHIFT, true}, {KEY_Q, false}};
  for (const side_case& c : cases) {
    begin(false);
    aic.attack = true;  // the pad is reset for the CPU
    srand(12345);
    int cpu_kind = rand() % 3;
    seed_random(12345);
    frame({c.key});
    ASSERT_EQ(room, ROOM_FIGHT) << "key " << c.key;
    obj_data* p1 = player_cat(1);
    obj_data* p2 = player_cat(2);
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(self->p1_human, c.p1_is_human);
    EXPECT_EQ(self->p2_human, !c.p1_is_human);
    EXPECT_EQ(p1->cpu, !c.p1_is_human);
    EXPECT_EQ(p2->cpu, c.p1_is_human);
    EXPECT_EQ(p1->x, 448);
    EXPECT_EQ(p1->y, 112);
    EXPECT_TRUE(p1->faces_left);
    EXPECT_EQ(p2->x, 0);
    EXPECT_EQ(p2->y, 112);
    EXPECT_FALSE(p2->faces_left);
    EXPECT_EQ(opponent_of(p1), p2);
    EXPECT_EQ(opponent_of(p2), p1);
    EXPECT_FALSE(aic.attack);
    EXPECT_TRUE(aic.none);
    if (c.p1_is_human) {
      EXPECT_EQ(self->p2_kind, cpu_kind);
      EXPECT_EQ(kind_of(p2), cpu_kind);
      EXPECT_EQ(kind_of(p1), KIND_BLACK);
    } else {
      EXPECT_EQ(self->p1_kind, cpu_kind);
      EXPECT_EQ(kind_of(p1), cpu_kind);
      EXPECT_EQ(kind_of(p2), KIND_YELLOW);
    }
    // Player 1's fighter is made first, in place 0, player 2's in place 1: the places fix the
    // order in which they step and are painted.
    EXPECT_EQ(fighter_count(), 2);
    EXPECT_EQ(self->p1_cat, 0);
    EXPECT_EQ(self->p2_cat, 1);
    end_fight();
  }
}

TEST_F(SelectionTest, BothConfirmKeysInOneFrameOnlyPlayerOneCounts) {
  begin(false);
  frame({KEY_RSHIFT, KEY_Q});
  ASSERT_EQ(room, ROOM_FIGHT);
  EXPECT_TRUE(self->p1_human);
  EXPECT_FALSE(self->p2_human);
  EXPECT_TRUE(player_cat(2)->cpu);
  EXPECT_FALSE(player_cat(1)->cpu);
}

// As it always was ("classic"): a chosen cursor is hidden.
TEST_F(SelectionTest, TwoPlayersConfirmWithdrawAndConfirmAgain) {
  set_classic = true;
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
  EXPECT_EQ(kind_of(player_cat(1)), KIND_GREY);
  EXPECT_EQ(kind_of(player_cat(2)), KIND_YELLOW);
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

// The mutant rule, and how many random numbers it draws: only a two-player game with a
// black cat draws, player 1's before player 2's, and before the mutant switch is looked at.
TEST_F(SelectionTest, MutantRuleAndItsDrawsOfRand) {
  struct mutant_case {
    const char* name;
    bool p1_human, p2_human;
    int level;
    bool mutant_switch;
    int p1_kind, p2_kind;
    std::function<bool(int, int)> draws_wanted;  // the first two draws % 10 the seed must give
    int p1_expected, p2_expected;
    int draws;
  } cases[] = {
      {"one player at level 10: the CPU is the mutant", true, false, 10, false, 0, 0,
       [](int, int) { return true; }, KIND_BLACK, KIND_MUTANT, 0},
      {"one player at level 10 from the left", false, true, 10, false, 2, 0, [](int, int) { return true; },
       KIND_MUTANT, KIND_BLACK, 0},
      {"one player below level 10: never", true, false, 9, true, 0, 0, [](int a, int) { return a == 1; },
       KIND_BLACK, KIND_BLACK, 0},
      {"two players, player 1's draw hits", true, true, 1, false, 0, 0,
       [](int a, int b) { return a == 1 && b != 1; }, KIND_MUTANT, KIND_BLACK, 2},
      {"two players, player 2's draw hits", true, true, 1, false, 0, 0,
       [](int a, int b) { return a != 1 && b == 1; }, KIND_BLACK, KIND_MUTANT, 2},
      {"two players, only the black cat draws", true, true, 1, false, 1, 0, [](int a, int) { return a == 1; },
       KIND_YELLOW, KIND_MUTANT, 1},
      {"two players, the switch after a missed draw", true, true, 1, true, 0, 2,
       [](int a, int) { return a != 1; }, KIND_MUTANT, KIND_GREY, 1},
      {"two players, the switch makes both mutants", true, true, 1, true, 0, 0,
       [](int a, int b) { return a != 1 && b != 1; }, KIND_MUTANT, KIND_MUTANT, 2},
      {"two players at level 10: no CPU, no boss", true, true, 10, false, 2, 1, [](int, int) { return true; },
       KIND_GREY, KIND_YELLOW, 0},
  };
  for (const mutant_case& c : cases) {
    unsigned seed = 1;
    for (;; seed++) {
      srand(seed);
      int a = rand() % 10;
      int b = rand() % 10;
      if (c.draws_wanted(a, b)) break;
    }
    srand(seed);
    int after[3];
    for (int& v : after) v = rand();

    self->p1_human = c.p1_human;
    self->p2_human = c.p2_human;
    self->p1_kind = c.p1_kind;
    self->p2_kind = c.p2_kind;
    cpu_level = c.level;
    // The switch word as the game's rules took it at start.
    set_mutant = c.mutant_switch;
    game.rules = rules_of_switches();
    seed_random(seed);
    ASSERT_TRUE(begin_fight(self)) << c.name;
    EXPECT_EQ(next_random(), after[c.draws]) << c.name << ": numbers drawn";
    EXPECT_EQ(kind_of(player_cat(1)), c.p1_expected) << c.name;
    EXPECT_EQ(kind_of(player_cat(2)), c.p2_expected) << c.name;
    EXPECT_EQ(self->p1_kind, c.p1_kind) << "the chosen kind stays as it was";
    EXPECT_EQ(room, ROOM_FIGHT);
    end_fight();
  }
}

// A fighter place still taken when both have chosen keeps the game on the selection screen
// with nothing made and no number drawn; once the place is free the next frame starts the fight.
TEST_F(SelectionTest, AFighterPlaceStillTakenStaysOnSelection) {
  for (int taken : {0, 1}) {
    SCOPED_TRACE(taken);
    begin(true);
    // A fighter left over in one place; the other place is free.
    obj_data* left_over = create_instance(OBJ_CAT, 100, 50);
    if (taken == 1) {
      left_over = create_instance(OBJ_CAT, 100, 50);
      destroy_instance(&game.fighters[0]);
    }
    ASSERT_EQ(sim_place_of(game, left_over), taken);
    frame({KEY_RSHIFT});
    srand(99);
    const int next = rand();
    seed_random(99);
    frame({KEY_Q});
    EXPECT_EQ(next_random(), next) << "no kind was drawn";
    EXPECT_EQ(room, ROOM_SELECTION);
    EXPECT_EQ(self->p1_cat, NO_FIGHTER);
    EXPECT_EQ(self->p2_cat, NO_FIGHTER);
    EXPECT_EQ(fighter_count(), 1) << "only the one left over";
    EXPECT_EQ(left_over->x, 100);
    EXPECT_EQ(left_over->opponent, NO_FIGHTER);

    destroy_instance(left_over);
    frame();
    ASSERT_EQ(room, ROOM_FIGHT) << "both still chosen: the next frame starts the fight";
    EXPECT_EQ(fighter_count(), 2);
    EXPECT_EQ(player_cat(1)->x, 448);
    EXPECT_EQ(player_cat(2)->x, 0);
    end_fight();
  }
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
