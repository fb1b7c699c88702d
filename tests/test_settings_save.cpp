// Saving into the settings file: the player's other lines and comments stay as written, what the
// game writes reads back as meant, a file that cannot be written is left whole with the reason
// (a read-only folder, a full disk, a folder in the file's place), a file replaced while the game
// runs is the one changed; and the rule for giving a control a new key.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, emptied for every test.
class SettingsSave : public testing::Test {
 protected:
  void SetUp() override {
    headless_start();
    char name[] = "/tmp/mrowlix-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
    path = root + "/mrowlix/settings.cfg";
  }
  void TearDown() override {
    // A folder made read-only for a test is writable again, so that it can be removed.
    for (const std::string& dir : {root + "/mrowlix", root}) {
      set_immutable(dir, false);
      chmod(dir.c_str(), 0700);
    }
    fs::remove_all(root);
  }
  // Writes the settings file as a player would.
  void write(const std::string& text) {
    fs::create_directories(root + "/mrowlix");
    std::ofstream(path, std::ios::binary) << text;
  }
  // The settings file's bytes, or "(none)".
  std::string contents() {
    if (!fs::exists(path)) return "(none)";
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Files in the settings folder besides the settings file: a temporary one left behind.
  std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root + "/mrowlix", ec))
      if (e.path().filename() != "settings.cfg") out.push_back(e.path().filename().string());
    return out;
  }
  // Sets or clears a folder's immutable flag, which even root cannot write through; false where
  // the file system or the user cannot.
  static bool set_immutable(const std::string& dir, bool on) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
  }
  std::string root, path;
};

// The text the game writes and the text it must come to.
struct text_case {
  const char* name;
  std::string before;                    // the file as the player left it
  std::vector<settings_entry> entries;   // what the game saves
  std::string after;                     // the file afterwards
};

const std::string PLAYERS_FILE =
    "# my keys, set by hand\n"
    "[player1]\n"
    "claw = S   \n"
    "  # a comment between entries\n"
    "forward = A\n"
    "\n"
    "[sound]\n"
    "volume = 60\n";

const text_case TEXT_CASES[] = {
    {"an entry rewritten in place, comments and other entries kept", PLAYERS_FILE,
     {{"player1", "claw", "SPACE", false}},
     "# my keys, set by hand\n[player1]\nclaw = SPACE\n  # a comment between entries\nforward = A\n\n[sound]\nvolume = 60\n"},
    {"names and sections in any case", "[Player1]\n  CLAW=S\n", {{"player1", "claw", "D", false}}, "[Player1]\nclaw = D\n"},
    {"an entry not there joins its section after its last entry", PLAYERS_FILE, {{"player1", "guard", "W", false}},
     "# my keys, set by hand\n[player1]\nclaw = S   \n  # a comment between entries\nforward = A\nguard = W\n\n[sound]\n"
     "volume = 60\n"},
    {"a section not there is added at the end", PLAYERS_FILE, {{"game", "helpers", "yes", false}},
     PLAYERS_FILE + "\n[game]\nhelpers = yes\n"},
    {"unknown sections, unknown entries and bad lines are kept",
     "[cheats]\ngod = on\n[sound]\nloudness = 11\nvolume = 500\n\x01 junk\n",
     {{"sound", "volume", "70", false}},
     "[cheats]\ngod = on\n[sound]\nloudness = 11\nvolume = 70\n\x01 junk\n"},
    {"an entry given twice: the first rewritten, the second made a comment", "[sound]\nvolume = 20\nvolume = 30\n",
     {{"sound", "volume", "40", false}},
     "[sound]\nvolume = 40\n# volume = 30   (given again above: with both lines neither counts)\n"},
    {"a section given twice: the entry found in the second", "[sound]\nmute = no\n[player1]\nclaw = S\n[sound]\nvolume = 5\n",
     {{"sound", "volume", "50", false}}, "[sound]\nmute = no\n[player1]\nclaw = S\n[sound]\nvolume = 50\n"},
    {"Windows line ends and a last line without an end", "[sound]\r\nvolume = 5\r\n[game]\r\nscale = 1",
     {{"game", "scale", "fit", false}, {"sound", "mute", "yes", false}},
     "[sound]\r\nvolume = 5\r\nmute = yes\r\n[game]\r\nscale = fit"},
    {"an editor's byte order mark stays in front", "\xEF\xBB\xBF[sound]\nvolume = 5\n", {{"sound", "volume", "6", false}},
     "\xEF\xBB\xBF[sound]\nvolume = 6\n"},
    {"an empty file", "", {{"sound", "mute", "yes", false}}, "[sound]\nmute = yes\n"},
    {"the window choice: the word added to the switch words", "[game]\nswitches = low_fps mutant\n",
     {{"game", "switches", "yes", true}}, "[game]\nswitches = low_fps mutant windowed\n"},
    {"full screen: every word of a window taken out, the others kept",
     "[game]\nswitches = -w low_fps --windowed windowed\n", {{"game", "switches", "no", true}},
     "[game]\nswitches = low_fps\n"},
    {"a window where the file had no switch words", "[sound]\nvolume = 5\n", {{"game", "switches", "yes", true}},
     "[sound]\nvolume = 5\n\n[game]\nswitches = windowed\n"},
};

}  // namespace

