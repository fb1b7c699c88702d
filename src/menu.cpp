// The main menu.
#include "mrowlix.h"

void draw_menu(obj_data*, BITMAP*) {}
void menu_restart(bool) {}
void menu_release_bitmaps() {}
