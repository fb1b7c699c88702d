// The game's objects as the program runs and paints them: the classic names that make and
// remove them, the frame rules whose outcome shows on the page, and the painting order. The
// objects' rules and the step's order are test_objects'.
#include <allegro.h>

#include "fight_fixture.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixels in which two pages differ.
long pixels_differing(BITMAP* a, BITMAP* b) {
  long n = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

// Pixels of a rectangle in which two pages differ.
long pixels_differing_in(BITMAP* a, BITMAP* b, box r) {
  long n = 0;
  for (int y = r.t; y <= r.b; y++)
    for (int x = r.l; x <= r.r; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

// Where a fighter at (x, y) is painted.
box fighter_box(int x, int y) { return {x, y, x + CELL - 1, y + CELL - 1}; }

// One frame of the game after its keys, with the given input: the step and the menu's frame.
void step_with(const frame_input& in) {
  current_input = in;
  step_game();
}

// A frame in which nothing is pressed.
frame_input no_keys() { return frame_input{}; }

using FrameRules = FightTest;
using PaintingOrder = FightTest;

}  // namespace

// ---------------------------------------------------------------------------
// The classic names
// ---------------------------------------------------------------------------

// The names the game has always given its routines make fighters only: other kinds of object
// make nothing and take no place, and the controller is given back as it is; destroying
// nothing, a record outside the game or the controller changes nothing.
TEST(ClassicNames, CreateInstanceMakesOnlyFightersAndGivesTheControllerBack) {
  headless_fresh_game();
  cp->p1_kind = KIND_GREY;
  EXPECT_EQ(create_instance(OBJ_BAR, 0, 0), nullptr);
  EXPECT_EQ(create_instance(3, 10, 20), nullptr);
  EXPECT_EQ(create_instance(OBJ_CP, 5, 5), cp);
  EXPECT_EQ(cp->p1_kind, KIND_GREY);
  EXPECT_FALSE(sim_has_fighters(game));

  obj_data* made = create_instance(OBJ_CAT, 30, 40);
  ASSERT_EQ(made, &game.fighters[0]);
  EXPECT_EQ(made->x, 30);
  const sim_state before = game;
  destroy_instance(nullptr);
  obj_data stranger = fighter_template(0, 0);
  destroy_instance(&stranger);
  destroy_instance(cp);
  EXPECT_TRUE(sim_same(before, game)) << sim_first_difference(before, game);
  destroy_instance(made);
  EXPECT_FALSE(sim_has_fighters(game));
}

// ---------------------------------------------------------------------------
// The frame rules: the controller's, then player 2's fighter's and player 1's, then the
// fight display's
// ---------------------------------------------------------------------------

// The key that ends the fight-end slide is taken by the fight display's frame rules, after the
// fighters have taken theirs in the fight: they show in that frame, under no display, and are
// removed in the next.
TEST_F(FrameRules, TheFightDisplayTakesItsFrameRulesAfterTheFighters) {
  start();
  frame();
  cp->fight_over = true;
  game.ender = 480;  // the overlay is all the way down
  p1->shown = p2->shown = false;
  frame_input key = no_keys();
  key.any_key = true;
  step_with(key);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(game.shown_room, ROOM_FIGHT);
  ASSERT_TRUE(sim_has_fighters(game));
  EXPECT_TRUE(p1->shown);
  EXPECT_TRUE(p2->shown);
  EXPECT_FALSE(game.bar_shown);

  redraw_all(page);
  BITMAP* arena = new_page();
  draw_sprite(SPR_ARENA, 0, 0, 0, false, arena);
  EXPECT_GT(pixels_differing_in(page, arena, fighter_box(p1->shown_x, p1->shown_y)), 0);
  EXPECT_GT(pixels_differing_in(page, arena, fighter_box(p2->shown_x, p2->shown_y)), 0);
  // Nothing covers the bottom of the arena where the display would be.
  EXPECT_EQ(pixels_differing_in(page, arena, {0, 400, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}), 0);
  destroy_bitmap(arena);

  step_with(no_keys());
  EXPECT_FALSE(sim_has_fighters(game));
}

// Both players confirm in the selection: the fight begins in the controller's frame rules, and
// its fighters take frame rules and show only from the next frame, while the fight display
// already shows over the selection in that frame.
TEST_F(FrameRules, FightersMadeInTheControllersFrameWaitForTheNextFrame) {
  game.rules.mutant = true;  // player 1's black cat is the mutant: its frame rules move the glow
  sim_menu_choice(game, BUTTON_TWO_PLAYERS);
  step_with(no_keys());
  frame_input p2_confirms = no_keys();
  p2_confirms.pressed[1].attack = true;
  step_with(p2_confirms);
  ASSERT_EQ(room, ROOM_SELECTION);

  const int glow = game.glow;
  frame_input p1_confirms = no_keys();
  p1_confirms.pressed[0].attack = true;
  step_with(p1_confirms);
  ASSERT_EQ(room, ROOM_FIGHT);
  p1 = player_cat(1);
  p2 = player_cat(2);
  ASSERT_TRUE(p1 && p2);
  ASSERT_TRUE(is_mutant(p1));
  EXPECT_FALSE(p1->shown);
  EXPECT_FALSE(p2->shown);
  EXPECT_EQ(game.glow, glow);
  EXPECT_EQ(game.shown_room, ROOM_SELECTION);
  EXPECT_TRUE(game.bar_shown);

  // The page is the selection with the fight display over it, and no fighter.
  redraw_all(page);
  BITMAP* want = new_page();
  draw_room(game, want);
  draw_fight_display(game, want);
  EXPECT_EQ(pixels_differing(page, want), 0);

  step_with(no_keys());
  EXPECT_TRUE(p1->shown);
  EXPECT_TRUE(p2->shown);
  EXPECT_EQ(game.glow, glow + 1);
  redraw_all(page);
  clear_bitmap(want);
  draw_room(game, want);
  draw_fight_display(game, want);
  EXPECT_GT(pixels_differing_in(page, want, fighter_box(p1->shown_x, p1->shown_y)), 0);
  EXPECT_GT(pixels_differing_in(page, want, fighter_box(p2->shown_x, p2->shown_y)), 0);
  destroy_bitmap(want);
}

// ---------------------------------------------------------------------------
// The painting
// ---------------------------------------------------------------------------

// The room is painted first, then player 2's fighter, player 1's over it, and the fight
// display over both, in every frame whichever fighter stepped first.
TEST_F(PaintingOrder, RoomThenPlayerTwoThenPlayerOneThenTheDisplay) {
  start(KIND_BLACK, KIND_YELLOW);
  // Both fighters on one spot, low enough to reach the portraits: the one painted last hides
  // the other, and the display hides parts of both.
  p1->x = p2->x = 200;
  p1->y = p2->y = 160;
  BITMAP* over = new_page();
  BITMAP* under = new_page();
  for (int n = 0; n < 2; n++) {
    SCOPED_TRACE(n);
    frame();
    clear_bitmap(over);
    draw_room(game, over);
    draw_fighter(game, 1, over);
    draw_fighter(game, 0, over);
    draw_fight_display(game, over);
    clear_bitmap(under);
    draw_room(game, under);
    draw_fighter(game, 0, under);
    draw_fighter(game, 1, under);
    draw_fight_display(game, under);
    EXPECT_EQ(pixels_differing(page, over), 0);
    EXPECT_GT(pixels_differing(page, under), 1000);
  }
  // The display hides some of the fighters: pixels a fighter paints over the room are not what
  // the page shows.
  ASSERT_TRUE(game.bar_shown);
  BITMAP* room_only = new_page();
  draw_room(game, room_only);
  BITMAP* fighters = new_page();
  draw_room(game, fighters);
  draw_fighter(game, 1, fighters);
  draw_fighter(game, 0, fighters);
  long covered = 0;
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++) {
      const int fighter = getpixel(fighters, x, y);
      covered += fighter != getpixel(room_only, x, y) && getpixel(page, x, y) != fighter;
    }
  EXPECT_GT(covered, 0);
  destroy_bitmap(room_only);
  destroy_bitmap(fighters);
  destroy_bitmap(over);
  destroy_bitmap(under);
}

// Painting reads the state and changes none of it: a page painted twice is the same page.
TEST_F(PaintingOrder, PaintingChangesNothing) {
  start(KIND_MUTANT, KIND_GREY);
  frames(3);
  const sim_state before = game;
  BITMAP* again = new_page();
  redraw_all(again);
  redraw_all(nullptr);
  EXPECT_TRUE(sim_same(before, game)) << sim_first_difference(before, game);
  EXPECT_EQ(pixels_differing(page, again), 0);
  destroy_bitmap(again);
}
