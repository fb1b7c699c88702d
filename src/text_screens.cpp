// Credits and ending screens.
#include "mrowlix.h"

const char credits_text[25][50] = {};
const char ending_text[25][80] = {};
void draw_credits(BITMAP*) {}
void draw_ending(BITMAP*) {}
