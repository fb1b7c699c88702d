// A fighter's sprite sets and its step: defeat, claws, rage, pushes, movement and controls.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts of the given sample among a step's cues.
std::vector<sound_cue> starts_of(const cue_list& cues, int sample) {
  std::vector<sound_cue> out;
  // Checking the kind of cue as well as the sample keeps out entries that name the same sample
  // without starting it. Matches keep the order in which the step wrote them, and no match gives
  // an empty vector.
  for (int i = 0; i < cues.count; i++)
    if (cues.cue[i].what == CUE_PLAY && cues.cue[i].sample == sample) out.push_back(cues.cue[i]);
  return out;
}

}  // namespace

// A fight in a state of its own.
class FightTest : public SimFightTest {
 protected:
  // The cues of the last step that start a sample of the table entries first..last.
  int starts_between(int first, int last) const { return cues_between(cues, first, last); }
};

// ---------------------------------------------------------------------------
// Sprite sets
// ---------------------------------------------------------------------------

struct kind_case {
  // The kind handed to assign_cat_sprites, which is not always the kind the fighter ends up with:
  // -1 and 99 are stored as KIND_MUTANT.
  int kind;
  int walk, guard, growl, attack, portrait, label;
  bool mutant;
};

TEST(FighterSprites, EveryKindGetsItsSetAndUnknownKindsAreTheMutant) {
  // The mutant's row repeats kind 0 in its first five sprites, 27 to 31, and differs only in the
  // label, 41 instead of 32. Two unknown kinds, one below and one above the known range, must give
  // that same row.
  const kind_case cases[] = {
      {0, 27, 28, 29, 30, 31, 32, false},  {1, 2, 22, 23, 24, 16, 21, false},
      {2, 33, 34, 35, 36, 37, 38, false},  {3, 27, 28, 29, 30, 31, 41, true},
      {-1, 27, 28, 29, 30, 31, 41, true},  {99, 27, 28, 29, 30, 31, 41, true},
  };
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Starting from zero makes a sprite field that the call forgets show up as 0, while the odd
    // values in health, x and state would reveal a call that writes more than its own fields.
    obj_data f = {};
    f.health = 777;
    f.x = 123;
    f.state = CAT_GUARD;
    assign_cat_sprites(&f, c.kind);
    EXPECT_EQ(f.kind, c.mutant ? KIND_MUTANT : c.kind);
    EXPECT_EQ(f.walk_sprite, c.walk);
    EXPECT_EQ(f.guard_sprite, c.guard);
    EXPECT_EQ(f.growl_sprite, c.growl);
    EXPECT_EQ(f.attack_sprite, c.attack);
    // The face and the name (that they are loaded pictures is the drawing's test).
    EXPECT_EQ(f.portrait, c.portrait);
    EXPECT_EQ(f.label, c.label);
    EXPECT_EQ(is_mutant(&f), c.mutant);
    // Nothing else is touched.
    EXPECT_EQ(f.health, 777);
    EXPECT_EQ(f.x, 123);
    EXPECT_EQ(f.state, CAT_GUARD);
  }
}

TEST(FighterSprites, OnlyTheLabelTellsTheMutantAndAReassignmentUndoesIt) {
  obj_data f = {};
  assign_cat_sprites(&f, KIND_MUTANT);
  EXPECT_TRUE(is_mutant(&f));
  assign_cat_sprites(&f, KIND_BLACK);
  EXPECT_FALSE(is_mutant(&f));
  // The kind is still KIND_BLACK here, so the answer can only come from the label.
  f.label = SPR_MUTANT_LABEL;
  EXPECT_TRUE(is_mutant(&f));
  f.label = 0;
  EXPECT_FALSE(is_mutant(&f));
}

// ---------------------------------------------------------------------------
// Defeat
// ---------------------------------------------------------------------------

struct edge_case {
  // Decides which fighter is moved, and with it which screen edge is the fatal one.
  bool player1;  // else player 2
  int x;
  bool out;
};

// GoogleTest finds this overload by the argument's type and uses it when it prints the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const edge_case& c, std::ostream* os) { *os << (c.player1 ? "player 1 at " : "player 2 at ") << c.x; }

class FighterEdge : public FightTest, public ::testing::WithParamInterface<edge_case> {};

