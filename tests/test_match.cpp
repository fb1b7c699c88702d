// The headless match driver: it reaches every room through the game's own keys,
// and recorded replays (a seed and the players' plans) end where they ended when
// they were recorded.
#include <allegro.h>

#include "headless.h"
#include "match.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const unsigned SEED = 7;
const long FIGHT_LIMIT = 20000;  // frames a replay may take before it counts as stuck

// Where a fight ended.
struct fight_result {
  bool over;           // a fighter was beaten
  long frames;         // frames from the fight start to the first frame that saw the end
  int loser;           // 1 or 2, 0 while nobody lost
  int loser_x;         // where the loser stood
  int winner_health;   // what the winner had left
  unsigned long trace; // fingerprint of both fighters' positions, health, state and rage every frame
};

// The match driver started and the game as start-up leaves it, whatever ran before in this
// process: every test and every replay starts here.
bool start_fresh() {
  if (!match_start(SEED, MROWLIX_DATA_DIR)) return false;
  headless_reset_game();
  // The driver's own start again, now over the fresh game: the seed and idle plans.
  return match_start(SEED, MROWLIX_DATA_DIR);
}

// Runs the fight that has just started with the given plans until it ends.
fight_result play_out(match_plan p1, match_plan p2) {
  match_set_plan(1, p1);
  match_set_plan(2, p2);
  obj_data* a = player_cat(1);
  obj_data* b = player_cat(2);
  fight_result r = {false, 0, 0, 0, 0, 1469598103934665603ul};
  while (!cp->fight_over && r.frames < FIGHT_LIMIT) {
    match_frame();
    r.frames++;
    const int32_t seen[] = {a->x, a->health, a->state, a->rage, b->x, b->health, b->state, b->rage};
    for (int32_t v : seen) r.trace = (r.trace ^ (uint32_t)v) * 1099511628211ul;
  }
  r.over = cp->fight_over;
  if (a->dead) r = {r.over, r.frames, 1, a->x, b->health, r.trace};
  if (b->dead) r = {r.over, r.frames, 2, b->x, a->health, r.trace};
  return r;
}

// A replay from the game as start-up leaves it: everything an earlier test or replay changed is
// put back first, in this same process.
fight_result replay_fresh(bool two_players, match_plan p1, match_plan p2) {
  fight_result r = {};
  if (start_fresh() && match_begin_fight(SEED, two_players, KIND_YELLOW, KIND_GREY)) r = play_out(p1, p2);
  return r;
}

}  // namespace

TEST(MatchDriver, StartsWithoutADisplayInTheMenu) {
  ASSERT_TRUE(start_fresh());
  EXPECT_EQ(SCREEN_W, SCREEN_WIDTH);
  EXPECT_EQ(SCREEN_H, SCREEN_HEIGHT);
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(room, ROOM_MENU);
  for (int i = 0; i < SOUND_COUNT; i++) EXPECT_NE(sound[i], nullptr) << "sample " << i;
  BITMAP* page = match_page();
  ASSERT_NE(page, nullptr);
  clear_to_color(page, makecol(0, 0, 0));
  const long before = match_frames();
  for (int n = 0; n < 5; n++) match_frame();
  EXPECT_EQ(match_frames(), before + 5);
  // The menu's window is painted (the samples it plays go nowhere, harmlessly).
  int c = getpixel(page, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 + 48);
  EXPECT_NE(getr(c) + getg(c) + getb(c), 0);
}

TEST(MatchDriver, ReachesEveryRoomThroughTheGamesKeys) {
  ASSERT_TRUE(start_fresh());

  ASSERT_TRUE(match_to_fight(true, KIND_GREY, KIND_BLACK));
  EXPECT_EQ(room, ROOM_FIGHT);
  EXPECT_TRUE(cp->p1_human && cp->p2_human);
  ASSERT_TRUE(player_cat(1) && player_cat(2));
  EXPECT_EQ(player_cat(1)->x, 448);
  EXPECT_EQ(player_cat(2)->x, 0);
  EXPECT_EQ(player_cat(1)->label, SPR_GREY_LABEL);
  EXPECT_EQ(player_cat(2)->portrait, SPR_BLACK_PORTRAIT);

  match_to_menu();
  EXPECT_EQ(room, ROOM_MENU);
  match_to_credits();
  EXPECT_EQ(room, ROOM_CREDITS);
  match_to_selection(false);
  EXPECT_EQ(room, ROOM_SELECTION);
  EXPECT_FALSE(cp->p1_human || cp->p2_human);

  // A win against the mutant at the last level opens the ending, whose key starts the ladder anew.
  cpu_level = 10;
  ASSERT_TRUE(match_to_fight(false, KIND_BLACK, KIND_BLACK));
  EXPECT_TRUE(is_mutant(player_cat(2)));
  EXPECT_FALSE(is_mutant(player_cat(1)));
  match_knock_out(2);
  ASSERT_TRUE(match_run_to_fight_end(FIGHT_LIMIT));
  EXPECT_EQ(room, ROOM_FIGHT);  // keys wait until the slide is over
  match_tap(KEY_SPACE);
  EXPECT_EQ(room, ROOM_ENDING);
  match_tap(KEY_SPACE);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(cpu_level, 1);
}

