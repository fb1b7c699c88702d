// Fighter kinds and sprite sets, a fighter's step (timers, defeat, movement,
// rage, claws, controls) and its draw (animation, splash, guard hold).
#include "mrowlix.h"

#include <cstdlib>

namespace {

const int WALK_SPEED = 2;              // pixels per frame at 60 frames a second
const int RAGE_WALK_SPEED = 3;         // the same with rage
const int PUSH_SPEED = 4;              // a knocked-back fighter slides this far per frame
const int PUSH_END_DISTANCE = 160;     // a push ends once the fighters are further apart
const int CLINCH_DISTANCE = 64;        // this close, the fighter stepped first shoves the other
const int GUARD_REACH_SQ = 128 * 128;  // an approach this close puts the opponent on guard
const int CLAW_REACH_SQ = 160 * 160;   // a claw reaches only this far
const int HOP_BACK = 24;               // a hop back from the guard hold, in pixels
const int CLAW_DAMAGE = 50;            // health lost to a fresh hit
const int HIT_PROTECTION = 6;          // frames a clawed fighter cannot be hurt again
const int RAGE_PER_HIT = 5;            // rage won by landing a claw while raging
const int RAGE_DECAY = 2;              // rage lost per frame when not growling
const int WHIFF_PENALTY = 6;           // rage lost per frame a raging claw misses at the strike image
const int GROWL_CUE_DELAY = 180;       // fighter steps between two growl cues of one player
const int RELEASE_TIMER = 5;           // the stand-off release shows image 4 this long
const int OFF_LEFT = -192;             // a fighter left of this has left the screen
const int SPLASH_LAST_IMAGE = SPLASH_IMAGES - 1;
const int SPLASH_DELAY = 5;            // draw calls of either fighter per splash image

// One fighter's controls as read this moment, from its keys or the CPU pad.
struct cat_controls {
  bool forward;  // walk toward the opponent
  bool back;     // walk away; hop back from the guard hold
  bool up;       // guard
  bool down;     // growl; keep growling
  bool attack;   // claw; counter-claw from the guard hold
  bool hold;     // keep the guard hold
};

bool is_player_1(const obj_data* self) { return cp && cp->p1_cat == self; }
bool is_player_2(const obj_data* self) { return cp && cp->p2_cat == self; }

// The controls of one pad, human or CPU.
cat_controls controls_of(const aic_data& p) { return {p.forward, p.back, p.up, p.down, p.attack, p.hold}; }

// What the fighter's player asks for: the CPU pad, player 1's or player 2's pad;
// a fighter that belongs to neither player asks for nothing.
cat_controls read_controls(const obj_data* self) {
  if (self->cpu) return controls_of(aic);
  if (is_player_1(self)) return controls_of(pad[0]);
  if (is_player_2(self)) return controls_of(pad[1]);
  return {false, false, false, false, false, false};
}

// The animation a fighter state shows: walking both ways and standing share one.
int animation_of(int state) {
  switch (state) {
    case CAT_GROWL:
      return ANIM_GROWL;
    case CAT_GUARD:
      return ANIM_GUARD;
    case CAT_ATTACK:
      return ANIM_ATTACK;
    default:
      return ANIM_WALK;
  }
}

// Whether the fighter has left the screen: player 1 off the right edge, any other off the left.
bool off_screen(const obj_data* self) {
  if (is_player_1(self)) return self->x > SCREEN_WIDTH;
  return self->x < OFF_LEFT;
}

// Squared distance between the two fighters' left edges.
int distance_sq(const obj_data* self) {
  int d = self->x - self->opponent->x;
  return d * d;
}

// Moves the fighter toward its opponent (negative: away from it).
void walk(obj_data* self, int pixels) { self->x += self->faces_left ? -pixels : pixels; }

// Rage won by one growling step: less the fuller the fighter already is.
int growl_gain(const obj_data* self) {
  if (self->rage > self->max_rage * 3 / 4) return 1;
  if (self->rage > self->max_rage / 2) return 2;
  if (self->rage > self->max_rage / 4) return 3;
  return 4;
}

// The state a standing fighter's controls pick, in the order the players' keys are tested.
int chosen_state(const obj_data* self, const cat_controls& c) {
  // Player 2's back key is tested before its forward key.
  bool back_first = !self->cpu && !is_player_1(self) && is_player_2(self);
  if (back_first) {
    if (c.back) return CAT_BACK;
    if (c.forward) return CAT_FORWARD;
  } else {
    if (c.forward) return CAT_FORWARD;
    if (c.back) return CAT_BACK;
  }
  if (c.up) return CAT_GUARD;
  if (c.down) return CAT_GROWL;
  if (c.attack) return CAT_ATTACK;
  return CAT_DEFAULT;
}

// A claw that reached the opponent at the strike image: damage, cue, rage and push.
void land_claw(obj_data* self) {
  obj_data* opp = self->opponent;
  if (opp->hit_timer == 0) {
    // A human is spared the damage under immortality, never the hit itself.
    if (!(set_immortality && !opp->cpu)) opp->health -= CLAW_DAMAGE;
    sound_play_cat_gethit(opp);
    if (self->rage > 0) self->rage += RAGE_PER_HIT;
    if (opp->state == CAT_GROWL) opp->berserk = true;
    last_blood = 0;
    if (self->knocks_back) opp->pushed = true;
    self->knocks_back = true;
  }
  opp->hit_timer = HIT_PROTECTION;
  // Two claws can trade: an attacking opponent keeps attacking.
  if (opp->state != CAT_ATTACK) opp->state = CAT_GUARD;
}

}  // namespace

