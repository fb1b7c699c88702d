// Gamepads through the library's joystick driver: the tests' own driver replays scripted
// sticks and buttons, found and polled by the game exactly as a real one. A pad walks,
// guards, claws and chooses in the menu; two pads play for two players; a pad pulled out
// leaves its player's pad empty and the game running.
#include <allegro.h>

#include "headless.h"
#include "match.h"
#include "scripted_gamepads.h"
#include "input/input.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const unsigned SEED = 3;
const int SCAN_DELAY = 12;  // the first key scans come after ten frames
const unsigned CLAW = 1u << PAD_A;
const unsigned GUARD = 1u << PAD_B;
const unsigned START = 1u << PAD_START;
const int PUSH_LEFT = -128;  // a stick all the way
const int PUSH_RIGHT = 127;
const int PUSH_UP = -128;
const int PUSH_DOWN = 127;

// One press of a pad control long enough for the every-other-frame scan, and its release.
std::vector<pad_step> press(pad_step held) {
  held.frames = 2;
  return {held, pad_step{2, 0, 0, 0, 0, 0}};
}

// One whole frame with the keys as they are held.
void step() { match_step(); }

// Runs frames with the pads doing what they were last scripted to do.
void run(int n) {
  for (int i = 0; i < n; i++) step();
}

// Runs frames with pad 0 at rest.
void rest(int n) { play_pad_script(0, {pad_step{n, 0, 0, 0, 0, 0}}, step); }

// Gives the game `pads` scripted gamepads, found by its own start-up, and lets the key scans begin.
void start_with_pads(int pads, const std::string& devices = "") {
  install_scripted_gamepads(pads, devices);
  ASSERT_EQ(start_gamepads(), pads);
  rest(SCAN_DELAY);
}

// Every test starts from a fresh game driven by the match driver, with no gamepad found yet,
// and leaves none behind.
class Gamepads : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_fresh_game();
    remove_scripted_gamepads();
    ASSERT_TRUE(match_start(SEED, MROWLIX_DATA_DIR));
  }
  void TearDown() override { remove_scripted_gamepads(); }
};

}  // namespace

// One pad from the menu to a fight: the stick moves the menu's highlight and Start chooses;
// the d-pad moves the cursor and the claw button confirms; in the fight the stick walks, the
// buttons guard and claw, and Start pauses. An untouched pad (its triggers at rest read as
// pushed axes) does nothing.
TEST_F(Gamepads, OnePadPlaysFromTheMenuToTheFight) {
  start_with_pads(1);
  const long polls = scripted_polls();
  const long frames = match_frames();
  ASSERT_EQ(room, ROOM_MENU);
  play_pad_script(0, press({0, 0, PUSH_DOWN, 0, 0, 0}), step);
  play_pad_script(0, press({0, 0, 0, 0, 0, START}), step);
  rest(3);
  ASSERT_EQ(room, ROOM_SELECTION) << "Start chose the highlighted button";
  EXPECT_FALSE(cp->p1_human || cp->p2_human) << "the button under the first: one player";
  match_to_menu();
  play_pad_script(0, press({0, 0, PUSH_UP, 0, 0, 0}), step);
  play_pad_script(0, press({0, 0, 0, 0, 0, START}), step);
  rest(3);
  ASSERT_EQ(room, ROOM_SELECTION);
  EXPECT_TRUE(cp->p1_human && cp->p2_human) << "the first button: two players";

  EXPECT_EQ(cp->p1_kind, KIND_BLACK);
  play_pad_script(0, press({0, 0, 0, 1, 0, 0}), step);  // the d-pad right
  EXPECT_EQ(cp->p1_kind, KIND_YELLOW) << "player 1's cursor moved right";
  play_pad_script(0, press({0, 0, 0, 0, 0, CLAW}), step);
  match_tap(bindings.player[1].claw);
  rest(3);
  ASSERT_EQ(room, ROOM_FIGHT) << "the claw button and player 2's key confirmed";
  obj_data* p1 = player_cat(1);
  ASSERT_NE(p1, nullptr);

  rest(40);
  EXPECT_EQ(p1->state, CAT_DEFAULT) << "an untouched pad does nothing";
  const int x0 = p1->x;
  play_pad_script(0, {pad_step{20, PUSH_LEFT, 0, 0, 0, 0}}, step);
  EXPECT_LT(p1->x, x0) << "the stick walked player 1 toward the other cat";
  rest(40);
  play_pad_script(0, {pad_step{4, 0, 0, 0, 0, GUARD}}, step);
  EXPECT_EQ(p1->state, CAT_GUARD);
  rest(60);
  play_pad_script(0, {pad_step{2, 0, 0, 0, 0, CLAW}}, step);
  EXPECT_EQ(p1->state, CAT_ATTACK);
  rest(60);

  play_pad_script(0, press({0, 0, 0, 0, 0, START}), step);
  EXPECT_TRUE(fight_paused()) << "Start pauses a fight";
  play_pad_script(0, press({0, 0, 0, 0, 0, START}), step);
  EXPECT_FALSE(fight_paused()) << "and goes on with it";
  EXPECT_EQ(scripted_polls() - polls, match_frames() - frames) << "the game polled the driver once a frame";
}

