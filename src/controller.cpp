// Rooms and the controller: the escape key that leads back to the menu from anywhere,
// the per-frame dispatch to the current room's screen, and the arena backdrop.
#include "mrowlix.h"

int room = ROOM_MENU;
int cpu_level = 1;
bool redraw_menu = false;

// Escape, in any room: back to the menu, abandoning a fight but keeping the ladder level.
void obj_step_cp(obj_data* self) {
  if (!key_pressed[KEY_ESC]) return;
  room = ROOM_MENU;
  if (sound[SND_MUSIC]) stop_sample(sound[SND_MUSIC]);
  redraw_menu = true;
  self->p1_human = false;
  self->p1_cat = nullptr;
  self->p2_human = false;
  self->p2_cat = nullptr;
  // The fighters see the fight is over and the next menu frame resets the controller.
  self->fight_over = true;
}

// After a fight the menu starts from the controller's first choices.
static void reset_controller(obj_data* self) {
  if (!self->fight_over) return;
  menu_restart(true);
  self->p1_kind = KIND_BLACK;
  self->p1_human = false;
  self->p1_cat = nullptr;
  self->p2_kind = KIND_YELLOW;
  self->p2_human = false;
  self->p2_cat = nullptr;
  self->fight_over = false;
  selection_clear_choices();
}

// Draws the current room, which also reads that room's keys; the first thing on every page.
void obj_draw_cp(obj_data* self, BITMAP* page) {
  if (redraw_menu) {
    redraw_menu = false;
    menu_restart(true);
    selection_clear_choices();
  }
  // The menu's work bitmaps live only while the menu is shown.
  if (room != ROOM_MENU) menu_release_bitmaps();

  switch (room) {
    case ROOM_MENU:
      reset_controller(self);
      draw_menu(self, page);
      break;
    case ROOM_SELECTION:
      draw_selection(self, page);
      break;
    case ROOM_FIGHT:
      draw_sprite(SPR_ARENA, 0, 0, 0, false, page);
      break;
    case ROOM_CREDITS:
      draw_credits(page);
      break;
    case ROOM_ENDING:
      draw_ending(page);
      break;
    default:
      break;
  }
}
