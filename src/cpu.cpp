// The CPU opponent: the virtual pad it drives its fighter with, the choice of
// behaviour by ladder level, and the four behaviours themselves.
#include "mrowlix.h"

#include <cstdlib>

aic_data aic;
int last_blood = 0;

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
bool chance(int n) {
  return rand() % n == 1;
}

// The fighter's x minus its opponent's.
int distance_to_opponent(const obj_data* fighter) {
  return fighter->x - fighter->opponent->x;
}

// The fighter is stepped before its opponent in this frame.
bool precedes_opponent(const obj_data* fighter) {
  return fighter->next == fighter->opponent;
}

// How a ladder level plays: the plain behaviour with chance 1 in plain_odds (0: never
// drawn for), else the level's own behaviour.
struct level_plan {
  int plain_odds;                    // 1 in this many frames play level 1; 0 makes no draw
  void (*behaviour)(obj_data*);      // the behaviour of every other frame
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

// Clears every control of the pad and marks it as cleared.
void reset_aic() {
  aic = aic_data{};
  aic.none = true;
}

// Whether the fighter stands and so reads its controls.
bool state_default(obj_data* fighter) {
  return fighter->state == CAT_DEFAULT;
}

// Runs the CPU for one frame: counts the quiet frames and lets the level pick a behaviour.
void call_ai_general(obj_data* fighter) {
  if (last_blood > LAST_BLOOD_WRAP)
    last_blood = 0;
  else
    last_blood++;

  // A fighter without an opponent has nobody to steer against.
  if (!fighter || !fighter->opponent) return;

  const level_plan& plan = plan_for_level(cpu_level);
  if (plan.plain_odds > 0 && chance(plan.plain_odds))
    call_ai_level_1(fighter);
  else
    plan.behaviour(fighter);
}

// Walks in on an opponent further than claw range and claws one within it; grows impatient
// when no claw has landed for a while and steps in instead.
void call_ai_level_1(obj_data* fighter) {
  static int lbl = 0;
  static bool impatient = false;

  if (!state_default(fighter)) return;

  if (last_blood <= FRESH_BLOOD) lbl = 0;
  // The mark catches up by one period per standing call, so a long walk is not counted twice.
  if (last_blood - lbl > IMPATIENCE_FRAMES) {
    lbl += IMPATIENCE_FRAMES;
    impatient = true;
  }

  bool forward = abs(distance_to_opponent(fighter)) > CLAW_RANGE || impatient;
  if (forward) {
    aic.forward = true;
    aic.attack = false;
    impatient = false;  // one step forward uses the impatience up
  } else {
    aic.attack = true;
    aic.forward = false;
  }
}

// Guards against a claw being wound up close by and counter-claws for a while after seeing
// a claw reach its landing image; otherwise plays level 1.
void call_ai_careful(obj_data* fighter) {
  static int last_hit = 0;

  if (last_hit < LAST_HIT_CAP) last_hit++;

  // At level 2 the careful cat gives way to the plain one whenever it is stepped first.
  if (cpu_level == 2 && precedes_opponent(fighter)) {
    call_ai_level_1(fighter);
    return;
  }

  const obj_data* foe = fighter->opponent;
  bool foe_winding_up = foe->state == CAT_ATTACK && foe->image_index <= CLAW_WIND_UP_LAST;
  if (!foe_winding_up && last_hit > CAREFUL_MEMORY) {
    aic.hold = false;
    aic.up = false;
    if (foe->image_index == CLAW_STRIKE_IMAGE) last_hit = 0;
    call_ai_level_1(fighter);
    return;
  }

  int d = distance_to_opponent(fighter);
  if (d < -CAREFUL_RANGE || d > CAREFUL_RANGE) return;

  reset_aic();
  aic.hold = true;
  aic.up = true;
  if (foe->state == CAT_ATTACK) return;
  // No claw coming: answer from the guard hold.
  aic.up = false;
  aic.attack = true;
}

// Guards against a claw close by, claws at a guard that has just risen, and waits a while
// after walking in; otherwise plays the careful cat.
void call_ai_more_careful(obj_data* fighter) {
  static int wait_and_see = 0;
  static int last_state = 0;
  static int enemy_last_image_index = 0;
  static bool force_claw = false;

  // At level 4 the plain cat takes over whenever this one is stepped first.
  if (cpu_level == 4 && precedes_opponent(fighter)) {
    call_ai_level_1(fighter);
    return;
  }

  if (wait_and_see > 0) wait_and_see--;

  bool standing = state_default(fighter);
  if (standing) {
    // Standing after a walk toward the opponent: the wait starts over on every such call.
    if (last_state == CAT_FORWARD) wait_and_see = WAIT_AFTER_WALK;
  } else {
    last_state = fighter->state;
  }

  bool engaged = false;
  if (force_claw) {
    // The ordered claw keeps the pad until the fighter stands and can obey it.
    engaged = true;
    if (standing) force_claw = false;
  }

  const obj_data* foe = fighter->opponent;
  int d = distance_to_opponent(fighter);
  if (d >= -MORE_CAREFUL_RANGE && d <= MORE_CAREFUL_RANGE && !engaged) {
    if (foe->state == CAT_ATTACK && foe->image_index <= CLAW_STRIKE_IMAGE) {
      reset_aic();
      aic.up = true;
      engaged = true;
    } else if (foe->state == CAT_GUARD && enemy_last_image_index == GUARD_RISING_IMAGE) {
      reset_aic();
      aic.attack = true;
      engaged = true;
      force_claw = true;
    }
  }

  enemy_last_image_index = foe->image_index;

  if (!engaged && wait_and_see <= 0) call_ai_careful(fighter);
}

// The boss: growls its rage back up to half whenever it stands empty and unpressed,
// otherwise fights like the careful cat.
void call_ai_mutant(obj_data* fighter) {
  int half_rage = fighter->max_rage / 2;

  // Enough rage: let go of down so the growl ends at its next image end.
  if (fighter->rage >= half_rage && fighter->state == CAT_GROWL) reset_aic();

  const obj_data* foe = fighter->opponent;
  bool pressed = foe->state == CAT_ATTACK || foe->state == CAT_FORWARD;
  if (fighter->rage <= 0 && !pressed && state_default(fighter) && fighter->rage < half_rage) {
    reset_aic();
    aic.down = true;
  } else {
    call_ai_careful(fighter);
  }
}
