// A fight in a state record of its own, started the way the selection screen starts one, and
// stepped with the simulation's own functions: no window, no sound device, no data files.
#ifndef MROWLIX_TEST_SIM_FIGHT_H
#define MROWLIX_TEST_SIM_FIGHT_H

#include "sim.h"

#include <gtest/gtest.h>

// The two fighters of a fight started by start_sim_fight.
struct sim_fight {
  obj_data* p1;  // player 1: (448,112), facing left, on the right
  obj_data* p2;  // player 2: (0,112), facing right, on the left
};

// Starts a fight in s as the fight start does: player 1's fighter at (448,112) facing left,
// player 2's at (0,112) facing right, cpu = not human, sprite sets by kind (3 = the mutant),
// opponents linked, room = fight. The controller's kinds and human flags are set to match. A
// one-player fight also resets the CPU pad, as the selection screen does. Fighters left in the
// state are removed first. Kinds are passed to assign_cat_sprites as given.
sim_fight start_sim_fight(sim_state& s, int p1_kind = KIND_BLACK, int p2_kind = KIND_YELLOW, bool p1_human = true,
                          bool p2_human = true);

// A player's controls, as a frame's input names them.
using pad_control = bool aic_data::*;

// One player's control, named by the key the game binds to it from the start: player 1 on
// the arrows and right shift, player 2 on G, D, R, F and Q.
struct key_control {
  int player;           // 1 or 2
  pad_control control;  // the control the key holds
};
const key_control P1_FORWARD = {1, &aic_data::forward};  // left arrow
const key_control P1_BACK = {1, &aic_data::back};        // right arrow
const key_control P1_GUARD = {1, &aic_data::up};         // up arrow
const key_control P1_GROWL = {1, &aic_data::down};       // down arrow
const key_control P1_CLAW = {1, &aic_data::attack};      // right shift
const key_control P2_FORWARD = {2, &aic_data::forward};  // G
const key_control P2_BACK = {2, &aic_data::back};        // D
const key_control P2_GUARD = {2, &aic_data::up};         // R
const key_control P2_GROWL = {2, &aic_data::down};       // F
const key_control P2_CLAW = {2, &aic_data::attack};      // Q

// Holds or lets go of one of a player's (1 or 2) controls in an input record, as a human
// holds a key: the guard hold goes with the guard, `none` says whether anything is held.
void hold_control(frame_input& in, int player, pad_control control, bool down = true);

// The cues of a list that start one of the samples first..last.
int cues_between(const cue_list& cues, int first, int last);
// Whether a list holds a cue that stops the sample.
bool stops_sample(const cue_list& cues, int sample);

// The kind a fighter was given, told by the portrait and label it names; -1 when its kind
// field says otherwise.
int kind_shown(const obj_data* fighter);

// A gtest fixture holding a fresh game state (the menu, seed 1, the rules all off), the input
// record the next steps read and the cues of the last step. Frames are counted from the fresh
// state: sim_step swaps the fighters' step order on its 1st, 3rd, 5th... call, so player 1 steps
// first in odd frames and player 2 first in even ones.
class SimFightTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Starts the fight; fills p1 and p2.
  void start(int p1_kind = KIND_BLACK, int p2_kind = KIND_YELLOW, bool p1_human = true, bool p2_human = true);
  // The fighter's own step, as the whole step runs it; its cues replace `cues`.
  void step_cat(obj_data* fighter);
  // One whole step of the game; its cues replace `cues`.
  void frame();
  // `count` whole steps.
  void frames(int count);
  // Holds or lets go of a control of player 1 or 2.
  void hold(int player, pad_control control, bool down = true) { hold_control(in, player, control, down); }
  void hold(const key_control& k, bool down = true) { hold(k.player, k.control, down); }
  // Lets go of every control.
  void release_all() { in = frame_input{}; }
  // The fighter a fighter is set against, or null.
  obj_data* opponent_of(const obj_data* fighter);
  // Changes the rules the state plays by, as the switch words set them at start.
  void set_rules(const sim_rules& rules) { s.rules = rules; }

  sim_state s{};          // the game
  frame_input in{};       // what the next steps read
  cue_list cues{};        // the cues of the last step
  obj_data* cp = &s.cp;   // the controller
  obj_data* p1 = nullptr;
  obj_data* p2 = nullptr;
};

#endif
