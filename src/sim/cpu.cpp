// The CPU opponent: the virtual pad it drives its fighter with, the choice of behaviour by
// ladder level, and the four behaviours themselves. Its memories live in the state.
#include "sim.h"

#include <cstdlib>

namespace {

const int LAST_BLOOD_WRAP = 29999;     // above this the quiet-frame count starts again at 0
const int FRESH_BLOOD = 29;            // a claw landed this recently: impatience starts over
const int IMPATIENCE_FRAMES = 50;      // quiet frames before level 1 steps in instead of clawing
const int CLAW_RANGE = 128;            // level 1 claws at this distance or closer, walks in beyond
const int CAREFUL_RANGE = 179;         // the careful cat reacts to claws this close or closer
const int CAREFUL_MEMORY = 50;         // calls after seeing a landing claw in which it counter-claws
const int LAST_HIT_CAP = 1000;         // last_hit counts no further than this
const int MORE_CAREFUL_RANGE = 160;    // the more careful cat reacts this close or closer
const int WAIT_AFTER_WALK = 10;        // calls the more careful cat waits after walking in

// One chance of 1 in n: a fresh draw whose remainder must be 1.
bool chance(sim_state& s, int n) { return sim_rand(s) % n == 1; }

// The fighter in a place, and its opponent (itself when it has none, so nothing is ever far).
obj_data* fighter_at(sim_state& s, int place) { return &s.fighters[place]; }
const obj_data* opponent_of(const sim_state& s, int place) {
  const int opp = s.fighters[place].opponent;
  return opp >= 0 && opp < FIGHTERS ? &s.fighters[opp] : &s.fighters[place];
}

// The fighter's x minus its opponent's.
int distance_to_opponent(const sim_state& s, int place) { return s.fighters[place].x - opponent_of(s, place)->x; }

// The fighter is stepped just before its opponent in this frame: player 2's fighter goes first
// unless the fighters have swapped their turns.
bool precedes_opponent(const sim_state& s, int place) {
  const int first = s.p1_steps_first ? 0 : 1;
  return place == first && s.fighters[place].opponent == 1 - first;
}

// How a ladder level plays: the plain behaviour with chance 1 in plain_odds (0: never
// drawn for), else the level's own behaviour.
struct level_plan {
  int plain_odds;                         // 1 in this many frames play level 1; 0 makes no draw
  void (*behaviour)(sim_state&, int);     // the behaviour of every other frame
};

const level_plan LEVEL_PLANS[TOP_LEVEL + 1] = {
    {0, call_ai_level_1},       // any level off the ladder plays like level 1
    {0, call_ai_level_1},       // 1: walks in and claws
    {2, call_ai_more_careful},  // 2: the more careful cat, half the frames plain
    {4, call_ai_more_careful},  // 3: the more careful cat, a quarter plain
    {0, call_ai_more_careful},  // 4: the more careful cat alone
    {2, call_ai_careful},       // 5: the careful cat, half the frames plain
    {4, call_ai_careful},       // 6: the careful cat, a quarter plain
    {6, call_ai_careful},       // 7: the careful cat, a sixth plain
    {8, call_ai_careful},       // 8: the careful cat, an eighth plain
    {0, call_ai_careful},       // 9: the careful cat alone
    {0, call_ai_mutant},        // 10: the boss
};

// The plan of a level; levels off the ladder get the plain one.
const level_plan& plan_for_level(int level) {
  if (level < 1 || level > TOP_LEVEL) return LEVEL_PLANS[0];
  return LEVEL_PLANS[level];
}

}  // namespace

void reset_aic(sim_state& s) {
  s.aic = aic_data{};
  s.aic.none = true;
}

bool state_default(const obj_data* fighter) { return fighter->state == CAT_DEFAULT; }

// Runs the CPU for one frame: counts the quiet frames and lets the level pick a behaviour.
void call_ai_general(sim_state& s, int place) {
  if (s.last_blood > LAST_BLOOD_WRAP)
    s.last_blood = 0;
  else
    s.last_blood++;

  // A fighter without an opponent has nobody to steer against.
  if (place < 0 || place >= FIGHTERS) return;
  const int opp = s.fighters[place].opponent;
  if (opp < 0 || opp >= FIGHTERS) return;

  const level_plan& plan = plan_for_level(s.cpu_level);
  if (plan.plain_odds > 0 && chance(s, plan.plain_odds))
    call_ai_level_1(s, place);
  else
    plan.behaviour(s, place);
}

