// The settings file: where it is looked for, every kind of bad line named once with its line
// and entry while the entry keeps its default, keys that clash, the library's own config left
// as it was, the default file --settings writes, and remapped keys at work in a fight.
#include <allegro.h>

#include "fight_fixture.h"
#include "headless.h"
#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of the test's own for settings files, removed when the test program ends.
std::string folder() {
  static std::string f;
  if (f.empty()) {
    char name[] = "/tmp/mrowlix-settings-XXXXXX";
    f = mkdtemp(name);
    std::atexit([] { std::filesystem::remove_all(f); });
  }
  return f;
}

// Writes a settings file and returns its path.
std::string settings_file(const std::string& text, const std::string& name = "settings.cfg") {
  const std::string path = folder() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A file's bytes.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every field of two settings, compared; a line for each difference.
std::string differences(const game_settings& a, const game_settings& b) {
  std::ostringstream d;
  for (int p = 0; p < PLAYERS; p++) {
    const pad_keys& x = a.keys.player[p];
    const pad_keys& y = b.keys.player[p];
    if (x.forward != y.forward || x.back != y.back || x.guard != y.guard || x.growl != y.growl || x.claw != y.claw)
      d << " player " << p + 1 << "'s keys";
  }
  if (a.keys.menu.up != b.keys.menu.up || a.keys.menu.down != b.keys.menu.down || a.keys.menu.choose != b.keys.menu.choose)
    d << " menu keys";
  if (a.gamepads != b.gamepads) d << " gamepads";
  if (a.lone_gamepad_player != b.lone_gamepad_player) d << " lone gamepad player";
  if (a.buttons.claw != b.buttons.claw || a.buttons.guard != b.buttons.guard || a.buttons.growl != b.buttons.growl ||
      a.buttons.start != b.buttons.start)
    d << " buttons";
  if (a.volume != b.volume) d << " volume " << a.volume << " != " << b.volume;
  if (a.mute != b.mute) d << " mute";
  if (a.record_replays != b.record_replays) d << " record_replays";
  return d.str();
}

// A bad line in a file that also holds good ones: the bad entry must give exactly one warning
// naming the file, its line and what was written, keep its default, and the good lines count.
struct bad_line {
  const char* what;          // the kind of bad line
  std::string text;          // the whole file
  int line;                  // the line the warning must name
  const char* entry;         // text the warning must quote
  bool (*kept)(const game_settings&);  // the bad entry's default is still there
};

// The defaults each bad line must leave in place.
bool claw_is_default(const game_settings& s) { return s.keys.player[0].claw == KEY_RSHIFT; }
bool volume_is_default(const game_settings& s) { return s.volume == 100; }
bool button_is_default(const game_settings& s) { return s.buttons.claw == 0; }

// The good lines every case ends with: player 2 guards with W and the game starts muted.
const std::string GOOD_LINES = "[player2]\nguard = W\n[sound]\nmute = yes\n";

const bad_line BAD_LINES[] = {
    {"unknown key name", "[player1]\nclaw = QQ\n" + GOOD_LINES, 2, "[player1] claw = QQ", claw_is_default},
    {"the game's own key", "[player1]\nclaw = P\n" + GOOD_LINES, 2, "[player1] claw = P", claw_is_default},
    {"help's own key", "[player1]\nclaw = F1\n" + GOOD_LINES, 2, "[player1] claw = F1: F1 is the game's own", claw_is_default},
    {"helpers neither yes nor no", "[game]\nhelpers = some\n" + GOOD_LINES, 2, "[game] helpers = some: not yes or no",
     [](const game_settings& s) { return !s.helpers; }},
    {"volume out of range", "[sound]\nvolume = 150\n" + GOOD_LINES, 2, "[sound] volume = 150", volume_is_default},
    {"volume not a number", "[sound]\nvolume = loud\n" + GOOD_LINES, 2, "[sound] volume = loud", volume_is_default},
    {"negative volume", "[sound]\nvolume = -5\n" + GOOD_LINES, 2, "[sound] volume = -5", volume_is_default},
    {"button out of range", "[gamepad]\nclaw = 33\n" + GOOD_LINES, 2, "[gamepad] claw = 33", button_is_default},
    {"a key left empty", "[player1]\nclaw =\n" + GOOD_LINES, 2, "[player1] claw = : no value; keeping RSHIFT",
     claw_is_default},
    {"a volume left empty", "[sound]\nvolume =   \n" + GOOD_LINES, 2, "[sound] volume = : no value; keeping 100",
     volume_is_default},
    {"a button left empty", "[gamepad]\nclaw=\n" + GOOD_LINES, 2, "[gamepad] claw = : no value; keeping 1",
     button_is_default},
    {"a long number out of range", "[sound]\nvolume = 0000000000101\n" + GOOD_LINES, 2,
     "volume = 0000000000101: not a whole number from 0 to 100", volume_is_default},
    {"two controls on one key", "# player 2's claw is Q\n[player1]\nclaw = Q\n" + GOOD_LINES, 3,
     "[player1] claw = Q: Q is already [player2] claw", claw_is_default},
    {"two buttons on one button", "[gamepad]\nclaw = 2\n" + GOOD_LINES, 2, "[gamepad] claw = 2", button_is_default},
    {"an entry given twice", "[sound]\nvolume = 20\n\nvolume = 30\n" + GOOD_LINES, 4,
     "[sound] volume = 30: given again (first on line 2)", volume_is_default},
    {"missing =", "[sound]\nvolume 50\n" + GOOD_LINES, 2, "\"volume 50\"", volume_is_default},
    {"overlong line", "[sound]\nvolume = 5" + std::string(250, '0') + "\n" + GOOD_LINES, 2, "a line of 260 characters",
     volume_is_default},
    {"binary garbage", std::string("[sound]\n\x01\xff\x13volume = 5\x7f\0\x02\n", 25) + GOOD_LINES, 2, "binary data",
     volume_is_default},
    {"unknown setting", "[sound]\nloudness = 5\n" + GOOD_LINES, 2, "\"loudness = 5\"", volume_is_default},
    {"unknown section", "[cheats]\nvolume = 5\n" + GOOD_LINES, 1, "\"[cheats]\"", volume_is_default},
    {"an entry before any section", "volume = 5\n" + GOOD_LINES, 1, "\"volume = 5\"", volume_is_default},
};

}  // namespace

