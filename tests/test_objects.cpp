// The game's objects and the order of a step: the controller and the two fighters' places;
// the step, in which the fighters take turns at stepping first in a fight; the frame rules in
// painting order, fighters removed during them. Their pictures are test_objects_draw's.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One claw cry written down: whose fighter cried and from which side.
std::string cry_of(const sound_cue& e) {
  // Player 1's fighter is the mutant in these tests: its voice is slowed.
  const char* who = e.frequency < 1000 ? "player 1" : "player 2";
  const char* side = e.pan > 128 ? "right" : e.pan < 128 ? "left" : "centre";
  return std::string(who) + " from the " + side;
}

// A fresh game, stepped with the simulation's functions.
class ObjectsTest : public SimFightTest {
 protected:
  // The game as it starts again, nothing held.
  void fresh() {
    SimFightTest::SetUp();
    release_all();
  }
  // The berserk claw cries of the last step, in the order they were written down.
  std::vector<std::string> cries_heard() const {
    std::vector<std::string> out;
    for (int i = 0; i < cues.count; i++) {
      const sound_cue& e = cues.cue[i];
      if (e.what == CUE_PLAY && e.sample >= SND_BERSERK_FIRST && e.sample < SND_BERSERK_FIRST + BERSERK_SAMPLES)
        out.push_back(cry_of(e));
    }
    return out;
  }
};

// A fight in which each fighter cries out once at every step and at no other moment: both are
// berserk with rage, fresh from their last cry and too far apart to reach each other. Player
// 1's fighter is the mutant, whose voice is slowed, so that each cry tells whose step it was.
class StepOrder : public ObjectsTest {
 protected:
  void start_crying() {
    start(KIND_MUTANT, KIND_YELLOW);
    for (obj_data* f : {p1, p2}) {
      f->berserk = true;
      f->rage = 500;
    }
    saved[0] = s.fighters[0];
    saved[1] = s.fighters[1];
  }
  // Both fighters as they were when the fight started, ready to cry again.
  void put_back_fighters() {
    s.fighters[0] = saved[0];
    s.fighters[1] = saved[1];
  }

  obj_data saved[FIGHTERS] = {};
};

using StartUp = ObjectsTest;
using FighterPlaces = ObjectsTest;
using FrameRules = ObjectsTest;

}  // namespace

// ---------------------------------------------------------------------------
// The objects as the game starts and as a fight sets them up
// ---------------------------------------------------------------------------

// The game starts with its controller alone, and the fight set-up puts player 1's fighter in
// the first place and player 2's in the second, each naming the other as its opponent.
TEST_F(StartUp, TheControllerAloneThenAFightFillsBothPlacesPlayerOneFirst) {
  EXPECT_EQ(cp->type, OBJ_CP);
  EXPECT_EQ(cp->p1_kind, KIND_BLACK);
  EXPECT_EQ(cp->p2_kind, KIND_YELLOW);
  EXPECT_FALSE(cp->p1_human || cp->p2_human || cp->fight_over);
  EXPECT_EQ(cp->p1_cat, NO_FIGHTER);
  EXPECT_EQ(cp->p2_cat, NO_FIGHTER);
  EXPECT_EQ(s.room, ROOM_MENU);
  EXPECT_EQ(s.cpu_level, 1);
  for (const obj_data& f : s.fighters) EXPECT_EQ(f.type, 0);
  EXPECT_FALSE(sim_has_fighters(s));
  EXPECT_EQ(sim_player(s, 1), nullptr);
  EXPECT_EQ(sim_player(s, 2), nullptr);

  cp->p1_human = cp->p2_human = true;
  cp->p1_kind = KIND_GREY;
  cp->p2_kind = KIND_YELLOW;
  ASSERT_TRUE(begin_fight(s));
  EXPECT_EQ(s.room, ROOM_FIGHT);
  ASSERT_EQ(sim_player(s, 1), &s.fighters[0]);
  ASSERT_EQ(sim_player(s, 2), &s.fighters[1]);
  EXPECT_EQ(cp->p1_cat, 0);
  EXPECT_EQ(cp->p2_cat, 1);
  EXPECT_EQ(s.fighters[0].x, 448);
  EXPECT_TRUE(s.fighters[0].faces_left);
  EXPECT_EQ(s.fighters[0].opponent, 1);
  EXPECT_EQ(s.fighters[1].x, 0);
  EXPECT_FALSE(s.fighters[1].faces_left);
  EXPECT_EQ(s.fighters[1].opponent, 0);
  EXPECT_EQ(opponent_of(sim_player(s, 1)), sim_player(s, 2));
  EXPECT_EQ(opponent_of(sim_player(s, 2)), sim_player(s, 1));

  // While the places are still taken a set-up makes nothing and names no fighters.
  s.fighters[0].health = 10;
  EXPECT_FALSE(start_fight(s));
  EXPECT_EQ(cp->p1_cat, NO_FIGHTER);
  EXPECT_EQ(cp->p2_cat, NO_FIGHTER);
  EXPECT_EQ(s.fighters[0].health, 10);
}

