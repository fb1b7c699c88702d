// The fighters' voice cues, as the rules write them down: which recording, from which side, at
// what pitch, and how the shared cooldown silences them.
#include "sim_fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const int NONE = -1;  // the draw chose silence

// The recordings each draw r must choose, written out as the game's sound designer listed them.
int attack_entry(int r) {
  static const int table[10] = {21, 22, 23, 24, 25, 26, 20, NONE, NONE, NONE};
  return table[r % 10];
}
int berserk_entry(int r) {
  static const int table[3] = {35, 36, 34};
  return table[r % 3];
}
int gethit_entry(int r) { return 27 + r % 7; }
int stand_off_entry(int r) { return r % 4 == 0 ? 19 : NONE; }
int growl_entry(int r) { return 37 + r % 9; }

// A voice cue of the rules, given by a fighter's place.
using voice_cue = void (*)(sim_state& s, int place, cue_list* cues);

struct cue_case {
  const char* name;
  voice_cue cue;
  int rage;              // the fighter's rage while the cue is given
  int cooldown;          // what every call that gets through sets sound_delay to
  int (*entry)(int r);   // the recording chosen by the draw r
  bool centred;          // heard in the middle at normal speed, whoever gives it
};

const cue_case CUES[] = {
    {"attack", sound_play_cat_attack, 0, 90, attack_entry, false},
    {"attack with rage", sound_play_cat_attack, 40, 180, berserk_entry, false},
    {"gethit", sound_play_cat_gethit, 0, 90, gethit_entry, false},
    {"gethit with rage", sound_play_cat_gethit, 40, 90, gethit_entry, false},
    {"stand-off", sound_play_cat_stand_off, 0, 270, stand_off_entry, true},
    {"growl", sound_play_cat_growl, 0, 90, growl_entry, false},
};

// A black cat as player 1 on the right against the mutant as player 2 on the left.
class VoiceTest : public SimFightTest {
 protected:
  void SetUp() override {
    SimFightTest::SetUp();
    start(KIND_BLACK, KIND_MUTANT);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
  }

  // Gives the cue as the fighter's; its cues replace `cues`.
  void give(voice_cue cue, obj_data* fighter) {
    cues = cue_list{};
    cue(s, sim_place_of(s, fighter), &cues);
  }
  // Gives the cue with a cleared cooldown and returns the entry it starts, or NONE.
  int heard(voice_cue cue, obj_data* fighter) {
    fighter->sound_delay = 0;
    give(cue, fighter);
    const sound_cue* c = last_start();
    return c ? c->sample : NONE;
  }
  // The last cue that starts a sample, or null.
  const sound_cue* last_start() const {
    for (int i = cues.count - 1; i >= 0; i--)
      if (cues.cue[i].what == CUE_PLAY) return &cues.cue[i];
    return nullptr;
  }
  // Seeds the fight's random numbers as srand(seed) seeds the C library's.
  void seed_random(unsigned seed) { rng_seed(s.rng, seed); }
  // The fight's next random number.
  int next_random() { return sim_rand(s); }
};

TEST_F(VoiceTest, EveryCueChoosesByItsTableAndRestartsTheRecording) {
  struct {
    obj_data* fighter;
    int pan;
    int frequency;
  } owners[] = {{p1, 228, 1000}, {p2, 28, 350}};
  for (const cue_case& c : CUES) {
    for (const auto& who : owners) {
      std::map<int, int> chosen;
      for (unsigned seed = 1; seed <= 80; seed++) {
        SCOPED_TRACE(testing::Message() << c.name << ", player " << (who.fighter == p1 ? 1 : 2)
                                        << ", seed " << seed);
        srand(seed);
        int expected = c.entry(rand());
        int next_draw = rand();
        seed_random(seed);
        who.fighter->rage = c.rage;
        who.fighter->sound_delay = 0;
        give(c.cue, who.fighter);
        EXPECT_EQ(who.fighter->sound_delay, c.cooldown);
        EXPECT_EQ(next_random(), next_draw) << "a cue makes exactly one draw";
        chosen[expected]++;

        if (expected == NONE) {
          EXPECT_EQ(cues.count, 0);
          continue;
        }
        // One cue, which stops the recording if it still sounds from before and starts it.
        ASSERT_EQ(cues.count, 1);
        const sound_cue& e = cues.cue[0];
        EXPECT_EQ(e.what, CUE_PLAY);
        EXPECT_TRUE(e.restart);
        EXPECT_EQ(e.sample, expected);
        EXPECT_EQ(e.volume, 255);
        EXPECT_EQ(e.pan, c.centred ? 128 : who.pan);
        EXPECT_EQ(e.frequency, c.centred ? 1000 : who.frequency);
        EXPECT_FALSE(e.loop);
      }
      // The seeds reach more than one outcome of every table.
      EXPECT_GE(chosen.size(), 2u) << c.name;
    }
  }
}