TEST(SettingsFile, EachBadLineIsNamedOnceAndKeepsItsDefault) {
  headless_start();
  for (const bad_line& b : BAD_LINES) {
    SCOPED_TRACE(b.what);
    const std::string path = settings_file(b.text);
    std::vector<std::string> warnings;
    const game_settings s = read_settings(path, false, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    const std::string prefix = path + ":" + std::to_string(b.line) + ": ";
    EXPECT_EQ(warnings[0].rfind(prefix, 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(b.entry), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "one line";
    EXPECT_TRUE(b.kept(s)) << warnings[0];
    EXPECT_EQ(s.keys.player[1].guard, KEY_W) << "the good lines still count";
    EXPECT_TRUE(s.mute);
  }
}

// A number is read as written, leading zeros and all, without a warning.
TEST(SettingsFile, LeadingZerosAreTheNumberWithoutThem) {
  headless_start();
  const struct {
    const char* text;
    int (*field)(const game_settings&);
    int expected;
  } cases[] = {
      {"[sound]\nvolume = 0000100\n", [](const game_settings& s) { return s.volume; }, 100},
      {"[sound]\nvolume = 0050\n", [](const game_settings& s) { return s.volume; }, 50},
      {"[sound]\nvolume = 000\n", [](const game_settings& s) { return s.volume; }, 0},
      {"[gamepad]\nclaw = 0000009\n", [](const game_settings& s) { return s.buttons.claw; }, 8},
      {"[gamepad]\nlone_gamepad_player = 02\n", [](const game_settings& s) { return s.lone_gamepad_player; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> warnings;
    const game_settings s = read_settings(settings_file(c.text), false, &warnings);
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
    EXPECT_EQ(c.field(s), c.expected);
  }
}

// What cannot be read at all gives one line about the file and the defaults.
TEST(SettingsFile, AFileThatCannotBeReadGivesTheDefaults) {
  headless_start();
  const std::string dir = folder() + "/a_folder.cfg";
  mkdir(dir.c_str(), 0700);
  const std::string big = settings_file("# " + std::string(70000, 'x') + "\n", "big.cfg");
  for (const std::string& path : {dir, big}) {
    std::vector<std::string> warnings;
    const game_settings s = read_settings(path, false, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << path;
    EXPECT_EQ(warnings[0].rfind(path + ": ", 0), 0u) << warnings[0];
    EXPECT_EQ(differences(s, DEFAULT_SETTINGS), "");
  }
  std::vector<std::string> warnings;
  const game_settings s = read_settings(folder() + "/none.cfg", false, &warnings);
  EXPECT_TRUE(warnings.empty()) << "no file is no fault";
  EXPECT_EQ(differences(s, DEFAULT_SETTINGS), "");
}

// A file of nothing but garbage names its first bad lines and counts the rest in one more.
TEST(SettingsFile, GarbageDoesNotFloodTheTerminal) {
  headless_start();
  std::string junk;
  for (int i = 0; i < 500; i++) junk += "\x01\x02 junk\n";
  std::vector<std::string> warnings;
  read_settings(settings_file(junk), false, &warnings);
  ASSERT_EQ(warnings.size(), 21u);
  EXPECT_NE(warnings.back().find("480 more bad lines"), std::string::npos) << warnings.back();
}

// A warning quotes the file's bytes and name escaped: nothing of a hostile file reaches the
// terminal raw, and a NUL does not cut the line.
TEST(SettingsFile, WarningsQuoteTheFilesBytesEscaped) {
  headless_start();
  struct escape_case {
    const char* what;
    std::string text;  // the whole file
    const char* name;  // the file's name
    const char* shown;  // what the warning must quote
  } cases[] = {
      {"terminal escapes in a line", "[sound]\nvol\x1b[2J\x07ume = 5\n", "settings.cfg", "vol\\x1b[2J\\x07ume = 5"},
      {"a NUL and a title escape", std::string("[sound]\nvolume = 5\0\x1b]0;x\x07\n", 26), "settings.cfg",
       "volume = 5\\x00\\x1b]0;x\\x07"},
      {"a tab in a setting's name", "[sound]\nloud\tness = 5\n", "settings.cfg", "\"loud\\x09ness = 5\": no such setting"},
      {"bytes beyond ASCII in a value", "[player1]\nclaw = \xc3\xa9\n", "settings.cfg", "claw = \\xc3\\xa9"},
      {"a backslash in a key name", "[player1]\nclaw = A\\B\n", "settings.cfg", "no key is called \"A\\\\B\""},
      {"escapes in the file's name", "volume = 5\n", "red\x1b[31m\x07.cfg", "red\\x1b[31m\\x07.cfg:1: "},
  };
  for (const escape_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    read_settings(settings_file(c.text, c.name), false, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find(c.shown), std::string::npos) << warnings[0];
    for (unsigned char b : warnings[0]) EXPECT_TRUE(b >= 0x20 && b < 0x7f) << "a raw byte " << (int)b << " in: " << warnings[0];
  }
}

// Every entry set in one file, keys in any case, two players trading keys: no warning.
TEST(SettingsFile, EveryEntryCanBeSet) {
  headless_start();
  const std::string path = settings_file(
      "# all of them\r\n[player1]\nforward = a\nback = S\nguard = W\ngrowl = X\nclaw = g\n"
      "[Player2]\n  forward   =   rshift  \nback = 1_PAD\nguard = F2\ngrowl = LCONTROL\nclaw = SPACE\n"
      "[menu]\nup = PGUP\ndown = PGDN\nchoose = G\n"
      "[gamepad]\nuse = no\nlone_gamepad_player = 2\nclaw = 4\nguard = 5\ngrowl = 6\nstart = 10\n"
      "[sound]\nvolume = 0\nmute = on\n[replays]\nrecord = no\n");
  std::vector<std::string> warnings;
  const game_settings s = read_settings(path, false, &warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  game_settings want = DEFAULT_SETTINGS;
  want.keys.player[0] = {KEY_A, KEY_S, KEY_W, KEY_X, KEY_G};
  want.keys.player[1] = {KEY_RSHIFT, KEY_1_PAD, KEY_F2, KEY_LCONTROL, KEY_SPACE};
  want.keys.menu = {KEY_PGUP, KEY_PGDN, KEY_G};
  want.gamepads = false;
  want.lone_gamepad_player = 2;
  want.buttons = {3, 4, 5, 9};
  want.volume = 0;
  want.mute = true;
  want.record_replays = false;
  EXPECT_EQ(differences(s, want), "");
}

// Two entries of the file on one key: the later gives way to its default, and when that
// default is the very key, the earlier gives way too.
TEST(SettingsFile, ClashesSettleOnTheDefaults) {
  headless_start();
  std::vector<std::string> warnings;
  const game_settings s = read_settings(settings_file("[player1]\nclaw = A\n[player2]\nclaw = A\nforward = Q\n"), false,
                                        &warnings);
  ASSERT_EQ(warnings.size(), 2u) << testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find(":4: [player2] claw = A: A is already [player1] claw; keeping Q"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find(":5: [player2] forward = Q: Q is already [player2] claw; keeping G"), std::string::npos)
      << warnings[1];
  EXPECT_EQ(s.keys.player[0].claw, KEY_A);
  EXPECT_EQ(s.keys.player[1].claw, KEY_Q);
  EXPECT_EQ(s.keys.player[1].forward, KEY_G);
}

// The file's switch words set their flags; a word the game does not know is named; the
// scale and no_flash give the display's switch words, and a scale on the command line wins.
TEST(SettingsFile, SwitchWordsFromTheFile) {
  headless_start();
  set_windowed = set_low_fps = false;
  std::vector<std::string> warnings;
  read_settings(settings_file("[game]\nswitches = windowed  bogus low_fps\n"), false, &warnings);
  EXPECT_TRUE(set_windowed);
  EXPECT_TRUE(set_low_fps);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(":2: [game] switches = windowed  bogus low_fps: no switch word \"bogus\""),
            std::string::npos)
      << warnings[0];

  warnings.clear();
  read_settings(settings_file("[game]\nscale = 7\nno_flash = maybe\n"), false, &warnings);
  EXPECT_EQ(warnings.size(), 2u) << "values no game knows";
  EXPECT_EQ(set_display, DISPLAY_PLAIN);
  EXPECT_FALSE(set_no_flash);

  // The command line's scale is applied after the file and wins, whatever the file says.
  warnings.clear();
  read_settings(settings_file("[game]\nscale = 2\n"), true, &warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(set_display, DISPLAY_PLAIN);

  const struct {
    const char* value;  // the file's scale
    int display;        // what it asks for
  } scales[] = {{"2", DISPLAY_SCALE_2}, {"3", DISPLAY_SCALE_3}, {"fit", DISPLAY_FIT}, {"FIT_ANY", DISPLAY_FIT_ANY}};
  for (const auto& sc : scales) {
    warnings.clear();
    read_settings(settings_file(std::string("[game]\nscale = ") + sc.value + "\nno_flash = yes\n"), false, &warnings);
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
    EXPECT_EQ(set_display, sc.display) << sc.value;
    EXPECT_TRUE(set_no_flash);
  }
}

// "classic" leaves aside what the first-start and options screens choose: the display, the
// flashes and the helpers keep the game's own, silently; the keys and the switch words still count.
TEST(SettingsFile, ClassicLeavesTheScreensChoicesAside) {
  headless_start();
  const std::string text = "[game]\nscale = fit\nno_flash = yes\nhelpers = yes\nswitches = low_fps\n[player1]\nclaw = S\n";
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic" : "not classic");
    set_display = DISPLAY_PLAIN;
    set_no_flash = set_low_fps = false;
    set_classic = classic;
    std::vector<std::string> warnings;
    const game_settings s = read_settings(settings_file(text), false, &warnings);
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
    EXPECT_EQ(set_display, classic ? DISPLAY_PLAIN : DISPLAY_FIT);
    EXPECT_EQ(set_no_flash, !classic);
    EXPECT_EQ(s.helpers, !classic);
    EXPECT_TRUE(set_low_fps);
    EXPECT_EQ(s.keys.player[0].claw, KEY_S);
  }
  set_classic = set_low_fps = set_no_flash = false;
  set_display = DISPLAY_PLAIN;
}

// The settings are read through the library's config functions and the library's own
// config is the same afterwards.
TEST(SettingsFile, TheLibrarysOwnConfigIsLeftAsItWas) {
  headless_start();
  const char* own = "[joystick]\njoytype = 0\n[sound]\nquality = 2\n";
  set_config_data(own, (int)std::strlen(own));
  std::vector<std::string> warnings;
  const game_settings s = read_settings(settings_file("[sound]\nvolume = 40\n"), false, &warnings);
  EXPECT_EQ(s.volume, 40);
  EXPECT_STREQ(get_config_string("sound", "quality", "gone"), "2");
  EXPECT_STREQ(get_config_string("joystick", "joytype", "gone"), "0");
  EXPECT_STREQ(get_config_string("sound", "volume", "none"), "none") << "the settings file's entries are gone";
}

// The path follows the XDG rules: an absolute XDG_CONFIG_HOME, else ~/.config.
TEST(SettingsFile, PathFollowsTheXdgRules) {
  setenv("HOME", "/home/cat", 1);
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(settings_path(), "/tmp/cfg/mrowlix/settings.cfg");
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  EXPECT_EQ(settings_path(), "/home/cat/.config/mrowlix/settings.cfg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(settings_path(), "/home/cat/.config/mrowlix/settings.cfg");
  unsetenv("HOME");
  EXPECT_EQ(settings_path(), "") << "without a home there is no settings file";
}

// --settings writes the commented default file, whose every entry reads back as the default;
// a file already there is never touched; either way the path is printed.
TEST(SettingsFile, SettingsWordWritesTheDefaultFileOnce) {
  headless_start();
  const std::string path = folder() + "/new/mrowlix/settings.cfg";
  testing::internal::CaptureStdout();
  EXPECT_EQ(write_default_settings(path), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\n");
  EXPECT_EQ(contents(path), default_settings_text());
  std::vector<std::string> warnings;
  const game_settings s = read_settings(path, false, &warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  EXPECT_EQ(differences(s, DEFAULT_SETTINGS), "");
  EXPECT_NE(default_settings_text().find("\nclaw = RSHIFT\n"), std::string::npos);

  std::ofstream(path) << "[sound]\nvolume = 10\n";
  testing::internal::CaptureStdout();
  EXPECT_EQ(write_default_settings(path), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), path + "\n");
  EXPECT_EQ(contents(path), "[sound]\nvolume = 10\n") << "a player's file is never overwritten";

  const char* argv[] = {"mrowlix", "windowed", "--settings"};
  EXPECT_TRUE(asks_for_settings(3, const_cast<char**>(argv)));
  EXPECT_FALSE(asks_for_settings(2, const_cast<char**>(argv)));
}

// Where no settings file can be written, --settings says why in one line, prints no path and
// ends with 1; nothing is left behind, and what stands at the path stays as it was.
TEST(SettingsFile, SettingsWordGivesTheTrueReasonWhenNothingCanBeWritten) {
  headless_start();
  const std::string base = folder() + "/unwritable";
  std::filesystem::create_directories(base + "/links");
  std::ofstream(base + "/a_file") << "not a folder";
  ASSERT_EQ(symlink((base + "/nowhere/settings.cfg").c_str(), (base + "/links/dangling.cfg").c_str()), 0);
  ASSERT_EQ(symlink((base + "/links/loop_b.cfg").c_str(), (base + "/links/loop_a.cfg").c_str()), 0);
  ASSERT_EQ(symlink((base + "/links/loop_a.cfg").c_str(), (base + "/links/loop_b.cfg").c_str()), 0);
  const struct {
    std::string path;
    std::string line;
  } cases[] = {
      {base + "/links/dangling.cfg", "a symbolic link to " + base + "/nowhere/settings.cfg, which is not there"},
      {base + "/links/loop_a.cfg", "a loop of symbolic links"},
      {base + "/a_file/mrowlix/settings.cfg", "cannot make the folder " + base + "/a_file/mrowlix (Not a directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_default_settings(c.path), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "mrowlix: cannot write " + c.path + ": " + c.line + "\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no path printed for a file that was not written";
  }
  EXPECT_FALSE(std::filesystem::exists(base + "/nowhere")) << "nothing is made through a dangling link";
  EXPECT_EQ(contents(base + "/a_file"), "not a folder");
  size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(base + "/links")) left += e.path().filename().string().size() > 0;
  EXPECT_EQ(left, 3u) << "no temporary file is left beside the links";
}

// The warnings reach stderr, one line each, named as the game.
TEST(SettingsFile, LoadingPrintsEachWarningOnStderr) {
  headless_start();
  setenv("XDG_CONFIG_HOME", (folder() + "/xdg").c_str(), 1);
  mkdir((folder() + "/xdg").c_str(), 0700);
  mkdir((folder() + "/xdg/mrowlix").c_str(), 0700);
  const std::string path = folder() + "/xdg/mrowlix/settings.cfg";
  std::ofstream(path) << "[player1]\nclaw = S\nforward = nope\n";
  char name[] = "mrowlix";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  load_settings(1, argv);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mrowlix: " + path + ":3: [player1] forward = nope: no key is called \"nope\"; keeping LEFT\n");
  EXPECT_EQ(bindings.player[0].claw, KEY_S) << "the file's keys are the game's";
}

// A remapped key moves its fighter and claws; the old key no longer does anything.
TEST_F(FightTest, RemappedKeysDriveTheFighter) {
  std::vector<std::string> warnings;
  use_settings(read_settings(settings_file("[player1]\nforward = A\nclaw = S\n"), false, &warnings));
  ASSERT_TRUE(warnings.empty());
  start();
  const int x0 = p1->x;
  hold_key(KEY_LEFT);
  frames(20);
  EXPECT_EQ(p1->x, x0) << "the old forward key";
  release_all_keys();
  hold_key(KEY_A);
  frames(20);
  EXPECT_LT(p1->x, x0) << "the new forward key walks toward the other cat";
  release_all_keys();
  frames(30);
  hold_key(KEY_RSHIFT);
  frames(2);
  EXPECT_NE(p1->state, CAT_ATTACK) << "the old claw key";
  release_all_keys();
  hold_key(KEY_S);
  frames(2);
  EXPECT_EQ(p1->state, CAT_ATTACK) << "the new claw key";
}