// Walks in on an opponent further than claw range and claws one within it; grows impatient
// when no claw has landed for a while and steps in instead.
void call_ai_level_1(sim_state& s, int place) {
  cpu_memory& m = s.cpu;
  if (!state_default(fighter_at(s, place))) return;

  if (s.last_blood <= FRESH_BLOOD) m.lbl = 0;
  // The mark catches up by one period per standing call, so a long walk is not counted twice.
  if (s.last_blood - m.lbl > IMPATIENCE_FRAMES) {
    m.lbl += IMPATIENCE_FRAMES;
    m.impatient = true;
  }

  bool forward = abs(distance_to_opponent(s, place)) > CLAW_RANGE || m.impatient;
  if (forward) {
    s.aic.forward = true;
    s.aic.attack = false;
    m.impatient = false;  // one step forward uses the impatience up
  } else {
    s.aic.attack = true;
    s.aic.forward = false;
  }
}

// Guards against a claw being wound up close by and counter-claws for a while after seeing
// a claw reach its landing image; otherwise plays level 1.
void call_ai_careful(sim_state& s, int place) {
  cpu_memory& m = s.cpu;
  if (m.last_hit < LAST_HIT_CAP) m.last_hit++;

  // At level 2 the careful cat gives way to the plain one whenever it is stepped first.
  if (s.cpu_level == 2 && precedes_opponent(s, place)) {
    call_ai_level_1(s, place);
    return;
  }

  const obj_data* foe = opponent_of(s, place);
  bool foe_winding_up = foe->state == CAT_ATTACK && foe->image_index <= CLAW_WIND_UP_LAST;
  if (!foe_winding_up && m.last_hit > CAREFUL_MEMORY) {
    s.aic.hold = false;
    s.aic.up = false;
    if (foe->image_index == CLAW_STRIKE_IMAGE) m.last_hit = 0;
    call_ai_level_1(s, place);
    return;
  }

  int d = distance_to_opponent(s, place);
  if (d < -CAREFUL_RANGE || d > CAREFUL_RANGE) return;

  reset_aic(s);
  s.aic.hold = true;
  s.aic.up = true;
  if (foe->state == CAT_ATTACK) return;
  // No claw coming: answer from the guard hold.
  s.aic.up = false;
  s.aic.attack = true;
}

// Guards against a claw close by, claws at a guard that has just risen, and waits a while
// after walking in; otherwise plays the careful cat.
void call_ai_more_careful(sim_state& s, int place) {
  cpu_memory& m = s.cpu;
  // At level 4 the plain cat takes over whenever this one is stepped first.
  if (s.cpu_level == 4 && precedes_opponent(s, place)) {
    call_ai_level_1(s, place);
    return;
  }

  if (m.wait_and_see > 0) m.wait_and_see--;

  const obj_data* fighter = fighter_at(s, place);
  bool standing = state_default(fighter);
  if (standing) {
    // Standing after a walk toward the opponent: the wait starts over on every such call.
    if (m.last_state == CAT_FORWARD) m.wait_and_see = WAIT_AFTER_WALK;
  } else {
    m.last_state = fighter->state;
  }

  bool engaged = false;
  if (m.force_claw) {
    // The ordered claw keeps the pad until the fighter stands and can obey it.
    engaged = true;
    if (standing) m.force_claw = false;
  }

  const obj_data* foe = opponent_of(s, place);
  int d = distance_to_opponent(s, place);
  if (d >= -MORE_CAREFUL_RANGE && d <= MORE_CAREFUL_RANGE && !engaged) {
    if (foe->state == CAT_ATTACK && foe->image_index <= CLAW_STRIKE_IMAGE) {
      reset_aic(s);
      s.aic.up = true;
      engaged = true;
    } else if (foe->state == CAT_GUARD && m.enemy_last_image_index == GUARD_RISING_IMAGE) {
      reset_aic(s);
      s.aic.attack = true;
      engaged = true;
      m.force_claw = true;
    }
  }

  m.enemy_last_image_index = foe->image_index;

  if (!engaged && m.wait_and_see <= 0) call_ai_careful(s, place);
}

// The boss: growls its rage back up to half whenever it stands empty and unpressed,
// otherwise fights like the careful cat.
void call_ai_mutant(sim_state& s, int place) {
  const obj_data* fighter = fighter_at(s, place);
  int half_rage = fighter->max_rage / 2;

  // Enough rage: let go of down so the growl ends at its next image end.
  if (fighter->rage >= half_rage && fighter->state == CAT_GROWL) reset_aic(s);

  const obj_data* foe = opponent_of(s, place);
  bool pressed = foe->state == CAT_ATTACK || foe->state == CAT_FORWARD;
  if (fighter->rage <= 0 && !pressed && state_default(fighter) && fighter->rage < half_rage) {
    reset_aic(s);
    s.aic.down = true;
  } else {
    call_ai_careful(s, place);
  }
}
