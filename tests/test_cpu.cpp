// The CPU opponent: what each behaviour leaves on the virtual pad, which behaviour each
// ladder level runs, and the memory the behaviours keep from call to call.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pad's controls that are on, in pad order, e.g. "none hold up".
std::string pad_of(const aic_data& aic) {
  static const char* const names[7] = {"none", "hold", "forward", "back", "up", "down", "attack"};
  const bool bytes[7] = {aic.none, aic.hold, aic.forward, aic.back, aic.up, aic.down, aic.attack};
  std::string out;
  for (int i = 0; i < 7; i++) {
    if (!bytes[i]) continue;
    if (!out.empty()) out += ' ';
    out += names[i];
  }
  return out;
}

// Every control on: a pad that no behaviour would leave, to see whether one touched it.
void fill_pad(aic_data& aic) { aic = aic_data{true, true, true, true, true, true, true}; }
const char* const FULL_PAD = "none hold forward back up down attack";

// The CPU fighter `me` (player 2's place) and its opponent `foe` (player 1's), 100 pixels apart,
// both standing, in a fresh game, the opponent stepped first (so the fallbacks of levels 2 and 4
// stay out of the way).
struct CpuFight : ::testing::Test {
  sim_state s{};
  obj_data& me = s.fighters[1];
  obj_data& foe = s.fighters[0];
  aic_data& aic = s.aic;
  int32_t& last_blood = s.last_blood;
  int32_t& cpu_level = s.cpu_level;
  static const int ME = 1;  // the CPU fighter's place

  void SetUp() override {
    sim_reset(s, sim_rules{}, 1);
    foe = fighter_template(0, 112);
    me = fighter_template(100, 112);
    me.cpu = true;
    me.opponent = 0;
    foe.opponent = 1;
    s.cp.p1_cat = 0;
    s.cp.p2_cat = 1;
    stepped_first(false);
    reset_aic(s);
    last_blood = 0;
    cpu_level = 1;
  }

  // Orders the two as the step does on alternate frames: player 2's fighter first, or player 1's.
  void stepped_first(bool cpu_first) { s.p1_steps_first = !cpu_first; }

  // Places the CPU fighter d pixels right of its opponent (negative: left of it).
  void apart(int d) { me.x = foe.x + d; }

  void foe_in(int state, int image) {
    foe.state = state;
    foe.image_index = image;
  }

  // The pad's controls that are on, in pad order.
  std::string pad() const { return pad_of(s.aic); }
  // Every control on.
  void fill_pad() { ::fill_pad(s.aic); }
  // Seeds the fight's random numbers as srand(seed) seeds the C library's.
  void seed_random(unsigned seed) { rng_seed(s.rng, seed); }
  // The fight's next random number.
  int next_random() { return sim_rand(s); }
};

// ---------------------------------------------------------------------------
// The pad and the frame counter
// ---------------------------------------------------------------------------

TEST(CpuPad, ResetLeavesOnlyNoneInTheFirstOfSevenBytes) {
  sim_state s{};
  sim_reset(s, sim_rules{}, 1);
  static_assert(sizeof(aic_data) == 7, "the pad is seven one-byte controls");
  fill_pad(s.aic);
  reset_aic(s);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&s.aic);
  const unsigned char expected[7] = {1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 7; i++) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
}

TEST_F(CpuFight, LastBloodCountsUpAndWrapsAfter30000) {
  struct {
    int before, after;
  } cases[] = {{0, 1}, {29, 30}, {29999, 30000}, {30000, 0}, {45000, 0}};
  for (const auto& c : cases) {
    last_blood = c.before;
    call_ai_general(s, ME);
    EXPECT_EQ(last_blood, c.after) << "from " << c.before;
  }
}

TEST_F(CpuFight, FighterWithoutOpponentOnlyCountsTheFrame) {
  me.opponent = NO_FIGHTER;
  fill_pad();
  for (int level = 0; level <= 10; level++) {
    cpu_level = level;
    call_ai_general(s, ME);
  }
  EXPECT_EQ(last_blood, 11);
  EXPECT_EQ(pad(), FULL_PAD);
}

