// Recorded replays: each file under tests/replays/ plays back headless, frame by frame through
// the game's own key path, to the end state it was recorded with. Each keeps a fault that was
// fixed, or a rule of the game, from coming back unnoticed.
#include "match.h"
#include "replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const std::string REPLAYS = std::string(MROWLIX_SOURCE_DIR) + "/tests/replays/";

// Each replay kept, and what must hold at its end besides the recorded state.
struct kept_replay {
  const char* file;  // under tests/replays/
  int room;          // where it ends
  int level;         // the ladder level it ends at
};

const kept_replay KEPT[] = {
    {"fight_end_left_by_escape.replay", ROOM_FIGHT, 1},
    {"ladder_climbs_after_a_win.replay", ROOM_MENU, 2},
    {"pause_leaves_no_trace.replay", ROOM_FIGHT, 1},
};
const int PAUSE_FRAMES = 600;  // the pause kept in pause_leaves_no_trace.replay

}  // namespace

TEST(Replays, EachEndsWhereItWasRecorded) {
  for (const kept_replay& k : KEPT) {
    SCOPED_TRACE(k.file);
    replay r;
    std::string error;
    ASSERT_TRUE(read_replay(REPLAYS + k.file, &r, &error)) << error;
    ASSERT_FALSE(r.frames.empty());
    EXPECT_EQ(r.end.room, k.room);
    EXPECT_EQ(r.end.level, k.level);
    replay_end end;
    ASSERT_TRUE(play_replay(r, &end)) << "the replay could not be played";
    std::string difference;
    EXPECT_TRUE(same_end(end, r.end, &difference)) << difference;
  }
}

// A fight paused and played on ends exactly as the same fight without the pause: the frames
// in which it stood paused taken out, and the pause key with them.
TEST(Replays, APauseLeavesNoTrace) {
  replay with_pause;
  std::string error;
  ASSERT_TRUE(read_replay(REPLAYS + "pause_leaves_no_trace.replay", &with_pause, &error)) << error;
  replay_end paused_end;
  std::vector<bool> paused;
  ASSERT_TRUE(play_replay(with_pause, &paused_end, &paused));
  replay without = with_pause;
  without.frames.clear();
  for (size_t i = 0; i < paused.size(); i++)
    if (!paused[i]) without.frames.push_back(with_pause.frames[i] & ~(1u << CTRL_PAUSE));
  ASSERT_GE(with_pause.frames.size() - without.frames.size(), (size_t)PAUSE_FRAMES) << "the fight was paused";
  replay_end plain_end;
  ASSERT_TRUE(play_replay(without, &plain_end));
  EXPECT_TRUE(plain_end.fighters);
  EXPECT_TRUE(same_end(plain_end, paused_end, &error)) << error;
}

// A replay file keeps every frame: writing one and reading it back gives the same replay.
TEST(Replays, AFileReadsBackAsItWasWritten) {
  replay r;
  r.note = "two lines\nof note";
  r.seed = 99;
  r.from_fight = true;
  r.two_players = false;
  r.p1_kind = KIND_GREY;
  r.p2_kind = KIND_BLACK;
  r.frames = {0, 0, 0, 1u << CTRL_P1_FIRST, 0x7fff, 0x7fff, 1u << CTRL_ESCAPE};
  r.end = {ROOM_FIGHT, 3, true, -12, 950, 640, 0, 0x0123456789abcdefull};
  std::string path = testing::TempDir() + "/round_trip.replay";
  ASSERT_TRUE(write_replay(path, r));
  replay back;
  std::string error;
  ASSERT_TRUE(read_replay(path, &back, &error)) << error;
  EXPECT_EQ(back.note, "two lines\nof note\n");
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.from_fight, r.from_fight);
  EXPECT_EQ(back.two_players, r.two_players);
  EXPECT_EQ(back.p1_kind, r.p1_kind);
  EXPECT_EQ(back.p2_kind, r.p2_kind);
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_TRUE(same_end(back.end, r.end, &error)) << error;
  std::remove(path.c_str());
}

// A damaged replay file is refused with a reason, never half-read.
TEST(Replays, DamagedFilesAreRefused) {
  struct damaged {
    const char* name;
    const char* text;
  } cases[] = {
      {"not a replay", "hello\n"},
      {"no frames line", "mrowlix replay 1\nseed 1\nstart menu\n"},
      {"a bad frame line", "mrowlix replay 1\nseed 1\nstart menu\nframes 2\n2 zz\n"},
      {"controls beyond the known bits", "mrowlix replay 1\nseed 1\nstart menu\nframes 1\n1 10000\n"},
      {"fewer frames than said", "mrowlix replay 1\nseed 1\nstart menu\nframes 5\n2 0000\n"},
  };
  std::string path = testing::TempDir() + "/damaged.replay";
  for (const damaged& d : cases) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(d.text, f);
    std::fclose(f);
    replay r;
    std::string error;
    EXPECT_FALSE(read_replay(path, &r, &error)) << d.name;
    EXPECT_FALSE(error.empty()) << d.name;
  }
  std::remove(path.c_str());
}
