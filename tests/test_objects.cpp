// The game's objects and the order of a frame: the controller, the two fighters' places and
// the fight display; the step, in which the fighters take turns at stepping first in a fight;
// the frame rules in painting order, fighters made or removed during them; and the painting.
#include <allegro.h>

#include "fight_fixture.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One claw cry heard: whose fighter cried and from which side.
std::string cry_of(const sound_event& e) {
  // Player 1's fighter is the mutant in these tests: its voice is slowed.
  const char* who = e.frequency < 1000 ? "player 1" : "player 2";
  const char* side = e.pan > 128 ? "right" : e.pan < 128 ? "left" : "centre";
  return std::string(who) + " from the " + side;
}

// The berserk claw cries heard since the last look, in the order they started.
std::vector<std::string> cries_heard() {
  std::vector<std::string> out;
  for (const sound_event& e : sound_events()) {
    if (!e.start) continue;
    for (int i = 0; i < BERSERK_SAMPLES; i++)
      if (e.sample == sound[SND_BERSERK_FIRST + i]) out.push_back(cry_of(e));
  }
  clear_sound_events();
  return out;
}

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

// A fight in which each fighter cries out once at every step and at no other moment: both are
// berserk with rage, fresh from their last cry and too far apart to reach each other. Player
// 1's fighter is the mutant, whose voice is slowed, so that each cry tells whose step it was.
class StepOrder : public FightTest {
 protected:
  void start_crying() {
    start(KIND_MUTANT, KIND_YELLOW);
    for (obj_data* f : {p1, p2}) {
      f->berserk = true;
      f->rage = 500;
    }
    saved[0] = game.fighters[0];
    saved[1] = game.fighters[1];
    clear_sound_events();
  }
  // Both fighters as they were when the fight started, ready to cry again.
  void put_back_fighters() {
    game.fighters[0] = saved[0];
    game.fighters[1] = saved[1];
  }

  obj_data saved[FIGHTERS] = {};
};

using FrameRules = FightTest;
using PaintingOrder = FightTest;

}  // namespace

// ---------------------------------------------------------------------------
// The objects as the game starts and as a fight sets them up
// ---------------------------------------------------------------------------

// The game starts with its controller alone, and the fight set-up puts player 1's fighter in
// the first place and player 2's in the second, each naming the other as its opponent.
TEST(StartUp, TheControllerAloneThenAFightFillsBothPlacesPlayerOneFirst) {
  headless_fresh_game();
  ASSERT_EQ(cp, &game.cp);
  EXPECT_EQ(cp->type, OBJ_CP);
  EXPECT_EQ(cp->p1_kind, KIND_BLACK);
  EXPECT_EQ(cp->p2_kind, KIND_YELLOW);
  EXPECT_FALSE(cp->p1_human || cp->p2_human || cp->fight_over);
  EXPECT_EQ(cp->p1_cat, NO_FIGHTER);
  EXPECT_EQ(cp->p2_cat, NO_FIGHTER);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(cpu_level, 1);
  for (const obj_data& f : game.fighters) EXPECT_EQ(f.type, 0);
  EXPECT_FALSE(sim_has_fighters(game));
  EXPECT_EQ(player_cat(1), nullptr);
  EXPECT_EQ(player_cat(2), nullptr);

  cp->p1_human = cp->p2_human = true;
  cp->p1_kind = KIND_GREY;
  cp->p2_kind = KIND_YELLOW;
  ASSERT_TRUE(begin_fight(cp));
  EXPECT_EQ(room, ROOM_FIGHT);
  ASSERT_EQ(player_cat(1), &game.fighters[0]);
  ASSERT_EQ(player_cat(2), &game.fighters[1]);
  EXPECT_EQ(cp->p1_cat, 0);
  EXPECT_EQ(cp->p2_cat, 1);
  EXPECT_EQ(game.fighters[0].x, 448);
  EXPECT_TRUE(game.fighters[0].faces_left);
  EXPECT_EQ(game.fighters[0].opponent, 1);
  EXPECT_EQ(game.fighters[1].x, 0);
  EXPECT_FALSE(game.fighters[1].faces_left);
  EXPECT_EQ(game.fighters[1].opponent, 0);
  EXPECT_EQ(opponent_of(player_cat(1)), player_cat(2));
  EXPECT_EQ(opponent_of(player_cat(2)), player_cat(1));

  // While the places are still taken a set-up makes nothing and names no fighters.
  game.fighters[0].health = 10;
  EXPECT_FALSE(start_fight(cp));
  EXPECT_EQ(cp->p1_cat, NO_FIGHTER);
  EXPECT_EQ(cp->p2_cat, NO_FIGHTER);
  EXPECT_EQ(game.fighters[0].health, 10);
}