TEST_P(FighterEdge, LeavingTheScreenIsAKnockOutWithTheMusicOnce) {
  const edge_case c = GetParam();
  start();
  obj_data* f = c.player1 ? p1 : p2;
  // Health is left at its full 1000, so a defeat in this test can come only from the position.
  f->x = c.x;
  step_cat(f);
  EXPECT_EQ(f->dead, c.out);
  EXPECT_EQ(cp->fight_over, c.out);
  EXPECT_EQ(f->health, c.out ? 0 : 1000);
  std::vector<sound_cue> music = starts_of(cues, SND_MUSIC);
  ASSERT_EQ(music.size(), c.out ? 1u : 0u);
  if (c.out) {
    EXPECT_EQ(music[0].volume, 255);
    EXPECT_EQ(music[0].pan, 128);
    EXPECT_EQ(music[0].frequency, 1000);
    EXPECT_FALSE(music[0].loop);
    // The cue list holds just the last step's cues, so the count has to be added up after each
    // step. The loser's second step and then the winner's step must add nothing to the first
    // start.
    size_t heard = music.size();
    step_cat(f);
    heard += starts_of(cues, SND_MUSIC).size();
    step_cat(opponent_of(f));
    heard += starts_of(cues, SND_MUSIC).size();
    EXPECT_EQ(heard, 1u);
  }
}

// Each player has one fatal edge, the one behind its back, and the limit itself is still inside.
// Player 1 survives 640 and falls at 641, yet -500 does not hurt it; player 2 survives -192 and
// falls at -193, yet 900 does not hurt it.
INSTANTIATE_TEST_SUITE_P(Edges, FighterEdge,
                         ::testing::Values(edge_case{true, 640, false}, edge_case{true, 641, true},
                                           edge_case{true, -500, false}, edge_case{false, -192, false},
                                           edge_case{false, -193, true}, edge_case{false, 900, false}));

TEST_F(FightTest, OnlyTheFirstFighterToFallIsEverDead) {
  start();
  p1->health = 0;
  step_cat(p1);
  ASSERT_TRUE(p1->dead);
  EXPECT_TRUE(cp->fight_over);
  size_t music = starts_of(cues, SND_MUSIC).size();

  // Whatever happens to the winner now, it is not marked dead.
  p2->health = -50;
  // Beyond player 2's own edge of -192, so both causes of a defeat now hold at once and only the
  // finished fight keeps it from being marked.
  p2->x = -400;
  for (int i = 0; i < 5; i++) {
    step_cat(p2);
    music += starts_of(cues, SND_MUSIC).size();
  }
  EXPECT_FALSE(p2->dead);
  // A knock-out would have set health to 0, so the untouched -50 shows that the defeat branch was
  // not entered at all.
  EXPECT_EQ(p2->health, -50);
  EXPECT_EQ(music, 1u);
}

TEST_F(FightTest, TheLoserWalksOffTheScreenAndStaysThere) {
  start();
  p1->health = 0;
  frames(1);
  ASSERT_TRUE(p1->dead);
  EXPECT_EQ(p1->state, CAT_BACK);
  int last_x = p1->x;
  int frames_on_screen = 0;
  // The bound only stops a fighter that no longer moves from hanging the test. From 448 at 2
  // pixels a step the edge is passed after about 97 frames, well below 400.
  while (p1->x <= SCREEN_WIDTH && frames_on_screen < 400) {
    frame();
    EXPECT_GT(p1->x, last_x);  // forced back into its walk on every step
    last_x = p1->x;
    frames_on_screen++;
  }
  ASSERT_GT(p1->x, SCREEN_WIDTH);
  // Once past the edge the fighter is no longer forced back into its walk, but the walk under way
  // still runs to its end. These frames give it time to do so before the resting place is noted,
  // which is why no fixed x is expected.
  frames(60);
  int stopped_at = p1->x;
  frames(60);
  EXPECT_EQ(p1->x, stopped_at);
  EXPECT_EQ(p1->state, CAT_DEFAULT);
  EXPECT_FALSE(p2->dead);
  // Keys are no longer read once the fight is over.
  hold(P2_FORWARD);
  frames(3);
  EXPECT_EQ(p2->state, CAT_DEFAULT);
  EXPECT_EQ(p2->x, 0);
}

TEST_F(FightTest, AFighterOfNeitherPlayerIsOutOnlyOffTheLeftEdge) {
  start();
  // With both places cleared, p1 is still a valid fighter but matches neither player. It is then
  // judged by player 2's edge: 700, which would beat player 1, does nothing, and -193 is a defeat.
  cp->p1_cat = NO_FIGHTER;
  cp->p2_cat = NO_FIGHTER;
  p1->x = 700;
  step_cat(p1);
  EXPECT_FALSE(p1->dead);
  p1->x = -193;
  step_cat(p1);
  EXPECT_TRUE(p1->dead);
}

// ---------------------------------------------------------------------------
// Claws
// ---------------------------------------------------------------------------

struct claw_case {
  const char* name;
  int image;         // attacker's image_index
  // Positive when the attacker stands to the right. Reach is the same on both sides and ends
  // before 160: 159 and -159 land, 160 does not.
  int gap;           // attacker's x minus the opponent's
  int opp_state;
  int own_hit_timer;  // before the step, which lowers it by one
  int opp_hit_timer;
  int rage;           // attacker's rage before the step
  // expected
  int opp_health;
  // Becomes 6 on a claw that lands, and also on one that meets a timer still running, so repeated
  // claws keep extending the protection.
  int opp_hit_timer_after;
  int opp_state_after;
  int rage_after;
};

