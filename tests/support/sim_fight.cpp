// A fight in a state record of its own, stepped with the simulation's functions.
#include "sim_fight.h"

namespace {

const unsigned FRESH_SEED = 1;  // the seed of a fresh state, as the program starts with srand(1)

// Takes a fighter place for one side of a fight: where it stands, which way it faces, who
// drives it and how it looks.
obj_data* make_fighter(sim_state& s, int x, bool faces_left, bool human, int kind) {
  // No free place gives null, which start_sim_fight turns into a test failure.
  obj_data* f = sim_add_fighter(s, x, 112);
  if (!f) return nullptr;
  f->faces_left = faces_left;
  f->cpu = !human;
  assign_cat_sprites(f, kind);
  return f;
}

}  // namespace

sim_fight start_sim_fight(sim_state& s, int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
  sim_fight f = {nullptr, nullptr};
  for (obj_data& old : s.fighters) sim_remove_fighter(s, &old);
  s.cp.p1_kind = p1_kind;
  s.cp.p2_kind = p2_kind;
  s.cp.p1_human = p1_human;
  s.cp.p2_human = p2_human;
  // Unequal flags mean exactly one human; with two humans or two CPUs the pad keeps its state.
  if (p1_human != p2_human) reset_aic(s);

  f.p1 = make_fighter(s, 448, true, p1_human, p1_kind);
  f.p2 = make_fighter(s, 0, false, p2_human, p2_kind);
  // ADD_FAILURE records the failure without leaving the function, hence the return. The opponents
  // are then unlinked, the room is unchanged and either pointer may be null.
  if (!f.p1 || !f.p2) {
    ADD_FAILURE() << "no free fighter place";
    return f;
  }
  // Links are place numbers, not pointers, so both fighters must have their places before either
  // can be linked.
  f.p2->opponent = sim_place_of(s, f.p1);
  f.p1->opponent = sim_place_of(s, f.p2);
  s.cp.p1_cat = sim_place_of(s, f.p1);
  s.cp.p2_cat = sim_place_of(s, f.p2);
  s.cp.fight_over = false;
  s.room = ROOM_FIGHT;
  return f;
}

// Changes only `held`, leaving `pressed` alone. `hold` and `none` are worked out again after the
// write, so letting go of the claw while the guard is down keeps `none` false.
void hold_control(frame_input& in, int player, pad_control control, bool down) {
  aic_data& pad = in.held[player - 1];
  pad.*control = down;
  pad.hold = pad.up;
  pad.none = !(pad.forward || pad.back || pad.up || pad.down || pad.attack);
}

// Both bounds count, and stop cues for the same samples are passed over.
int cues_between(const cue_list& cues, int first, int last) {
  int n = 0;
  for (int i = 0; i < cues.count; i++) {
    const sound_cue& c = cues.cue[i];
    if (c.what == CUE_PLAY && c.sample >= first && c.sample <= last) n++;
  }
  return n;
}

bool stops_sample(const cue_list& cues, int sample) {
  for (int i = 0; i < cues.count; i++)
    if (cues.cue[i].what == CUE_STOP && cues.cue[i].sample == sample) return true;
  return false;
}

int kind_shown(const obj_data* fighter) {
  const int portrait_of_kind[3] = {31, 16, 37};  // the sprites of the three cats' faces
  int shown = -1;
  // The mutant wears the black cat's portrait, so the label has to tell them apart.
  if (fighter->label == SPR_MUTANT_LABEL && fighter->portrait == portrait_of_kind[KIND_BLACK]) shown = KIND_MUTANT;
  for (int k = 0; k < 3 && shown < 0; k++)
    if (fighter->portrait == portrait_of_kind[k] && fighter->label == CAT_KINDS[k].label) shown = k;
  // The looks must also agree with the stored kind; a mixed portrait and label matches no kind and
  // gives -1.
  return fighter->kind == shown ? shown : -1;
}

void SimFightTest::SetUp() { sim_reset(s, sim_rules{}, FRESH_SEED); }

void SimFightTest::start(int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
  const sim_fight f = start_sim_fight(s, p1_kind, p2_kind, p1_human, p2_human);
  p1 = f.p1;
  p2 = f.p2;
}

// Clearing the list first leaves only this step's cues. A failed ASSERT_NE returns from this
// helper alone, so the calling test carries on.
void SimFightTest::step_cat(obj_data* fighter) {
  cues = cue_list{};
  const int place = sim_place_of(s, fighter);
  ASSERT_NE(place, NO_FIGHTER) << "not a fighter of this state";
  cat_step(s, place, in, &cues);
}

void SimFightTest::frame() {
  cues = cue_list{};
  sim_step(s, in, &cues);
}

// Every frame reads the same `in`, so a press set there repeats in each one, and afterwards `cues`
// holds only the last frame's cues.
void SimFightTest::frames(int count) {
  for (int i = 0; i < count; i++) frame();
}

// Goes from pointer to place, then through the stored opponent number back to a pointer; a fighter
// outside this state gives null.
obj_data* SimFightTest::opponent_of(const obj_data* fighter) {
  const int place = sim_place_of(s, fighter);
  if (place == NO_FIGHTER) return nullptr;
  return sim_fighter(s, s.fighters[place].opponent);
}
