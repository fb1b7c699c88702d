// A fighter's frame rules, as the step runs them after every step: the ends of its states as
// their animations run through, the growl kept, the guard hold with its counter-claw and hop
// back. What the frame shows is painted in test_fighter_draw.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fight in a state of its own, with a fighter's frame rules run alone.
class FightTest : public SimFightTest {
 protected:
  // A fighter's frame rules with this frame's input; the cues they wrote down.
  cue_list frame_rules(obj_data* f) {
    cue_list said{};
    cat_frame(s, sim_place_of(s, f), in, &said);
    return said;
  }
  // Frames of one fighter's frame rules until its state ends; -1 if it does not end within 200.
  int frames_until_standing(obj_data* f) {
    for (int n = 1; n <= 200; n++) {
      frame_rules(f);
      if (f->state == CAT_DEFAULT) return n;
    }
    return -1;
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Animation
// ---------------------------------------------------------------------------

struct anim_case {
  int state;
  int rage;
  bool low_fps;
  int kind;
  int frames;  // frames until the fighter stands again
};

// The first image lasts what is left of the timer (one frame from 0), then each
// image lasts 5 frames (3 with rage; 2 and 1 at the halved frame rate), and the
// frame that reaches the step past the last image ends the state.
TEST_F(FightTest, EachStateEndsWhenItsAnimationHasRunThrough) {
  const anim_case cases[] = {
      {CAT_FORWARD, 0, false, KIND_BLACK, 1 + 3 * 5 + 1}, {CAT_FORWARD, 10, false, KIND_BLACK, 1 + 3 * 3 + 1},
      {CAT_FORWARD, 0, true, KIND_BLACK, 1 + 3 * 2 + 1},  {CAT_FORWARD, 10, true, KIND_BLACK, 1 + 3 * 1 + 1},
      {CAT_BACK, 0, false, KIND_BLACK, 1 + 3 * 5 + 1},    {CAT_GUARD, 0, false, KIND_BLACK, 1 + 4 * 5 + 1},
      {CAT_ATTACK, 0, false, KIND_BLACK, 1 + 5 * 5 + 1},  {CAT_ATTACK, -4, false, KIND_BLACK, 1 + 5 * 5 + 1},
      {CAT_GROWL, 0, false, KIND_BLACK, 2},               {CAT_FORWARD, 0, false, KIND_YELLOW, 17},
      {CAT_ATTACK, 0, false, KIND_MUTANT, 27},            {CAT_BACK, 0, false, KIND_MUTANT, 17},
  };
  for (const anim_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " rage " << c.rage << " low " << c.low_fps
                                    << " kind " << c.kind);
    start(c.kind, KIND_GREY);
    // The switch word, as the game takes its rules from the switch words when it starts.
    set_rules({c.low_fps, false, false});
    p1->state = c.state;
    p1->rage = c.rage;
    EXPECT_EQ(frames_until_standing(p1), c.frames);
    EXPECT_EQ(p1->image_index, 0);
    set_rules({false, false, false});
    sim_remove_fighter(s, p1);
    sim_remove_fighter(s, p2);
  }
}

TEST_F(FightTest, WalkingAwayPlaysTheWalkBackwards) {
  start();
  p2->state = CAT_BACK;
  std::vector<int> seen;
  for (int n = 0; n < 17; n++) {
    const int before = p2->image_index;
    if (seen.empty() || seen.back() != before) seen.push_back(before);
    frame_rules(p2);
    // The frame shows the image it began with.
    EXPECT_EQ(p2->shown_image, before);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, -1, -2, -3, -4}));
  EXPECT_EQ(p2->state, CAT_DEFAULT);
  EXPECT_EQ(p2->image_index, 0);
}

TEST_F(FightTest, StandingDoesNotAnimate) {
  start();
  for (int n = 0; n < 30; n++) frame_rules(p1);
  EXPECT_EQ(p1->state, CAT_DEFAULT);
  EXPECT_EQ(p1->image_index, 0);
  EXPECT_EQ(p1->image_timer, 0);
}

TEST_F(FightTest, TheGrowlRepeatsWhileDownIsHeld) {
  struct growl_case {
    bool player1;
    bool cpu;
    key_control key;
  };
  const growl_case cases[] = {{true, false, P1_GROWL}, {false, false, P2_GROWL}, {false, true, P1_GROWL}};
  for (const growl_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player1 << c.cpu);
    start(KIND_BLACK, KIND_YELLOW, true, !c.cpu);
    obj_data* f = c.player1 ? p1 : p2;
    f->state = CAT_GROWL;
    if (c.cpu)
      s.aic.down = true;
    else
      hold(c.key);
    for (int n = 0; n < 50; n++) frame_rules(f);
    EXPECT_EQ(f->state, CAT_GROWL);
    // Down for the other player does not count.
    release_all();
    s.aic.down = false;
    hold(c.player1 ? P2_GROWL : P1_GROWL);
    int n = frames_until_standing(f);
    EXPECT_TRUE(n >= 1 && n <= 2) << n;
    release_all();
    sim_remove_fighter(s, p1);
    sim_remove_fighter(s, p2);
  }
}

// ---------------------------------------------------------------------------
// The guard hold
// ---------------------------------------------------------------------------

