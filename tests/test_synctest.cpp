// The sync test: every kept replay runs whole with each frame's next seven frames run twice
// from the same saved state, and they agree; a step that keeps a value outside the state is
// caught, at the frame and in the field where the two runs part.
#include "headless.h"
#include "replay.h"
#include "platform/platform.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string REPLAYS = std::string(MROWLIX_SOURCE_DIR) + "/tests/replays/";
const uint32_t FAULT_AFTER = 200;  // the planted fault shows from the step that makes this frame on

int planted_calls = 0;  // the planted fault's hidden value: calls of its step, kept outside the state

// The simulation's step with a planted fault: a value kept in a static between calls moves a
// fighter once the fight is FAULT_AFTER frames old, so a second run from the same state parts.
void step_with_a_static(sim_state& s, const frame_input& in, cue_list* cues) {
  sim_step(s, in, cues);
  planted_calls++;
  if (s.frame > FAULT_AFTER) s.fighters[0].x += planted_calls % 2;
}

// Every kept replay, by path.
std::vector<std::string> kept_replays() {
  std::vector<std::string> paths;
  for (const auto& e : std::filesystem::directory_iterator(REPLAYS))
    if (e.path().extension() == ".replay") paths.push_back(e.path().string());
  return paths;
}

// A sync test of one replay through the game: its status and the line it printed.
int sync_test(const std::string& path, sim_step_fn step, std::string* line) {
  replay_file r;
  std::string error;
  if (!read_kept_replay(path, &r, &error)) {
    ADD_FAILURE() << error;
    return -1;
  }
  headless_fresh_game();
  testing::internal::CaptureStdout();
  const int status = sync_test_replay(r, path.c_str(), step);
  *line = testing::internal::GetCapturedStdout();
  return status;
}

}  // namespace

TEST(SyncTest, EveryKeptReplayAgreesFrameForFrame) {
  const std::vector<std::string> paths = kept_replays();
  ASSERT_GE(paths.size(), 3u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::string line;
    EXPECT_EQ(sync_test(path, sim_step, &line), 0) << line;
    EXPECT_NE(line.find("frames agree"), std::string::npos) << line;
    EXPECT_NE(line.find("ended where it was recorded"), std::string::npos) << line;
  }
}

TEST(SyncTest, AStepThatKeepsAStaticIsCaughtAtItsFrameAndField) {
  std::string line;
  planted_calls = 0;
  EXPECT_EQ(sync_test(REPLAYS + "pause_leaves_no_trace.replay", step_with_a_static, &line), 1);
  // The run ahead from frame 194 reaches the step that makes frame 201 at its seventh frame.
  EXPECT_NE(line.find("frame 200: fighters[0].x differs (335 != 334)"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
}

// Live play with the switch word: a sound simulation passes, and the game plays on.
TEST(SyncTest, LivePlayChecksEachFrameAhead) {
  headless_fresh_game();
  set_synctest = true;
  ASSERT_TRUE(sim_start_fight(game, false, KIND_BLACK, KIND_GREY));
  frame_input in{};
  in.held[0].forward = true;
  for (int f = 0; f < 50; f++) {
    ASSERT_TRUE(sync_check_frame(in)) << "frame " << f;
    sim_step(game, in, nullptr);
  }
  EXPECT_FALSE(sync_test_failed());
  EXPECT_FALSE(shut_down);
  set_synctest = false;
}
