// A fighter's draw: animation ends, the guard hold with its counter-claw and hop back,
// the hit splash, the mutant's drawing and removal outside the fight.
#include "fight_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BITMAP* frame_bitmap(int sprite, int image) {
  spr_data* s = find_sprite(sprite, spr_list);
  for (int i = 0; s && i < image; i++) s = s->next_frame;
  return s ? s->bmp : nullptr;
}

bool same_colour(int a, int b) { return getr(a) == getr(b) && getg(a) == getg(b) && getb(a) == getb(b); }

// Whether every visible pixel of the picture shows on the page at (x, y).
bool shows(BITMAP* page, BITMAP* picture, int x, int y) {
  int mask = makecol(255, 0, 255);
  for (int py = 0; py < picture->h; py++)
    for (int px = 0; px < picture->w; px++) {
      int c = getpixel(picture, px, py);
      if (same_colour(c, mask)) continue;
      if (!same_colour(getpixel(page, x + px, y + py), c)) return false;
    }
  return true;
}

// The splash image showing at (x, y) on a page that holds nothing else, or -1.
int splash_shown(BITMAP* page, int x, int y) {
  int found = -1;
  for (int k = 0; k <= 2; k++)
    if (shows(page, frame_bitmap(25, k), x, y)) {
      if (found >= 0) return -2;  // ambiguous art
      found = k;
    }
  return found;
}


// Draw calls of one fighter until its state ends; -1 if it does not end within 200.
int draws_until_standing(obj_data* f, BITMAP* page) {
  for (int n = 1; n <= 200; n++) {
    obj_draw_cat(f, page);
    if (f->state == CAT_DEFAULT) return n;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Animation
// ---------------------------------------------------------------------------

struct anim_case {
  int state;
  int rage;
  bool low_fps;
  int kind;
  int draws;  // draw calls until the fighter stands again
};

// The first image lasts what is left of the timer (one call from 0), then each
// image lasts 5 calls (3 with rage; 2 and 1 at the halved frame rate), and the
// call that reaches the step past the last image ends the state.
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
    set_low_fps = c.low_fps;
    p1->state = c.state;
    p1->rage = c.rage;
    EXPECT_EQ(draws_until_standing(p1, page), c.draws);
    EXPECT_EQ(p1->image_index, 0);
    set_low_fps = false;
    destroy_instance(p1);
    destroy_instance(p2);
  }
}

TEST_F(FightTest, WalkingAwayPlaysTheWalkBackwards) {
  start();
  p2->state = CAT_BACK;
  std::vector<int> seen;
  for (int n = 0; n < 17; n++) {
    if (seen.empty() || seen.back() != p2->image_index) seen.push_back(p2->image_index);
    obj_draw_cat(p2, page);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, -1, -2, -3, -4}));
  EXPECT_EQ(p2->state, CAT_DEFAULT);
  EXPECT_EQ(p2->image_index, 0);
}

TEST_F(FightTest, StandingDoesNotAnimate) {
  start();
  for (int n = 0; n < 30; n++) obj_draw_cat(p1, page);
  EXPECT_EQ(p1->state, CAT_DEFAULT);
  EXPECT_EQ(p1->image_index, 0);
  EXPECT_EQ(p1->image_timer, 0);
}

