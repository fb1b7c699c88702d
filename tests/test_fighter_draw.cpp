// A fighter's picture: the hit splash its frame rules move on, as painted; the picture of what
// the frame shows, the splash over it and the mutant enlarged; removal outside the fight, which
// leaves nothing to paint. The frame rules alone are test_fighter_frames'.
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

// The fighters in the game's places.
int fighters_present() {
  int n = 0;
  for (int place = 0; place < FIGHTERS; place++)
    if (sim_fighter(game, place)) n++;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// The pictures of a kind
// ---------------------------------------------------------------------------

// The face and the name a kind's set names are pictures of the store, loaded with the rest;
// an unknown kind gets the mutant's, loaded too.
TEST(FighterPictures, EveryKindsFaceAndNameAreLoaded) {
  headless_load_data();
  for (int kind : {KIND_BLACK, KIND_YELLOW, KIND_GREY, KIND_MUTANT, -1, 99}) {
    SCOPED_TRACE(kind);
    obj_data f = {};
    assign_cat_sprites(&f, kind);
    EXPECT_NE(frame_bitmap(f.portrait, 0), nullptr);
    EXPECT_NE(frame_bitmap(f.label, 0), nullptr);
  }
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