TEST_F(CpuFight, ControlsLeftOnStayOnAcrossCalls) {
  // Level 1 writes only forward and attack: a guard order left by another behaviour survives.
  aic.up = true;
  aic.hold = true;
  for (int i = 0; i < 5; i++) call_ai_general(s, ME);
  EXPECT_EQ(pad(), "none hold up attack");
}

// ---------------------------------------------------------------------------
// Level dispatch
// ---------------------------------------------------------------------------

// With the opponent winding up a claw 100 pixels away and the CPU standing, each
// behaviour leaves its own mark on a cleared pad.
const char* const LEVEL_1_PAD = "none attack";        // claws: within reach
const char* const MORE_CAREFUL_PAD = "none up";       // guards, no hold
const char* const CAREFUL_PAD = "none hold up";       // guards and keeps the hold

struct level_case {
  int level;
  int plain_odds;           // 1 in this many frames play level 1 (0: no draw is made)
  const char* other_pad;    // the pad of the remaining frames
};

TEST_F(CpuFight, EachLevelRunsItsBehaviourByAFreshDraw) {
  const level_case cases[] = {
      {1, 0, LEVEL_1_PAD},       {2, 2, MORE_CAREFUL_PAD}, {3, 4, MORE_CAREFUL_PAD},
      {4, 0, MORE_CAREFUL_PAD},  {5, 2, CAREFUL_PAD},      {6, 4, CAREFUL_PAD},
      {7, 6, CAREFUL_PAD},       {8, 8, CAREFUL_PAD},      {9, 0, CAREFUL_PAD},
      {10, 0, CAREFUL_PAD},  // the mutant, pressed by a claw, fights like the careful cat
      {0, 0, LEVEL_1_PAD},       {11, 0, LEVEL_1_PAD},     {-3, 0, LEVEL_1_PAD},
  };
  foe_in(CAT_ATTACK, 0);
  for (const level_case& c : cases) {
    int plain_frames = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
      srand(seed);
      int first = rand();
      int second = rand();
      bool plain = c.plain_odds > 0 && first % c.plain_odds == 1;

      seed_random(seed);
      reset_aic(s);
      last_blood = 0;
      cpu_level = c.level;
      call_ai_general(s, ME);
      SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << seed);
      EXPECT_EQ(pad(), plain ? LEVEL_1_PAD : c.other_pad);
      // A mixed level makes exactly one draw per frame, a pure level none.
      EXPECT_EQ(next_random(), c.plain_odds > 0 ? second : first);
      plain_frames += plain;
    }
    if (c.plain_odds > 0) {
      EXPECT_GT(plain_frames, 0) << "level " << c.level;
      EXPECT_LT(plain_frames, 40) << "level " << c.level;
    }
  }
}

TEST_F(CpuFight, MutantLevelGrowlsWhereTheCarefulCatWouldClaw) {
  cpu_level = 10;
  call_ai_general(s, ME);
  EXPECT_EQ(pad(), "none down");
  cpu_level = 9;
  reset_aic(s);
  call_ai_general(s, ME);
  EXPECT_EQ(pad(), "none hold attack");
}

// At levels 4 and 2 the careful behaviours give way to level 1 on every frame in which the
// CPU fighter is stepped first, whatever the draw says; on the other frames they play.
TEST_F(CpuFight, Levels2And4PlayLevel1WhenStepperFirst) {
  struct {
    int level;
    bool cpu_first;
    bool always_plain;
  } cases[] = {{4, true, true}, {2, true, true}, {4, false, false}, {9, true, false}};
  for (const auto& c : cases) {
    int plain_frames = 0;
    // Few enough frames that the careful cat stays in its counter-claw window throughout.
    for (unsigned seed = 1; seed <= 12; seed++) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << seed);
      seed_random(seed);
      stepped_first(c.cpu_first);
      cpu_level = c.level;
      reset_aic(s);
      last_blood = 0;
      call_ai_general(s, ME);
      // Level 1 claws the idle opponent; the careful cat claws from the guard hold.
      plain_frames += pad() == LEVEL_1_PAD;
      if (c.always_plain) {
        EXPECT_EQ(pad(), LEVEL_1_PAD);
      }
    }
    if (!c.always_plain) {
      EXPECT_EQ(plain_frames, 0) << "level " << c.level;
    }
  }
}