TEST_F(FightTest, TheGrowlRepeatsWhileDownIsHeld) {
  struct growl_case {
    bool player1;
    bool cpu;
    int key;
  };
  const growl_case cases[] = {{true, false, KEY_DOWN}, {false, false, KEY_F}, {false, true, 0}};
  for (const growl_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player1 << c.cpu);
    start(KIND_BLACK, KIND_YELLOW, true, !c.cpu);
    obj_data* f = c.player1 ? p1 : p2;
    f->state = CAT_GROWL;
    if (c.cpu)
      aic.down = true;
    else
      hold_key(c.key);
    for (int n = 0; n < 50; n++) obj_draw_cat(f, page);
    EXPECT_EQ(f->state, CAT_GROWL);
    // Down for the other player does not count.
    release_all_keys();
    aic.down = false;
    hold_key(c.player1 ? KEY_F : KEY_DOWN);
    int n = draws_until_standing(f, page);
    EXPECT_TRUE(n >= 1 && n <= 2) << n;
    release_all_keys();
    destroy_instance(p1);
    destroy_instance(p2);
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
  hold_key(KEY_UP);
  for (int n = 0; n < 40; n++) obj_draw_cat(p1, page);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->state, CAT_GUARD);
  release_all_keys();
  EXPECT_GT(draws_until_standing(p1, page), 0);

  // Close by: the hold applies with no key at all.
  p1->x = 127;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->image_timer = 2;
  for (int n = 0; n < 40; n++) obj_draw_cat(p1, page);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->image_timer, 2);  // frozen, the timer untouched
  // The opponent moves 128 away: the guard runs out.
  p2->x = -1;
  EXPECT_GT(draws_until_standing(p1, page), 0);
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
  cpu_level = 1;
  start(KIND_BLACK, KIND_YELLOW, !c.cpu, c.cpu);
  p1->x = c.close ? 100 : 448;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->rage = c.rage;
  reset_aic();
  if (c.cpu) {
    aic.attack = true;
    aic.hold = c.keep_guard;
  } else {
    hold_key(KEY_RSHIFT);
    if (c.keep_guard) hold_key(KEY_UP);
  }
  obj_draw_cat(p1, page);
  EXPECT_EQ(p1->state, CAT_ATTACK);
  EXPECT_EQ(p1->image_index, 2);
  EXPECT_EQ(p1->knocks_back, c.knocks_back);
  EXPECT_EQ(p1->sound_delay, c.sound_delay);
  release_all_keys();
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
  hold_key(KEY_UP);
  hold_key(KEY_RSHIFT);
  obj_draw_cat(p1, page);
  ASSERT_FALSE(p1->knocks_back);
  release_all_keys();
  // Two images of wind-up left before the strike image.
  int steps = 0;
  while (p2->hit_timer == 0 && steps < 30) {
    obj_step_cat(p1);
    obj_draw_cat(p1, page);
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
  cpu_level = 1;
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
    reset_aic();
    if (c.cpu) {
      aic.hold = true;
      aic.back = true;
    } else if (c.player1) {
      hold_key(KEY_UP);
      hold_key(KEY_RIGHT);
    } else {
      hold_key(KEY_R);
      hold_key(KEY_D);
    }
    obj_draw_cat(f, page);
    EXPECT_EQ(f->x, x + c.dx);
    EXPECT_EQ(f->image_index, 4);
    EXPECT_EQ(f->state, CAT_GUARD);
    release_all_keys();
    reset_aic();
    EXPECT_GT(draws_until_standing(f, page), 0);
    destroy_instance(p1);
    destroy_instance(p2);
  }
}

TEST_F(FightTest, WithoutAControlTheHoldWaits) {
  start();
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  hold_key(KEY_UP);
  hold_key(KEY_LEFT);  // forward means nothing in the hold
  for (int n = 0; n < 20; n++) obj_draw_cat(p1, page);
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->x, 448);
  release_all_keys();
}

// ---------------------------------------------------------------------------
// The hit splash
// ---------------------------------------------------------------------------

// Hides a fighter's body so that only its splash is drawn.
void hide_body(obj_data* f) { f->walk_sprite = f->guard_sprite = f->growl_sprite = f->attack_sprite = 0; }

TEST_F(FightTest, WithOneFighterDrawnASplashShowsImage0ForFourCallsThen1And2ForFive) {
  start();
  hide_body(p1);
  p1->hit_timer = 1;
  std::vector<int> shown;
  for (int n = 0; n < 16; n++) {
    clear_bitmap(page);
    obj_draw_cat(p1, page);
    p1->hit_timer = 0;
    shown.push_back(splash_shown(page, p1->x, p1->y));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, -1, -1}));
}

