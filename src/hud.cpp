// The fight display and the fight-end overlay.
#include "mrowlix.h"

void obj_step_bar(obj_data*) {}
void obj_draw_bar(obj_data*, BITMAP*) {}
