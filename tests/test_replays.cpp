// Recorded replays: each file under tests/replays/ plays back through the game's own frame, as
// `mrowlix replay` plays it, to the state and the page it was recorded with. Each keeps a fault
// that was fixed, or a rule of the game, from coming back unnoticed. And the replay file itself:
// written and read back whole, a damaged or foreign one refused with its reason.
#include <allegro.h>

#include "build_info.h"
#include "headless.h"
#include "replay.h"
#include "input/input.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A replay's input records without the frames that were paused, and the pause key taken out.
replay_file without_pause(const replay_file& r, const std::vector<bool>& paused) {
  replay_file out = r;
  out.runs.clear();
  out.frames = 0;
  replay_cursor at = {};
  frame_input in;
  for (size_t i = 0; next_replay_input(r, &at, &in); i++) {
    if (paused[i]) continue;
    in.pause = false;
    add_replay_frame(&out, in);
  }
  return out;
}

// Writes a text to a file of the test's temporary folder; its path.
std::string temp_file(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  return path;
}

// A replay's text with its first line (after the first) starting with `from` replaced by
// `to` ("" removes it).
std::string with_line(const std::string& text, const std::string& from, const std::string& to) {
  std::string t = text;
  const size_t at = t.find("\n" + from) + 1;
  const size_t end = t.find('\n', at);
  t.replace(at, end - at + 1, to.empty() ? "" : to + "\n");
  return t;
}

}  // namespace

TEST(Replays, EachEndsWhereItWasRecorded) {
  for (const kept_replay& k : KEPT) {
    SCOPED_TRACE(k.file);
    replay_file r;
    std::string error;
    ASSERT_TRUE(read_kept_replay(REPLAYS + k.file, &r, &error)) << error;
    ASSERT_GT(r.frames, 0u);
    replay_end end;
    ASSERT_TRUE(play_replay(r, &end));
    EXPECT_EQ(end.room, k.room);
    EXPECT_EQ(end.level, k.level);
    std::string difference;
    EXPECT_TRUE(ends_as_recorded(r, end, &difference)) << difference;
  }
}

// A fight paused and played on ends exactly as the same fight without the pause: the frames
// in which it stood paused taken out, and the pause key with them.
TEST(Replays, APauseLeavesNoTrace) {
  replay_file with_pause;
  std::string error;
  ASSERT_TRUE(read_kept_replay(REPLAYS + "pause_leaves_no_trace.replay", &with_pause, &error)) << error;
  replay_end paused_end;
  std::vector<bool> paused;
  ASSERT_TRUE(play_replay(with_pause, &paused_end, &paused));
  const replay_file without = without_pause(with_pause, paused);
  ASSERT_GE(with_pause.frames - without.frames, (uint32_t)PAUSE_FRAMES) << "the fight was paused";
  replay_end plain_end;
  ASSERT_TRUE(play_replay(without, &plain_end));
  EXPECT_TRUE(plain_end.fighters);
  // The state counts its steps, paused ones too; everything else is the same.
  EXPECT_EQ(plain_end.p1_x, paused_end.p1_x);
  EXPECT_EQ(plain_end.p1_health, paused_end.p1_health);
  EXPECT_EQ(plain_end.p2_x, paused_end.p2_x);
  EXPECT_EQ(plain_end.p2_health, paused_end.p2_health);
  EXPECT_EQ(plain_end.page, paused_end.page);
}