TEST_F(FightTest, BothFightersDrawsMoveTheSplashOn) {
  start();
  hide_body(p1);
  hide_body(p2);
  p1->hit_timer = 1;
  std::vector<int> p1_shown, p2_shown;
  for (int f = 0; f < 9; f++) {
    clear_bitmap(page);
    obj_draw_cat(p2, page);  // player 2 is drawn first, as in the instance list
    obj_draw_cat(p1, page);
    p1->hit_timer = 0;
    p1_shown.push_back(splash_shown(page, p1->x, p1->y));
    p2_shown.push_back(splash_shown(page, p2->x, p2->y));
  }
  EXPECT_EQ(p1_shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, -1, -1}));
  EXPECT_EQ(p2_shown, (std::vector<int>(9, -1)));
}

TEST_F(FightTest, ASplashOnEachFighterSharesOneClock) {
  start();
  hide_body(p1);
  hide_body(p2);
  p1->hit_timer = 1;
  std::vector<int> p1_shown, p2_shown;
  for (int f = 0; f < 9; f++) {
    if (f == 2) p2->hit_timer = 1;
    clear_bitmap(page);
    obj_draw_cat(p2, page);
    obj_draw_cat(p1, page);
    p1->hit_timer = p2->hit_timer = 0;
    p1_shown.push_back(splash_shown(page, p1->x, p1->y));
    p2_shown.push_back(splash_shown(page, p2->x, p2->y));
  }
  // Player 2's start resets the shared clock, which holds player 1 on its image longer.
  EXPECT_EQ(p2_shown, (std::vector<int>{-1, -1, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(p1_shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2, 2}));
}

TEST_F(FightTest, AFighterOfNeitherPlayerUsesPlayer2sSplash) {
  start();
  hide_body(p1);
  hide_body(p2);
  cp->p1_cat = nullptr;
  p1->hit_timer = 1;
  clear_bitmap(page);
  obj_draw_cat(p1, page);
  p1->hit_timer = 0;
  EXPECT_EQ(splash_shown(page, p1->x, p1->y), 0);
  // Player 2 now draws that same splash over itself.
  clear_bitmap(page);
  obj_draw_cat(p2, page);
  EXPECT_EQ(splash_shown(page, p2->x, p2->y), 0);
}

// ---------------------------------------------------------------------------
// The mutant and removal
// ---------------------------------------------------------------------------

TEST_F(FightTest, TheMutantIsDrawnEnlarged) {
  start(KIND_MUTANT, KIND_BLACK);
  p2->x = 200;
  p1->x = 200;
  clear_bitmap(page);
  obj_draw_cat(p2, page);
  box cat = drawn_box(page);
  clear_bitmap(page);
  obj_draw_cat(p1, page);
  box mutant = drawn_box(page);
  ASSERT_GE(cat.r, 0);
  ASSERT_GE(mutant.r, 0);
  int cat_w = cat.r - cat.l + 1;
  int mutant_w = mutant.r - mutant.l + 1;
  int cat_h = cat.b - cat.t + 1;
  int mutant_h = mutant.b - mutant.t + 1;
  EXPECT_NEAR(mutant_w, (cat_w + 3) * 4 / 3, 6);
  EXPECT_NEAR(mutant_h, (cat_h + 3) * 4 / 3, 6);
}

TEST_F(FightTest, OutsideTheFightRoomEachFighterRemovesItselfOnItsNextDraw) {
  start();
  auto fighters = [] {
    int n = 0;
    for (obj_data* o = ins_list; o; o = o->next)
      if (o->type == OBJ_CAT) n++;
    return n;
  };
  ASSERT_EQ(fighters(), 2);
  room = ROOM_CREDITS;
  clear_bitmap(page);
  obj_draw_cat(p2, page);
  EXPECT_EQ(fighters(), 1);
  EXPECT_EQ(drawn_box(page).r, -1);  // nothing drawn
  obj_draw_cat(p1, page);
  EXPECT_EQ(fighters(), 0);
}

TEST_F(FightTest, EscapingAFightRemovesBothFightersInThatFramesDraw) {
  start();
  frames(3);
  cp->p1_cat = cp->p2_cat = nullptr;
  cp->fight_over = true;
  room = ROOM_MENU;
  redraw_all(page);
  for (obj_data* o = ins_list; o; o = o->next) EXPECT_NE(o->type, OBJ_CAT);
}