TEST_F(VoiceTest, RunningCooldownSilencesEveryCueAndIsLeftAlone) {
  for (const cue_case& c : CUES) {
    for (int delay : {1, 89, 270}) {
      for (obj_data* f : {p1, p2}) {
        f->rage = c.rage;
        f->sound_delay = delay;
        int written = 0;
        for (unsigned seed = 1; seed <= 8; seed++) {
          srand(seed);
          int first_draw = rand();
          seed_random(seed);
          give(c.cue, f);
          written += cues.count;
          // A silenced cue does not even draw: the random sequence of a replay stays the same.
          EXPECT_EQ(next_random(), first_draw) << c.name;
        }
        EXPECT_EQ(written, 0) << c.name << ", delay " << delay;
        EXPECT_EQ(f->sound_delay, delay) << c.name;
      }
    }
  }
}

TEST_F(VoiceTest, OneCueSilencesTheFightersOtherCuesButNotTheOpponents) {
  seed_random(7);
  give(sound_play_cat_gethit, p1);
  ASSERT_EQ(p1->sound_delay, 90);
  int written = 0;
  for (int i = 0; i < 20; i++) {
    for (voice_cue cue : {sound_play_cat_attack, sound_play_cat_growl, sound_play_cat_stand_off}) {
      give(cue, p1);
      written += cues.count;
    }
  }
  EXPECT_EQ(written, 0);
  EXPECT_EQ(p1->sound_delay, 90);
  EXPECT_NE(heard(sound_play_cat_gethit, p2), NONE);
}

TEST_F(VoiceTest, PlainAttackCryIsSilentAboutThreeTimesInTen) {
  seed_random(2024);
  std::map<int, int> count;
  const int calls = 2000;
  for (int i = 0; i < calls; i++) {
    count[heard(sound_play_cat_attack, p1)]++;
    ASSERT_EQ(p1->sound_delay, 90);
  }
  EXPECT_NEAR(count[NONE], calls * 3 / 10, 60);
  // attack_00 is heard as often as each of attack_01 .. attack_06.
  for (int entry = 20; entry <= 26; entry++) EXPECT_NEAR(count[entry], calls / 10, 50) << "entry " << entry;
  EXPECT_EQ(count.size(), 8u);
}

TEST_F(VoiceTest, BerserkCryAlwaysPlaysAndWaitsLonger) {
  seed_random(99);
  p1->rage = 1;
  std::map<int, int> count;
  for (int i = 0; i < 600; i++) {
    count[heard(sound_play_cat_attack, p1)]++;
    ASSERT_EQ(p1->sound_delay, 180);
  }
  EXPECT_EQ(count.count(NONE), 0u);
  for (int entry = 34; entry <= 36; entry++) EXPECT_NEAR(count[entry], 200, 50) << "entry " << entry;
  EXPECT_EQ(count.size(), 3u);
}

TEST_F(VoiceTest, StandOffIsHeardOnceInFourCentredAtNormalSpeedEvenFromTheMutant) {
  seed_random(5);
  int played = 0;
  for (int i = 0; i < 1000; i++) {
    obj_data* f = i % 2 ? p1 : p2;
    if (heard(sound_play_cat_stand_off, f) == NONE) continue;
    played++;
    const sound_cue& e = *last_start();
    EXPECT_EQ(e.pan, 128);
    EXPECT_EQ(e.frequency, 1000);
    EXPECT_EQ(f->sound_delay, 270);
  }
  EXPECT_NEAR(played, 250, 50);
}

