// The credits and the ending: a framed black box of blue text over the menu backdrop.
#include <allegro.h>

#include "draw/draw.h"
#include "data_ids.h"

#include "build_info.h"

namespace {

const int TEXT_ROWS = 25;
const int TEXT_CENTRE_X = 320;
const int TEXT_TOP = 136;     // row r stands at 136 + 12 r
const int ROW_PITCH = 12;
const int BOX_LEFT = 160;     // the box covers the menu's 320x320 window
const int BOX_TOP = 128;
const int BOX_RIGHT = 479;
const int BOX_BOTTOM = 447;
const int FRAME_LINES = 3;    // dark blue lines, darker toward the inside

// The backdrop, the framed box and the 25 rows of a text table.
void draw_text_box(BITMAP* page, const char* rows, int row_size) {
  draw_sprite(SPR_MENU_BACKDROP, 0, 0, 0, false, page);
  const int frame_blue[FRAME_LINES] = {64, 32, 16};
  for (int i = 0; i < FRAME_LINES; i++)
    rect(page, BOX_LEFT + i, BOX_TOP + i, BOX_RIGHT - i, BOX_BOTTOM - i, makecol(0, 0, frame_blue[i]));
  rectfill(page, BOX_LEFT + FRAME_LINES, BOX_TOP + FRAME_LINES, BOX_RIGHT - FRAME_LINES, BOX_BOTTOM - FRAME_LINES, 0);
  int blue = makecol(0, 0, 255);
  for (int r = 0; r < TEXT_ROWS; r++)
    textout_centre_ex(page, font, rows + r * row_size, TEXT_CENTRE_X, TEXT_TOP + ROW_PITCH * r, blue, 0);
}

}  // namespace

// The credits, one row a line; empty rows are blank lines.
const char credits_text[25][50] = {
    "Mrowlix",                                            // title
    "---------",                                          //
    "ver " MROWLIX_VERSION,                               // version
    "",                                                   //
    "A street-cat fighting game",                         // what it is ...
    "made by the Mrowlix team",                           // ... and who made it
    "Code, art and sound: MIT licence",                   // the licence
    "",                                                   //
    "Since version 1.3.0, secondary",                     // the art and sound ...
    "art and sound come from our generator.",             // ... and how they are made
    "",                                                   //
    "Mrowlix is created with Allegro 4.4",                // the library ...
    "https://liballeg.org",                               // ... and where to find it
    "", "", "", "", "", "", "", "", "", "",               // rows 13 to 22
    "Mrowlix team",                                       // the makers
    "2026",                                               // the year
};

// The congratulations after the mutant has fallen; the doubled spaces belong to the text.
const char ending_text[25][80] = {
    "C O N G R A T U L A T I O N S !",                    // heading
    "-------------------------------",                    //
    "", "",                                               // rows 2 and 3
    "You  have  won the  game!",                          //
    "The great mutant cat  Varura and his",               //
    "evil servants  have been defeated!",                 //
    "You are the true warrior-cat and",                   //
    "shall rule the streets from now on.",                //
    "", "",                                               // rows 9 and 10
    "The Mrowlix team thanks you for playing",            // our thanks
    "", "", "", "", "", "", "", "", "", "", "",           // rows 12 to 22
    "PRESS ANY KEY TO CONTINUE",                          //
    "",                                                   // row 24
};

// One credits frame.
void draw_credits(BITMAP* page) {
  if (page) draw_text_box(page, credits_text[0], sizeof credits_text[0]);
}

// One ending frame.
void draw_ending(BITMAP* page) {
  if (page) draw_text_box(page, ending_text[0], sizeof ending_text[0]);
}