// Two pads for two players, the keyboard beside them, and a lone pad set to player 2.
TEST_F(Gamepads, EachPadPlaysForItsPlayerBesideTheKeyboard) {
  start_with_pads(2);
  ASSERT_TRUE(match_begin_fight(SEED, true, KIND_BLACK, KIND_YELLOW));
  rest(SCAN_DELAY);
  obj_data* p1 = player_cat(1);
  obj_data* p2 = player_cat(2);
  ASSERT_TRUE(p1 && p2);
  const int p1_x = p1->x, p2_x = p2->x;
  script_pad(1, pad_step{0, PUSH_RIGHT, 0, 0, 0, 0});
  run(20);
  EXPECT_GT(p2->x, p2_x) << "the second pad walks player 2 forward, to the right";
  EXPECT_EQ(p1->x, p1_x) << "and leaves player 1 alone";
  script_pad(1, pad_step{});
  run(40);

  // Keyboard and pad at once: player 1's keys go on working with its pad plugged in.
  hold_key(KEY_RSHIFT);
  step();
  step();
  EXPECT_EQ(p1->state, CAT_ATTACK) << "player 1's claw key";
  release_all_keys();
  EXPECT_TRUE(player_has_gamepad(0));
  EXPECT_TRUE(player_has_gamepad(1));
}

TEST_F(Gamepads, ALonePadCanPlayForPlayerTwo) {
  settings.lone_gamepad_player = 2;
  start_with_pads(1);
  EXPECT_FALSE(player_has_gamepad(0));
  EXPECT_TRUE(player_has_gamepad(1));
  ASSERT_TRUE(match_begin_fight(SEED, true, KIND_BLACK, KIND_YELLOW));
  rest(SCAN_DELAY);
  const int p1_x = player_cat(1)->x, p2_x = player_cat(2)->x;
  play_pad_script(0, {pad_step{20, PUSH_RIGHT, 0, 0, 0, 0}}, step);
  EXPECT_GT(player_cat(2)->x, p2_x) << "the lone pad walks player 2";
  EXPECT_EQ(player_cat(1)->x, p1_x);
}

// A pad pulled out mid-fight while its claw is held: the library keeps reporting the held
// button, the game sees the device gone and empties the pad; the game runs on.
TEST_F(Gamepads, APadPulledOutLeavesItsPlayersPadEmpty) {
  char name[] = "/tmp/mrowlix-pads-XXXXXX";
  const std::string devices = mkdtemp(name);
  start_with_pads(1, devices);
  ASSERT_TRUE(match_begin_fight(SEED, true, KIND_BLACK, KIND_YELLOW));
  rest(SCAN_DELAY);
  script_pad(0, pad_step{0, PUSH_LEFT, 0, 0, 0, CLAW});
  run(4);
  ASSERT_TRUE(pad[0].attack && pad[0].forward);
  pull_out_pad(0);
  run(1);
  EXPECT_TRUE(pad[0].none) << "nothing held any more";
  EXPECT_FALSE(pad[0].attack || pad[0].forward || pad[0].up || pad[0].down || pad[0].back);
  EXPECT_TRUE(joy[0].button[PAD_A].b) << "the driver still reports the button, as the library's does";
  run(100);
  EXPECT_EQ(room, ROOM_FIGHT) << "the game runs on";
  EXPECT_EQ(player_cat(1)->state, CAT_DEFAULT);
  std::filesystem::remove_all(devices);
}

// A gamepad's button leaves the "any key" screens, as a key does.
TEST_F(Gamepads, AButtonIsAnyKey) {
  start_with_pads(1);
  match_to_credits();
  ASSERT_EQ(room, ROOM_CREDITS);
  play_pad_script(0, press({0, 0, 0, 0, 0, GUARD}), step);
  EXPECT_EQ(room, ROOM_MENU);
}

// Without a gamepad, or with gamepads turned off in the settings, nothing is polled.
TEST_F(Gamepads, NoPadNoPolling) {
  install_scripted_gamepads(0);
  EXPECT_EQ(start_gamepads(), 0);
  const long polls = scripted_polls();
  for (int i = 0; i < 100; i++) step();
  EXPECT_EQ(scripted_polls(), polls);
  EXPECT_FALSE(player_has_gamepad(0));
}

TEST_F(Gamepads, TurnedOffInTheSettings) {
  install_scripted_gamepads(2);
  settings.gamepads = false;
  EXPECT_EQ(start_gamepads(), 0);
  EXPECT_EQ(joystick_driver, nullptr) << "the joystick driver is not even installed";
}
