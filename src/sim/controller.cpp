// Rooms and the controller: the one writer of the room, the ladder level and the fight's end.
// Its step takes escape back to the menu from anywhere; its frame rules run the room shown in
// the frame (the selection's choices, the keys that leave the credits and the ending) and
// note what it shows; the fight display's frame rules slide the fight-end overlay down and
// hand its first key after the slide to the ladder.
#include "sim.h"

namespace {

const int MUSIC_VOLUME = 255;  // the fight-end tune: full volume, centred, normal speed, once
const int MUSIC_PAN = 128;
const int MUSIC_FREQUENCY = 1000;
const int SLIDE_FRAMES = 480;  // the overlay slides down one pixel a frame over the screen

// The fight-end tune stops whenever a fight's end is left for the menu.
void stop_music(cue_list* cues) { add_cue(cues, {CUE_STOP, SND_MUSIC, 0, 0, 0, false, false}); }

// After a fight the menu starts from the controller's first choices.
void reset_controller(sim_state& s) {
  if (!s.cp.fight_over) return;
  s.menu_restart |= MENU_RESTART_TURN | MENU_RESTART_FULL;
  controller_first_choices(&s.cp);
  selection_clear_choices(s);
}

// A key left the credits: back to the menu, with a turning step at once.
void leave_credits(sim_state& s) {
  s.room = ROOM_MENU;
  s.menu_restart |= MENU_RESTART_TURN;
}

// A key left the ending: the campaign is over, back to the menu and the ladder's first level.
void leave_ending(sim_state& s, cue_list* cues) {
  s.room = ROOM_MENU;
  s.menu_restart |= MENU_RESTART_TURN;
  s.cpu_level = 1;
  stop_music(cues);
}

}  // namespace

// The controller block as the game starts and as every fight leaves it: the black cat for
// player 1, the yellow for player 2, nobody human, no fighters, no fight over.
void controller_first_choices(obj_data* self) {
  self->p1_kind = KIND_BLACK;
  self->p1_human = false;
  self->p1_cat = NO_FIGHTER;
  self->p2_kind = KIND_YELLOW;
  self->p2_human = false;
  self->p2_cat = NO_FIGHTER;
  self->fight_over = false;
}

// Escape, in any room: back to the menu, abandoning a fight but keeping the ladder level.
void cp_step(sim_state& s, const frame_input& in, cue_list* cues) {
  if (!in.escape) return;
  s.room = ROOM_MENU;
  stop_music(cues);
  s.redraw_menu = true;
  s.cp.p1_human = false;
  s.cp.p1_cat = NO_FIGHTER;
  s.cp.p2_human = false;
  s.cp.p2_cat = NO_FIGHTER;
  // The fighters see the fight is over and the menu's next frame resets the controller.
  s.cp.fight_over = true;
}

// The rules of the room shown in this frame, the first of the frame rules. The menu's own frame
// follows the step, outside the simulation; what it chooses comes in through sim_menu_choice.
void cp_frame(sim_state& s, const frame_input& in, cue_list* cues) {
  s.shown_room = s.room;
  if (s.redraw_menu) {
    s.redraw_menu = false;
    s.menu_restart |= MENU_RESTART_TURN | MENU_RESTART_FULL;
    selection_clear_choices(s);
  }
  switch (s.room) {
    case ROOM_MENU:
      reset_controller(s);
      // Over the network there is no menu: the fight's end leads back to the selection.
      if (s.rematch) {
        sim_menu_choice(s, BUTTON_TWO_PLAYERS);
        s.shown_room = ROOM_SELECTION;
      }
      break;
    case ROOM_SELECTION:
      selection_frame(s, in);
      break;
    case ROOM_CREDITS:
      // A key leaves the screen, and that frame shows nothing of it.
      if (in.any_key) {
        leave_credits(s);
        s.shown_room = ROOM_NONE;
      }
      break;
    case ROOM_ENDING:
      if (in.any_key) {
        leave_ending(s, cues);
        s.shown_room = ROOM_NONE;
      }
      break;
    default:
      break;
  }
}

// The fight display's frame: after a fight the overlay slides down a pixel a frame; once it is
// all the way down the first key applies the outcome, and that frame shows no display.
void bar_frame(sim_state& s, const frame_input& in, cue_list* cues) {
  s.bar_shown = false;
  if (s.room != ROOM_FIGHT) {
    // However the fight was left, the next one's overlay starts from the top.
    s.ender = 0;
    return;
  }
  if (!sim_player(s, 1) || !sim_player(s, 2)) return;
  if (s.cp.fight_over) {
    if (s.ender <= SLIDE_FRAMES - 1) {
      // Keys wait until the overlay has come all the way down.
      s.ender++;
    } else if (in.any_key) {
      s.ender = 0;
      leave_fight_end(s, cues);
      return;
    }
  }
  s.bar_shown = true;
}

// A fighter has fallen: the first fall ends the fight and starts the fight-end tune.
void fighter_fell(sim_state& s, cue_list* cues) {
  if (s.cp.fight_over) return;
  add_cue(cues, {CUE_PLAY, SND_MUSIC, MUSIC_VOLUME, MUSIC_PAN, MUSIC_FREQUENCY, false, false});
  s.cp.fight_over = true;
}

// The first key after the fight-end slide. Beating the CPU climbs the ladder, up to the top
// level; beating it at the top level opens the ending, over which the tune plays on; anything
// else returns to the menu.
void leave_fight_end(sim_state& s, cue_list* cues) {
  const obj_data* p1 = sim_player(s, 1);
  const obj_data* p2 = sim_player(s, 2);
  if (!p1 || !p2) return;
  bool one_player = s.cp.p1_human != s.cp.p2_human;
  bool cpu_lost = (p1->dead && p1->cpu) || (p2->dead && p2->cpu);
  if (one_player && s.cpu_level == TOP_LEVEL && cpu_lost) {
    s.room = ROOM_ENDING;
  } else {
    s.room = ROOM_MENU;
    stop_music(cues);
  }
  if (cpu_lost) s.cpu_level++;
  if (s.cpu_level > TOP_LEVEL) s.cpu_level = TOP_LEVEL;
}
