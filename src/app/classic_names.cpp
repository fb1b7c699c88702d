// The names the game has always given its routines, each a thin call into the simulation on
// the program's game, with this frame's input and its sounds played at once, as they always
// have been: the start of the rooms, the objects' making and removal, their steps and frames.
#include <allegro.h>

#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

namespace {

// The place of a fighter record of the game, or NO_FIGHTER.
int place_of(const obj_data* fighter) { return sim_place_of(game, fighter); }

// Runs one rule on the game as the frame loop would: its sounds played once it is done.
template <typename Rule>
void on_game(Rule rule) {
  cue_list cues{};
  rule(&cues);
  play_cues(cues);
}

}  // namespace

bool start_rooms() {
  reset_game();
  return true;
}

obj_data* create_instance(int type, int x, int y) {
  if (type == OBJ_CP) return cp;
  if (type != OBJ_CAT) return nullptr;
  return sim_add_fighter(game, x, y);
}

void destroy_instance(obj_data* instance) { sim_remove_fighter(game, instance); }

void obj_step_cp(obj_data*) {
  on_game([](cue_list* cues) { cp_step(game, current_input, cues); });
}

void obj_draw_cp(obj_data*, BITMAP* page) {
  on_game([](cue_list* cues) { cp_frame(game, current_input, cues); });
  run_menu_frame();
  if (game.shown_room != ROOM_SELECTION) selection_release_bitmaps();
  draw_room(game, page);
}

void obj_draw_cat(obj_data* self, BITMAP* target) {
  const int place = place_of(self);
  if (place == NO_FIGHTER) return;
  on_game([place](cue_list* cues) { cat_frame(game, place, current_input, cues); });
  draw_fighter(game, place, target);
}

void obj_draw_bar(obj_data*, BITMAP* target) {
  on_game([](cue_list* cues) { bar_frame(game, current_input, cues); });
  draw_fight_display(game, target);
}

bool start_fight(obj_data*) {
  bool made = false;
  on_game([&made](cue_list*) { made = start_fight(game); });
  return made;
}

bool begin_fight(obj_data*) {
  bool begun = false;
  on_game([&begun](cue_list*) { begun = begin_fight(game); });
  return begun;
}

void selection_clear_choices() { selection_clear_choices(game); }

obj_data* opponent_of(const obj_data* fighter) {
  const int place = place_of(fighter);
  if (place == NO_FIGHTER) return nullptr;
  return sim_fighter(game, game.fighters[place].opponent);
}

obj_data* player_cat(int player) { return sim_player(game, player); }
