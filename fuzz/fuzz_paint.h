// What the replay and packet harnesses share: the game's data loaded headless, and a state
// painted as the game paints a frame of it.
#ifndef MROWLIX_FUZZ_PAINT_H
#define MROWLIX_FUZZ_PAINT_H

#include "sim/sim.h"

// Allegro without a display and the game's data from MROWLIX_DATA_DIR; the run stops when they
// cannot be had.
void fuzz_load_game();
// Paints a state onto a page as the game paints a frame of it; `fresh` forgets the pictures the
// fight display kept, as a game that has just been shown the state would, and `helpers` draws
// the helpers too.
void fuzz_paint(const sim_state& s, bool fresh, bool helpers);

#endif
