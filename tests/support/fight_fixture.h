// A fight started headless the way the selection screen starts one, and whole
// frames stepped and drawn as the frame loop does.
#ifndef MROWLIX_TEST_FIGHT_FIXTURE_H
#define MROWLIX_TEST_FIGHT_FIXTURE_H

#include "headless.h"

#include <gtest/gtest.h>

// The two fighters of a fight started by start_test_fight.
struct test_fight {
  obj_data* cp;  // the controller
  obj_data* p1;  // player 1: (448,112), facing left, on the right
  obj_data* p2;  // player 2: (0,112), facing right, on the left
};

// Loads the data and starts the game if not done yet, then starts a fight as the
// fight start does: player 1's fighter at (448,112) facing left, player 2's at
// (0,112) facing right, cpu = not human, sprite sets by kind (3 = the mutant),
// opponents linked, room = fight, depth order refreshed. The controller's kinds
// and human flags are set to match. A one-player fight also resets the CPU pad,
// as the selection screen does. Kinds are passed to assign_cat_sprites as given.
test_fight start_test_fight(int p1_kind = KIND_BLACK, int p2_kind = KIND_YELLOW, bool p1_human = true,
                            bool p2_human = true);

// One whole frame: update_all, then redraw_all onto the page.
void run_frame(BITMAP* page);
// `count` whole frames.
void run_frames(int count, BITMAP* page);

// A gtest fixture holding a fresh page; call start() in the test to begin a fight.
// Frames are counted from program start: update_all swaps the fighters' step
// order on its 1st, 3rd, 5th... call, so player 1 steps first in odd frames and
// player 2 first in even ones.
class FightTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the fight; fills p1 and p2 (the global cp is the controller).
  void start(int p1_kind = KIND_BLACK, int p2_kind = KIND_YELLOW, bool p1_human = true, bool p2_human = true);
  void frame() { run_frame(page); }
  void frames(int count) { run_frames(count, page); }

  BITMAP* page = nullptr;
  obj_data* p1 = nullptr;
  obj_data* p2 = nullptr;
};

#endif