void PrintTo(const claw_case& c, std::ostream* os) { *os << c.name; }

class FighterClaw : public FightTest, public ::testing::WithParamInterface<claw_case> {};

TEST_P(FighterClaw, ResolvesInOrder) {
  const claw_case c = GetParam();
  start();
  p1->x = 300;
  p2->x = 300 - c.gap;
  p1->state = CAT_ATTACK;
  p1->image_index = c.image;
  p1->hit_timer = c.own_hit_timer;
  p1->rage = c.rage;
  p2->state = c.opp_state;
  p2->hit_timer = c.opp_hit_timer;
  // A marker value: a fresh hit sets last_blood back to 0, and in the other rows the step must
  // leave the 77 alone.
  s.last_blood = 77;
  step_cat(p1);
  EXPECT_EQ(p2->health, c.opp_health);
  EXPECT_EQ(p2->hit_timer, c.opp_hit_timer_after);
  EXPECT_EQ(p2->state, c.opp_state_after);
  EXPECT_EQ(p1->rage, c.rage_after);
  // Derived from the expected health, since a fresh hit costs 50 of the 1000. The protected row
  // counts as not fresh: its timer goes from 3 to 6 and the opponent goes on guard, but there is
  // no damage, push or cue.
  bool fresh = c.opp_health < 1000;
  EXPECT_EQ(s.last_blood, fresh ? 0 : 77);
  EXPECT_EQ(p2->pushed, fresh);  // a fresh fighter's first claw knocks back
  EXPECT_TRUE(p1->knocks_back);
  // The hit cue, from the left where player 2 stands.
  EXPECT_EQ(starts_between(27, 33), fresh ? 1 : 0);
  EXPECT_EQ(p2->sound_delay, fresh ? 90 : 0);
}

// The order of the rules shows in the numbers. The attacker's own timer falls first, so 1 lets the
// claw land and 2 does not. Rage decays before a whiff is charged: 3 - 2 = 1 is still above zero,
// so 1 - 6 = -5, while 1 - 2 = -1 is charged nothing more. Rage 0 neither decays nor gains from a
// hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FighterClaw,
    ::testing::Values(
        claw_case{"lands_at_image_4", 4, 159, CAT_DEFAULT, 0, 0, 0, 950, 6, CAT_GUARD, 0},
        claw_case{"lands_from_the_other_side", 4, -159, CAT_DEFAULT, 0, 0, 0, 950, 6, CAT_GUARD, 0},
        claw_case{"not_at_image_3", 3, 100, CAT_DEFAULT, 0, 0, 0, 1000, 0, CAT_DEFAULT, 0},
        claw_case{"not_at_image_5", 5, 100, CAT_DEFAULT, 0, 0, 0, 1000, 0, CAT_DEFAULT, 0},
        claw_case{"not_at_160", 4, 160, CAT_DEFAULT, 0, 0, 0, 1000, 0, CAT_DEFAULT, 0},
        claw_case{"not_on_guard", 4, 100, CAT_GUARD, 0, 0, 0, 1000, 0, CAT_GUARD, 0},
        claw_case{"nothing_on_back", 4, 100, CAT_BACK, 0, 0, 0, 1000, 0, CAT_BACK, 0},
        claw_case{"own_timer_runs_out_first", 4, 100, CAT_DEFAULT, 1, 0, 0, 950, 6, CAT_GUARD, 0},
        claw_case{"not_while_own_timer_runs", 4, 100, CAT_DEFAULT, 2, 0, 0, 1000, 0, CAT_DEFAULT, 0},
        claw_case{"attacker_keeps_attacking", 4, 100, CAT_ATTACK, 0, 0, 0, 950, 6, CAT_ATTACK, 0},
        claw_case{"growler_goes_on_guard", 4, 100, CAT_GROWL, 0, 0, 0, 950, 6, CAT_GUARD, 0},
        claw_case{"protected_rearms_only", 4, 100, CAT_FORWARD, 0, 3, 0, 1000, 6, CAT_GUARD, 0},
        // With rage: -2 decay, +5 for a fresh hit, -6 for a whiff at the strike image.
        claw_case{"rage_hit", 4, 100, CAT_DEFAULT, 0, 0, 100, 950, 6, CAT_GUARD, 103},
        claw_case{"rage_whiff_on_guard", 4, 100, CAT_GUARD, 0, 0, 100, 1000, 0, CAT_GUARD, 92},
        claw_case{"rage_whiff_out_of_reach", 4, 200, CAT_DEFAULT, 0, 0, 100, 1000, 0, CAT_DEFAULT, 92},
        claw_case{"rage_no_whiff_on_back", 4, 100, CAT_BACK, 0, 0, 100, 1000, 0, CAT_BACK, 98},
        claw_case{"rage_no_whiff_off_image_4", 3, 100, CAT_GUARD, 0, 0, 100, 1000, 0, CAT_GUARD, 98},
        claw_case{"rage_whiff_under_protection", 4, 100, CAT_DEFAULT, 3, 0, 100, 1000, 0, CAT_DEFAULT, 92},
        claw_case{"rage_3_whiffs_to_minus_5", 4, 100, CAT_GUARD, 0, 0, 3, 1000, 0, CAT_GUARD, -5},
        claw_case{"rage_1_decays_to_minus_1", 4, 100, CAT_GUARD, 0, 0, 1, 1000, 0, CAT_GUARD, -1}),
    [](const ::testing::TestParamInfo<claw_case>& info) { return std::string(info.param.name); });

