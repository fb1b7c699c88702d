// The frame's cues as the sound device hears them: a voice the rules wrote down starts only
// when the cues are played, and the same recording from the other fighter cuts the first off.
#include <allegro.h>

#include "fight_fixture.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The sample-table entry of a sample, or -1.
int entry_of(const SAMPLE* sample) {
  for (int i = 0; i < SOUND_COUNT; i++)
    if (sound[i] == sample) return i;
  return -1;
}

// Stops every voice and forgets what was heard.
void silence() {
  for (int i = 0; i < SOUND_COUNT; i++)
    if (sound[i]) stop_sample(sound[i]);
  clear_sound_events();
}

// A black cat as player 1 on the right against the mutant as player 2 on the left.
class CuePlaying : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    start(KIND_BLACK, KIND_MUTANT);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    silence();
  }
  void TearDown() override {
    silence();
    FightTest::TearDown();
  }

  // The fighter's growl written down with the fight's numbers seeded, then played; the sample
  // it chose.
  int growl_played(obj_data* fighter, unsigned seed) {
    rng_seed(game.rng, seed);
    fighter->sound_delay = 0;
    cue_list cues{};
    sound_play_cat_growl(game, sim_place_of(game, fighter), &cues);
    play_cues(cues);
    return cues.count == 1 ? cues.cue[0].sample : -1;
  }
};

TEST_F(CuePlaying, AWrittenCueIsHeardOnlyWhenPlayed) {
  rng_seed(game.rng, 9);
  cue_list cues{};
  p1->sound_delay = 0;
  sound_play_cat_gethit(game, sim_place_of(game, p1), &cues);
  EXPECT_TRUE(sound_events().empty());
  ASSERT_EQ(cues.count, 1);
  const int expected = cues.cue[0].sample;

  play_cues(cues);
  const std::vector<sound_event>& ev = sound_events();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_TRUE(ev[0].start);
  EXPECT_EQ(entry_of(ev[0].sample), expected);
  EXPECT_EQ(ev[0].volume, 255);
  EXPECT_EQ(ev[0].pan, 228);
  EXPECT_EQ(ev[0].frequency, 1000);
  EXPECT_FALSE(ev[0].loop);
}

TEST_F(CuePlaying, ARecordingStillSoundingIsStartedAgain) {
  const int first = growl_played(p1, 42);
  ASSERT_GE(first, 0);
  // The recording is still sounding, quietly and at the far left.
  stop_sample(sound[first]);
  play_sample(sound[first], 1, 0, 1000, 0);
  clear_sound_events();
  ASSERT_EQ(growl_played(p1, 42), first);
  const std::vector<sound_event>& ev = sound_events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_FALSE(ev[0].start);
  EXPECT_EQ(entry_of(ev[0].sample), first);
  EXPECT_TRUE(ev[1].start);
  EXPECT_EQ(entry_of(ev[1].sample), first);
  EXPECT_EQ(ev[1].pan, 228);
}

TEST_F(CuePlaying, SameRecordingFromTheOtherFighterCutsTheFirstOff) {
  const int first = growl_played(p1, 42);
  ASSERT_GE(first, 0);
  clear_sound_events();
  ASSERT_EQ(growl_played(p2, 42), first);
  const std::vector<sound_event>& ev = sound_events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_FALSE(ev[0].start);
  EXPECT_EQ(ev[0].pan, 228);  // player 1's voice is the one cut off
  EXPECT_TRUE(ev[1].start);
  EXPECT_EQ(ev[1].pan, 28);
  std::vector<SAMPLE*> playing = playing_samples();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), sound[first]), 1);
}

}  // namespace