// ---------------------------------------------------------------------------
// Level 1
// ---------------------------------------------------------------------------

TEST_F(CpuFight, Level1ClawsWithin128AndWalksInBeyond) {
  struct {
    int d;
    const char* expected;
  } cases[] = {{0, "none attack"},     {128, "none attack"},    {-128, "none attack"},
               {129, "none forward"},  {-129, "none forward"},  {400, "none forward"}};
  for (const auto& c : cases) {
    apart(c.d);
    aic.forward = !aic.forward;  // whatever was there, the answer replaces it
    aic.attack = !aic.attack;
    call_ai_level_1(s, ME);
    EXPECT_EQ(pad(), c.expected) << "d = " << c.d;
  }
}

TEST_F(CpuFight, Level1DoesNothingUnlessStanding) {
  last_blood = 200;
  for (int state : {CAT_FORWARD, CAT_BACK, CAT_GROWL, CAT_GUARD, CAT_ATTACK}) {
    me.state = state;
    fill_pad();
    call_ai_level_1(s, ME);
    EXPECT_EQ(pad(), FULL_PAD) << "state " << state;
  }
  // The quiet frames were not counted meanwhile: standing, impatience catches up one
  // period per call, 50, 100, 150, and then it claws again.
  me.state = CAT_DEFAULT;
  reset_aic(s);
  std::vector<std::string> pads;
  for (int i = 0; i < 5; i++) {
    call_ai_level_1(s, ME);
    pads.push_back(pad());
  }
  EXPECT_EQ(pads, (std::vector<std::string>{"none forward", "none forward", "none forward",
                                            "none attack", "none attack"}));
}

// The frames at which level 1 steps in instead of clawing, over `frames` calls from `from`.
std::vector<int> impatient_frames(sim_state& s, int place, int from, int frames) {
  std::vector<int> out;
  s.last_blood = from;
  for (int i = 0; i < frames; i++) {
    call_ai_general(s, place);
    if (s.aic.forward) out.push_back(s.last_blood);
  }
  return out;
}

TEST_F(CpuFight, Level1StepsInOncePer50QuietFrames) {
  apart(0);
  EXPECT_EQ(impatient_frames(s, ME, 0, 260), (std::vector<int>{51, 101, 151, 201, 251}));
  // A landed claw starts the count over: the next step is 51 frames later, not at 301.
  EXPECT_EQ(impatient_frames(s, ME, 0, 110), (std::vector<int>{51, 101}));
}

TEST_F(CpuFight, Level1ImpatienceMarkStartsOverOnlyAfterAFreshClaw) {
  apart(0);
  impatient_frames(s, ME, 0, 120);  // the mark is at 100
  // A claw 29 frames ago is still fresh: the mark starts over.
  EXPECT_EQ(impatient_frames(s, ME, 28, 130), (std::vector<int>{51, 101, 151}));
  // One 30 frames ago is not: the mark stays at 100 and the next step is at 151.
  impatient_frames(s, ME, 0, 120);
  EXPECT_EQ(impatient_frames(s, ME, 29, 130), (std::vector<int>{151}));
}

// ---------------------------------------------------------------------------
// The careful cat
// ---------------------------------------------------------------------------

TEST_F(CpuFight, CarefulGuardsAgainstAWindUpWithin179) {
  struct {
    int d;
    const char* expected;
  } cases[] = {{179, "none hold up"}, {-179, "none hold up"}, {0, "none hold up"},
               {180, FULL_PAD},       {-180, FULL_PAD},       {500, FULL_PAD}};
  for (int image = 0; image <= 3; image++) {
    foe_in(CAT_ATTACK, image);
    for (const auto& c : cases) {
      apart(c.d);
      fill_pad();
      call_ai_careful(s, ME);
      EXPECT_EQ(pad(), c.expected) << "d = " << c.d << ", image " << image;
    }
  }
}