TEST_F(FightTest, AClawWithoutKnockBackDoesNotPushButRearmsIt) {
  start();
  p1->x = 300;
  p2->x = 200;
  p1->state = CAT_ATTACK;
  p1->image_index = 4;
  // The flag covers one claw only: the step uses it to leave out the push and then sets it again,
  // so the next claw would knock back as usual.
  p1->knocks_back = false;
  step_cat(p1);
  EXPECT_EQ(p2->health, 950);
  EXPECT_FALSE(p2->pushed);
  EXPECT_TRUE(p1->knocks_back);
}

struct immortal_case {
  bool opponent_human;
  int health_after;
};

TEST_F(FightTest, ImmortalitySparesHumansTheDamageButNotTheHit) {
  const immortal_case cases[] = {{true, 1000}, {false, 950}};
  // The switch word, as the game takes its rules from the switch words when it starts.
  set_rules({false, true, false});
  start(KIND_BLACK, KIND_YELLOW, true, true);
  for (const immortal_case& c : cases) {
    SCOPED_TRACE(c.opponent_human);
    // Changing the flag on the same fighter is enough here, because only p1 is stepped and p2's
    // own controls are not run between the rows.
    p2->cpu = !c.opponent_human;
    // The first row's hit leaves traces that would spoil the second. A hit_timer of 6 would count
    // as protection and hide the damage, and a pushed flag still set would make the later check
    // pass by itself.
    p2->health = 1000;
    p2->hit_timer = 0;
    p2->state = CAT_DEFAULT;
    p2->pushed = false;
    p2->sound_delay = 0;
    p1->x = 300;
    p2->x = 200;
    p1->state = CAT_ATTACK;
    p1->image_index = 4;
    step_cat(p1);
    EXPECT_EQ(p2->health, c.health_after);
    EXPECT_EQ(p2->hit_timer, 6);
    EXPECT_EQ(p2->state, CAT_GUARD);
    EXPECT_TRUE(p2->pushed);
    EXPECT_EQ(starts_between(27, 33), 1);
  }
}

TEST_F(FightTest, AHitWhileGrowlingMakesABerserkerUntilItsRageIsSpent) {
  start();
  p1->x = 300;
  p2->x = 200;
  p2->state = CAT_GROWL;
  p2->rage = 9;
  p1->state = CAT_ATTACK;
  p1->image_index = 4;
  step_cat(p1);
  ASSERT_TRUE(p2->berserk);
  EXPECT_EQ(p2->state, CAT_GUARD);

  // Every step forces a claw while rage is at least 1; rage drains by 2 a step.
  p2->sound_delay = 0;
  int steps = 0;
  while (p2->berserk && steps < 20) {
    int rage_before = p2->rage;
    // The previous step left the fighter attacking, so it is put back on guard each time. No key
    // is held, so an attack after the step can only have been forced.
    p2->state = CAT_GUARD;
    step_cat(p2);
    // This holds in the sixth step too, which begins with rage at -1: the step that ends the
    // berserk state still makes its claw.
    EXPECT_EQ(p2->state, CAT_ATTACK);
    // The rage from before the step decides, not the drained value. The fifth step starts at 1 and
    // leaves -1, yet the fighter is still berserk after it.
    EXPECT_EQ(p2->berserk, rage_before >= 1);
    if (steps == 0) {
      EXPECT_EQ(p2->sound_delay, 180);  // the berserk cry, made with rage
    }
    steps++;
  }
  EXPECT_EQ(steps, 6);  // 9, 7, 5, 3, 1 keep it; at -1 it ends
  EXPECT_EQ(p2->rage, -1);
}

// ---------------------------------------------------------------------------
// Rage
// ---------------------------------------------------------------------------

struct growl_case {
  int max_rage;
  int rage;
  int after;
};

