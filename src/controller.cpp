// Rooms and the controller: the one writer of the room, the ladder level and the fight's end.
// Each room's screen reports what happened in its frame and the controller applies it at once;
// the escape key that leads back to the menu from anywhere; the arena backdrop; the ladder.
#include "mrowlix.h"

int room = ROOM_MENU;
int cpu_level = 1;
bool redraw_menu = false;

namespace {

const int MUSIC_VOLUME = 255;  // the fight-end tune: full volume, centred, normal speed, once
const int MUSIC_PAN = 128;
const int MUSIC_FREQUENCY = 1000;

// The fight-end tune stops whenever a fight's end is left for the menu.
void stop_music() {
  if (sound[SND_MUSIC]) stop_sample(sound[SND_MUSIC]);
}

// After a fight the menu starts from the controller's first choices.
void reset_controller(obj_data* self) {
  if (!self->fight_over) return;
  menu_restart(true);
  controller_first_choices(self);
  selection_clear_choices();
}

// A button chosen in the menu: the selection for one or two players, the credits, or the end.
void apply_menu_choice(obj_data* self, int button) {
  switch (button) {
    case BUTTON_TWO_PLAYERS:
      self->p1_human = self->p2_human = true;
      room = ROOM_SELECTION;
      break;
    case BUTTON_ONE_PLAYER:
      self->p1_human = self->p2_human = false;
      room = ROOM_SELECTION;
      break;
    case BUTTON_CREDITS:
      room = ROOM_CREDITS;
      break;
    case BUTTON_EXIT:
      shut_down = true;
      break;
    default:
      break;
  }
}

// A key left the credits: back to the menu, with a turning step at once.
void leave_credits() {
  room = ROOM_MENU;
  menu_restart(false);
}

// A key left the ending: the campaign is over, back to the menu and the ladder's first level.
void leave_ending() {
  room = ROOM_MENU;
  menu_restart(false);
  cpu_level = 1;
  stop_music();
}

}  // namespace

// The controller block as the game starts and as every fight leaves it: the black cat for
// player 1, the yellow for player 2, nobody human, no fighters, no fight over.
void controller_first_choices(obj_data* self) {
  self->p1_kind = KIND_BLACK;
  self->p1_human = false;
  self->p1_cat = nullptr;
  self->p2_kind = KIND_YELLOW;
  self->p2_human = false;
  self->p2_cat = nullptr;
  self->fight_over = false;
}

// Escape, in any room: back to the menu, abandoning a fight but keeping the ladder level.
void obj_step_cp(obj_data* self) {
  if (!key_pressed[KEY_ESC]) return;
  room = ROOM_MENU;
  stop_music();
  redraw_menu = true;
  self->p1_human = false;
  self->p1_cat = nullptr;
  self->p2_human = false;
  self->p2_cat = nullptr;
  // The fighters see the fight is over and the next menu frame resets the controller.
  self->fight_over = true;
}

// Draws the current room, which also reads that room's keys, and applies what the room's
// screen reports; the first thing on every page.
void obj_draw_cp(obj_data* self, BITMAP* page) {
  if (redraw_menu) {
    redraw_menu = false;
    menu_restart(true);
    selection_clear_choices();
  }
  // The menu's and the selection's work bitmaps live only while their screen is shown.
  if (room != ROOM_MENU) menu_release_bitmaps();
  if (room != ROOM_SELECTION) selection_release_bitmaps();

  switch (room) {
    case ROOM_MENU:
      reset_controller(self);
      apply_menu_choice(self, draw_menu(page));
      break;
    case ROOM_SELECTION:
      if (draw_selection(self, page)) begin_fight(self);
      break;
    case ROOM_FIGHT:
      draw_sprite(SPR_ARENA, 0, 0, 0, false, page);
      break;
    case ROOM_CREDITS:
      if (draw_credits(page)) leave_credits();
      break;
    case ROOM_ENDING:
      if (draw_ending(page)) leave_ending();
      break;
    default:
      break;
  }
}

// Both players have chosen: the fighters are made and the fight room begins; when they
// cannot be made the selection stays and tries again next frame.
bool begin_fight(obj_data* self) {
  if (!start_fight(self)) return false;
  room = ROOM_FIGHT;
  return true;
}

// ---------------------------------------------------------------------------
// The fight's end and the ladder
// ---------------------------------------------------------------------------

// A fighter has fallen: the first fall ends the fight and starts the fight-end tune.
void fighter_fell() {
  if (!cp || cp->fight_over) return;
  if (sound[SND_MUSIC]) play_sample(sound[SND_MUSIC], MUSIC_VOLUME, MUSIC_PAN, MUSIC_FREQUENCY, 0);
  cp->fight_over = true;
}

// The first key after the fight-end slide. Beating the CPU climbs the ladder, up to the top
// level; beating it at the top level opens the ending, over which the tune plays on; anything
// else returns to the menu.
void leave_fight_end() {
  if (!cp || !cp->p1_cat || !cp->p2_cat) return;
  bool one_player = cp->p1_human != cp->p2_human;
  bool cpu_lost = (cp->p1_cat->dead && cp->p1_cat->cpu) || (cp->p2_cat->dead && cp->p2_cat->cpu);
  if (one_player && cpu_level == TOP_LEVEL && cpu_lost) {
    room = ROOM_ENDING;
  } else {
    room = ROOM_MENU;
    stop_music();
  }
  if (cpu_lost) cpu_level++;
  if (cpu_level > TOP_LEVEL) cpu_level = TOP_LEVEL;
}