TEST_F(CpuFight, CarefulCounterClawsForFiftyCallsAfterSeeingTheLandingImage) {
  // In a fresh game the first 50 calls count as just after a landed claw.
  std::vector<std::string> pads;
  for (int i = 0; i < 52; i++) {
    fill_pad();
    call_ai_careful(s, ME);
    pads.push_back(pad());
  }
  for (int i = 0; i < 50; i++) EXPECT_EQ(pads[i], "none hold attack") << "call " << i + 1;
  // Quiet: hold and up cleared, the rest left to level 1.
  EXPECT_EQ(pads[50], "none back down attack");
  EXPECT_EQ(pads[51], "none back down attack");

  // A claw at its landing image starts the window again, whatever the distance.
  apart(600);
  foe_in(CAT_ATTACK, 4);
  call_ai_careful(s, ME);
  apart(100);
  foe_in(CAT_DEFAULT, 0);
  int counter_claws = 0;
  for (int i = 0; i < 80; i++) {
    reset_aic(s);
    call_ai_careful(s, ME);
    counter_claws += pad() == "none hold attack";
  }
  EXPECT_EQ(counter_claws, 50);
}

TEST_F(CpuFight, CarefulLandingImageOfAnyStateOpensTheWindowAfterLongQuiet) {
  // Long quiet: the count stops at 1000 and the quiet case still plays.
  for (int i = 0; i < 1500; i++) call_ai_careful(s, ME);
  reset_aic(s);
  call_ai_careful(s, ME);
  EXPECT_EQ(pad(), "none attack");
  foe_in(CAT_GUARD, 4);
  call_ai_careful(s, ME);
  foe_in(CAT_DEFAULT, 0);
  reset_aic(s);
  call_ai_careful(s, ME);
  EXPECT_EQ(pad(), "none hold attack");
}

TEST_F(CpuFight, CarefulGuardsEvenInTheQuietWindowAgainstAWindUp) {
  for (int i = 0; i < 60; i++) call_ai_careful(s, ME);
  foe_in(CAT_ATTACK, 3);
  reset_aic(s);
  call_ai_careful(s, ME);
  EXPECT_EQ(pad(), "none hold up");
  // From image 4 on the claw no longer counts as wound up.
  foe_in(CAT_ATTACK, 4);
  reset_aic(s);
  call_ai_careful(s, ME);
  EXPECT_EQ(pad(), "none attack");
}

// ---------------------------------------------------------------------------
// The more careful cat
// ---------------------------------------------------------------------------

TEST_F(CpuFight, MoreCarefulGuardsWithoutHoldWithin160) {
  struct {
    int d;
    const char* expected;
  } cases[] = {{160, "none up"},       {-160, "none up"},      {0, "none up"},
               // beyond, the careful cat answers, with the hold
               {161, "none hold up"},  {-161, "none hold up"}};
  for (int image = 0; image <= 4; image++) {
    foe_in(CAT_ATTACK, image);
    for (const auto& c : cases) {
      apart(c.d);
      fill_pad();
      call_ai_more_careful(s, ME);
      EXPECT_EQ(pad(), c.expected) << "d = " << c.d << ", image " << image;
    }
  }
  // After the landing image it is the careful cat's turn.
  foe_in(CAT_ATTACK, 5);
  apart(0);
  fill_pad();
  call_ai_more_careful(s, ME);
  EXPECT_EQ(pad(), "none hold up");
}