// A fighter is made in the first free place as a fresh fighter at the given spot, and
// destroying it empties its place alone; the controller is the one record of its kind, and
// nothing else is made or destroyed.
TEST(FighterPlaces, CreateInstanceTakesTheFirstFreePlaceAndDestroyInstanceEmptiesIt) {
  headless_fresh_game();
  obj_data* first = create_instance(OBJ_CAT, 30, 40);
  obj_data* second = create_instance(OBJ_CAT, 50, 60);
  ASSERT_EQ(first, &game.fighters[0]);
  ASSERT_EQ(second, &game.fighters[1]);
  EXPECT_EQ(create_instance(OBJ_CAT, 70, 80), nullptr);  // both places are taken
  for (const obj_data* f : {first, second}) {
    EXPECT_EQ(f->type, OBJ_CAT);
    EXPECT_EQ(f->state, CAT_DEFAULT);
    EXPECT_EQ(f->image_index, 0);
    EXPECT_EQ(f->health, 1000);
    EXPECT_EQ(f->max_health, 1000);
    EXPECT_EQ(f->rage, 0);
    EXPECT_EQ(f->max_rage, 1000);
    EXPECT_TRUE(f->knocks_back);
    EXPECT_FALSE(f->cpu || f->dead || f->berserk || f->pushed || f->faces_left);
    EXPECT_EQ(f->opponent, NO_FIGHTER);
    EXPECT_EQ(f->sound_delay, 0);
    EXPECT_EQ(f->hit_timer, 0);
    EXPECT_FALSE(f->shown);  // painted only once its frame rules have run
    EXPECT_EQ(f->shown_splash, -1);
  }
  EXPECT_EQ(first->x, 30);
  EXPECT_EQ(first->y, 40);
  EXPECT_EQ(second->x, 50);
  EXPECT_EQ(second->y, 60);

  // Emptying one place leaves the other fighter as it was; the next fighter takes the empty
  // place and carries nothing of the one destroyed there.
  first->health = 0;
  first->dead = true;
  second->health = 10;
  destroy_instance(first);
  EXPECT_EQ(game.fighters[0].type, 0);
  EXPECT_EQ(sim_fighter(game, 0), nullptr);
  EXPECT_EQ(second->type, OBJ_CAT);
  EXPECT_EQ(second->health, 10);
  EXPECT_EQ(second->x, 50);

  // Other kinds of object make nothing and take no place; the controller is given back as it is.
  cp->p1_kind = KIND_GREY;
  EXPECT_EQ(create_instance(OBJ_BAR, 0, 0), nullptr);
  EXPECT_EQ(create_instance(3, 10, 20), nullptr);
  EXPECT_EQ(create_instance(OBJ_CP, 5, 5), cp);
  EXPECT_EQ(cp->p1_kind, KIND_GREY);
  EXPECT_EQ(game.fighters[0].type, 0);

  obj_data* again = create_instance(OBJ_CAT, 90, 100);
  ASSERT_EQ(again, &game.fighters[0]);
  EXPECT_EQ(again->health, 1000);
  EXPECT_FALSE(again->dead);
  EXPECT_EQ(again->x, 90);

  // Destroying nothing, a record outside the game or the controller changes nothing.
  const sim_state before = game;
  destroy_instance(nullptr);
  obj_data stranger = fighter_template(0, 0);
  destroy_instance(&stranger);
  destroy_instance(cp);
  EXPECT_TRUE(sim_same(before, game)) << sim_first_difference(before, game);
}

// A fighter that has no opponent takes no step, but in the fight it still takes its frame
// rules and both passes run without a page; out of the fight its frame rules remove it.
TEST(FighterPlaces, ALoneFighterIsLeftStandingInTheFightAndRemovedOutOfIt) {
  headless_fresh_game();
  obj_data* lone = create_instance(OBJ_CAT, 200, 112);
  ASSERT_NE(lone, nullptr);
  assign_cat_sprites(lone, KIND_GREY);
  lone->state = CAT_FORWARD;
  room = ROOM_FIGHT;
  update_all();
  redraw_all(nullptr);
  EXPECT_EQ(lone->type, OBJ_CAT);
  EXPECT_EQ(lone->x, 200);  // no step: it did not walk
  EXPECT_TRUE(lone->shown);
  EXPECT_EQ(lone->shown_x, 200);

  room = ROOM_MENU;
  update_all();
  redraw_all(nullptr);
  EXPECT_EQ(game.fighters[0].type, 0);
  EXPECT_FALSE(sim_has_fighters(game));
}

// ---------------------------------------------------------------------------
// The step: the controller, then player 2's fighter and player 1's, in turns in a fight
// ---------------------------------------------------------------------------

// Who steps first in each of four frames, by the room and the fighters the controller names.
struct turn_case {
  const char* name;
  int room;
  bool fight_over;        // the fight-end slide
  bool player_2_named;    // the controller names player 2's fighter
  const char* first[4];   // whose cry came first in each frame
};