// A replay file keeps every frame and its whole starting state: written and read back it is the
// same replay, and it plays to the same end.
TEST(Replays, AFileReadsBackAsItWasWritten) {
  replay_file r;
  std::string error;
  ASSERT_TRUE(read_kept_replay(REPLAYS + "ladder_climbs_after_a_win.replay", &r, &error)) << error;
  r.note = "two lines\nof note";
  frame_input every = {};
  for (int p = 0; p < PLAYERS; p++) every.held[p] = every.pressed[p] = {false, true, true, true, true, true, true};
  every.escape = every.pause = every.menu_up = every.menu_down = every.menu_choose = every.any_key = true;
  add_replay_frame(&r, every);
  const std::string path = testing::TempDir() + "/round_trip.replay";
  ASSERT_TRUE(write_replay_file(path, r, &error)) << error;
  replay_file back;
  ASSERT_TRUE(read_kept_replay(path, &back, &error)) << error;
  EXPECT_EQ(back.note, "two lines\nof note\n");
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.from_menu, r.from_menu);
  EXPECT_TRUE(sim_same(back.start, r.start)) << sim_first_difference(back.start, r.start);
  EXPECT_EQ(back.frames, r.frames);
  ASSERT_EQ(back.runs.size(), r.runs.size());
  for (size_t i = 0; i < r.runs.size(); i++) {
    EXPECT_EQ(back.runs[i].count, r.runs[i].count);
    EXPECT_EQ(back.runs[i].input, r.runs[i].input);
  }
  EXPECT_EQ(back.end_hash, r.end_hash);
  EXPECT_EQ(back.end_page, r.end_page);
  // Every control and key of an input record survives the packing.
  EXPECT_EQ(pack_input(unpack_input(back.runs.back().input)), pack_input(every));
  std::remove(path.c_str());
}

// A damaged or foreign replay is refused whole, with a reason naming the line at fault, before
// a frame of it is played.
TEST(Replays, DamagedAndForeignFilesAreRefused) {
  replay_file good;
  std::string error;
  ASSERT_TRUE(read_kept_replay(REPLAYS + "ladder_climbs_after_a_win.replay", &good, &error)) << error;
  const std::string text = replay_text(good);
  auto changed = [&](const std::string& from, const std::string& to) { return with_line(text, from, to); };
  struct damaged {
    const char* name;    // what is wrong
    std::string text;    // the file
    const char* reason;  // a word of the reason given
  } cases[] = {
      {"empty", "", "empty"},
      {"not a replay", "hello\n", "not a Mrowlix replay"},
      {"truncated in its frames", text.substr(0, text.rfind('\n', text.find("\nend ") - 1) + 1), "cut short"},
      {"truncated before its end line", text.substr(0, text.find("\nend ") + 1), "cut short"},
      {"a format of another day", changed("mrowlix replay", "mrowlix replay 3"), "format 3"},
      {"another game version", changed("game ", "game 0.9.0"), "recorded by Mrowlix 0.9.0"},
      {"a seed that is no number", changed("seed ", "seed banana"), "seed"},
      {"a negative seed", changed("seed ", "seed -7"), "seed"},
      {"a seed beyond any", changed("seed ", "seed 99999999999999999999"), "seed"},
      {"rules not 0 or 1", changed("rules ", "rules low_fps 2 immortality 0 mutant 0"), "rules"},
      {"a huge frame count", changed("frames ", "frames 4000000000"), "at most"},
      {"more frames than said", changed("frames ", "frames 1"), "more frames"},
      {"a frame line of garbage", changed("frames ", "frames " + std::to_string(good.frames) + "\nzz 00"), "COUNT INPUT"},
      {"an input beyond the record's bits", changed("end ", "1 40000000\nend hash 0"), "COUNT INPUT"},
      {"a field out of its range", changed("field fighters[0].opponent", "field fighters[0].opponent 7"), "range"},
      {"a field the state has not", changed("field cpu_level", "field cpu_levels 3"), "not a field"},
      {"a field missing", changed("field cpu_level", ""), "fields"},
      {"a field twice", changed("field cpu_level", "field room 1"), "second time"},
      {"state rules unlike the header's", changed("field rules.mutant", "field rules.mutant 1"), "rules"},
      {"a line too long", std::string(300, 'x') + "\n" + text, "longer than"},
      {"something after the end", text + "1 00000000\n", "after the end"},
  };
  for (const damaged& d : cases) {
    SCOPED_TRACE(d.name);
    replay_file r;
    std::string why;
    EXPECT_FALSE(parse_replay(d.text, MROWLIX_VERSION, &r, &why));
    EXPECT_NE(why.find(d.reason), std::string::npos) << why;
  }
  // The file's own checks: a folder, a pipe, a missing file, each named with the path.
  replay_file r;
  std::string why;
  EXPECT_FALSE(read_kept_replay(testing::TempDir(), &r, &why));
  EXPECT_NE(why.find("folder"), std::string::npos) << why;
  const std::string missing = testing::TempDir() + "/no_such.replay";
  EXPECT_FALSE(read_kept_replay(missing, &r, &why));
  EXPECT_EQ(why.rfind(missing, 0), 0u) << why;
  const std::string pipe = testing::TempDir() + "/pipe.replay";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(read_kept_replay(pipe, &r, &why)) << "a pipe is refused, not waited on";
  EXPECT_NE(why.find("not a plain file"), std::string::npos) << why;
  std::remove(pipe.c_str());
  const std::string good_path = temp_file("good.replay", text);
  EXPECT_TRUE(read_kept_replay(good_path, &r, &why)) << why;
  std::remove(good_path.c_str());
}

