// The end of a fight as a new player meets it: keys mashed through the overlay's slide do not
// skip the result, the lines under the overlay say who won and what the ladder brings next,
// and "classic" keeps the old first key.
#include <allegro.h>

#include "fight_fixture.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"

#include <gtest/gtest.h>

namespace {

const int SLIDE = 480;  // frames of the overlay's slide

class FightEndTest : public FightTest {
 protected:
  void TearDown() override {
    switches.set_classic = false;
    release_all_keys();
    FightTest::TearDown();
  }
  // Frames with right shift tapped every `every` frames (held for 4); stops early once the fight room is left.
  void mash(int count, int every) {
    for (int i = 0; i < count && game.room == ROOM_FIGHT; i++) {
      hold_key(KEY_RSHIFT, i % every < 4);
      frame();
    }
    hold_key(KEY_RSHIFT, false);
  }
  // Player 2's cat falls; frames run while keys are mashed until the overlay is all the way down.
  void fall_and_mash_through_the_slide() {
    frames(2);
    player_cat(2)->health = 0;
    for (int i = 0; i < SLIDE + 60 && game.ender < SLIDE; i++) {
      hold_key(KEY_RSHIFT, i % 12 < 4);
      frame();
    }
    hold_key(KEY_RSHIFT, false);
    ASSERT_EQ(game.ender, SLIDE);
  }
  // A single press of a key, held for a few frames; the frames it took until the room changed, or -1.
  int press_and_count(int code, int limit) {
    for (int i = 0; i < limit; i++) {
      hold_key(code, i < 4);
      frame();
      if (game.room != ROOM_FIGHT) {
        hold_key(code, false);
        return i;
      }
    }
    hold_key(code, false);
    return -1;
  }
};

// Mashing claw through the end of the slide and after it never leaves the result; once the keys
// rest for half a second "press a key" shows and the next key leaves. Under "classic" the first
// key after the slide leaves at once.
TEST_F(FightEndTest, AKeyCountsOnlyAfterHalfASecondWithoutOne) {
  start(KIND_GREY, KIND_GREY, true, true);
  fall_and_mash_through_the_slide();
  mash(300, 12);
  EXPECT_EQ(game.room, ROOM_FIGHT) << "a press every 12 frames never leaves the result";
  EXPECT_FALSE(fight_end_key_counts(game));
  frames(16);
  EXPECT_FALSE(fight_end_key_counts(game)) << "less than half a second without a key";
  EXPECT_EQ(press_and_count(KEY_SPACE, 10), -1) << "a press too soon starts the wait again";
  frames(34);
  EXPECT_TRUE(fight_end_key_counts(game));
  EXPECT_EQ(game.room, ROOM_FIGHT) << "the wait alone leaves nothing";
  EXPECT_GE(press_and_count(KEY_SPACE, 10), 0) << "a key after half a second of rest leaves";
  EXPECT_EQ(game.room, ROOM_MENU);

  headless_fresh_game();
  switches.set_classic = true;
  start(KIND_GREY, KIND_GREY, true, true);
  fall_and_mash_through_the_slide();
  EXPECT_GE(press_and_count(KEY_SPACE, 10), 0) << "classic: the first key after the slide leaves";
}

// The ladder's line under the overlay of a one-player fight: what a win or a loss leads to at
// each level; a two-player fight has none. The winner line of two of one cat names the player
// and the cat.
TEST_F(FightEndTest, TheLinesUnderTheOverlaySayWhoWonAndWhatComesNext) {
  const struct {
    int level;
    bool cpu_falls;
    const char* line;
  } cases[] = {{1, true, "LEVEL 2 NEXT"},    {8, true, "LEVEL 9 NEXT"},     {9, true, "THE LAST FIGHT"},
               {10, true, "THE ENDING NEXT"}, {3, false, "LEVEL 3 AGAIN"}, {10, false, "LEVEL 10 AGAIN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    headless_fresh_game();
    start(KIND_BLACK, KIND_GREY, true, false);
    game.cpu_level = c.level;
    frames(2);
    EXPECT_EQ(ladder_line(game), "") << "nobody has fallen";
    player_cat(c.cpu_falls ? 2 : 1)->health = 0;
    frames(3);
    EXPECT_EQ(ladder_line(game), c.line);
  }
  const struct {
    int p1_kind, p2_kind, loser;
    const char* line;
  } mirrors[] = {{KIND_BLACK, KIND_BLACK, 2, "PLAYER 1 \u00b7 JINX WINS"},
                 {KIND_YELLOW, KIND_YELLOW, 1, "PLAYER 2 \u00b7 BRUNO WINS"},
                 {KIND_GREY, KIND_GREY, 2, "PLAYER 1 \u00b7 SMOKE WINS"},
                 {KIND_MUTANT, KIND_MUTANT, 1, "PLAYER 2 \u00b7 VARURA WINS"},
                 {KIND_BLACK, KIND_GREY, 2, "PLAYER 1 WINS"}};
  for (const auto& m : mirrors) {
    SCOPED_TRACE(m.line);
    headless_fresh_game();
    start(m.p1_kind, m.p2_kind, true, true);
    frames(2);
    player_cat(m.loser)->health = 0;
    frames(3);
    EXPECT_EQ(winner_line(game), m.line);
    EXPECT_EQ(ladder_line(game), "") << "a two-player fight climbs no ladder";
  }
}

}  // namespace