const turn_case TURN_CASES[] = {
    {"the fight", ROOM_FIGHT, false, true, {"player 1", "player 2", "player 1", "player 2"}},
    {"the fight-end slide", ROOM_FIGHT, true, true, {"player 1", "player 2", "player 1", "player 2"}},
    {"the menu", ROOM_MENU, false, true, {"player 2", "player 2", "player 2", "player 2"}},
    {"the selection", ROOM_SELECTION, false, true, {"player 2", "player 2", "player 2", "player 2"}},
    {"a fight without player 2's fighter named", ROOM_FIGHT, false, false,
     {"player 2", "player 2", "player 2", "player 2"}},
};

// Player 2's fighter steps first, except in a fight of two named fighters, where player 1's
// goes first every other frame, from the first frame of the game on.
TEST_F(StepOrder, FightersTakeTurnsAtSteppingFirstOnlyInAFight) {
  for (const turn_case& c : TURN_CASES) {
    SCOPED_TRACE(c.name);
    headless_fresh_game();
    start_crying();
    room = c.room;
    cp->fight_over = c.fight_over;
    if (!c.player_2_named) cp->p2_cat = NO_FIGHTER;
    for (int n = 0; n < 4; n++) {
      put_back_fighters();  // out of the fight the frame rules remove them
      frame();
      const std::vector<std::string> cries = cries_heard();
      ASSERT_EQ(cries.size(), 2u) << "frame " << n + 1;
      EXPECT_EQ(cries[0].substr(0, 8), c.first[n]) << "frame " << n + 1;
      EXPECT_NE(cries[1].substr(0, 8), c.first[n]) << "frame " << n + 1;
    }
  }
}

// The controller steps before the fighters: when escape leaves the fight, both fighters still
// take the step they were due, in the order chosen as the frame began, but as fighters of
// nobody; their frame rules then remove them, and the next fight keeps the turns going.
TEST_F(StepOrder, LeavingTheFightMidStepKeepsTheFightersTurnsOfThatFrame) {
  struct escape_case {
    int frames_before;  // ordinary frames before the escape
    const char* first;  // whose cry comes first in the escape frame
    const char* second;
  };
  const escape_case cases[] = {
      {0, "player 1 from the left", "player 2 from the left"},
      {1, "player 2 from the left", "player 1 from the left"},
  };
  for (const escape_case& c : cases) {
    SCOPED_TRACE(c.frames_before);
    headless_fresh_game();
    start_crying();
    for (int n = 0; n < c.frames_before; n++) {
      frame();
      // In the fight player 1's fighter is heard from the right; it steps first in the first frame.
      const std::vector<std::string> cries = cries_heard();
      EXPECT_EQ(cries, (std::vector<std::string>{"player 1 from the right", "player 2 from the left"}));
      put_back_fighters();
    }

    frame_input escape = no_keys();
    escape.escape = true;
    step_with(escape);
    redraw_all(page);
    EXPECT_EQ(cries_heard(), (std::vector<std::string>{c.first, c.second}));
    EXPECT_EQ(room, ROOM_MENU);
    EXPECT_FALSE(sim_has_fighters(game));
    EXPECT_FALSE(game.bar_shown);
    EXPECT_EQ(game.shown_room, ROOM_MENU);

    // A new fight goes on with the turns where the escape frame left them.
    start_crying();
    frame();
    const std::vector<std::string> next = cries_heard();
    ASSERT_EQ(next.size(), 2u);
    const bool p1_was_first = std::string(c.first).substr(0, 8) == "player 1";
    EXPECT_EQ(next[0], p1_was_first ? "player 2 from the left" : "player 1 from the right");
  }
}

// ---------------------------------------------------------------------------
// The frame rules: the controller's, then player 2's fighter's and player 1's, then the
// fight display's
// ---------------------------------------------------------------------------

// Both fighters are mutants: the rim's brightness moves on with each fighter's frame rules and
// each picture keeps the brightness it had then.
TEST_F(FrameRules, PlayerTwosFighterTakesItsFrameRulesBeforePlayerOnes) {
  start(KIND_MUTANT, KIND_MUTANT);
  game.glow = 10;
  game.glow_rising = true;
  frame();
  EXPECT_EQ(p2->shown_glow, 11);
  EXPECT_EQ(p1->shown_glow, 12);
  EXPECT_EQ(game.glow, 12);
}

// Escape during the fight-end slide: player 2's fighter is removed by its frame rules, and
// still player 1's takes its own, which removes it too, and the fight display takes its own,
// which puts the slide back to the top.
TEST_F(FrameRules, AFighterRemovedByItsFrameRulesDoesNotStopThePass) {
  start();
  frame();
  cp->fight_over = true;
  game.ender = 300;
  frame_input escape = no_keys();
  escape.escape = true;
  step_with(escape);
  EXPECT_EQ(game.fighters[1].type, 0);
  EXPECT_EQ(game.fighters[0].type, 0);
  EXPECT_EQ(game.ender, 0);
  EXPECT_FALSE(game.bar_shown);
}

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