// A replay saved by an editor that puts a byte order mark before the text, or ends its lines with
// a carriage return, is the same replay; one much longer than the piece of a file read at a time
// reads back whole, and a line too long is found past the first piece too.
TEST(Replays, AnEditorsSaveAndALongFileReadBackWhole) {
  replay_file good;
  std::string error;
  ASSERT_TRUE(read_kept_replay(REPLAYS + "ladder_climbs_after_a_win.replay", &good, &error)) << error;
  const std::string text = replay_text(good);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string mark = "\xEF\xBB\xBF";
  for (const std::string& saved : {mark + text, mark + "# a note\n" + text, mark + crlf}) {
    replay_file r;
    std::string why;
    EXPECT_TRUE(parse_replay(saved, MROWLIX_VERSION, &r, &why)) << why;
    EXPECT_EQ(r.frames, good.frames);
    const std::string path = temp_file("marked.replay", saved);
    EXPECT_TRUE(read_kept_replay(path, &r, &why)) << why;
    EXPECT_EQ(r.end_hash, good.end_hash);
    std::remove(path.c_str());
  }
  // A mark anywhere else is no part of a replay.
  replay_file r;
  std::string why;
  EXPECT_FALSE(parse_replay(mark + mark + text, MROWLIX_VERSION, &r, &why));
  EXPECT_NE(why.find("not a Mrowlix replay"), std::string::npos) << why;

  replay_file longer = good;
  for (int f = 0; f < 40000; f++) {
    frame_input in = {};
    in.held[0].attack = f % 2;
    in.held[1].forward = f % 3 == 0;
    add_replay_frame(&longer, in);
  }
  const std::string long_text = replay_text(longer);
  ASSERT_GT(long_text.size(), 300000u);
  const std::string path = temp_file("long.replay", long_text);
  replay_file back;
  // The reading says how far it has come after each piece, to the whole file.
  struct told {
    int times;
    uint64_t done, total;
  } heard = {0, 0, 0};
  const read_progress progress = {[](uint64_t done, uint64_t total, void* to) {
                                    told* t = static_cast<told*>(to);
                                    EXPECT_GT(done, t->done);
                                    *t = {t->times + 1, done, total};
                                  },
                                  &heard};
  ASSERT_TRUE(read_replay_file(path, MROWLIX_VERSION, &back, &why, &progress)) << why;
  EXPECT_GT(heard.times, 2);
  EXPECT_EQ(heard.done, long_text.size());
  EXPECT_EQ(heard.total, long_text.size());
  EXPECT_EQ(back.frames, longer.frames);
  ASSERT_EQ(back.runs.size(), longer.runs.size());
  for (size_t i = 0; i < back.runs.size(); i++)
    if (back.runs[i].count != longer.runs[i].count || back.runs[i].input != longer.runs[i].input)
      FAIL() << "run " << i << " read back otherwise";
  std::string damaged = long_text;
  damaged.insert(damaged.find('\n', 200000) + 1, std::string(300, '1') + "\n");
  const std::string damaged_path = temp_file("long_line.replay", damaged);
  EXPECT_FALSE(read_kept_replay(damaged_path, &back, &why));
  EXPECT_NE(why.find("longer than"), std::string::npos) << why;
  std::remove(path.c_str());
  std::remove(damaged_path.c_str());
}