TEST_F(FightTest, GrowlingBuildsRageByTier) {
  // The net gain of a step is 4 up to a quarter of max_rage, 3 up to half, 2 up to three quarters
  // and 1 above that, each limit belonging to the tier below it: with 1000, both 250 + 4 and 251 +
  // 3 give 254. At the maximum nothing is added, and a rage already above it, 1200, is not cut
  // down.
  const growl_case cases[] = {
      {1000, 0, 4},     {1000, 250, 254}, {1000, 251, 254},  {1000, 500, 503},  {1000, 501, 503},
      {1000, 750, 752}, {1000, 751, 752}, {1000, 999, 1000}, {1000, 1000, 1000}, {1000, 1200, 1200},
      {1000, -5, -1},
      // Tiers by truncating division: 1003 * 3 / 4 = 752, 1003 / 2 = 501, 1003 / 4 = 250.
      {1003, 751, 753}, {1003, 752, 754}, {1003, 753, 754}, {1003, 501, 504}, {1003, 502, 504},
      {1003, 250, 254}, {1003, 251, 254},
  };
  start();
  for (const growl_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max_rage << " " << c.rage);
    p1->state = CAT_GROWL;
    p1->max_rage = c.max_rage;
    p1->rage = c.rage;
    step_cat(p1);
    EXPECT_EQ(p1->rage, c.after);
  }
}

TEST_F(FightTest, AGrowlCueSoundsOncePerNinetyFramesWithBothFightersLive) {
  start();
  hold(P1_GROWL);
  hold(P2_GROWL);
  std::vector<int> p1_cues, p2_cues;
  for (int f = 1; f <= 300; f++) {
    frame();
    for (int i = 0; i < cues.count; i++) {
      const sound_cue& e = cues.cue[i];
      // Both fighters growl with samples from the same range, so the pan is what tells them apart:
      // 228 is player 1's side.
      if (e.what == CUE_PLAY && e.sample >= 37 && e.sample <= 45) (e.pan == 228 ? p1_cues : p2_cues).push_back(f);
    }
  }
  ASSERT_EQ(p1->state, CAT_GROWL);
  ASSERT_EQ(p2->state, CAT_GROWL);
  // Growling starts in frame 1, the cues in frame 2. Each growl delay falls by two
  // a frame, once in each fighter's step, and the cue's own cooldown is 90 frames.
  const std::vector<int> expected = {2, 92, 182, 272};
  EXPECT_EQ(p1_cues, expected);
  EXPECT_EQ(p2_cues, expected);
}

// Only one fighter is stepped here, so the growl delay falls by one a turn and lasts 180 steps,
// giving cues at 1, 181 and 361. With both fighters stepped in a frame the same delay is over
// after 90 frames.
TEST_F(FightTest, OneGrowlDelayPerPlayerHoldsItsCueFor180Steps) {
  start();
  p1->state = CAT_GROWL;
  std::vector<int> cue_steps;
  for (int n = 1; n <= 400; n++) {
    p1->sound_delay = 0;  // only the player's growl delay holds it back
    step_cat(p1);
    // The cooldown was cleared just before the step, so a value of 90 means that this very step
    // made the cue.
    if (p1->sound_delay == 90) cue_steps.push_back(n);
  }
  EXPECT_EQ(cue_steps, (std::vector<int>{1, 181, 361}));
}

// ---------------------------------------------------------------------------
// Pushes and the clinch
// ---------------------------------------------------------------------------

TEST_F(FightTest, TheFighterSteppedFirstShovesInAClinch) {
  for (bool p1_first : {true, false}) {
    SCOPED_TRACE(p1_first);
    start();
    p1->x = 100;
    p2->x = 50;
    p1->state = CAT_FORWARD;
    p2->state = CAT_FORWARD;
    obj_data* first = p1_first ? p1 : p2;
    obj_data* second = opponent_of(first);
    // The order of these two steps is what is tested. The first fighter marks the other as pushed,
    // and a pushed fighter does not shove back in its own step.
    step_cat(first);
    step_cat(second);
    EXPECT_FALSE(first->pushed);
    EXPECT_TRUE(second->pushed);
    // The shover walked on; the shoved slid 4 pixels back instead of walking.
    EXPECT_EQ(p1->x, p1_first ? 98 : 104);
    // Player 2 faces right, so being shoved lowers its x, 50 - 4 = 46, and walking on raises it,
    // 50 + 2 = 52. For player 1 the signs are the other way round.
    EXPECT_EQ(p2->x, p1_first ? 46 : 52);
    // Both fighters are taken out so that the start() of the next round sets up a new pair instead
    // of adding to this one.
    sim_remove_fighter(s, p1);
    sim_remove_fighter(s, p2);
  }
}