// Gives a fighter the sprites, portrait and label of its kind; any unknown kind is the mutant.
void assign_cat_sprites(obj_data* fighter, int kind) {
  if (!fighter) return;
  const cat_kind& k = CAT_KINDS[(kind >= KIND_BLACK && kind <= KIND_GREY) ? kind : KIND_MUTANT];
  spr_data* portrait = find_sprite(k.portrait, spr_list);
  spr_data* label = find_sprite(k.label, spr_list);
  fighter->portrait = portrait ? portrait->bmp : nullptr;
  fighter->label = label ? label->bmp : nullptr;
  fighter->walk_sprite = k.walk;
  fighter->attack_sprite = k.attack;
  fighter->growl_sprite = k.growl;
  fighter->guard_sprite = k.guard;
}

// The mutant is told apart by its label picture alone.
bool is_mutant(const obj_data* fighter) {
  if (!fighter || !fighter->label) return false;
  spr_data* s = find_sprite(SPR_MUTANT_LABEL, spr_list);
  return s && fighter->label == s->bmp;
}

// One frame of a fighter's logic: timers, defeat, CPU, pushes, movement, rage, claws, controls.
void obj_step_cat(obj_data* self) {
  static bool p1_cd = true;  // player 1 may leave a mutual guard stand-off
  static bool p2_cd = true;  // player 2 may leave a mutual guard stand-off
  static int gdel_1 = 0;     // steps before player 1's next growl cue
  static int gdel_2 = 0;     // steps before player 2's next growl cue

  obj_data* opp = self->opponent;
  if (!opp) return;
  bool player1 = is_player_1(self);
  bool player2 = is_player_2(self);

  int speed = self->rage > 0 ? RAGE_WALK_SPEED : WALK_SPEED;
  if (set_low_fps) speed *= 2;  // half the frames, the same pace

  if (self->sound_delay > 0) self->sound_delay--;
  if (gdel_1 > 0) gdel_1--;
  if (gdel_2 > 0) gdel_2--;
  if (self->hit_timer > 0) self->hit_timer--;

  if (self->berserk) {
    self->state = CAT_ATTACK;
    sound_play_cat_attack(self);
    if (self->rage < 1) self->berserk = false;
  }

  // Only the first fighter to fall ends the fight.
  if (!opp->dead) {
    if (self->health <= 0) self->dead = true;
    if (off_screen(self)) {
      self->dead = true;
      self->health = 0;
    }
    if (self->dead) fighter_fell();
  }

  // The loser walks off the screen and then stays where it is.
  if (self->dead && !off_screen(self)) self->state = CAT_BACK;

  if (self->cpu) call_ai_general(self);

  if (std::abs(self->x - opp->x) > PUSH_END_DISTANCE) self->pushed = false;
  if (self->pushed) walk(self, -PUSH_SPEED);

  int d = self->x - opp->x;
  if (d >= -CLINCH_DISTANCE && d <= CLINCH_DISTANCE && !self->pushed && self->state != CAT_GUARD) opp->pushed = true;

  if (self->state == CAT_FORWARD && !self->pushed) {
    walk(self, speed);
    // A standing or guarding fighter raises its guard against an approach.
    if (distance_sq(self) < GUARD_REACH_SQ && opp->state != CAT_FORWARD && opp->state != CAT_BACK &&
        opp->state != CAT_GROWL && opp->state != CAT_ATTACK)
      opp->state = CAT_GUARD;
  } else if (self->state == CAT_BACK) {
    walk(self, -speed);
  } else if (self->state == CAT_GUARD) {
    // Two fighters frozen in the guard hold: the first to let go of its guard leaves it.
    if (self->image_index == GUARD_HOLD_IMAGE && opp->state == CAT_GUARD && opp->image_index == GUARD_HOLD_IMAGE) {
      if (self->cpu) {
        if (!aic.hold) {
          self->image_index = GUARD_LAST_IMAGE;
          self->image_timer = RELEASE_TIMER;
          if (player1)
            p2_cd = false;
          else
            p1_cd = false;
        }
      } else if (player1) {
        if (!pad[0].up && p1_cd) {
          self->image_index = GUARD_LAST_IMAGE;
          self->image_timer = RELEASE_TIMER;
          p2_cd = false;
        }
      } else if (player2) {
        if (!pad[1].up && p2_cd) {
          self->image_index = GUARD_LAST_IMAGE;
          self->image_timer = RELEASE_TIMER;
          p1_cd = false;
        }
      }
    }
  }

  if (self->state == CAT_GROWL) {
    if (self->sound_delay <= 0 && ((player1 && gdel_1 <= 0) || (player2 && gdel_2 <= 0))) {
      sound_play_cat_growl(self);
      if (player1)
        gdel_1 = GROWL_CUE_DELAY;
      else
        gdel_2 = GROWL_CUE_DELAY;
    }
    if (self->rage < self->max_rage) self->rage += growl_gain(self);
  } else if (self->rage > 0) {
    self->rage -= RAGE_DECAY;
  }

  bool claw_lands = self->state == CAT_ATTACK && distance_sq(self) < CLAW_REACH_SQ && opp->state != CAT_GUARD &&
                    self->image_index == CLAW_STRIKE_IMAGE && self->hit_timer == 0;
  if (claw_lands) {
    // A retreating fighter slips the claw: no hit and no whiff.
    if (opp->state != CAT_BACK) land_claw(self);
  } else if (self->state == CAT_ATTACK && self->rage > 0 && self->image_index == CLAW_STRIKE_IMAGE) {
    self->rage -= WHIFF_PENALTY;
  }

  if (self->state == CAT_DEFAULT && !self->dead && !self->berserk && cp && !cp->fight_over) {
    p1_cd = true;
    p2_cd = true;
    self->pushed = false;
    self->state = chosen_state(self, read_controls(self));
    if (self->state == CAT_BACK && opp->state == CAT_BACK) sound_play_cat_stand_off(self);
    if (self->state == CAT_ATTACK) sound_play_cat_attack(self);
  }
}