// The live game records a fight from the state it begins in to the step that clears its
// fighters away; played back, the recording ends in the very state the fight ended in.
TEST(Replays, AFightOfTheLiveGameIsRecordedAndReplays) {
  headless_fresh_game();
  const std::string folder = testing::TempDir() + "/recorded";
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  recording_replays = true;
  BITMAP* page = new_page();
  // Player 1 walks in and claws against the CPU, then escape leaves the fight.
  cpu_level = 3;
  ASSERT_TRUE(sim_start_fight(game, false, KIND_GREY, KIND_BLACK));
  uint64_t hash = 0;
  for (int f = 0; f < 400; f++) {
    hold_key(bindings.player[0].forward, f % 40 < 20);
    hold_key(bindings.player[0].claw, f % 40 >= 20 && f % 2 == 0);
    update_all(&hash);
    redraw_all(page);
  }
  release_all_keys();
  for (int f = 0; f < 12 && room == ROOM_FIGHT; f++) {
    hold_key(KEY_ESC, f % 4 < 2);
    update_all(&hash);
  }
  recording_replays = false;
  ASSERT_EQ(room, ROOM_MENU);
  ASSERT_FALSE(sim_has_fighters(game));
  const uint64_t ended = hash;

  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder + "/mrowlix/replays", ec))
    files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u) << "one fight, one recording";
  replay_file r;
  std::string why;
  ASSERT_TRUE(read_kept_replay(files[0], &r, &why)) << why;
  EXPECT_FALSE(r.from_menu);
  EXPECT_EQ(r.end_hash, ended);
  replay_end end;
  ASSERT_TRUE(play_replay(r, &end));
  EXPECT_EQ(end.state, ended);
  EXPECT_EQ(end.room, ROOM_MENU);
  std::filesystem::remove_all(folder, ec);
  unsetenv("XDG_DATA_HOME");
  destroy_bitmap(page);
}

// Recordings beyond the newest fifty are removed, oldest first; the player's other files in the
// folder stay, and with recording off nothing is written.
TEST(Replays, TheNewestFiftyRecordingsAreKept) {
  headless_fresh_game();
  const std::string data = testing::TempDir() + "/kept";
  const std::string folder = data + "/mrowlix/replays";
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  for (int i = 0; i < 55; i++)
    std::ofstream(folder + "/fight-20000101-0000" + std::to_string(10 + i) + ".replay") << "old\n";
  std::ofstream(folder + "/my-best-fight.replay") << "kept by the player\n";
  // One fight, left with escape.
  auto fight_and_leave = [] {
    ASSERT_TRUE(sim_start_fight(game, true, KIND_BLACK, KIND_YELLOW));
    for (int f = 0; f < 30; f++) update_all();
    for (int f = 0; f < 12 && sim_has_fighters(game); f++) {
      hold_key(KEY_ESC, f % 4 < 2);
      update_all();
    }
    release_all_keys();
  };
  recording_replays = false;
  fight_and_leave();
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
  EXPECT_EQ(files, 56u) << "nothing recorded with recording off";
  recording_replays = true;
  fight_and_leave();
  recording_replays = false;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 51u) << "fifty recordings and the player's own file";
  EXPECT_EQ(names.front(), "fight-20000101-000016.replay") << "the six oldest went";
  EXPECT_EQ(names.back(), "my-best-fight.replay");
  EXPECT_NE(names[names.size() - 2].find("fight-2"), std::string::npos);
  EXPECT_EQ(names[names.size() - 2].rfind("fight-2000", 0), std::string::npos) << "the new recording is kept";
  std::filesystem::remove_all(data, ec);
  unsetenv("XDG_DATA_HOME");
}