TEST_F(FightTest, AClinchIsWithin64PixelsEitherSide) {
  const int gaps[] = {64, 65, -64, -65, 0};
  start();
  for (int gap : gaps) {
    SCOPED_TRACE(gap);
    p1->x = 300;
    p2->x = 300 - gap;
    p2->pushed = false;
    // A growling fighter shoves without walking, so the gap in the step is exactly the one under
    // test. A guarding fighter would not do, as it does not shove.
    p1->state = CAT_GROWL;
    step_cat(p1);
    EXPECT_EQ(p2->pushed, gap >= -64 && gap <= 64);
  }
}

TEST_F(FightTest, AGuardingFighterDoesNotShoveAndAPushEndsBeyond160) {
  start();
  p1->x = 100;
  p2->x = 50;
  p1->state = CAT_GUARD;
  p2->state = CAT_GUARD;
  step_cat(p1);
  EXPECT_FALSE(p2->pushed);

  p2->state = CAT_FORWARD;
  p2->pushed = true;
  // At a distance of exactly 160 the push still holds, so the fighter slides from -60 to -64
  // although its state is a forward walk.
  p2->x = 100 - 160;
  step_cat(p2);
  EXPECT_TRUE(p2->pushed);
  EXPECT_EQ(p2->x, -64);
  // One pixel further, at 161, the push ends within the step and the walk takes effect in that
  // same step: -61 + 2 = -59.
  p2->x = 100 - 161;
  step_cat(p2);
  EXPECT_FALSE(p2->pushed);
  EXPECT_EQ(p2->x, -61 + 2);  // no longer pushed, it walks again
}

TEST_F(FightTest, APushedFighterWalkingAwayMovesWithThePush) {
  start();
  p1->x = 300;
  p2->x = 200;
  p1->state = CAT_BACK;
  p1->pushed = true;
  step_cat(p1);
  // The two movements add up: 2 pixels of its own walk and 4 of the push, both to the right, which
  // is backwards for player 1.
  EXPECT_EQ(p1->x, 306);
}

// ---------------------------------------------------------------------------
// Movement
// ---------------------------------------------------------------------------

struct speed_case {
  bool low_fps;
  int rage;
  int speed;
};

TEST_F(FightTest, WalkingSpeedDependsOnRageAndFrameRate) {
  // Low frame rate doubles the walk from 2 to 4 pixels, and rage above zero adds half again,
  // giving 3 and 6. A negative rage such as -3 counts as none.
  const speed_case cases[] = {{false, 0, 2}, {false, -3, 2}, {false, 1, 3}, {true, 0, 4}, {true, 50, 6}};
  start();
  for (const speed_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low_fps << " " << c.rage);
    set_rules({c.low_fps, false, false});
    for (int state : {CAT_FORWARD, CAT_BACK}) {
      // Both are put back far apart before each pair of steps, so that neither a clinch nor an
      // approach interferes with the distance walked.
      p1->x = 448;
      p2->x = 0;
      p1->state = p2->state = state;
      p1->rage = p2->rage = c.rage;
      step_cat(p1);
      step_cat(p2);
      int toward = state == CAT_FORWARD ? 1 : -1;
      EXPECT_EQ(p1->x, 448 - toward * c.speed);  // player 1 faces left
      EXPECT_EQ(p2->x, 0 + toward * c.speed);
    }
  }
}

struct approach_case {
  int gap_before;  // before the step; the walker closes 2 pixels
  int opp_state;
  int opp_state_after;
};

TEST_F(FightTest, AnApproachWithin128PixelsPutsAStandingOrGuardingOpponentOnGuard) {
  // From 129 the walker ends 127 pixels away and the opponent goes on guard; from 130 it ends
  // exactly 128 away and nothing happens. Opponents that are walking, growling or attacking are
  // left as they are even when close.
  const approach_case cases[] = {
      {129, CAT_DEFAULT, CAT_GUARD},  {130, CAT_DEFAULT, CAT_DEFAULT}, {129, CAT_GUARD, CAT_GUARD},
      {129, CAT_FORWARD, CAT_FORWARD}, {129, CAT_BACK, CAT_BACK},     {129, CAT_GROWL, CAT_GROWL},
      {129, CAT_ATTACK, CAT_ATTACK},
  };
  start();
  for (const approach_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap_before << " " << c.opp_state);
    p1->x = 300;
    p2->x = 300 - c.gap_before;
    p1->state = CAT_FORWARD;
    p2->state = c.opp_state;
    step_cat(p1);
    EXPECT_EQ(p1->x, 298);
    EXPECT_EQ(p2->state, c.opp_state_after);
  }
}

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

struct control_case {
  bool player1;
  std::vector<key_control> keys;
  int state;
};

