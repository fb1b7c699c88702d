// The sheet and sprite tables, loading, the sample table and the loading bar.
#include "mrowlix.h"

const int32_t sprite_table[SPRITE_TABLE_ROWS][7] = {};
const gdata_entry gdata_table[GDATA_TABLE_ROWS] = {};
SAMPLE* sound[SOUND_COUNT];
char loading_text[64] = "Loading GAME DATA...";
bool load_everything() { return true; }
BITMAP* load_gdata(const char*) { return nullptr; }
bool load_sounds() { return true; }
void show_loading_bar(int) {}
const char* load_failure() { return ""; }
