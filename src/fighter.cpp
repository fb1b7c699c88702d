// Fighter kinds and sprite sets, a fighter's step and draw.
#include "mrowlix.h"

void assign_cat_sprites(obj_data*, int) {}
bool is_mutant(const obj_data*) { return false; }
void obj_step_cat(obj_data*) {}
void obj_draw_cat(obj_data*, BITMAP*) {}
