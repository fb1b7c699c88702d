// Sprite store, frame chains and drawing a frame by id.
#include "mrowlix.h"

spr_data* spr_list = nullptr;
int get_spr_nr(int) { return -1; }
spr_data* find_sprite(int, spr_data*) { return nullptr; }
spr_data* new_spr(spr_data**) { return nullptr; }
void free_spr(spr_data*, spr_data**) {}
spr_data* create_sprite(int, BITMAP*) { return nullptr; }
void create_frames(spr_data*) {}
bool draw_sprite(int, int, int, int, bool, BITMAP*) { return false; }
