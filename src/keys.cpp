// Per-frame key edges.
#include "mrowlix.h"

bool last_key[KEY_MAX];
bool key_pressed[KEY_MAX];
bool key_released[KEY_MAX];
void update_keys() {}
