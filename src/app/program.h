// The program's own state around the one game it plays: what the painting keeps, the menu, help
// and its notices. The program owns one record and passes its parts in; a test makes a fresh one.
#ifndef MROWLIX_PROGRAM_H
#define MROWLIX_PROGRAM_H

#include "draw/draw_caches.h"
#include "screens/help_screen.h"
#include "screens/menu_screen.h"

// Everything the program keeps between frames beside the game's state.
struct program_state {
  draw_caches draw;   // the painting's kept pictures
  menu_screen menu;   // the main menu
  help_screen help;   // help and options, and the notices
};

extern program_state program;  // the program's own state, beside `game`

// Every picture the program keeps freed and the record made fresh: the program as it starts.
void reset_program(program_state& p);

#endif
