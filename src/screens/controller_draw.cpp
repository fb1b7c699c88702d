// What the controller paints first on every page: the room shown in the frame.
#include <allegro.h>

#include "draw/draw.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "screens/menu_screen.h"

void draw_room(const sim_state& s, BITMAP* page, draw_caches& c, menu_screen& menu) {
  if (!page) return;
  switch (s.shown_room) {
    case ROOM_MENU:
      draw_menu(menu, page);
      draw_ladder_level(menu, s.cpu_level, page);
      break;
    case ROOM_SELECTION:
      draw_selection(s, page, c);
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