// Draws a fighter with its hit splash, moves its animation on and ends its states.
void obj_draw_cat(obj_data* self, BITMAP* target) {
  static bool show_dam_p1 = false;  // a hit splash is showing on player 1
  static bool show_dam_p2 = false;  // a hit splash is showing on player 2
  static int frame_dam_p1 = 0;      // player 1's splash image
  static int frame_dam_p2 = 0;      // player 2's splash image
  static int time_delay = 0;        // draw calls of either fighter before both splashes move on

  // Fighters live only in the fight room.
  if (room != ROOM_FIGHT) {
    destroy_instance(self);
    return;
  }

  const int anim = animation_of(self->state);
  int sprite = self->walk_sprite;
  if (anim == ANIM_GROWL)
    sprite = self->growl_sprite;
  else if (anim == ANIM_GUARD)
    sprite = self->guard_sprite;
  else if (anim == ANIM_ATTACK)
    sprite = self->attack_sprite;

  bool done;
  if (is_mutant(self))
    done = draw_mutant_cat(sprite, self, target);
  else
    done = draw_sprite(sprite, self->image_index, self->x, self->y, self->faces_left, target);

  bool player1 = is_player_1(self);
  bool& show_dam = player1 ? show_dam_p1 : show_dam_p2;
  int& frame_dam = player1 ? frame_dam_p1 : frame_dam_p2;
  if (self->hit_timer > 0 && !show_dam) {
    show_dam = true;
    frame_dam = 0;
    time_delay = SPLASH_DELAY;
  }
  if (time_delay > 0) time_delay--;
  if (time_delay == 0) {
    time_delay = SPLASH_DELAY;
    frame_dam_p1++;
    frame_dam_p2++;
    if (frame_dam_p1 > SPLASH_LAST_IMAGE) {
      frame_dam_p1 = 0;
      show_dam_p1 = false;
    }
    if (frame_dam_p2 > SPLASH_LAST_IMAGE) {
      frame_dam_p2 = 0;
      show_dam_p2 = false;
    }
  }
  if (show_dam) draw_sprite(SPR_SPLASH, frame_dam, self->x, self->y, false, target);

  cat_controls c = read_controls(self);
  if (done) {
    self->image_index = 0;
    // The one growl image starts over while down is held.
    if (!(self->state == CAT_GROWL && c.down)) self->state = CAT_DEFAULT;
  } else if (self->state == CAT_GUARD && self->image_index == GUARD_HOLD_IMAGE) {
    if (c.hold || (self->opponent && distance_sq(self) < GUARD_REACH_SQ)) {
      if (c.attack) {
        self->state = CAT_ATTACK;
        self->image_index = COUNTER_CLAW_IMAGE;
        sound_play_cat_attack(self);
        // A counter-claw with the guard still up and no rage only scratches.
        if (c.hold && self->rage <= 0) self->knocks_back = false;
      } else if (c.back) {
        self->image_index = GUARD_LAST_IMAGE;
        // The hop goes by side, not by facing: player 1 fights on the right.
        self->x += player1 ? HOP_BACK : -HOP_BACK;
      }
      return;
    }
  }

  if (self->state == CAT_DEFAULT) return;
  if (self->image_timer <= 0) {
    self->image_index += self->state == CAT_BACK ? -1 : 1;
    const cat_animation& a = CAT_ANIMATION[anim];
    if (set_low_fps)
      self->image_timer = self->rage > 0 ? a.low_fps_rage_frames : a.low_fps_frames;
    else
      self->image_timer = self->rage > 0 ? a.rage_frames : a.frames_per_image;
  }
  self->image_timer--;
}
