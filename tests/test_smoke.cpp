// The build links and the headless fixture starts.
#include <allegro.h>

#include "headless.h"

#include <gtest/gtest.h>

TEST(Smoke, HeadlessScreenIs640x480) {
  headless_start();
  EXPECT_EQ(SCREEN_W, 640);
  EXPECT_EQ(SCREEN_H, 480);
  SAMPLE* s = create_sample(16, 0, 22050, 100);
  // Allegro takes the frequency relative to 1000, the recorded pitch, so 350 plays at 0.35 speed;
  // the final 0 turns looping off.
  int v = play_sample(s, 200, 28, 350, 0);
  ASSERT_GE(v, 0);
  // Must stop the test on failure, since the checks below index element 0.
  ASSERT_EQ(sound_events().size(), 1u);
  EXPECT_EQ(sound_events()[0].pan, 28);
  EXPECT_EQ(sound_events()[0].volume, 200);
  EXPECT_EQ(sound_events()[0].frequency, 350);
  stop_sample(s);
  EXPECT_TRUE(playing_samples().empty());
  EXPECT_FALSE(sound_events().back().start);
  destroy_sample(s);
}