TEST_F(FightTest, KeysPickTheStateInEachPlayersOrder) {
  // The players differ in one point: with forward and back held together, player 1 goes forward
  // and player 2 goes back. For both, guard wins over claw. The rows that hold only the other
  // player's keys must leave the fighter standing.
  const control_case cases[] = {
      {true, {P1_FORWARD}, CAT_FORWARD},          {true, {P1_BACK}, CAT_BACK},
      {true, {P1_FORWARD, P1_BACK}, CAT_FORWARD}, {true, {P1_GUARD}, CAT_GUARD},
      {true, {P1_GROWL}, CAT_GROWL},              {true, {P1_CLAW}, CAT_ATTACK},
      {true, {P1_GUARD, P1_CLAW}, CAT_GUARD},     {true, {P1_GROWL, P1_CLAW}, CAT_GROWL},
      {true, {P2_FORWARD, P2_BACK, P2_GUARD, P2_GROWL, P2_CLAW}, CAT_DEFAULT},
      {false, {P2_FORWARD}, CAT_FORWARD},         {false, {P2_BACK}, CAT_BACK},
      {false, {P2_FORWARD, P2_BACK}, CAT_BACK},   {false, {P2_GUARD}, CAT_GUARD},
      {false, {P2_GROWL}, CAT_GROWL},             {false, {P2_CLAW}, CAT_ATTACK},
      {false, {P2_GUARD, P2_CLAW}, CAT_GUARD},
      {false, {P1_FORWARD, P1_BACK, P1_GUARD, P1_GROWL, P1_CLAW}, CAT_DEFAULT},
  };
  start();
  for (const control_case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.player1 ? "p1 " : "p2 ") << c.state);
    obj_data* f = c.player1 ? p1 : p2;
    f->state = CAT_DEFAULT;
    // A state left on the opponent can change the result: if both fighters walk away from each
    // other a stand-off starts, and that sets sound_delay, which is checked below.
    opponent_of(f)->state = CAT_DEFAULT;
    f->sound_delay = 0;
    release_all();
    for (const key_control& k : c.keys) hold(k);
    step_cat(f);
    EXPECT_EQ(f->state, c.state);
    // The claw cry starts the fighter's cooldown, heard or not.
    EXPECT_EQ(f->sound_delay, c.state == CAT_ATTACK ? 90 : 0);
  }
  release_all();
}

TEST_F(FightTest, TheCpuFighterReadsThePadInItsOrder) {
  s.cpu_level = 1;
  start(KIND_BLACK, KIND_GREY, true, false);
  // Within 128 pixels the plain behaviour asks for a claw; any earlier control wins.
  struct pad_case {
    // A pointer to member lets each row name the one pad control to switch on, so a single loop
    // can serve them all.
    bool aic_data::*control;
    int state;
  };
  const pad_case cases[] = {{&aic_data::back, CAT_BACK},
                            {&aic_data::up, CAT_GUARD},
                            {&aic_data::down, CAT_GROWL},
                            {&aic_data::none, CAT_ATTACK}};
  for (const pad_case& c : cases) {
    p1->x = 300;
    p2->x = 200;
    p2->state = CAT_DEFAULT;
    // Clears the control set by the previous row; otherwise an earlier one in the order, such as
    // back, would go on winning over the control under test.
    reset_aic(s);
    s.aic.*c.control = true;
    hold(P2_CLAW);  // player 2's keys mean nothing to the CPU
    step_cat(p2);
    EXPECT_EQ(p2->state, c.state);
  }
  release_all();
}

TEST_F(FightTest, NoControlsWhileDeadOrAfterTheFight) {
  start();
  // The key stays down through the whole test, so each time the fighter keeps its state it has
  // ignored a key that was there to be read.
  hold(P1_FORWARD);
  p1->dead = true;
  p1->x = 900;  // off the screen, so not forced to walk off
  step_cat(p1);
  EXPECT_EQ(p1->state, CAT_DEFAULT);

  p1->dead = false;
  p1->health = 1000;
  // Back inside the screen, because 900 lies beyond player 1's edge of 640 and the fighter would
  // be knocked out again as soon as fight_over is cleared below.
  p1->x = 448;
  cp->fight_over = true;
  step_cat(p1);
  EXPECT_EQ(p1->state, CAT_DEFAULT);

  // Only a standing fighter reads its controls.
  cp->fight_over = false;
  p1->state = CAT_GROWL;
  step_cat(p1);
  EXPECT_EQ(p1->state, CAT_GROWL);

  // The counterpart to the refusals above: the same held key works once the fighter is alive, the
  // fight is on and it is standing.
  p1->state = CAT_DEFAULT;
  step_cat(p1);
  EXPECT_EQ(p1->state, CAT_FORWARD);
  release_all();
}

