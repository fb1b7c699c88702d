// The CPU opponent: virtual pad, level dispatch, behaviours.
#include "mrowlix.h"

aic_data aic;
int last_blood = 0;
void reset_aic() {}
bool state_default(obj_data*) { return false; }
void call_ai_general(obj_data*) {}
void call_ai_level_1(obj_data*) {}
void call_ai_careful(obj_data*) {}
void call_ai_more_careful(obj_data*) {}
void call_ai_mutant(obj_data*) {}