TEST_F(CpuFight, MoreCarefulClawsARisenGuardAndKeepsTheOrderUntilStanding) {
  foe_in(CAT_GUARD, 2);
  call_ai_more_careful(s, ME);
  foe_in(CAT_GUARD, 3);
  fill_pad();
  call_ai_more_careful(s, ME);
  EXPECT_EQ(pad(), "none attack");

  // Busy: the order stands, whatever the opponent does.
  me.state = CAT_GUARD;
  foe_in(CAT_ATTACK, 0);
  for (int i = 0; i < 20; i++) {
    call_ai_more_careful(s, ME);
    EXPECT_EQ(pad(), "none attack") << "call " << i;
  }
  // Standing: this call still leaves the pad to the claw; the next one is free again.
  me.state = CAT_DEFAULT;
  call_ai_more_careful(s, ME);
  EXPECT_EQ(pad(), "none attack");
  call_ai_more_careful(s, ME);
  EXPECT_EQ(pad(), "none up");
}

TEST_F(CpuFight, MoreCarefulClawsOnlyAGuardThatShowedImage2) {
  struct {
    int last_image, state, image;
    int d;
    const char* expected;
  } cases[] = {
      {2, CAT_GUARD, 3, 160, "none attack"},
      {2, CAT_GUARD, 2, -160, "none attack"},
      {1, CAT_GUARD, 3, 0, "none hold attack"},    // careful cat: a counter-claw with hold
      {3, CAT_GUARD, 3, 0, "none hold attack"},
      {2, CAT_DEFAULT, 0, 0, "none hold attack"},
      {2, CAT_GUARD, 3, 161, "none hold attack"},
  };
  for (const auto& c : cases) {
    foe_in(CAT_DEFAULT, c.last_image);
    apart(500);
    call_ai_more_careful(s, ME);
    foe_in(c.state, c.image);
    apart(c.d);
    fill_pad();
    call_ai_more_careful(s, ME);
    EXPECT_EQ(pad(), c.expected) << "last image " << c.last_image << ", d " << c.d;
    // Let a pending claw order go.
    call_ai_more_careful(s, ME);
  }
}

TEST_F(CpuFight, MoreCarefulWaitsWhileStandingAfterAWalkAndTenCallsAfter) {
  // 170 apart: beyond the more careful cat's own reach, so only the careful cat acts.
  apart(170);
  me.state = CAT_FORWARD;
  call_ai_more_careful(s, ME);
  me.state = CAT_DEFAULT;
  for (int i = 0; i < 40; i++) {
    fill_pad();
    call_ai_more_careful(s, ME);
    ASSERT_EQ(pad(), FULL_PAD) << "standing call " << i;
  }
  // Now clawing: the careful cat is consulted again at the tenth call.
  me.state = CAT_ATTACK;
  int calls = 0;
  do {
    fill_pad();
    call_ai_more_careful(s, ME);
    calls++;
  } while (pad() == FULL_PAD && calls < 30);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(pad(), "none hold attack");
}

TEST_F(CpuFight, MoreCarefulReactsToClawsEvenWhileWaiting) {
  me.state = CAT_FORWARD;
  call_ai_more_careful(s, ME);
  me.state = CAT_DEFAULT;
  foe_in(CAT_ATTACK, 1);
  fill_pad();
  call_ai_more_careful(s, ME);
  EXPECT_EQ(pad(), "none up");
}

// ---------------------------------------------------------------------------
// The mutant
// ---------------------------------------------------------------------------

TEST_F(CpuFight, MutantGrowlsOnlyWhenStandingEmptyAndUnapproached) {
  struct {
    int rage, state, foe_state;
    bool growls;
  } cases[] = {
      {0, CAT_DEFAULT, CAT_DEFAULT, true},  {-5, CAT_DEFAULT, CAT_DEFAULT, true},
      {0, CAT_DEFAULT, CAT_GUARD, true},    {0, CAT_DEFAULT, CAT_BACK, true},
      {0, CAT_DEFAULT, CAT_GROWL, true},    {0, CAT_DEFAULT, CAT_FORWARD, false},
      {0, CAT_DEFAULT, CAT_ATTACK, false},  {1, CAT_DEFAULT, CAT_DEFAULT, false},
      {0, CAT_FORWARD, CAT_DEFAULT, false}, {0, CAT_GUARD, CAT_DEFAULT, false},
  };
  apart(300);  // out of the careful cat's reach, so it leaves the pad as it finds it
  for (const auto& c : cases) {
    me.rage = c.rage;
    me.state = c.state;
    foe_in(c.foe_state, 0);
    aic = aic_data{};
    aic.up = true;
    call_ai_mutant(s, ME);
    EXPECT_EQ(pad(), c.growls ? "none down" : "up")
        << "rage " << c.rage << ", state " << c.state << ", foe " << c.foe_state;
  }
}

