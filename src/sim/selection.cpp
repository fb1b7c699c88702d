// Fighter selection: each human picks a cat, a one-player game draws the CPU's cat, then the
// fight starts with both fighters facing each other.
#include "sim.h"

namespace {

const int P1_START_X = 448;     // player 1 fights on the right, facing left
const int P2_START_X = 0;
const int FIGHTER_Y = 112;
const int MUTANT_ODDS = 10;     // a black cat in a two-player game is the mutant when a draw % 10 is 1

// Moves a player's cursor one column left or right, wrapping round the three kinds.
void move_cursor(int32_t* kind, bool left, bool right) {
  if (left) (*kind)--;
  if (right) (*kind)++;
  if (*kind > PICKABLE_KINDS - 1) *kind = 0;
  if (*kind < 0) *kind = PICKABLE_KINDS - 1;
}

// The kind a new fighter plays: the mutant for the CPU at the last level, now and then for a
// black cat in a two-player game; a random number is drawn only in that last case.
int fight_kind(sim_state& s, const obj_data* fighter, int chosen) {
  if (fighter->cpu && s.cpu_level == TOP_LEVEL) return KIND_MUTANT;
  if (s.cp.p1_human == s.cp.p2_human && chosen == KIND_BLACK && (sim_rand(s) % MUTANT_ODDS == 1 || s.rules.mutant))
    return KIND_MUTANT;
  return chosen;
}

}  // namespace

// One selection frame's rules: the confirm controls, the CPU's cat, the cursors; once both
// players have chosen, the fight begins.
void selection_frame(sim_state& s, const frame_input& in) {
  obj_data* self = &s.cp;
  // Only one confirm counts per frame, player 1's first.
  if (in.pressed[0].attack) {
    s.p1_chosen = !s.p1_chosen;
    self->p1_human = true;
  } else if (in.pressed[1].attack) {
    s.p2_chosen = !s.p2_chosen;
    self->p2_human = true;
  }

  // In a one-player game the side nobody took gets a random cat and the CPU.
  if (self->p1_human != self->p2_human) {
    if (self->p1_human) {
      self->p2_kind = sim_rand(s) % PICKABLE_KINDS;
      s.p2_chosen = true;
    } else {
      self->p1_kind = sim_rand(s) % PICKABLE_KINDS;
      s.p1_chosen = true;
    }
    reset_aic(s);
  }

  // Each cursor moves the way the pressed key points on the screen: player 1 fights on the
  // right facing left, so its forward key points left; player 2's points right.
  if (!s.p1_chosen) move_cursor(&self->p1_kind, in.pressed[0].forward, in.pressed[0].back);
  if (!s.p2_chosen) move_cursor(&self->p2_kind, in.pressed[1].back, in.pressed[1].forward);

  if (s.p1_chosen && s.p2_chosen) begin_fight(s);
}

// Both players back to choosing, as every visit of the selection screen begins.
void selection_clear_choices(sim_state& s) {
  s.p1_chosen = false;
  s.p2_chosen = false;
}

// Creates both fighters facing each other and links them, ready for the fight room. When a
// fighter's place is still taken nothing is made, and the next frame tries again.
bool start_fight(sim_state& s) {
  obj_data* self = &s.cp;
  if (sim_has_fighters(s)) {
    self->p1_cat = self->p2_cat = NO_FIGHTER;
    return false;
  }
  obj_data* p1 = sim_add_fighter(s, P1_START_X, FIGHTER_Y);
  self->p1_cat = sim_place_of(s, p1);
  p1->faces_left = true;
  p1->cpu = !self->p1_human;
  assign_cat_sprites(p1, fight_kind(s, p1, self->p1_kind));

  obj_data* p2 = sim_add_fighter(s, P2_START_X, FIGHTER_Y);
  self->p2_cat = sim_place_of(s, p2);
  p2->faces_left = false;
  p2->cpu = !self->p2_human;
  assign_cat_sprites(p2, fight_kind(s, p2, self->p2_kind));

  p2->opponent = self->p1_cat;
  p1->opponent = self->p2_cat;
  return true;
}

// Both players have chosen: the fighters are made and the fight room begins; when they
// cannot be made the selection stays and tries again next frame.
bool begin_fight(sim_state& s) {
  if (!start_fight(s)) return false;
  s.room = ROOM_FIGHT;
  return true;
}
