// The fighters' voice cues: which recording a cry, a hit, a stand-off or a growl plays,
// from which side and at what pitch, rate-limited by the fighter's own cooldown. The choice
// draws the fight's random numbers whether or not anything is heard; the cue is written down
// for the sound to play.
#include "sim.h"

namespace {

const int VOICE_VOLUME = 255;    // every cue at full volume
const int PAN_CENTRE = 128;      // the stand-off belongs to neither cat
const int PAN_RIGHT = 228;       // player 1's fighter, who starts on the right
const int PAN_LEFT = 28;         // player 2's fighter, and a fighter nobody owns any more
const int FREQ_NORMAL = 1000;    // normal speed
const int FREQ_MUTANT = 350;     // the boss's voice, slowed to 35 %

const int ATTACK_COOLDOWN = 90;     // frames of silence after a plain claw cry
const int BERSERK_COOLDOWN = 180;   // after a claw cry with rage
const int GETHIT_COOLDOWN = 90;     // after a hit cry
const int STAND_OFF_COOLDOWN = 270; // after a stand-off
const int GROWL_COOLDOWN = 90;      // after a growl or hiss

// Entries of the sample table.
const int SND_ATTACK_00 = SND_ATTACK_FIRST;       // attack_00.wav
const int SND_ATTACK_01 = SND_ATTACK_FIRST + 1;   // attack_01.wav .. attack_06.wav follow
const int SND_BERSERK_00 = SND_BERSERK_FIRST;     // berserk_00.wav
const int SND_BERSERK_01 = SND_BERSERK_FIRST + 1; // berserk_01.wav
const int SND_BERSERK_02 = SND_BERSERK_FIRST + 2; // berserk_02.wav
const int NO_SAMPLE = -1;       // the draw chose silence

const int ATTACK_CHOICES = 10;   // six cries, the seventh, three silences
const int ATTACK_CRIES = 6;      // draws 0..5 play attack_01 .. attack_06
const int ATTACK_00_DRAW = 6;    // this draw plays attack_00
const int GETHIT_CHOICES = GETHIT_SAMPLES;  // gethit_00 .. gethit_06
const int STAND_OFF_CHOICES = 4; // only draw 0 is heard
const int GROWL_CHOICES = GROWL_SAMPLES + HISS_SAMPLES;  // four growls and five hisses, in table order

// Starts the fighter's cooldown unless one is running; false means the cue stays silent.
bool take_turn(obj_data* fighter, int cooldown) {
  if (fighter->sound_delay > 0) return false;
  fighter->sound_delay = cooldown;
  return true;
}

// Player 1's fighter is heard from the right, anyone else from the left.
int pan_of(const sim_state& s, int place) { return s.cp.p1_cat == place ? PAN_RIGHT : PAN_LEFT; }

// The boss speaks slower and lower.
int frequency_of(const obj_data* fighter) { return is_mutant(fighter) ? FREQ_MUTANT : FREQ_NORMAL; }

// A voice restarts its recording rather than doubling one that is still sounding.
void say(cue_list* cues, int entry, int pan, int frequency) {
  add_cue(cues, {CUE_PLAY, entry, VOICE_VOLUME, pan, frequency, false, true});
}

// Plays the chosen entry with the fighter's own side and pitch.
void say_as(const sim_state& s, int place, cue_list* cues, int entry) {
  if (entry == NO_SAMPLE) return;
  say(cues, entry, pan_of(s, place), frequency_of(&s.fighters[place]));
}

}  // namespace

void add_cue(cue_list* cues, const sound_cue& cue) {
  if (!cues || cues->count >= MOST_CUES) return;
  cues->cue[cues->count++] = cue;
}

// The cry of a claw: a berserk shriek with rage, else one of seven cries or silence.
void sound_play_cat_attack(sim_state& s, int place, cue_list* cues) {
  obj_data* fighter = &s.fighters[place];
  if (!take_turn(fighter, fighter->rage > 0 ? BERSERK_COOLDOWN : ATTACK_COOLDOWN)) return;

  int r = sim_rand(s);
  int entry = NO_SAMPLE;
  if (fighter->rage > 0) {
    static const int berserk_cries[BERSERK_SAMPLES] = {SND_BERSERK_01, SND_BERSERK_02, SND_BERSERK_00};
    entry = berserk_cries[r % BERSERK_SAMPLES];
  } else {
    int pick = r % ATTACK_CHOICES;
    if (pick < ATTACK_CRIES)
      entry = SND_ATTACK_01 + pick;
    else if (pick == ATTACK_00_DRAW)
      entry = SND_ATTACK_00;
  }
  say_as(s, place, cues, entry);
}

// The cry of a fighter that was clawed.
void sound_play_cat_gethit(sim_state& s, int place, cue_list* cues) {
  if (!take_turn(&s.fighters[place], GETHIT_COOLDOWN)) return;
  say_as(s, place, cues, SND_GETHIT_FIRST + sim_rand(s) % GETHIT_CHOICES);
}

// Both cats backing off: now and then a stand-off sting, centred and at normal speed.
void sound_play_cat_stand_off(sim_state& s, int place, cue_list* cues) {
  if (!take_turn(&s.fighters[place], STAND_OFF_COOLDOWN)) return;
  if (sim_rand(s) % STAND_OFF_CHOICES == 0) say(cues, SND_STANDOFF, PAN_CENTRE, FREQ_NORMAL);
}

// A growl or a hiss while the fighter builds rage.
void sound_play_cat_growl(sim_state& s, int place, cue_list* cues) {
  if (!take_turn(&s.fighters[place], GROWL_COOLDOWN)) return;
  say_as(s, place, cues, SND_GROWL_FIRST + sim_rand(s) % GROWL_CHOICES);
}
