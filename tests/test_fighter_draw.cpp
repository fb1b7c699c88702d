// A fighter's frame rules and its picture: animation ends, the guard hold with its counter-claw
// and hop back, the hit splash, removal outside the fight; the picture of what the frame shows,
// the splash over it and the mutant enlarged. The rules are checked through the state, the
// picture through the page.
#include <allegro.h>

#include "fight_fixture.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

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

// A fighter's frame rules, as the step runs them after every step, with this frame's input;
// the cues they wrote down.
cue_list frame_rules(obj_data* f) {
  cue_list cues{};
  cat_frame(game, sim_place_of(game, f), current_input, &cues);
  return cues;
}

// A fighter's picture onto the page, as the painting pass makes it.
void paint(const obj_data* f, BITMAP* page) { draw_fighter(game, sim_place_of(game, f), page); }

// Frames of one fighter's frame rules until its state ends; -1 if it does not end within 200.
int frames_until_standing(obj_data* f) {
  for (int n = 1; n <= 200; n++) {
    frame_rules(f);
    if (f->state == CAT_DEFAULT) return n;
  }
  return -1;
}

// The fighters in the game's places.
int fighters_present() {
  int n = 0;
  for (int place = 0; place < FIGHTERS; place++)
    if (sim_fighter(game, place)) n++;
  return n;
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
    set_low_fps = c.low_fps;
    game.rules = rules_of_switches();
    p1->state = c.state;
    p1->rage = c.rage;
    EXPECT_EQ(frames_until_standing(p1), c.frames);
    EXPECT_EQ(p1->image_index, 0);
    set_low_fps = false;
    game.rules = rules_of_switches();
    destroy_instance(p1);
    destroy_instance(p2);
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
    for (int n = 0; n < 50; n++) frame_rules(f);
    EXPECT_EQ(f->state, CAT_GROWL);
    // Down for the other player does not count.
    release_all_keys();
    aic.down = false;
    hold_key(c.player1 ? KEY_F : KEY_DOWN);
    int n = frames_until_standing(f);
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
  for (int n = 0; n < 40; n++) frame_rules(p1);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->state, CAT_GUARD);
  release_all_keys();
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
  const cue_list cues = frame_rules(p1);
  EXPECT_EQ(p1->state, CAT_ATTACK);
  EXPECT_EQ(p1->image_index, 2);
  EXPECT_EQ(p1->knocks_back, c.knocks_back);
  EXPECT_EQ(p1->sound_delay, c.sound_delay);
  // The claw cry, when the draw did not choose silence, from player 1's side.
  ASSERT_LE(cues.count, 1);
  if (cues.count == 1) {
    EXPECT_EQ(cues.cue[0].what, CUE_PLAY);
    EXPECT_EQ(cues.cue[0].pan, 228);
  }
  // A cry with rage is never silent.
  if (c.rage > 0) {
    EXPECT_EQ(cues.count, 1);
  }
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
  frame_rules(p1);
  ASSERT_FALSE(p1->knocks_back);
  release_all_keys();
  // Two images of wind-up left before the strike image.
  int steps = 0;
  while (p2->hit_timer == 0 && steps < 30) {
    obj_step_cat(p1);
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
    frame_rules(f);
    EXPECT_EQ(f->x, x + c.dx);
    EXPECT_EQ(f->image_index, 4);
    EXPECT_EQ(f->state, CAT_GUARD);
    // This frame's picture is where it stood before the hop.
    EXPECT_EQ(f->shown_x, x);
    release_all_keys();
    reset_aic();
    EXPECT_GT(frames_until_standing(f), 0);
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
  for (int n = 0; n < 20; n++) frame_rules(p1);
  EXPECT_EQ(p1->state, CAT_GUARD);
  EXPECT_EQ(p1->image_index, 3);
  EXPECT_EQ(p1->x, 448);
  release_all_keys();
}

// ---------------------------------------------------------------------------
// The hit splash
// ---------------------------------------------------------------------------

// Hides a fighter's body so that only its splash is painted.
void hide_body(obj_data* f) { f->walk_sprite = f->guard_sprite = f->growl_sprite = f->attack_sprite = 0; }

// The splash image a fighter's frame shows, as its picture paints it on a page of its own;
// the state's word for it must agree.
int splash_painted(const obj_data* f, BITMAP* page) {
  clear_bitmap(page);
  paint(f, page);
  int painted = splash_shown(page, f->shown_x, f->shown_y);
  EXPECT_EQ(painted, f->shown_splash) << "the picture and the state disagree";
  return painted;
}