TEST_F(SettingsSave, OtherLinesAndCommentsAreKept) {
  for (const text_case& c : TEXT_CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settings_text_with(c.before, c.entries), c.after);
  }
}

// What the game saves into the player's file reads back as the game meant it, with no warning.
TEST_F(SettingsSave, WhatIsSavedReadsBack) {
  write(PLAYERS_FILE);
  std::string why;
  ASSERT_TRUE(save_settings(path,
                            {{"player1", "claw", "ENTER", false},
                             {"game", "helpers", "yes", false},
                             {"game", "switches", "yes", true},
                             {"sound", "volume", "30", false}},
                            &why))
      << why;
  set_windowed = false;
  std::vector<std::string> warnings;
  const game_settings s = read_settings(path, false, &warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  EXPECT_EQ(s.keys.player[0].claw, KEY_ENTER);
  EXPECT_EQ(s.keys.player[0].forward, KEY_A);
  EXPECT_TRUE(s.helpers);
  EXPECT_EQ(s.volume, 30);
  EXPECT_TRUE(set_windowed);
  set_windowed = false;
  EXPECT_NE(contents().find("# my keys, set by hand\n"), std::string::npos);
  EXPECT_TRUE(leftovers().empty()) << testing::PrintToString(leftovers());
}

// Without a file the game writes the whole commented default file, with its change in it, into a
// folder made for it; the file's permissions are the player's alone, and stay what the player
// gave them afterwards.
TEST_F(SettingsSave, ANewFileIsTheCommentedDefaultOne) {
  std::string why;
  ASSERT_TRUE(save_settings(path, {{"game", "no_flash", "yes", false}}, &why)) << why;
  const std::string text = contents();
  EXPECT_EQ(text, settings_text_with(default_settings_text(), {{"game", "no_flash", "yes", false}}));
  EXPECT_NE(text.find("\nno_flash = yes\n"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(save_settings(path, {{"game", "no_flash", "no", false}}, &why)) << why;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A file the player replaced while the game ran (an editor saves by renaming, as the game does) is
// the one changed: the game keeps no old copy of its own to write back.
TEST_F(SettingsSave, AFileReplacedWhileTheGameRunsIsTheOneChanged) {
  write("[player1]\nclaw = S\n");
  std::vector<std::string> warnings;
  use_settings(read_settings(path, false, &warnings));
  const std::string replacement = root + "/mrowlix/edited";
  std::ofstream(replacement) << "# edited while the game ran\n[player1]\nclaw = S\n[sound]\nvolume = 20\n";
  ASSERT_EQ(rename(replacement.c_str(), path.c_str()), 0);
  std::string why;
  ASSERT_TRUE(save_settings(path, {{"player1", "claw", "D", false}}, &why)) << why;
  EXPECT_EQ(contents(), "# edited while the game ran\n[player1]\nclaw = D\n[sound]\nvolume = 20\n");
  use_settings(DEFAULT_SETTINGS);
}

// A link to the settings file (kept with the player's other dotfiles) stays a link; the file it
// names is changed.
TEST_F(SettingsSave, ALinkStaysALink) {
  fs::create_directories(root + "/dotfiles");
  const std::string kept = root + "/dotfiles/mrowlix.cfg";
  std::ofstream(kept) << "[sound]\nvolume = 20\n";
  fs::create_directories(root + "/mrowlix");
  fs::create_symlink(kept, path);
  std::string why;
  ASSERT_TRUE(save_settings(path, {{"sound", "volume", "25", false}}, &why)) << why;
  EXPECT_TRUE(fs::is_symlink(path));
  std::ifstream in(kept);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "[sound]\nvolume = 25\n");
}

// What cannot be written is refused with the reason, and the player's file is left whole.
TEST_F(SettingsSave, WhatCannotBeWrittenLeavesTheFileWhole) {
  const std::string before = "[sound]\nvolume = 20\n";
  std::string why;

  // A folder in the file's place, and a file too large to be the game's.
  fs::create_directories(path);
  EXPECT_FALSE(save_settings(path, {{"sound", "volume", "30", false}}, &why));
  EXPECT_NE(why.find("not a plain file"), std::string::npos) << why;
  fs::remove_all(path);
  write("# " + std::string(70000, 'x') + "\n");
  EXPECT_FALSE(save_settings(path, {{"sound", "volume", "30", false}}, &why));
  EXPECT_NE(why.find("larger than a settings file"), std::string::npos) << why;

  // A full disk: the file system refuses the new file's bytes part of the way through.
  write(before);
  std::string long_value(200, 'x');
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit old_limit;
  getrlimit(RLIMIT_FSIZE, &old_limit);
  struct rlimit small = old_limit;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = save_settings(path, {{"game", "switches", long_value, false}}, &why);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(saved);
  EXPECT_NE(why.find("cannot write " + path), std::string::npos) << why;
  EXPECT_EQ(contents(), before);
  EXPECT_TRUE(leftovers().empty()) << "the half-written file is gone: " << testing::PrintToString(leftovers());
}

TEST_F(SettingsSave, AReadOnlyFolderLeavesTheFileWhole) {
  const std::string before = "[sound]\nvolume = 20\n";
  write(before);
  const std::string dir = root + "/mrowlix";
  chmod(dir.c_str(), 0500);
  // Root writes through a folder's permissions, not through its immutable flag.
  if (access(dir.c_str(), W_OK) == 0 && !set_immutable(dir, true))
    GTEST_SKIP() << "this user writes into a read-only folder, and the file system has no immutable flag";
  std::string why;
  EXPECT_FALSE(save_settings(path, {{"sound", "volume", "30", false}}, &why));
  EXPECT_NE(why.find("cannot write in " + dir), std::string::npos) << why;
  EXPECT_EQ(contents(), before);
}

// An entry given twice counts for neither line, and the reader and the saver say so alike; the
// value saved then counts, alone.
TEST_F(SettingsSave, AnEntryGivenTwiceFollowsOneRuleReadAndSaved) {
  write("[sound]\nvolume = 20\nvolume = 30\n");
  std::vector<std::string> warnings;
  EXPECT_EQ(read_settings(path, false, &warnings).volume, DEFAULT_SETTINGS.volume);
  ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("neither counts"), std::string::npos) << warnings[0];
  std::string why;
  ASSERT_TRUE(save_settings(path, {{"sound", "volume", "40", false}}, &why)) << why;
  const std::string saved = contents();
  const size_t comment = saved.find("# volume = 30");
  ASSERT_NE(comment, std::string::npos) << saved;
  EXPECT_NE(saved.find("neither counts", comment), std::string::npos) << saved;
  warnings.clear();
  EXPECT_EQ(read_settings(path, false, &warnings).volume, 40);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
}

// A file the player made read-only is the player's word: it is not written (not even by root,
// who could), and the reason names it; what was chosen counts until the game ends.
TEST_F(SettingsSave, AReadOnlyFileIsLeftWhole) {
  const std::string before = "# mine, hands off\n[sound]\nvolume = 100\n";
  for (mode_t mode : {0444, 0400, 0555}) {
    SCOPED_TRACE(mode);
    write(before);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    std::string why;
    EXPECT_FALSE(save_settings(path, {{"sound", "volume", "90", false}}, &why));
    EXPECT_NE(why.find(path + ": read-only; it is left as it is"), std::string::npos) << why;
    EXPECT_EQ(contents(), before);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_TRUE(leftovers().empty()) << testing::PrintToString(leftovers());
    chmod(path.c_str(), 0600);
  }
}

// A save cut short by a kill leaves its temporary file; the next save removes it. Only the
// game's own temporary files go, plain files that no save can still be writing: the player's
// files of like names, links and folders stay.
TEST_F(SettingsSave, StaleTemporaryFilesAreRemovedAtTheNextSave) {
  write("[sound]\nvolume = 20\n");
  const std::string dir = root + "/mrowlix/";
  const std::string outside = root + "/outside.cfg";
  std::ofstream(outside) << "the player's\n";
  struct temp_case {
    const char* name;
    const char* what;  // "file", "link" or "folder"
    long age;          // seconds since it was last written
    bool goes;
  } cases[] = {
      {".settings.cfg.aB3xYz", "file", 3600, true},
      {".settings.cfg.000000", "file", 86400 * 30, true},
      {".settings.cfg.Q1w2E3", "file", 1, false},
      {".settings.cfg.backup-2024", "file", 3600, false},
      {".settings.cfg.abc", "file", 3600, false},
      {".settings.cfg.ab-12_", "file", 3600, false},
      {"settings.cfg.aB3xYz", "file", 3600, false},
      {".settings.cfg.Lnk123", "link", 3600, false},
      {".settings.cfg.Dir123", "folder", 3600, false},
  };
  for (const temp_case& c : cases) {
    const std::string p = dir + c.name;
    if (std::string(c.what) == "link")
      fs::create_symlink(outside, p);
    else if (std::string(c.what) == "folder")
      fs::create_directory(p);
    else
      std::ofstream(p) << std::string(55912, 'x');
    const struct timespec times[2] = {{time(nullptr) - c.age, 0}, {time(nullptr) - c.age, 0}};
    utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  std::string why;
  ASSERT_TRUE(save_settings(path, {{"sound", "volume", "30", false}}, &why)) << why;
  EXPECT_EQ(contents(), "[sound]\nvolume = 30\n");
  for (const temp_case& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(dir + c.name)), !c.goes) << c.name;
  EXPECT_TRUE(fs::exists(outside));

  // The default file --settings writes is written the same way, and cleans up the same.
  fs::remove(path);
  std::ofstream(dir + ".settings.cfg.Kil1ed") << "cut short";
  const struct timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  utimensat(AT_FDCWD, (dir + ".settings.cfg.Kil1ed").c_str(), old, 0);
  EXPECT_EQ(write_default_settings(path), 0);
  EXPECT_EQ(contents(), default_settings_text());
  EXPECT_FALSE(fs::exists(dir + ".settings.cfg.Kil1ed"));
}

// Without a home there is nowhere to keep the settings.
TEST_F(SettingsSave, NowhereToKeepThem) {
  std::string why;
  EXPECT_FALSE(save_settings("", {{"sound", "volume", "30", false}}, &why));
  EXPECT_NE(why.find("nowhere to keep the settings"), std::string::npos) << why;
}

namespace {

// A new key for a control, and what must come of it.
struct key_case {
  const char* name;
  int player;     // 0 or 1
  int control;    // CONTROL_FORWARD ...
  int code;       // the key pressed
  const char* refusal;  // what the refusal says, "" when the key is given
};

const key_case KEY_CASES[] = {
    {"a free key", 0, CONTROL_CLAW, KEY_SPACE, ""},
    {"the menu's key may be a fight key", 0, CONTROL_CLAW, KEY_ENTER, ""},
    {"player 1's own other key: the two trade", 0, CONTROL_CLAW, KEY_LEFT, ""},
    {"the other player's key", 0, CONTROL_CLAW, KEY_Q, "Q is player 2's claw"},
    {"the other player's key, for player 2", 1, CONTROL_GUARD, KEY_UP, "UP is player 1's guard"},
    {"help's key", 0, CONTROL_CLAW, KEY_F1, "F1 is the game's own (help and options)"},
    {"the key that ends the game", 1, CONTROL_FORWARD, KEY_F12, "F12 is the game's own (ends the game)"},
    {"escape", 0, CONTROL_BACK, KEY_ESC, "ESC is the game's own (back to the menu)"},
    {"pause", 0, CONTROL_GROWL, KEY_P, "P is the game's own (pause)"},
    {"the pause key", 1, CONTROL_GROWL, KEY_PAUSE, "PAUSE is the game's own (pause)"},
    {"mute", 1, CONTROL_CLAW, KEY_M, "M is the game's own (mute)"},
    {"a key without a name", 0, CONTROL_CLAW, KEY_ABNT_C1, "no name"},
};

}  // namespace

TEST(KeyRule, KeysOfTheGameAndOfTheOtherPlayerAreRefused) {
  for (const key_case& c : KEY_CASES) {
    SCOPED_TRACE(c.name);
    key_bindings b = DEFAULT_BINDINGS;
    const std::string refusal = key_refusal(b, c.player, c.control, c.code);
    if (*c.refusal) {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
      continue;
    }
    EXPECT_EQ(refusal, "");
    const int old = pad_key(b.player[c.player], c.control);
    const std::vector<settings_entry> changed = give_key(&b, c.player, c.control, c.code);
    EXPECT_EQ(pad_key(b.player[c.player], c.control), c.code);
    EXPECT_EQ(changed.back().name, control_name(c.control));
    EXPECT_EQ(changed.back().value, key_name(c.code));
    // A key the player already had goes to the control that gave it up.
    for (int other = 0; other < PAD_CONTROLS; other++)
      if (other != c.control && pad_key(DEFAULT_BINDINGS.player[c.player], other) == c.code) {
        EXPECT_EQ(pad_key(b.player[c.player], other), old);
        EXPECT_EQ(changed.size(), 2u);
      }
    // No key is ever on two controls.
    for (int p = 0; p < PLAYERS; p++)
      for (int x = 0; x < PAD_CONTROLS; x++)
        for (int q = 0; q < PLAYERS; q++)
          for (int y = 0; y < PAD_CONTROLS; y++)
            if (p != q || x != y) {
              EXPECT_NE(pad_key(b.player[p], x), pad_key(b.player[q], y));
            }
  }
}