// A cue is written down, not heard: the fight's own random numbers choose it and the C
// library's are left alone; the sound starts only when the frame's cues are played (the
// program's sound tests hear that).
TEST_F(VoiceTest, TheRulesWriteTheCueDownWithTheFightsOwnNumbers) {
  const int place = sim_place_of(s, p1);
  rng_seed(s.rng, 9);
  sim_rng after = s.rng;
  const int expected = gethit_entry(rng_next(after));
  srand(123);
  const int c_library_next = rand();
  srand(123);

  cue_list written{};
  p1->sound_delay = 0;
  sound_play_cat_gethit(s, place, &written);
  EXPECT_EQ(p1->sound_delay, 90);
  EXPECT_EQ(rand(), c_library_next);
  EXPECT_EQ(rng_next(s.rng), rng_next(after)) << "the cue made exactly one draw of the fight's stream";
  ASSERT_EQ(written.count, 1);
  const sound_cue& c = written.cue[0];
  EXPECT_EQ(c.what, CUE_PLAY);
  EXPECT_EQ(c.sample, expected);
  EXPECT_EQ(c.volume, 255);
  EXPECT_EQ(c.pan, 228);
  EXPECT_EQ(c.frequency, 1000);
  EXPECT_FALSE(c.loop);
  EXPECT_TRUE(c.restart);
}

TEST_F(VoiceTest, SideFollowsTheOwnerNotThePlace) {
  // The two have crossed over: player 1 stands on the left now.
  p1->x = 0;
  p2->x = 448;
  const int p1_place = sim_place_of(s, p1);
  const int p2_place = sim_place_of(s, p2);
  struct {
    const char* what;
    int controller_p1;  // the place the controller names as player 1's fighter
    int controller_p2;  // and as player 2's
    obj_data* fighter;
    int pan;
  } cases[] = {
      {"player 1", p1_place, p2_place, p1, 228},
      {"player 2", p1_place, p2_place, p2, 28},
      {"player 1 after the fight was left", NO_FIGHTER, NO_FIGHTER, p1, 28},
      {"player 2 after the fight was left", NO_FIGHTER, NO_FIGHTER, p2, 28},
      // Owners swapped over the places: the side goes with the owner.
      {"player 1's place owned by player 2", p2_place, p1_place, p1, 28},
      {"player 2's place owned by player 1", p2_place, p1_place, p2, 228},
  };
  for (const auto& c : cases) {
    cp->p1_cat = c.controller_p1;
    cp->p2_cat = c.controller_p2;
    seed_random(3);
    ASSERT_NE(heard(sound_play_cat_gethit, c.fighter), NONE) << c.what;
    EXPECT_EQ(last_start()->pan, c.pan) << c.what;
  }
  cp->p1_cat = p1_place;
  cp->p2_cat = p2_place;
}

TEST_F(VoiceTest, OnlyTheMutantLabelSlowsTheVoice) {
  // The black cat and the mutant share every animation; the label alone decides.
  ASSERT_EQ(p1->walk_sprite, p2->walk_sprite);
  struct {
    voice_cue cue;
    const char* name;
  } voices[] = {{sound_play_cat_attack, "attack"}, {sound_play_cat_gethit, "gethit"},
                {sound_play_cat_growl, "growl"}};
  for (const auto& c : voices) {
    seed_random(11);
    p2->rage = 10;
    ASSERT_NE(heard(c.cue, p2), NONE) << c.name;
    EXPECT_EQ(last_start()->frequency, 350) << c.name;
    const int mutant_label = p2->label;
    p2->label = p1->label;
    seed_random(11);
    ASSERT_NE(heard(c.cue, p2), NONE) << c.name;
    EXPECT_EQ(last_start()->frequency, 1000) << c.name;
    p2->label = mutant_label;
  }
}

}  // namespace