// A fighter is made in the first free place as a fresh fighter at the given spot, and
// destroying it empties its place alone; the controller is the one record of its kind, and
// nothing else is made or destroyed.
TEST_F(FighterPlaces, AddingTakesTheFirstFreePlaceAndRemovingEmptiesIt) {
  obj_data* first = sim_add_fighter(s, 30, 40);
  obj_data* second = sim_add_fighter(s, 50, 60);
  ASSERT_EQ(first, &s.fighters[0]);
  ASSERT_EQ(second, &s.fighters[1]);
  EXPECT_EQ(sim_add_fighter(s, 70, 80), nullptr);  // both places are taken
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
  sim_remove_fighter(s, first);
  EXPECT_EQ(s.fighters[0].type, 0);
  EXPECT_EQ(sim_fighter(s, 0), nullptr);
  EXPECT_EQ(second->type, OBJ_CAT);
  EXPECT_EQ(second->health, 10);
  EXPECT_EQ(second->x, 50);

  obj_data* again = sim_add_fighter(s, 90, 100);
  ASSERT_EQ(again, &s.fighters[0]);
  EXPECT_EQ(again->health, 1000);
  EXPECT_FALSE(again->dead);
  EXPECT_EQ(again->x, 90);

  // Removing nothing, a record outside the game or the controller changes nothing.
  const sim_state before = s;
  sim_remove_fighter(s, nullptr);
  obj_data stranger = fighter_template(0, 0);
  sim_remove_fighter(s, &stranger);
  sim_remove_fighter(s, cp);
  EXPECT_TRUE(sim_same(before, s)) << sim_first_difference(before, s);
}

// A fighter that has no opponent takes no step, but in the fight it still takes its frame
// rules; out of the fight its frame rules remove it.
TEST_F(FighterPlaces, ALoneFighterIsLeftStandingInTheFightAndRemovedOutOfIt) {
  obj_data* lone = sim_add_fighter(s, 200, 112);
  ASSERT_NE(lone, nullptr);
  assign_cat_sprites(lone, KIND_GREY);
  lone->state = CAT_FORWARD;
  s.room = ROOM_FIGHT;
  frame();
  EXPECT_EQ(lone->type, OBJ_CAT);
  EXPECT_EQ(lone->x, 200);  // no step: it did not walk
  EXPECT_TRUE(lone->shown);
  EXPECT_EQ(lone->shown_x, 200);

  s.room = ROOM_MENU;
  frame();
  EXPECT_EQ(s.fighters[0].type, 0);
  EXPECT_FALSE(sim_has_fighters(s));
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
    fresh();
    start_crying();
    s.room = c.room;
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
    fresh();
    start_crying();
    for (int n = 0; n < c.frames_before; n++) {
      frame();
      // In the fight player 1's fighter is heard from the right; it steps first in the first frame.
      const std::vector<std::string> cries = cries_heard();
      EXPECT_EQ(cries, (std::vector<std::string>{"player 1 from the right", "player 2 from the left"}));
      put_back_fighters();
    }

    in.escape = true;
    frame();
    in.escape = false;
    EXPECT_EQ(cries_heard(), (std::vector<std::string>{c.first, c.second}));
    EXPECT_EQ(s.room, ROOM_MENU);
    EXPECT_FALSE(sim_has_fighters(s));
    EXPECT_FALSE(s.bar_shown);
    EXPECT_EQ(s.shown_room, ROOM_MENU);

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
// The frame rules: the controller's, then player 2's fighter's and player 1's
// ---------------------------------------------------------------------------

// Both fighters are mutants: the rim's brightness moves on with each fighter's frame rules and
// each picture keeps the brightness it had then.
TEST_F(FrameRules, PlayerTwosFighterTakesItsFrameRulesBeforePlayerOnes) {
  start(KIND_MUTANT, KIND_MUTANT);
  s.glow = 10;
  s.glow_rising = true;
  frame();
  EXPECT_EQ(p2->shown_glow, 11);
  EXPECT_EQ(p1->shown_glow, 12);
  EXPECT_EQ(s.glow, 12);
}

// Escape during the fight-end slide: player 2's fighter is removed by its frame rules, and
// still player 1's takes its own, which removes it too, and the fight display takes its own,
// which puts the slide back to the top.
TEST_F(FrameRules, AFighterRemovedByItsFrameRulesDoesNotStopThePass) {
  start();
  frame();
  cp->fight_over = true;
  s.ender = 300;
  in.escape = true;
  frame();
  EXPECT_EQ(s.fighters[1].type, 0);
  EXPECT_EQ(s.fighters[0].type, 0);
  EXPECT_EQ(s.ender, 0);
  EXPECT_FALSE(s.bar_shown);
}
