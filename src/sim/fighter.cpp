// Fighter kinds and sprite sets, a fighter's step (timers, defeat, movement, rage, claws,
// controls) and its frame rules (the animation clock, the ends of its states, the counter-claw
// and the hop back, the hit splash and the mutant's glow).
#include "sim.h"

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
const int SPLASH_DELAY = 5;            // fighter frames of either fighter per splash image

// One fighter's controls as read this moment, from its keys or the CPU pad.
struct cat_controls {
  bool forward;  // walk toward the opponent
  bool back;     // walk away; hop back from the guard hold
  bool up;       // guard
  bool down;     // growl; keep growling
  bool attack;   // claw; counter-claw from the guard hold
  bool hold;     // keep the guard hold
};

bool is_player_1(const sim_state& s, int place) { return s.cp.p1_cat == place; }
bool is_player_2(const sim_state& s, int place) { return s.cp.p2_cat == place; }

// The controls of one pad, human or CPU.
cat_controls controls_of(const aic_data& p) { return {p.forward, p.back, p.up, p.down, p.attack, p.hold}; }

// What the fighter's player asks for: the CPU pad, player 1's or player 2's controls;
// a fighter that belongs to neither player asks for nothing.
cat_controls read_controls(const sim_state& s, int place, const frame_input& in) {
  if (s.fighters[place].cpu) return controls_of(s.aic);
  if (is_player_1(s, place)) return controls_of(in.held[0]);
  if (is_player_2(s, place)) return controls_of(in.held[1]);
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

// The sprite that shows an animation of the fighter.
int sprite_of(const obj_data* self, int anim) {
  if (anim == ANIM_GROWL) return self->growl_sprite;
  if (anim == ANIM_GUARD) return self->guard_sprite;
  if (anim == ANIM_ATTACK) return self->attack_sprite;
  return self->walk_sprite;
}

// Whether the fighter has left the screen: player 1 off the right edge, any other off the left.
bool off_screen(const sim_state& s, int place) {
  if (is_player_1(s, place)) return s.fighters[place].x > SCREEN_WIDTH;
  return s.fighters[place].x < OFF_LEFT;
}

// Squared distance between the two fighters' left edges; wide, so that no place overflows it.
long long distance_sq(const obj_data* self, const obj_data* opp) {
  const long long d = (long long)self->x - opp->x;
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
int chosen_state(const sim_state& s, int place, const cat_controls& c) {
  // Player 2's back key is tested before its forward key.
  bool back_first = !s.fighters[place].cpu && !is_player_1(s, place) && is_player_2(s, place);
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
void land_claw(sim_state& s, int place, cue_list* cues) {
  obj_data* self = &s.fighters[place];
  obj_data* opp = &s.fighters[self->opponent];
  if (opp->hit_timer == 0) {
    // A human is spared the damage under immortality, never the hit itself.
    if (!(s.rules.immortality && !opp->cpu)) opp->health -= CLAW_DAMAGE;
    sound_play_cat_gethit(s, self->opponent, cues);
    if (self->rage > 0) self->rage += RAGE_PER_HIT;
    if (opp->state == CAT_GROWL) opp->berserk = true;
    s.last_blood = 0;
    if (self->knocks_back) opp->pushed = true;
    self->knocks_back = true;
  }
  opp->hit_timer = HIT_PROTECTION;
  // Two claws can trade: an attacking opponent keeps attacking.
  if (opp->state != CAT_ATTACK) opp->state = CAT_GUARD;
}

// Releases the guard hold of a mutual stand-off: the fighter runs on from the last guard image,
// and the other side may no longer leave it.
void release_guard(sim_state& s, obj_data* self, bool player1) {
  self->image_index = GUARD_LAST_IMAGE;
  self->image_timer = RELEASE_TIMER;
  if (player1)
    s.p2_cd = false;
  else
    s.p1_cd = false;
}

// The splash over a clawed fighter: each fighter's splash runs through its images, both moving
// on together every few fighter frames; a hit starts the fighter's own from its first image.
void advance_splash(sim_state& s, obj_data* self, bool player1) {
  bool& show_dam = player1 ? s.show_dam_p1 : s.show_dam_p2;
  int32_t& frame_dam = player1 ? s.frame_dam_p1 : s.frame_dam_p2;
  if (self->hit_timer > 0 && !show_dam) {
    show_dam = true;
    frame_dam = 0;
    s.time_delay = SPLASH_DELAY;
  }
  if (s.time_delay > 0) s.time_delay--;
  if (s.time_delay == 0) {
    s.time_delay = SPLASH_DELAY;
    s.frame_dam_p1++;
    s.frame_dam_p2++;
    if (s.frame_dam_p1 > SPLASH_LAST_IMAGE) {
      s.frame_dam_p1 = 0;
      s.show_dam_p1 = false;
    }
    if (s.frame_dam_p2 > SPLASH_LAST_IMAGE) {
      s.frame_dam_p2 = 0;
      s.show_dam_p2 = false;
    }
  }
  self->shown_splash = show_dam ? frame_dam : -1;
}

// The mutant's rim pulses up and down once a picture of it is made.
void advance_glow(sim_state& s) {
  s.glow += s.glow_rising ? 1 : -1;
  if (s.glow < 0) {
    s.glow = 0;
    s.glow_rising = true;
  }
  if (s.glow > GLOW_MAX) {
    s.glow = GLOW_MAX;
    s.glow_rising = false;
  }
}

}  // namespace

void assign_cat_sprites(obj_data* fighter, int kind) {
  if (!fighter) return;
  const int k = (kind >= KIND_BLACK && kind <= KIND_GREY) ? kind : KIND_MUTANT;
  const cat_kind& set = CAT_KINDS[k];
  fighter->kind = k;
  fighter->portrait = set.portrait;
  fighter->label = set.label;
  fighter->walk_sprite = set.walk;
  fighter->attack_sprite = set.attack;
  fighter->growl_sprite = set.growl;
  fighter->guard_sprite = set.guard;
}

// The mutant is told apart by its label alone.
bool is_mutant(const obj_data* fighter) { return fighter && fighter->label == SPR_MUTANT_LABEL; }

int sprite_frames(int id) {
  for (int row = 0; row < SPRITE_TABLE_ROWS && sprite_table[row][COL_ID] != 0; row++)
    if (sprite_table[row][COL_ID] == id) return sprite_table[row][COL_FRAMES];
  return 0;
}

// Counting forward an animation has run through once the count passes its last image; counting
// backward (the walk away) once it steps back onto the first, which a single image never does.
bool animation_wrapped(int frames, int count) {
  if (frames <= 0) return false;
  if (count >= 0) return count >= frames;
  return frames > 1 && -count >= frames;
}

void cat_step(sim_state& s, int place, const frame_input& in, cue_list* cues) {
  obj_data* self = &s.fighters[place];
  if (self->opponent < 0 || self->opponent >= FIGHTERS) return;
  obj_data* opp = &s.fighters[self->opponent];
  bool player1 = is_player_1(s, place);
  bool player2 = is_player_2(s, place);

  int speed = self->rage > 0 ? RAGE_WALK_SPEED : WALK_SPEED;
  if (s.rules.low_fps) speed *= 2;  // half the frames, the same pace

  if (self->sound_delay > 0) self->sound_delay--;
  if (s.gdel_1 > 0) s.gdel_1--;
  if (s.gdel_2 > 0) s.gdel_2--;
  if (self->hit_timer > 0) self->hit_timer--;

  if (self->berserk) {
    self->state = CAT_ATTACK;
    sound_play_cat_attack(s, place, cues);
    if (self->rage < 1) self->berserk = false;
  }

  // Only the first fighter to fall ends the fight.
  if (!opp->dead) {
    if (self->health <= 0) self->dead = true;
    if (off_screen(s, place)) {
      self->dead = true;
      self->health = 0;
    }
    if (self->dead) fighter_fell(s, cues);
  }

  // The loser walks off the screen and then stays where it is.
  if (self->dead && !off_screen(s, place)) self->state = CAT_BACK;

  if (self->cpu) call_ai_general(s, place);

  if (std::abs(self->x - opp->x) > PUSH_END_DISTANCE) self->pushed = false;
  if (self->pushed) walk(self, -PUSH_SPEED);

  int d = self->x - opp->x;
  if (d >= -CLINCH_DISTANCE && d <= CLINCH_DISTANCE && !self->pushed && self->state != CAT_GUARD) opp->pushed = true;

  if (self->state == CAT_FORWARD && !self->pushed) {
    walk(self, speed);
    // A standing or guarding fighter raises its guard against an approach.
    if (distance_sq(self, opp) < GUARD_REACH_SQ && opp->state != CAT_FORWARD && opp->state != CAT_BACK &&
        opp->state != CAT_GROWL && opp->state != CAT_ATTACK)
      opp->state = CAT_GUARD;
  } else if (self->state == CAT_BACK) {
    walk(self, -speed);
  } else if (self->state == CAT_GUARD) {
    // Two fighters frozen in the guard hold: the first to let go of its guard leaves it.
    if (self->image_index == GUARD_HOLD_IMAGE && opp->state == CAT_GUARD && opp->image_index == GUARD_HOLD_IMAGE) {
      if (self->cpu) {
        if (!s.aic.hold) release_guard(s, self, player1);
      } else if (player1) {
        if (!in.held[0].up && s.p1_cd) release_guard(s, self, true);
      } else if (player2) {
        if (!in.held[1].up && s.p2_cd) release_guard(s, self, false);
      }
    }
  }

  if (self->state == CAT_GROWL) {
    if (self->sound_delay <= 0 && ((player1 && s.gdel_1 <= 0) || (player2 && s.gdel_2 <= 0))) {
      sound_play_cat_growl(s, place, cues);
      if (player1)
        s.gdel_1 = GROWL_CUE_DELAY;
      else
        s.gdel_2 = GROWL_CUE_DELAY;
    }
    if (self->rage < self->max_rage) self->rage += growl_gain(self);
  } else if (self->rage > 0) {
    self->rage -= RAGE_DECAY;
  }

  bool claw_lands = self->state == CAT_ATTACK && distance_sq(self, opp) < CLAW_REACH_SQ && opp->state != CAT_GUARD &&
                    self->image_index == CLAW_STRIKE_IMAGE && self->hit_timer == 0;
  if (claw_lands) {
    // A retreating fighter slips the claw: no hit and no whiff.
    if (opp->state != CAT_BACK) land_claw(s, place, cues);
  } else if (self->state == CAT_ATTACK && self->rage > 0 && self->image_index == CLAW_STRIKE_IMAGE) {
    self->rage -= WHIFF_PENALTY;
  }

  if (self->state == CAT_DEFAULT && !self->dead && !self->berserk && !s.cp.fight_over) {
    s.p1_cd = true;
    s.p2_cd = true;
    self->pushed = false;
    self->state = chosen_state(s, place, read_controls(s, place, in));
    if (self->state == CAT_BACK && opp->state == CAT_BACK) sound_play_cat_stand_off(s, place, cues);
    if (self->state == CAT_ATTACK) sound_play_cat_attack(s, place, cues);
  }
}

void cat_frame(sim_state& s, int place, const frame_input& in, cue_list* cues) {
  obj_data* self = &s.fighters[place];
  // Fighters live only in the fight room.
  if (s.room != ROOM_FIGHT) {
    sim_remove_fighter(s, self);
    return;
  }

  const int anim = animation_of(self->state);
  const int sprite = sprite_of(self, anim);
  if (is_mutant(self)) advance_glow(s);
  const bool done = animation_wrapped(sprite_frames(sprite), self->image_index);

  // The picture of this frame is the fighter as its step left it.
  self->shown = true;
  self->shown_sprite = sprite;
  self->shown_image = self->image_index;
  self->shown_x = self->x;
  self->shown_y = self->y;
  self->shown_glow = s.glow;

  const bool player1 = is_player_1(s, place);
  advance_splash(s, self, player1);

  cat_controls c = read_controls(s, place, in);
  if (done) {
    self->image_index = 0;
    // The one growl image starts over while down is held.
    if (!(self->state == CAT_GROWL && c.down)) self->state = CAT_DEFAULT;
  } else if (self->state == CAT_GUARD && self->image_index == GUARD_HOLD_IMAGE) {
    const obj_data* opp = sim_fighter(s, self->opponent);
    if (c.hold || (opp && distance_sq(self, opp) < GUARD_REACH_SQ)) {
      if (c.attack) {
        self->state = CAT_ATTACK;
        self->image_index = COUNTER_CLAW_IMAGE;
        sound_play_cat_attack(s, place, cues);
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
    if (s.rules.low_fps)
      self->image_timer = self->rage > 0 ? a.low_fps_rage_frames : a.low_fps_frames;
    else
      self->image_timer = self->rage > 0 ? a.rage_frames : a.frames_per_image;
  }
  self->image_timer--;
}