TEST(MatchDriver, FindsTheMenuButtonWhereverTheHighlightWasLeft) {
  ASSERT_TRUE(start_fresh());
  // Leave the highlight on each button in turn, then ask for the two-player game.
  for (int downs = 0; downs < 4; downs++) {
    match_to_menu();
    for (int n = 0; n < downs; n++) match_tap(KEY_DOWN);
    match_to_selection(true);
    ASSERT_EQ(room, ROOM_SELECTION) << "after " << downs << " presses of down";
    EXPECT_TRUE(cp->p1_human && cp->p2_human);
  }
}

// Two-player replays recorded with seed 7, player 1 on the yellow cat (right),
// player 2 on the grey cat (left), the fight begun at the first frame.
struct replay_case {
  const char* name;
  match_plan p1, p2;
  long frames;        // frames until the end was seen
  int loser;
  bool off_screen;    // the loser left the screen rather than running out of health
  int winner_health;
};

const replay_case TWO_PLAYER_REPLAYS[] = {
  {"claws push a guard off the left edge", PLAN_WALK_AND_CLAW, PLAN_GUARD_AND_COUNTER, 913, 2, true, 400},
  {"claws push a guard off the right edge", PLAN_GUARD_AND_COUNTER, PLAN_WALK_AND_CLAW, 802, 1, true, 500},
  {"plain claws push a growler off the edge", PLAN_GROWL_THEN_ATTACK, PLAN_WALK_AND_CLAW, 942, 1, true, 50},
  {"mashing beats standing still", PLAN_MASH, PLAN_IDLE, 715, 2, true, 1000},
};

TEST(MatchReplay, TwoPlayerFightsEndWhereTheyWereRecorded) {
  for (const replay_case& c : TWO_PLAYER_REPLAYS) {
    SCOPED_TRACE(c.name);
    fight_result r = replay_fresh(true, c.p1, c.p2);
    ASSERT_TRUE(r.over);
    EXPECT_EQ(r.loser, c.loser);
    EXPECT_EQ(r.frames, c.frames);
    EXPECT_EQ(r.winner_health, c.winner_health);
    // Player 1 leaves on the right, past x 640; player 2 on the left, past x -192.
    bool off = c.loser == 1 ? r.loser_x > SCREEN_WIDTH : r.loser_x < -192;
    EXPECT_EQ(off, c.off_screen) << "loser at x " << r.loser_x;
    // What to record when the fight changes on purpose:
    std::printf("  %-40s frames %ld, loser %d at x %d, winner's health %d\n", c.name, r.frames, r.loser, r.loser_x,
                r.winner_health);
  }
}

TEST(MatchReplay, TheSameSeedAndPlansPlayTheSameFight) {
  // One-player against the grey cat at level 1: the CPU's choices come from rand(),
  // the mashing from the driver's own numbers, both from the seed.
  fight_result first = replay_fresh(false, PLAN_MASH, PLAN_IDLE);
  fight_result again = replay_fresh(false, PLAN_MASH, PLAN_IDLE);
  ASSERT_TRUE(first.over);
  EXPECT_EQ(first.trace, again.trace);
  EXPECT_EQ(first.frames, again.frames);
  // As recorded: the CPU loses after 1587 frames, the human keeps 700 health.
  EXPECT_EQ(first.loser, 2);
  EXPECT_EQ(first.frames, 1587);
  EXPECT_EQ(first.winner_health, 700);
}

TEST(MatchReplay, TwoIdlePlayersNeverFight) {
  ASSERT_TRUE(start_fresh());
  ASSERT_TRUE(match_to_fight(true, KIND_BLACK, KIND_YELLOW));
  for (int n = 0; n < 3000; n++) match_frame();
  EXPECT_FALSE(cp->fight_over);
  ASSERT_TRUE(player_cat(1) && player_cat(2));
  EXPECT_EQ(player_cat(1)->health, 1000);
  EXPECT_EQ(player_cat(2)->health, 1000);
  EXPECT_EQ(player_cat(1)->x, 448);
  EXPECT_EQ(player_cat(2)->x, 0);
}