namespace {

namespace fs = std::filesystem;

// A replays folder of the test's own under XDG_DATA_HOME, emptied before and after.
class ReplaysFolder : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of this process's own: the isolated runs of these tests go on side by side.
    data = testing::TempDir() + "/replays-folder-" + std::to_string(getpid());
    folder = data + "/mrowlix/replays";
    std::error_code ec;
    fs::remove_all(data, ec);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data, ec);
    unsetenv("XDG_DATA_HOME");
  }
  // A recording of the game's name in the folder, last written `age` seconds from now (a
  // negative age: in the future, as after the clock was set back).
  void recording(const std::string& name, long age) {
    fs::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "old\n";
    const struct timespec times[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  // Keeps one recording as the game does at a fight's end.
  static void keep_one() {
    replay_file r;
    r.game_version = MROWLIX_VERSION;
    r.from_menu = true;
    keep_replay(r);
  }
  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The names in the folder now that were not among `before`.
  std::vector<std::string> added(const std::vector<std::string>& before) const {
    std::vector<std::string> out;
    for (const std::string& n : names())
      if (std::find(before.begin(), before.end(), n) == before.end()) out.push_back(n);
    return out;
  }
  std::string data, folder;
};

// The name of the i-th old recording; later names than any the clock gives today.
std::string late_name(int i) {
  char name[64];
  std::snprintf(name, sizeof name, "fight-20991231-2359%02d.replay", i);
  return name;
}

}  // namespace

// Fifty recordings whose names come after today's (a clock set back, another time zone) and
// whose times are older or newer than now: the fight just recorded is kept all the same, and the
// one written longest ago goes.
TEST_F(ReplaysFolder, TheFightJustRecordedIsKeptWhateverTheNamesAndTimesSay) {
  struct times_case {
    const char* name;
    long first_age;  // seconds since the first of the fifty was written
    long step;       // and each later one, this much later
  } cases[] = {
      {"written before today", 50 * 3600, -3600},
      {"written after today, the clock set back since", -3600, -60},
  };
  for (const times_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::remove_all(folder, ec);
    // The oldest by time is given the latest name.
    for (int i = 0; i < 50; i++) recording(late_name(49 - i), c.first_age + i * c.step);
    const std::vector<std::string> before = names();
    keep_one();
    EXPECT_EQ(names().size(), 50u);
    EXPECT_EQ(added(before).size(), 1u) << "the new recording is kept: " << testing::PrintToString(names());
    EXPECT_FALSE(fs::exists(folder + "/" + late_name(49))) << "the one written longest ago went";
    EXPECT_TRUE(fs::exists(folder + "/" + late_name(0)));
  }
}

// Only what the game itself wrote is ever removed: names of its exact form, plain files. The
// player's own files, a link named like a recording and a folder neither go nor count among the
// fifty kept.
TEST_F(ReplaysFolder, OnlyTheGamesOwnRecordingsArePrunedOrCounted) {
  fs::create_directories(folder);
  const std::string outside = data + "/elsewhere.replay";
  std::ofstream(outside) << "the player's\n";
  struct foreign_case {
    const char* name;
    const char* what;  // "file", "link" or "folder"
  } cases[] = {
      {"fight-1999-my-best-fight.replay", "file"},
      {"fight-club.replay", "file"},
      {"fight-.replay", "file"},
      {"Fight-20000101-000000.replay", "file"},
      {"fight-20000101-000000.replay.bak", "file"},
      {"fight-20000101-0000000.replay", "file"},
      {"fight-2000010-1000000.replay", "file"},
      {"fight-20000101-000000-1.replay", "file"},
      {"fight-20000101-000000-02.replay", "file"},
      {"fight-20000101-000000-101.replay", "file"},
      {"fight-20000101-000000-x.replay", "file"},
      {"fight-20000101-000000.replay", "link"},
      {"fight-20000101-000001-2.replay", "folder"},
  };
  for (const foreign_case& c : cases) {
    const std::string path = folder + "/" + c.name;
    if (std::string(c.what) == "link")
      fs::create_symlink(outside, path);
    else if (std::string(c.what) == "folder")
      fs::create_directory(path);
    else
      std::ofstream(path) << "the player's\n";
    // Older than any recording: were they counted, they would go first.
    const struct timespec old[2] = {{1, 0}, {1, 0}};
    utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW);
  }
  // 48 of the game's own, of both forms; with two new ones, fifty.
  for (int i = 0; i < 48; i++) {
    char name[64];
    std::snprintf(name, sizeof name, "fight-20000101-0001%02d%s.replay", i / 2, i % 2 ? "-2" : "");
    recording(name, 3600 - i);
  }
  const std::vector<std::string> before = names();
  keep_one();
  keep_one();
  for (const foreign_case& c : cases) EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/" + c.name))) << c.name;
  EXPECT_TRUE(fs::exists(outside)) << "the file a link names stays";
  EXPECT_EQ(names().size(), 50u + sizeof cases / sizeof cases[0]) << "nothing went: fifty of the game's own";
  // One more: the oldest of the game's own goes, and only it.
  keep_one();
  EXPECT_FALSE(fs::exists(folder + "/fight-20000101-000100.replay"));
  EXPECT_TRUE(fs::exists(folder + "/fight-20000101-000100-2.replay"));
  for (const foreign_case& c : cases) EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/" + c.name))) << c.name;
  EXPECT_EQ(added(before).size(), 3u);
}

