// Help and options (F1): it opens from the menu, the selection and a fight, where the game takes
// no step while it shows and goes on exactly where it stood; a key given there moves the fighter
// at once and is saved with the player's comments kept; a key of the other player or of the game
// is refused with a line on the screen. Enter confirms player 1's cat when the helpers are on,
// and Alt+Enter never reaches the screen as Enter.
#include <allegro.h>

#include "fight_fixture.h"
#include "platform/platform.h"
#include "input/input.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The game as the program starts it, with a settings folder of the test's own and the key scan
// past its first delay.
class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mrowlix-help-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    path = root + "/mrowlix/settings.cfg";
    headless_fresh_game();
    page = new_page();
    frames(12);
  }
  void TearDown() override {
    release_all_keys();
    reset_help();
    destroy_bitmap(page);
    fs::remove_all(root);
    unsetenv("XDG_CONFIG_HOME");
  }
  void frames(int n) { run_frames(n, page); }
  // A key held across a scan and let go across the next, as a player taps it.
  void tap(int code) {
    key[code] = 1;
    frames(2);
    key[code] = 0;
    frames(2);
  }
  // Whether a line of the help screen's last picture holds these words.
  bool shows(const std::string& words) {
    for (const std::string& l : help_lines())
      if (l.find(words) != std::string::npos) return true;
    return false;
  }
  std::string file() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A fight between two human players, as the selection starts one.
  void fight() {
    ASSERT_TRUE(sim_start_fight(game, true, KIND_YELLOW, KIND_GREY));
    frames(4);
    ASSERT_TRUE(sim_fighting(game));
  }
  // From the screen's first row down to a row.
  void to_row(int row) {
    for (int i = 0; i < row; i++) tap(KEY_DOWN);
  }

  std::string root, path;
  BITMAP* page = nullptr;
};

const int P1_CLAW_ROW = CONTROL_CLAW;  // player 1's five keys are the first rows

}  // namespace

// In a fight F1 stands the game still: no field of its state changes, not even its count of
// steps, while keys are held and tapped; Escape goes back to the fight as it stood, not to the
// menu, and the next frames step it again.
TEST_F(HelpTest, AFightStandsStillUnderItAndGoesOnWhereItWas) {
  fight();
  tap(KEY_F1);
  ASSERT_TRUE(help_open());
  const sim_state before = game;
  key[KEY_RSHIFT] = key[KEY_G] = 1;  // player 1 claws, player 2 walks in: if the game stepped
  frames(300);
  tap(KEY_P);
  EXPECT_TRUE(sim_same(game, before)) << sim_first_difference(game, before);
  EXPECT_TRUE(shows("HELP AND OPTIONS"));
  EXPECT_TRUE(shows("How to play"));
  // Escape held: the frame whose scan sees it closes the screen, and takes no step of its own.
  key[KEY_ESC] = 1;
  for (int i = 0; i < 3 && help_open(); i++) frames(1);
  EXPECT_FALSE(help_open());
  EXPECT_TRUE(sim_same(game, before)) << "Escape left the help, not the fight: " << sim_first_difference(game, before);
  frames(2);
  key[KEY_ESC] = 0;
  frames(2);
  EXPECT_EQ(room, ROOM_FIGHT);
  EXPECT_GT(game.frame, before.frame);
  EXPECT_EQ(player_cat(1)->state, CAT_ATTACK) << "the held claw counts again";
}

// F1 opens it from the menu and the selection, and F1 closes it again; on the credits F1 is any
// key, which leaves them.
TEST_F(HelpTest, OpensFromTheMenuAndTheSelectionNotTheCredits) {
  for (int where : {ROOM_MENU, ROOM_SELECTION}) {
    room = where;
    frames(2);
    tap(KEY_F1);
    EXPECT_TRUE(help_open()) << "room " << where;
    tap(KEY_F1);
    EXPECT_FALSE(help_open()) << "room " << where;
    EXPECT_EQ(room, where);
  }
  room = ROOM_CREDITS;
  frames(2);
  tap(KEY_F1);
  EXPECT_FALSE(help_open());
  EXPECT_EQ(room, ROOM_MENU) << "F1 left the credits as any key does";
}

// A key given on the screen moves the fighter as soon as the fight goes on, and is saved in the
// player's file among the player's own lines and comments.
TEST_F(HelpTest, ANewKeyWorksAtOnceAndIsSavedWithTheCommentsKept) {
  fs::create_directories(root + "/mrowlix");
  std::ofstream(path) << "# my own notes\n[player1]\n# the claw\nclaw = RSHIFT\n[sound]\nvolume = 80\n";
  fight();
  tap(KEY_F1);
  to_row(P1_CLAW_ROW);
  tap(KEY_ENTER);
  EXPECT_TRUE(shows("Press the new key for player 1's claw"));
  tap(KEY_S);
  EXPECT_EQ(bindings.player[0].claw, KEY_S);
  EXPECT_TRUE(shows("Saved: claw = S"));
  EXPECT_EQ(file(), "# my own notes\n[player1]\n# the claw\nclaw = S\n[sound]\nvolume = 80\n");
  tap(KEY_ESC);
  key[KEY_S] = 1;
  frames(4);
  key[KEY_S] = 0;
  EXPECT_EQ(player_cat(1)->state, CAT_ATTACK) << "S claws now";
}