TEST_F(CpuFight, MutantStopsGrowlingAtHalfRage) {
  apart(300);
  me.state = CAT_GROWL;
  struct {
    int rage;
    const char* expected;
  } cases[] = {{499, "none down"}, {500, "none"}, {900, "none"}};
  for (const auto& c : cases) {
    me.rage = c.rage;
    reset_aic(s);
    aic.down = true;
    call_ai_mutant(s, ME);
    EXPECT_EQ(pad(), c.expected) << "rage " << c.rage;
  }
}

TEST_F(CpuFight, MutantWithRageFightsLikeTheCarefulCat) {
  me.rage = 300;
  foe_in(CAT_ATTACK, 2);
  call_ai_mutant(s, ME);
  EXPECT_EQ(pad(), "none hold up");
}

// ---------------------------------------------------------------------------
// In a fight: the CPU fighter's own step runs the behaviours and obeys the pad
// ---------------------------------------------------------------------------

// A one-player fight: the human black cat on the right, the CPU-driven yellow cat on the left.
class CpuInFight : public SimFightTest {
 protected:
  void SetUp() override {
    SimFightTest::SetUp();
    start(KIND_BLACK, KIND_YELLOW, true, false);
    ASSERT_NE(p2, nullptr);
    ASSERT_TRUE(p2->cpu);
    last_blood = 0;
  }

  aic_data& aic = s.aic;             // the CPU's pad
  int32_t& last_blood = s.last_blood;
  int32_t& cpu_level = s.cpu_level;
};

TEST_F(CpuInFight, Level1WalksInAndClawsWithinReach) {
  cpu_level = 1;
  int start_x = p2->x;
  int frames_run = 0;
  while (p2->state != CAT_ATTACK && frames_run < 600) {
    frame();
    frames_run++;
  }
  ASSERT_EQ(p2->state, CAT_ATTACK) << "no claw in " << frames_run << " frames";
  EXPECT_GT(p2->x, start_x);
  EXPECT_LE(abs(p1->x - p2->x), 128);
}

TEST_F(CpuInFight, GuardOrderLeftOnThePadWinsOverLevel1sClaw) {
  cpu_level = 1;
  p2->x = p1->x - 100;
  aic.up = true;  // left by the more careful cat in an earlier frame
  frame();
  EXPECT_TRUE(aic.attack);
  EXPECT_EQ(p2->state, CAT_GUARD);
}

TEST_F(CpuInFight, SteppedFirstFramesFallBackToLevel1AtLevels2And4) {
  p2->x = p1->x - 100;
  int frame_number = 0;  // counted from the fresh game: player 2 steps first in even frames
  for (int level : {4, 2}) {
    cpu_level = level;
    for (int i = 0; i < 12; i++) {
      // Standing again each frame, pad cleared, so the frame's behaviour shows afresh.
      p2->state = CAT_DEFAULT;
      p2->image_index = 0;
      p1->state = CAT_DEFAULT;
      p1->image_index = 0;
      reset_aic(s);
      frame();
      frame_number++;
      bool cpu_first = frame_number % 2 == 0;
      SCOPED_TRACE(testing::Message() << "level " << level << ", frame " << frame_number);
      // Level 1 claws without the hold; the careful cat claws from the hold.
      EXPECT_TRUE(aic.attack);
      if (cpu_first) {
        EXPECT_FALSE(aic.hold);
      } else if (level == 4) {
        EXPECT_TRUE(aic.hold);
      }
    }
  }
}

}  // namespace
