// Rooms and the controller: escape, dispatch, the arena backdrop.
#include "mrowlix.h"

int room = ROOM_MENU;
int cpu_level = 1;
bool redraw_menu = false;
void obj_step_cp(obj_data*) {}
void obj_draw_cp(obj_data*, BITMAP*) {}