// A key of the other player, or one the game keeps, is refused with a line naming why; the
// control keeps its key and the file is not written.
TEST_F(HelpTest, AConflictingKeyIsRefusedWithALine) {
  room = ROOM_MENU;
  tap(KEY_F1);
  to_row(P1_CLAW_ROW);
  const struct {
    int code;
    const char* line;
  } refused[] = {{KEY_Q, "Q is player 2's claw: RSHIFT kept"}, {KEY_M, "M is the game's own (mute): RSHIFT kept"},
                 {KEY_ESC, "ESC is the game's own (back to the menu): RSHIFT kept"}};
  for (const auto& r : refused) {
    tap(KEY_ENTER);
    tap(r.code);
    EXPECT_TRUE(shows(r.line)) << r.line;
    EXPECT_EQ(bindings.player[0].claw, KEY_RSHIFT);
    EXPECT_TRUE(help_open()) << "the refused key does nothing else";
  }
  EXPECT_FALSE(fs::exists(path));
}

// The options change the game at once and are saved: the helpers, the flashes, the volume; a
// reset brings every key back.
TEST_F(HelpTest, OptionsChangeAtOnceAndAreSaved) {
  room = ROOM_MENU;
  bindings.player[1].claw = KEY_E;
  settings.keys = bindings;
  tap(KEY_F1);
  const int reset_row = PLAYERS * PAD_CONTROLS;
  to_row(reset_row);
  tap(KEY_ENTER);
  EXPECT_EQ(bindings.player[1].claw, KEY_Q);
  tap(KEY_DOWN);  // the volume
  tap(KEY_LEFT);
  EXPECT_EQ(settings.volume, 90);
  for (int i = 0; i < 4; i++) tap(KEY_DOWN);  // the flashes
  tap(KEY_RIGHT);
  EXPECT_TRUE(set_no_flash);
  tap(KEY_DOWN);  // the helpers
  tap(KEY_ENTER);
  EXPECT_TRUE(settings.helpers);
  std::vector<std::string> warnings;
  set_no_flash = false;
  const game_settings s = read_settings(path, false, &warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  EXPECT_EQ(s.volume, 90);
  EXPECT_TRUE(s.helpers);
  EXPECT_TRUE(set_no_flash);
  EXPECT_EQ(s.keys.player[1].claw, KEY_Q);
  set_no_flash = false;
}

// A settings file the player made read-only stays as it is: the screen says the change is not
// saved and why, and the change counts until the game ends.
TEST_F(HelpTest, AReadOnlySettingsFileIsNotWrittenAndTheScreenSaysSo) {
  fs::create_directories(root + "/mrowlix");
  const std::string before = "# kept as it is\n[sound]\nvolume = 100\n";
  std::ofstream(path) << before;
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  room = ROOM_MENU;
  tap(KEY_F1);
  to_row(PLAYERS * PAD_CONTROLS + 1);  // the volume
  tap(KEY_LEFT);
  EXPECT_EQ(settings.volume, 90);
  EXPECT_FALSE(shows("Saved:"));
  EXPECT_TRUE(shows("Not saved")) << testing::PrintToString(help_lines());
  EXPECT_TRUE(shows("read-only")) << testing::PrintToString(help_lines());
  EXPECT_EQ(file(), before);
}

// With the helpers on, Enter (the menu's choose key) confirms player 1's cat on the selection;
// without them, or where Enter is one of player 2's keys, it does nothing there.
TEST_F(HelpTest, EnterConfirmsPlayerOnesCatWithTheHelpers) {
  const struct {
    const char* name;
    bool helpers;
    bool enter_is_player_2s;
    bool confirms;
  } cases[] = {{"helpers on", true, false, true},
               {"helpers off", false, false, false},
               {"Enter is player 2's guard", true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless_reset_game();
    frames(12);
    settings.helpers = c.helpers;
    if (c.enter_is_player_2s) bindings.player[1].guard = KEY_ENTER;
    sim_menu_choice(game, BUTTON_TWO_PLAYERS);
    frames(2);
    tap(KEY_ENTER);
    EXPECT_EQ(game.p1_chosen, c.confirms);
    EXPECT_FALSE(game.p2_chosen);
  }
}

// Alt+Enter is the display's: the menu never sees its Enter. (Without a display there is
// nothing to change, which the game says.)
TEST_F(HelpTest, AltEnterIsNotEnter) {
  room = ROOM_MENU;
  frames(2);
  key[KEY_ALT] = 1;
  testing::internal::CaptureStderr();
  tap(KEY_ENTER);
  const std::string said = testing::internal::GetCapturedStderr();
  key[KEY_ALT] = 0;
  frames(2);
  EXPECT_EQ(room, ROOM_MENU) << "Enter chose the menu's highlighted button";
  EXPECT_NE(said.find("Alt+Enter: there is no display to change"), std::string::npos) << said;
  tap(KEY_ENTER);
  EXPECT_EQ(room, ROOM_SELECTION) << "Enter alone chooses";
}