TEST_F(FightTest, AGuardHoldsAtImage3WhileKeptOrClose) {
  start();
  // Far apart: only the up key keeps the hold.
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  hold(P1_GUARD);
  for (int n = 0; n < 40; n++) frame_rules(p1);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->state, CAT_GUARD);
  release_all();
  EXPECT_GT(frames_until_standing(p1), 0);

  // Close by: the hold applies with no key at all.
  p1->x = 127;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->image_timer = 2;
  for (int n = 0; n < 40; n++) frame_rules(p1);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->image_timer, 2);  // frozen, the timer untouched
  // The opponent moves 128 away: the guard runs out.
  p2->x = -1;
  EXPECT_GT(frames_until_standing(p1), 0);
}

struct counter_case {
  const char* name;
  bool cpu;             // player 1 driven by the pad
  bool keep_guard;      // the keep-guard control still held with the attack control
  bool close;           // within 128 pixels, so the hold applies without the keep-guard control
  int rage;
  bool knocks_back;     // expected after the counter-claw
  int sound_delay;      // the claw cry's cooldown: 180 with rage, else 90
};

void PrintTo(const counter_case& c, std::ostream* os) { *os << c.name; }

class FighterCounterClaw : public FightTest, public ::testing::WithParamInterface<counter_case> {};

TEST_P(FighterCounterClaw, StartsAtImage2AndPushesOnlyWithRageOrTheGuardDown) {
  const counter_case c = GetParam();
  s.cpu_level = 1;
  start(KIND_BLACK, KIND_YELLOW, !c.cpu, c.cpu);
  p1->x = c.close ? 100 : 448;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->rage = c.rage;
  reset_aic(s);
  if (c.cpu) {
    s.aic.attack = true;
    s.aic.hold = c.keep_guard;
  } else {
    hold(P1_CLAW);
    if (c.keep_guard) hold(P1_GUARD);
  }
  const cue_list said = frame_rules(p1);
  EXPECT_EQ(p1->state, CAT_ATTACK);
  EXPECT_EQ(p1->image_index, 2);
  EXPECT_EQ(p1->knocks_back, c.knocks_back);
  EXPECT_EQ(p1->sound_delay, c.sound_delay);
  // The claw cry, when the draw did not choose silence, from player 1's side.
  ASSERT_LE(said.count, 1);
  if (said.count == 1) {
    EXPECT_EQ(said.cue[0].what, CUE_PLAY);
    EXPECT_EQ(said.cue[0].pan, 228);
  }
  // A cry with rage is never silent.
  if (c.rage > 0) {
    EXPECT_EQ(said.count, 1);
  }
  release_all();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FighterCounterClaw,
    ::testing::Values(counter_case{"kept_no_rage_scratches", false, true, false, 0, false, 90},
                      counter_case{"kept_negative_rage_scratches", false, true, true, -3, false, 90},
                      counter_case{"kept_with_rage_pushes", false, true, false, 5, true, 180},
                      counter_case{"close_guard_released_pushes", false, false, true, 0, true, 90},
                      counter_case{"cpu_kept_no_rage_scratches", true, true, false, 0, false, 90},
                      counter_case{"cpu_close_released_pushes", true, false, true, 0, true, 90}),
    [](const ::testing::TestParamInfo<counter_case>& info) { return std::string(info.param.name); });

TEST_F(FightTest, AScratchingCounterClawLandsWithoutAPushAndTheNextClawPushes) {
  start();
  p1->x = 100;
  p2->x = 0;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  hold(P1_GUARD);
  hold(P1_CLAW);
  frame_rules(p1);
  ASSERT_FALSE(p1->knocks_back);
  release_all();
  // Two images of wind-up left before the strike image.
  int steps = 0;
  while (p2->hit_timer == 0 && steps < 30) {
    step_cat(p1);
    frame_rules(p1);
    steps++;
  }
  EXPECT_EQ(p2->health, 950);
  EXPECT_FALSE(p2->pushed);
  EXPECT_TRUE(p1->knocks_back);
  EXPECT_LE(steps, 2 * 5 + 1);
}

struct hop_case {
  bool player1;
  bool cpu;
  int dx;
};

TEST_F(FightTest, AHopBackGoesBySideNotByFacing) {
  const hop_case cases[] = {{true, false, 24}, {false, false, -24}, {true, true, 24}, {false, true, -24}};
  s.cpu_level = 1;
  for (const hop_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player1 << c.cpu);
    bool p1_human = !(c.player1 && c.cpu);
    bool p2_human = !(!c.player1 && c.cpu);
    start(KIND_BLACK, KIND_YELLOW, p1_human, p2_human);
    obj_data* f = c.player1 ? p1 : p2;
    f->faces_left = !f->faces_left;  // the facing does not matter
    f->state = CAT_GUARD;
    f->image_index = 3;
    int x = f->x;
    reset_aic(s);
    if (c.cpu) {
      s.aic.hold = true;
      s.aic.back = true;
    } else if (c.player1) {
      hold(P1_GUARD);
      hold(P1_BACK);
    } else {
      hold(P2_GUARD);
      hold(P2_BACK);
    }
    frame_rules(f);
    EXPECT_EQ(f->x, x + c.dx);
    EXPECT_EQ(f->image_index, 4);
    EXPECT_EQ(f->state, CAT_GUARD);
    // This frame's picture is where it stood before the hop.
    EXPECT_EQ(f->shown_x, x);
    release_all();
    reset_aic(s);
    EXPECT_GT(frames_until_standing(f), 0);
    sim_remove_fighter(s, p1);
    sim_remove_fighter(s, p2);
  }
}

TEST_F(FightTest, WithoutAControlTheHoldWaits) {
  start();
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  hold(P1_GUARD);
  hold(P1_FORWARD);  // forward means nothing in the hold
  for (int n = 0; n < 20; n++) frame_rules(p1);
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->x, 448);
  release_all();
}
