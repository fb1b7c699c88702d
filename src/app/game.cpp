// The one game this program plays: its state record, the frame's step (the simulation with
// this frame's input, its sounds, then the menu's own frame) and the painting pass that only
// reads the state. The names the game has always given its routines are in classic_names.cpp.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "app/app.h"
#include "sim/sim.h"

namespace {

// The game before anything runs: the menu at the ladder's first level, as the game has always
// started. Made at compile time, so that nothing reads a room or a level of 0.
constexpr sim_state starting_game() {
  sim_state s{};
  s.room = ROOM_MENU;
  s.cpu_level = 1;
  return s;
}

}  // namespace

sim_state game = starting_game();
program_random program_rng = {};
obj_data* const cp = &game.cp;
int32_t& room = game.room;
int32_t& cpu_level = game.cpu_level;
bool& redraw_menu = game.redraw_menu;
aic_data& aic = game.aic;
int32_t& last_blood = game.last_blood;

namespace {

const int RESET_SEED = 1;  // sim_reset's seed; the program's stream replaces what it gives

}  // namespace

// The menu's generator takes the stream over at its visit's first frame; a choice that leaves
// the menu gives it back to the fight's before anything else can draw.
void run_menu_frame() {
  if (game.shown_room != ROOM_MENU) {
    menu_release_bitmaps();
    return;
  }
  if (!program_rng.menu_holds) {
    program_rng.menu = game.rng;
    program_rng.menu_holds = true;
  }
  const int restart = game.menu_restart;
  game.menu_restart = 0;
  const int button = menu_step(current_input, restart, program_rng.menu);
  if (button == BUTTON_EXIT) {
    shut_down = true;
    return;
  }
  sim_menu_choice(game, button);
  if (game.room != ROOM_MENU) {
    game.rng = program_rng.menu;
    program_rng.menu_holds = false;
  }
}

sim_rules rules_of_switches() { return {set_low_fps, set_immortality, set_mutant}; }

void reset_game() {
  const sim_rng stream = program_rng.menu_holds ? program_rng.menu : game.rng;
  sim_reset(game, rules_of_switches(), RESET_SEED);
  game.rng = stream;
  program_rng.menu_holds = false;
}

void seed_random(unsigned seed) {
  rng_seed(game.rng, seed);
  program_rng.menu = game.rng;
  program_rng.menu_holds = false;
}

int next_random() { return rng_next(program_rng.menu_holds ? program_rng.menu : game.rng); }

void play_cues(const cue_list& cues) {
  for (int i = 0; i < cues.count; i++) {
    const sound_cue& c = cues.cue[i];
    if (c.sample < 0 || c.sample >= SOUND_COUNT) continue;
    SAMPLE* sample = sound[c.sample];
    if (!sample) continue;
    if (c.what == CUE_STOP || c.restart) stop_sample(sample);
    if (c.what == CUE_PLAY) play_sample(sample, c.volume, c.pan, c.frequency, c.loop ? 1 : 0);
  }
}

void step_game_for_frame(cue_list* cues, uint64_t* hash_after_step) {
  sim_step(game, current_input, cues);
  if (hash_after_step) *hash_after_step = sim_hash(game);
  note_step();
  run_menu_frame();
}

void step_game(uint64_t* hash_after_step) {
  cue_list cues{};
  step_game_for_frame(&cues, hash_after_step);
  play_cues(cues);
}

frame_mode play_mode(uint64_t* hash_after_step) {
  frame_mode m;
  m.display_keys = true;
  m.help = true;
  m.pads = true;
  m.toggle_keys = true;
  m.step = [hash_after_step](cue_list* cues) {
    if (set_synctest) sync_check_frame(current_input);
    step_game_for_frame(cues, hash_after_step);
    return true;
  };
  m.shown = [] { return (const sim_state*)&game; };
  return m;
}

void update_all(uint64_t* hash_after_step) { frame_logic(play_mode(hash_after_step)); }

void redraw_all(BITMAP* target) { draw_state(game, target); }

void draw_state(const sim_state& s, BITMAP* target) {
  if (help_open()) {
    draw_help(target);
  } else if (s.paused) {
    draw_paused_fight(target);
  } else {
    release_paused_fight();
    if (s.shown_room != ROOM_SELECTION) selection_release_bitmaps();
    draw_room(s, target);
    // Player 2's fighter paints first, then player 1's.
    for (int place = FIGHTERS - 1; place >= 0; place--) draw_fighter(s, place, target);
    draw_fighter_tags(s, target);
    draw_fight_display(s, target);
    draw_winner_line(s, target);
    draw_settings_notice(s, target);
  }
  draw_sound_sign(target);
  draw_notice(s, target);
}