TEST_F(FightTest, WithOneFighterFrameASplashShowsImage0ForFourFramesThen1And2ForFive) {
  start();
  hide_body(p1);
  p1->hit_timer = 1;
  std::vector<int> shown;
  for (int n = 0; n < 16; n++) {
    frame_rules(p1);
    p1->hit_timer = 0;
    shown.push_back(splash_painted(p1, page));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, -1, -1}));
}

TEST_F(FightTest, BothFightersFrameRulesMoveTheSplashOn) {
  start();
  hide_body(p1);
  hide_body(p2);
  p1->hit_timer = 1;
  std::vector<int> p1_shown, p2_shown;
  for (int f = 0; f < 9; f++) {
    frame_rules(p2);  // player 2's place takes its frame rules first, as in the step
    frame_rules(p1);
    p1->hit_timer = 0;
    p1_shown.push_back(splash_painted(p1, page));
    p2_shown.push_back(splash_painted(p2, page));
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
    frame_rules(p2);
    frame_rules(p1);
    p1->hit_timer = p2->hit_timer = 0;
    p1_shown.push_back(splash_painted(p1, page));
    p2_shown.push_back(splash_painted(p2, page));
  }
  // Player 2's start resets the shared clock, which holds player 1 on its image longer.
  EXPECT_EQ(p2_shown, (std::vector<int>{-1, -1, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(p1_shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 2, 2, 2}));
}

TEST_F(FightTest, AFighterOfNeitherPlayerUsesPlayer2sSplash) {
  start();
  hide_body(p1);
  hide_body(p2);
  cp->p1_cat = NO_FIGHTER;
  p1->hit_timer = 1;
  frame_rules(p1);
  p1->hit_timer = 0;
  EXPECT_EQ(splash_painted(p1, page), 0);
  // Player 2's frame now shows that same splash over itself.
  frame_rules(p2);
  EXPECT_EQ(splash_painted(p2, page), 0);
}

// ---------------------------------------------------------------------------
// The picture
// ---------------------------------------------------------------------------

// The page holds exactly what drawing the given image of the sprite there would hold.
bool page_is_sprite(BITMAP* page, int sprite, int image, int x, int y, bool flip) {
  BITMAP* expected = new_page();
  draw_sprite(sprite, image, x, y, flip, expected);
  bool same = true;
  for (int py = 0; py < page->h && same; py++)
    for (int px = 0; px < page->w && same; px++)
      if (!same_colour(getpixel(page, px, py), getpixel(expected, px, py))) same = false;
  destroy_bitmap(expected);
  return same;
}

// The picture is the image the frame began with, where the fighter stood then, mirrored by its
// facing; painting reads the state and changes none of it, and a fighter made in this frame
// shows from the next one.
TEST_F(FightTest, ThePictureIsWhatTheFrameShowsAndPaintingChangesNothing) {
  start();
  clear_bitmap(page);
  paint(p1, page);
  EXPECT_EQ(drawn_box(page).r, -1) << "painted before its first frame rules";

  // Walking, half way through its image, then the last image of the walk.
  p1->state = CAT_FORWARD;
  p1->image_index = 2;
  p1->image_timer = 0;
  frame_rules(p1);
  ASSERT_EQ(p1->image_index, 3);
  const sim_state before = game;
  clear_bitmap(page);
  paint(p1, page);
  paint(p1, page);
  EXPECT_TRUE(page_is_sprite(page, p1->walk_sprite, 2, 448, 112, true));
  EXPECT_TRUE(sim_same(before, game)) << "painting changed " << sim_first_difference(before, game);

  // Player 2 faces right: the same image unmirrored.
  p2->state = CAT_FORWARD;
  p2->image_index = 2;
  p2->image_timer = 3;
  frame_rules(p2);
  clear_bitmap(page);
  paint(p2, page);
  EXPECT_TRUE(page_is_sprite(page, p2->walk_sprite, 2, 0, 112, false));

  // A hop back from the guard hold: this frame's picture stays where the guard stood.
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->x = 300;
  hold_key(KEY_UP);
  hold_key(KEY_RIGHT);
  frame_rules(p1);
  release_all_keys();
  ASSERT_EQ(p1->x, 324);
  clear_bitmap(page);
  paint(p1, page);
  EXPECT_TRUE(page_is_sprite(page, p1->guard_sprite, 3, 300, 112, true));
}

// The game's old name for a fighter's frame still does both halves on the game: the frame rules,
// drawing from the game's own generator, their cues heard at once, then the picture.
TEST_F(FightTest, TheClassicDrawCallIsTheFrameRulesThenThePicture) {
  start();
  // A counter-claw with rage: its cry draws a number and is never silent.
  p1->x = 100;
  p1->state = CAT_GUARD;
  p1->image_index = 3;
  p1->rage = 5;
  hold_key(KEY_RSHIFT);
  seed_random(77);
  const sim_state before = game;

  clear_sound_events();
  clear_bitmap(page);
  obj_draw_cat(p1, page);
  const sim_state by_classic = game;
  const int next_after_classic = next_random();
  ASSERT_EQ(sound_events().size(), 1u);
  const sound_event cry = sound_events()[0];
  BITMAP* classic_page = new_page();
  blit(page, classic_page, 0, 0, 0, 0, page->w, page->h);

  // The same frame by its halves.
  game = before;
  const cue_list cues = frame_rules(p1);
  clear_bitmap(page);
  paint(p1, page);
  EXPECT_EQ(p1->state, CAT_ATTACK);
  EXPECT_TRUE(sim_same(by_classic, game)) << sim_first_difference(by_classic, game);
  EXPECT_EQ(next_random(), next_after_classic);
  ASSERT_EQ(cues.count, 1);
  EXPECT_EQ(sound[cues.cue[0].sample], cry.sample);
  EXPECT_EQ(cues.cue[0].pan, cry.pan);
  int differing = 0;
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++)
      if (!same_colour(getpixel(page, x, y), getpixel(classic_page, x, y))) differing++;
  EXPECT_EQ(differing, 0);
  EXPECT_GE(drawn_box(page).r, 0);
  destroy_bitmap(classic_page);
  release_all_keys();
}

