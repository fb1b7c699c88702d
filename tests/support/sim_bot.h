// A scripted player for the simulation alone: it picks player 1's (or 2's) controls from the
// state with a seeded generator of its own, walking in, clawing, guarding and growling, and
// presses a key once a fight's end slide is over. The same seed and states give the same input.
#ifndef MROWLIX_TEST_SIM_BOT_H
#define MROWLIX_TEST_SIM_BOT_H

#include "sim.h"

#include <cstdint>
#include <vector>

// One scripted player's memory between frames.
struct sim_bot {
  uint32_t random;      // its own generator, never the fight's
  int player;           // 1 or 2
  int hold_frames;      // frames left of the controls it holds
  aic_data holding;     // those controls
  aic_data last_held;   // what it held in the last frame, for the presses
};

// A bot for a player, seeded.
sim_bot make_bot(int player, uint32_t seed);
// The bot's controls for this frame written into the input record, with their presses; once the
// fight's end slide has run its course it presses a key every other frame.
void bot_input(sim_bot* bot, const sim_state& s, frame_input* in);

// A fresh one-player fight: player 1 human on p1_kind, the CPU on p2_kind at `level` (the mutant
// at the top level), the random numbers seeded.
sim_state one_player_fight(uint32_t seed, int level, int p1_kind, int p2_kind, const sim_rules& rules = {});

// Plays a fight with a bot for player 1 until the fighters are gone or `most` frames have
// passed, noting every frame's input; returns the inputs.
std::vector<frame_input> bot_fight(sim_state s, uint32_t bot_seed, int most);

#endif
