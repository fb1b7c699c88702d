// A scripted player for the simulation alone.
#include "sim_bot.h"

namespace {

const int CLAW_RANGE = 150;   // a little inside the 160 pixels at which a claw lands
const int LONGEST_HOLD = 24;  // frames a choice is held at most
const int SLIDE_FRAMES = 480; // the fight-end overlay's slide

// A xorshift generator: each call replaces the state and returns it. A zero state would yield zero
// forever, which make_bot prevents.
uint32_t next(sim_bot* b) {
  b->random ^= b->random << 13;
  b->random ^= b->random >> 17;
  b->random ^= b->random << 5;
  return b->random;
}

}  // namespace

sim_bot make_bot(int player, uint32_t seed) {
  sim_bot b = {};
  // Multiplying by an odd number modulo 2^32 keeps different seeds apart. Seed 0 gives 1; the one
  // seed whose result wraps to 0 is moved to 1 as well.
  b.random = seed * 2654435761u + 1;
  if (b.random == 0) b.random = 1;
  b.player = player;
  return b;
}

// Call once per frame: each call uses up a frame of the current choice and compares it with the
// previous call's controls to find the presses.
void bot_input(sim_bot* b, const sim_state& s, frame_input* in) {
  const int p = b->player - 1;
  const obj_data* self = sim_player(s, b->player);
  const obj_data* foe = sim_player(s, 3 - b->player);
  if (b->hold_frames <= 0) {
    b->holding = aic_data{};
    // The remainder is 0 to 23, so a choice lasts 1 to 24 frames.
    b->hold_frames = 1 + (int)(next(b) % LONGEST_HOLD);
    const int apart = self && foe ? (self->x > foe->x ? self->x - foe->x : foe->x - self->x) : 0;
    // Three draws in eight close in or claw: fighters at 448 and 0 are 448 apart, so the bot
    // walks; at exactly 150 it claws. The last value, 7, leaves all controls released.
    switch (next(b) % 8) {
      case 0:
      case 1:
      case 2:
        if (apart > CLAW_RANGE)
          b->holding.forward = true;
        else
          b->holding.attack = true;
        break;
      case 3:
        b->holding.attack = true;
        break;
      case 4:
        b->holding.up = b->holding.hold = true;
        break;
      case 5:
        b->holding.down = true;
        break;
      case 6:
        b->holding.back = true;
        break;
      default:
        break;
    }
  }
  b->hold_frames--;
  aic_data held = b->holding;
  held.none = !(held.forward || held.back || held.up || held.down || held.attack);
  aic_data pressed = {};
  // A press shows only in the first frame of a hold. Two claw choices in a row therefore make one
  // long hold with a single press.
  pressed.forward = held.forward && !b->last_held.forward;
  pressed.back = held.back && !b->last_held.back;
  pressed.up = held.up && !b->last_held.up;
  pressed.hold = held.hold && !b->last_held.hold;
  pressed.down = held.down && !b->last_held.down;
  pressed.attack = held.attack && !b->last_held.attack;
  pressed.none = !(pressed.forward || pressed.back || pressed.up || pressed.down || pressed.attack);
  in->held[p] = held;
  in->pressed[p] = pressed;
  b->last_held = held;
  // After the slide, a key leaves the fight's end.
  if (s.cp.fight_over && s.ender >= SLIDE_FRAMES && (s.frame % 2) == 0) in->any_key = true;
}

sim_state one_player_fight(uint32_t seed, int level, int p1_kind, int p2_kind, const sim_rules& rules) {
  sim_state s;
  sim_reset(s, rules, seed);
  s.cpu_level = level;
  s.cp.p1_human = true;
  s.cp.p2_human = false;
  s.cp.p1_kind = p1_kind;
  s.cp.p2_kind = p2_kind;
  reset_aic(s);
  begin_fight(s);
  return s;
}

// The state is taken by value, so the caller's copy stays at the start and can be stepped again
// with the returned inputs. The list is shorter than `most` if the fighters go first.
std::vector<frame_input> bot_fight(sim_state s, uint32_t bot_seed, int most) {
  std::vector<frame_input> inputs;
  sim_bot bot = make_bot(1, bot_seed);
  for (int f = 0; f < most && sim_has_fighters(s); f++) {
    frame_input in = {};
    bot_input(&bot, s, &in);
    inputs.push_back(in);
    sim_step(s, in, nullptr);
  }
  return inputs;
}
