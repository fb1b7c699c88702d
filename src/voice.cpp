// The fighters' voice cues.
#include "mrowlix.h"

void sound_play_cat_attack(obj_data*) {}
void sound_play_cat_gethit(obj_data*) {}
void sound_play_cat_stand_off(obj_data*) {}
void sound_play_cat_growl(obj_data*) {}
