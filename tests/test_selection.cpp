// The selection's rules and the fight start: the one-player completion, both confirm keys in
// one frame, the mutant rule with its random draws, and a fighter place still taken.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace {

// The fighter set against a fighter of the state, or null.
const obj_data* opponent_of(const sim_state& s, const obj_data* fighter) {
  return sim_fighter(s, fighter->opponent);
}

// The players' confirm keys (their claws: right shift for player 1, Q for player 2), by player.
const int P1_CONFIRM = 1;
const int P2_CONFIRM = 2;

// The game on the selection screen, with its controller.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_reset(s, sim_rules{}, 1);
    self = &s.cp;
    s.room = ROOM_SELECTION;
  }

  // Both humans (two players) or neither (one player, until the first confirm key).
  void begin(bool two_players) {
    self->p1_human = self->p2_human = two_players;
    self->p1_kind = KIND_BLACK;
    self->p2_kind = KIND_YELLOW;
    selection_clear_choices(s);
  }
  // One selection frame with these players' confirm keys pressed in it: the controller's frame
  // rules, which run the selection.
  void frame(std::initializer_list<int> confirming = {}) {
    frame_input in{};
    for (int p = 0; p < PLAYERS; p++) in.held[p].none = in.pressed[p].none = true;
    for (int player : confirming) {
      in.pressed[player - 1].attack = true;
      in.pressed[player - 1].none = false;
    }
    cue_list cues{};
    cp_frame(s, in, &cues);
  }
  // Removes the fighters of a started fight and returns to the selection.
  void end_fight() {
    sim_remove_fighter(s, sim_player(s, 1));
    sim_remove_fighter(s, sim_player(s, 2));
    self->p1_cat = self->p2_cat = NO_FIGHTER;
    s.room = ROOM_SELECTION;
  }
  // The fighter places of the game that hold a fighter.
  int fighter_count() const {
    int n = 0;
    for (int place = 0; place < FIGHTERS; place++) n += sim_fighter(s, place) != nullptr;
    return n;
  }
  // Seeds the fight's random numbers as srand(seed) seeds the C library's.
  void seed_random(unsigned seed) { rng_seed(s.rng, seed); }
  // The fight's next random number.
  int next_random() { return sim_rand(s); }

  sim_state s{};
  obj_data* self = nullptr;
};

// In a one-player game the first confirm key decides the sides: the presser plays, the other
// side gets a random cat and the CPU, and the fight starts in the same frame.
TEST_F(SelectionTest, OnePlayerCompletesFromEitherSide) {
  struct side_case {
    int key;
    bool p1_is_human;
  } cases[] = {{P1_CONFIRM, true}, {P2_CONFIRM, false}};
  for (const side_case& c : cases) {
    begin(false);
    s.aic.attack = true;  // the pad is reset for the CPU
    srand(12345);
    int cpu_kind = rand() % 3;
    seed_random(12345);
    frame({c.key});
    ASSERT_EQ(s.room, ROOM_FIGHT) << "key " << c.key;
    obj_data* p1 = sim_player(s, 1);
    obj_data* p2 = sim_player(s, 2);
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
    EXPECT_EQ(opponent_of(s, p1), p2);
    EXPECT_EQ(opponent_of(s, p2), p1);
    EXPECT_FALSE(s.aic.attack);
    EXPECT_TRUE(s.aic.none);
    if (c.p1_is_human) {
      EXPECT_EQ(self->p2_kind, cpu_kind);
      EXPECT_EQ(kind_shown(p2), cpu_kind);
      EXPECT_EQ(kind_shown(p1), KIND_BLACK);
    } else {
      EXPECT_EQ(self->p1_kind, cpu_kind);
      EXPECT_EQ(kind_shown(p1), cpu_kind);
      EXPECT_EQ(kind_shown(p2), KIND_YELLOW);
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
  frame({P1_CONFIRM, P2_CONFIRM});
  ASSERT_EQ(s.room, ROOM_FIGHT);
  EXPECT_TRUE(self->p1_human);
  EXPECT_FALSE(self->p2_human);
  EXPECT_TRUE(sim_player(s, 2)->cpu);
  EXPECT_FALSE(sim_player(s, 1)->cpu);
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
    s.cpu_level = c.level;
    // The switch word as the game's rules took it at start.
    s.rules = {false, false, c.mutant_switch};
    seed_random(seed);
    ASSERT_TRUE(begin_fight(s)) << c.name;
    EXPECT_EQ(next_random(), after[c.draws]) << c.name << ": numbers drawn";
    EXPECT_EQ(kind_shown(sim_player(s, 1)), c.p1_expected) << c.name;
    EXPECT_EQ(kind_shown(sim_player(s, 2)), c.p2_expected) << c.name;
    EXPECT_EQ(self->p1_kind, c.p1_kind) << "the chosen kind stays as it was";
    EXPECT_EQ(s.room, ROOM_FIGHT);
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
    obj_data* left_over = sim_add_fighter(s, 100, 50);
    if (taken == 1) {
      left_over = sim_add_fighter(s, 100, 50);
      sim_remove_fighter(s, &s.fighters[0]);
    }
    ASSERT_EQ(sim_place_of(s, left_over), taken);
    frame({P1_CONFIRM});
    srand(99);
    const int next = rand();
    seed_random(99);
    frame({P2_CONFIRM});
    EXPECT_EQ(next_random(), next) << "no kind was drawn";
    EXPECT_EQ(s.room, ROOM_SELECTION);
    EXPECT_EQ(self->p1_cat, NO_FIGHTER);
    EXPECT_EQ(self->p2_cat, NO_FIGHTER);
    EXPECT_EQ(fighter_count(), 1) << "only the one left over";
    EXPECT_EQ(left_over->x, 100);
    EXPECT_EQ(left_over->opponent, NO_FIGHTER);

    sim_remove_fighter(s, left_over);
    frame();
    ASSERT_EQ(s.room, ROOM_FIGHT) << "both still chosen: the next frame starts the fight";
    EXPECT_EQ(fighter_count(), 2);
    EXPECT_EQ(sim_player(s, 1)->x, 448);
    EXPECT_EQ(sim_player(s, 2)->x, 0);
    end_fight();
  }
}

}  // namespace