TEST_F(FightTest, TheCpuRunsInEveryStepOfItsFighterEvenWhenDead) {
  s.cpu_level = 1;
  start(KIND_BLACK, KIND_GREY, true, false);
  // The CPU's run raises last_blood by one, so the field serves here as a counter of how often it
  // ran.
  s.last_blood = 100;
  step_cat(p1);  // a human's step leaves the CPU alone
  EXPECT_EQ(s.last_blood, 100);
  step_cat(p2);
  EXPECT_EQ(s.last_blood, 101);
  p2->health = 0;
  step_cat(p2);
  ASSERT_TRUE(p2->dead);
  step_cat(p2);
  // From 101, one more for the step in which the fighter falls and one for the step it takes when
  // already dead.
  EXPECT_EQ(s.last_blood, 103);
}

TEST_F(FightTest, WalkingAwayFromAnOpponentWhoAlsoWalksAwayStartsAStandOff) {
  start();
  p2->state = CAT_BACK;
  hold(P1_BACK);
  step_cat(p1);
  EXPECT_EQ(p1->state, CAT_BACK);
  // The stand-off sets a cooldown of 270, three times the 90 that a claw cry leaves, so the value
  // shows which of the two took place.
  EXPECT_EQ(p1->sound_delay, 270);
  release_all();
}

// ---------------------------------------------------------------------------
// The stand-off release
// ---------------------------------------------------------------------------

// Both fighters frozen in the guard hold, 100 pixels apart.
void freeze_both_on_guard(obj_data* p1, obj_data* p2) {
  p1->x = 200;
  p2->x = 100;
  p1->state = p2->state = CAT_GUARD;
  p1->image_index = p2->image_index = 3;
  // With the timer at 0 the image is due to change, so it is the hold alone that keeps both
  // fighters at image 3.
  p1->image_timer = p2->image_timer = 0;
}

TEST_F(FightTest, BetweenTwoHumansTheFirstToLetGoLeavesTheStandOff) {
  start();
  freeze_both_on_guard(p1, p2);
  hold(P1_GUARD);
  hold(P2_GUARD);
  frames(20);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p2->image_index, 3);

  // Only player 1's key goes up. The next frame must move its guard on to image 4, and from there
  // the guard runs out without any further input.
  hold(P1_GUARD, false);
  frame();
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 4);
  frames(10);
  EXPECT_EQ(p1->state, CAT_DEFAULT);

  // The other stays frozen, its key released, as long as they stand close.
  hold(P2_GUARD, false);
  frames(60);
  EXPECT_EQ(p2->state, CAT_GUARD);
  EXPECT_EQ(p2->image_index, 3);

  // Once its opponent returns to the hold, the release rule frees it.
  hold(P1_GUARD);
  int waited = 0;
  // Player 1 first has to raise its guard again and reach image 3 before the release can work, so
  // the wait is counted rather than fixed. The bound of 60 ends the loop if player 2 is not freed.
  while (p2->state == CAT_GUARD && waited < 60) {
    frame();
    waited++;
  }
  EXPECT_EQ(p2->state, CAT_DEFAULT);
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 3);
  release_all();
}

TEST_F(FightTest, TheCpuLeavesTheStandOffWhenItsPadDropsTheHold) {
  s.cpu_level = 1;
  start(KIND_BLACK, KIND_GREY, true, false);
  freeze_both_on_guard(p1, p2);
  hold(P1_GUARD);
  // The pad is cleared first so that hold is its only control. For the CPU it does what the held
  // guard key does for a human.
  reset_aic(s);
  s.aic.hold = true;
  frames(20);
  EXPECT_EQ(p2->image_index, 3);
  EXPECT_EQ(p1->image_index, 3);

  s.aic.hold = false;
  frame();
  EXPECT_EQ(p2->state, CAT_GUARD);
  EXPECT_EQ(p2->image_index, 4);
  // Player 1 still holds its key, so the CPU's leaving does not carry it along.
  EXPECT_EQ(p1->image_index, 3);
  frames(10);
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 3);
  release_all();
}

TEST_F(FightTest, AHumanNeedsItsFlagToLeaveTheStandOff) {
  s.cpu_level = 1;
  start(KIND_BLACK, KIND_GREY, true, false);
  freeze_both_on_guard(p1, p2);
  reset_aic(s);
  // The CPU (player 2) releases first and clears player 1's flag.
  step_cat(p2);
  // Everything below depends on this release having taken place, since it is what takes away
  // player 1's flag.
  ASSERT_EQ(p2->image_index, 4);
  // Back in the hold, both at image 3: player 1 has let go but may not leave yet.
  p2->image_index = 3;
  s.aic.hold = true;
  step_cat(p1);
  EXPECT_EQ(p1->image_index, 3);
  // Standing once gives both players their flags back.
  p1->state = CAT_DEFAULT;
  // The order matters: the flag comes back in a step taken while standing, so this step must run
  // before the fighter is put into the guard hold again.
  step_cat(p1);
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  step_cat(p1);
  EXPECT_EQ(p1->image_index, 4);
  // The new image starts with a fresh timer, which shows that the guard really moved on in this
  // step.
  EXPECT_EQ(p1->image_timer, 5);
}