// The replays folder is the player's alone, as the settings folder is; a relative
// XDG_DATA_HOME or HOME names no place, and nothing is written where the game was started.
TEST_F(ReplaysFolder, TheFolderIsPrivateAndARelativeHomeIsNone) {
  const mode_t old_mask = umask(022);
  keep_one();
  umask(old_mask);
  for (const std::string& f : {data + "/mrowlix", folder}) {
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }

  const char* home = std::getenv("HOME");
  const std::string saved_home = home ? home : "";
  const fs::path started_in = fs::current_path();
  const std::string here = data + "/started-here";
  fs::create_directories(here);
  fs::current_path(here);
  struct env_case {
    const char* xdg_data_home;  // null: not set
    const char* home;
  } cases[] = {{nullptr, "relative-home"}, {"relative-data", "relative-home"}, {nullptr, "."}, {"", ""}};
  for (const env_case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " + c.home);
    if (c.xdg_data_home)
      setenv("XDG_DATA_HOME", c.xdg_data_home, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(replays_folder(), "");
    keep_one();
    EXPECT_TRUE(fs::is_empty(here)) << "nothing written where the game was started";
  }
  fs::current_path(started_in);
  setenv("HOME", saved_home.c_str(), 1);
}

// A refusal quotes the file's name and words escaped: no byte of them can drive the terminal,
// and a NUL does not cut the line.
TEST(Replays, RefusalsQuoteTheFilesBytesEscaped) {
  replay_file good;
  std::string why;
  ASSERT_TRUE(read_kept_replay(REPLAYS + "ladder_climbs_after_a_win.replay", &good, &why)) << why;
  const std::string text = replay_text(good);
  auto changed = [&](const std::string& from, const std::string& to) { return with_line(text, from, to); };
  struct refusal_case {
    const char* name;
    std::string text;
    const char* shown;  // the hostile bytes as the line shows them
  } cases[] = {
      {"a format word with terminal escapes", changed("mrowlix replay", "mrowlix replay \x1b[2J\x07"), "\\x1b[2J\\x07"},
      {"a version with a NUL", changed("game ", std::string("game 0.9\0\x1b[31m", 14)), "0.9\\x00\\x1b[31m"},
      {"a seed with a bell", changed("seed ", "seed 7\x07"), "7\\x07"},
      {"a field name with an escape", changed("field cpu_level", "field cpu_level\x1b[A 3"), "cpu_level\\x1b[A"},
      {"a frame count with bytes beyond ASCII", changed("frames ", "frames 9\x9b" "31m"), "9\\x9b31m"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp_file("hostile.replay", c.text);
    replay_file r;
    EXPECT_FALSE(load_replay(path.c_str(), &r, &why));
    EXPECT_NE(why.find(c.shown), std::string::npos) << why;
    for (unsigned char b : why) EXPECT_TRUE(b >= 0x20 && b < 0x7f) << "a raw byte " << (int)b << " in: " << why;
    std::remove(path.c_str());
  }
  // The file's own name, escaped as well.
  const std::string named = testing::TempDir() + "/\x1b[31mred\x07.replay";
  replay_file r;
  EXPECT_FALSE(load_replay(named.c_str(), &r, &why));
  EXPECT_NE(why.find("\\x1b[31mred\\x07.replay"), std::string::npos) << why;
  for (unsigned char b : why) EXPECT_TRUE(b >= 0x20 && b < 0x7f) << "a raw byte " << (int)b << " in: " << why;
}
