// Fighter selection, the fight start and the ladder.
#include "mrowlix.h"

void draw_selection(obj_data*, BITMAP*) {}
void selection_clear_choices() {}
bool start_fight(obj_data*) { return false; }
