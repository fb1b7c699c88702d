// The fight's end: the first key after the overlay's slide applies the outcome to the ladder,
// and escape during the wait applies none. How the overlay is painted is test_hud's.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int SLIDE = 480;  // frames of the overlay's slide

// A fight whose end the fight display's frame rules take in, frame by frame.
class FightEnd : public SimFightTest {
 protected:
  // One frame of the display's rules, with any key pressed in it or none.
  void display_frame(bool key) {
    in = frame_input{};
    in.any_key = key;
    cues = cue_list{};
    bar_frame(s, in, &cues);
  }
  // Whether the last rules stopped the fight-end tune.
  bool stops_music() const { return stops_sample(cues, SND_MUSIC); }
};

struct outcome_case {
  const char* name;
  bool p1_human, p2_human;
  int dead_player;  // 1 or 2
  int level_before;
  int room_after;
  int level_after;
  bool music_goes_on;
};

void PrintTo(const outcome_case& c, std::ostream* os) { *os << c.name; }

class OutcomeTest : public FightEnd, public ::testing::WithParamInterface<outcome_case> {};

TEST_P(OutcomeTest, FirstKeyAfterTheSlideAppliesTheOutcome) {
  const outcome_case& c = GetParam();
  start(KIND_GREY, KIND_YELLOW, c.p1_human, c.p2_human);
  s.cpu_level = c.level_before;
  (c.dead_player == 1 ? p1 : p2)->dead = true;
  cp->fight_over = true;
  for (int f = 0; f < SLIDE; f++) display_frame(false);
  display_frame(false);  // no key: the overlay waits
  EXPECT_EQ(s.room, ROOM_FIGHT);
  EXPECT_EQ(s.cpu_level, c.level_before);
  display_frame(true);
  EXPECT_EQ(s.room, c.room_after);
  EXPECT_EQ(s.cpu_level, c.level_after);
  EXPECT_EQ(!stops_music(), c.music_goes_on);
}

INSTANTIATE_TEST_SUITE_P(
    Ladder, OutcomeTest,
    ::testing::Values(
        outcome_case{"OnePlayerWinBelowTen", true, false, 2, 3, ROOM_MENU, 4, false},
        outcome_case{"OnePlayerWinAtNine", false, true, 1, 9, ROOM_MENU, 10, false},
        outcome_case{"OnePlayerWinAtTen", true, false, 2, 10, ROOM_ENDING, 10, true},
        outcome_case{"OnePlayerWinAtTenFromTheLeft", false, true, 1, 10, ROOM_ENDING, 10, true},
        outcome_case{"OnePlayerLoss", true, false, 1, 4, ROOM_MENU, 4, false},
        outcome_case{"OnePlayerLossAtTen", false, true, 2, 10, ROOM_MENU, 10, false},
        outcome_case{"TwoPlayers", true, true, 1, 7, ROOM_MENU, 7, false},
        outcome_case{"TwoPlayersAtTen", true, true, 2, 10, ROOM_MENU, 10, false}),
    [](const ::testing::TestParamInfo<outcome_case>& info) { return std::string(info.param.name); });

// Escape during the wait leaves through the controller's step, before the display's frame
// rules: no outcome is applied, the music stops. So it goes with the controller's step and the
// display's frame called one after the other, and in one whole step of the game.
TEST_F(FightEnd, EscapeDuringTheWaitAppliesNoOutcome) {
  struct way {
    const char* name;
    void (*escape)(sim_state& s, const frame_input& in, cue_list* cues);
  } ways[] = {
      {"the controller's step, then the display's frame",
       [](sim_state& s, const frame_input& in, cue_list* cues) {
         cp_step(s, in, cues);
         bar_frame(s, in, cues);
       }},
      {"one whole step of the game", sim_step},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.name);
    SimFightTest::SetUp();
    start(KIND_BLACK, KIND_YELLOW, true, false);
    s.cpu_level = 5;
    p2->dead = true;
    cp->fight_over = true;
    for (int f = 0; f < SLIDE + 10; f++) display_frame(false);
    in = frame_input{};
    in.escape = in.any_key = true;
    cues = cue_list{};
    w.escape(s, in, &cues);
    in = frame_input{};
    EXPECT_EQ(s.room, ROOM_MENU);
    EXPECT_EQ(s.cpu_level, 5);
    EXPECT_TRUE(stops_music());
  }
}

}  // namespace
