// The state record and the step: the objects by value in their places, the order in which they
// step and then take their frame rules (the controller first, then player 2's fighter and
// player 1's, then the fight display), the fighters' turns at stepping first, and the pause.
#include "sim.h"

namespace {

const int BAR_DEPTH_SLOT = FIGHTERS;  // where the fight display would stand in a list of places

// Whether a fighter place holds a fighter.
bool present(const sim_state& s, int place) {
  return place >= 0 && place < FIGHTERS && s.fighters[place].type == OBJ_CAT;
}

// The pause keys of a fight in progress: P pauses and goes on, escape ends a pause (and then
// leaves the fight through the controller's step, as from a running fight).
void read_pause_keys(sim_state& s, const frame_input& in) {
  const bool in_fight = sim_fighting(s);
  if (!in_fight && s.paused) s.paused = false;
  if (!in_fight) return;
  if (in.pause) s.paused = !s.paused;
  if (s.paused && in.escape) s.paused = false;
}

}  // namespace

obj_data fighter_template(int x, int y) {
  obj_data o = {};
  o.type = OBJ_CAT;
  o.x = x;
  o.y = y;
  o.p1_cat = o.p2_cat = NO_FIGHTER;
  o.state = CAT_DEFAULT;
  o.opponent = NO_FIGHTER;
  o.max_health = CAT_FULL_HEALTH;
  o.health = o.max_health;
  o.max_rage = CAT_FULL_RAGE;
  o.knocks_back = true;
  o.shown_splash = -1;
  return o;
}

void sim_reset(sim_state& s, const sim_rules& rules, unsigned seed) {
  s = sim_state{};
  s.rules = rules;
  s.room = ROOM_MENU;
  s.cpu_level = 1;
  s.shown_room = ROOM_NONE;
  s.cp.type = OBJ_CP;
  controller_first_choices(&s.cp);
  for (obj_data& f : s.fighters) {
    f = obj_data{};
    f.opponent = f.p1_cat = f.p2_cat = NO_FIGHTER;
    f.shown_splash = -1;
  }
  s.p1_cd = s.p2_cd = true;
  s.time_delay = 0;
  s.glow_rising = true;
  rng_seed(s.rng, seed);
}

obj_data* sim_add_fighter(sim_state& s, int x, int y) {
  for (obj_data& f : s.fighters) {
    if (f.type == OBJ_CAT) continue;
    f = fighter_template(x, y);
    return &f;
  }
  return nullptr;
}

void sim_remove_fighter(sim_state& s, obj_data* fighter) {
  const int place = sim_place_of(s, fighter);
  if (place == NO_FIGHTER) return;
  obj_data& f = s.fighters[place];
  f = obj_data{};
  f.opponent = f.p1_cat = f.p2_cat = NO_FIGHTER;
  f.shown_splash = -1;
}

obj_data* sim_fighter(sim_state& s, int place) { return present(s, place) ? &s.fighters[place] : nullptr; }

const obj_data* sim_fighter(const sim_state& s, int place) { return present(s, place) ? &s.fighters[place] : nullptr; }

obj_data* sim_player(sim_state& s, int player) {
  if (player == 1) return sim_fighter(s, s.cp.p1_cat);
  if (player == 2) return sim_fighter(s, s.cp.p2_cat);
  return nullptr;
}

const obj_data* sim_player(const sim_state& s, int player) {
  if (player == 1) return sim_fighter(s, s.cp.p1_cat);
  if (player == 2) return sim_fighter(s, s.cp.p2_cat);
  return nullptr;
}

int sim_place_of(const sim_state& s, const obj_data* fighter) {
  for (int place = 0; place < FIGHTERS; place++)
    if (fighter == &s.fighters[place]) return place;
  return NO_FIGHTER;
}

bool sim_has_fighters(const sim_state& s) { return present(s, 0) || present(s, 1); }

bool sim_fighting(const sim_state& s) {
  return s.room == ROOM_FIGHT && sim_player(s, 1) && sim_player(s, 2) && !s.cp.fight_over;
}

void sim_step(sim_state& s, const frame_input& in, cue_list* cues) {
  s.frame++;
  read_pause_keys(s, in);
  // A paused fight takes no step at all, its fighters' turns included.
  if (s.paused) return;

  // In the fight the two fighters take turns at stepping first: every other frame player 1's
  // fighter goes before player 2's. Their painting order never changes.
  s.swap_cats = !s.swap_cats;
  const bool swapped = s.room == ROOM_FIGHT && sim_player(s, 1) && sim_player(s, 2) && s.swap_cats;
  int order[FIGHTERS] = {1, 0};
  if (swapped) {
    order[0] = s.cp.p1_cat;
    order[1] = s.cp.p2_cat;
  }
  s.p1_steps_first = swapped;

  cp_step(s, in, cues);
  for (int place : order)
    if (present(s, place)) cat_step(s, place, in, cues);
  s.p1_steps_first = false;

  // The frame rules run in painting order. Fighters made by the controller's frame (a fight
  // begun in the selection) take theirs from the next frame on.
  bool existed[FIGHTERS];
  for (int place = 0; place < FIGHTERS; place++) existed[place] = present(s, place);
  cp_frame(s, in, cues);
  for (int place = FIGHTERS - 1; place >= 0; place--)
    if (existed[place] && present(s, place)) cat_frame(s, place, in, cues);
  static_assert(BAR_DEPTH_SLOT == FIGHTERS, "the fight display comes after every fighter");
  bar_frame(s, in, cues);
}

void sim_menu_choice(sim_state& s, int button) {
  switch (button) {
    case BUTTON_TWO_PLAYERS:
      s.cp.p1_human = s.cp.p2_human = true;
      s.room = ROOM_SELECTION;
      break;
    case BUTTON_ONE_PLAYER:
      s.cp.p1_human = s.cp.p2_human = false;
      s.room = ROOM_SELECTION;
      break;
    case BUTTON_CREDITS:
      s.room = ROOM_CREDITS;
      break;
    default:
      break;
  }
}

void sim_start_session(sim_state& s, const sim_rules& rules, unsigned seed) {
  sim_reset(s, rules, seed);
  s.rematch = true;
  sim_menu_choice(s, BUTTON_TWO_PLAYERS);
}

bool sim_start_fight(sim_state& s, bool two_players, int p1_kind, int p2_kind) {
  s.cp.p1_human = true;
  s.cp.p2_human = two_players;
  s.cp.p1_kind = p1_kind;
  s.cp.p2_kind = p2_kind;
  s.cp.fight_over = false;
  return begin_fight(s);
}
