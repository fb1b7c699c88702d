// The level banner and the mutant's glow.
#include "mrowlix.h"

void show_level(BITMAP*) {}
bool draw_mutant_cat(int, obj_data*, BITMAP*) { return false; }
void draw_force_field(BITMAP*, int) {}