// ---------------------------------------------------------------------------
// The mutant and removal
// ---------------------------------------------------------------------------

TEST_F(FightTest, TheMutantIsPaintedEnlarged) {
  start(KIND_MUTANT, KIND_BLACK);
  p2->x = 200;
  p1->x = 200;
  frame_rules(p2);
  frame_rules(p1);
  clear_bitmap(page);
  paint(p2, page);
  box cat = drawn_box(page);
  clear_bitmap(page);
  paint(p1, page);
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

TEST_F(FightTest, OutsideTheFightRoomEachFighterRemovesItselfInItsFrameRules) {
  start();
  frame_rules(p2);
  frame_rules(p1);
  const int p1_place = sim_place_of(game, p1);
  const int p2_place = sim_place_of(game, p2);
  ASSERT_EQ(fighters_present(), 2);
  room = ROOM_CREDITS;
  frame_rules(p2);
  EXPECT_EQ(fighters_present(), 1);
  EXPECT_EQ(sim_fighter(game, p2_place), nullptr);
  // An emptied place paints nothing, though its fighter was painted in the frame before.
  clear_bitmap(page);
  draw_fighter(game, p2_place, page);
  EXPECT_EQ(drawn_box(page).r, -1);
  frame_rules(p1);
  EXPECT_EQ(fighters_present(), 0);
  clear_bitmap(page);
  draw_fighter(game, p1_place, page);
  EXPECT_EQ(drawn_box(page).r, -1);
}

// Escape leaves the fight in the controller's step; in that same frame both fighters' frame rules
// remove them, the first removal not stopping the second, and nothing of them is painted.
TEST_F(FightTest, EscapingAFightRemovesBothFightersInThatFrame) {
  start();
  frames(3);
  ASSERT_EQ(fighters_present(), 2);
  hold_key(KEY_ESC);
  int waited = 0;
  while (room == ROOM_FIGHT && waited < 20) {
    update_all();
    waited++;
    if (room == ROOM_FIGHT) {
      EXPECT_EQ(fighters_present(), 2);
      redraw_all(page);
    }
  }
  ASSERT_EQ(room, ROOM_MENU);
  EXPECT_EQ(player_cat(1), nullptr);
  EXPECT_EQ(player_cat(2), nullptr);
  EXPECT_EQ(fighters_present(), 0);
  EXPECT_FALSE(sim_has_fighters(game));
  for (int place = 0; place < FIGHTERS; place++) {
    clear_bitmap(page);
    draw_fighter(game, place, page);
    EXPECT_EQ(drawn_box(page).r, -1) << "place " << place;
  }
  release_all_keys();
}
