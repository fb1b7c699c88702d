// Everything drawn around the cats: the arena, the fight display, the menu and
// its turning picture, buttons, flash pictures, captions and small sprites.
#ifndef MROWLIX_PIC_SCENES_H
#define MROWLIX_PIC_SCENES_H

#include "pic_canvas.h"

namespace pic {

const int MENU_WINDOW_X = 160;         // left edge of the menu's window, where the picture turns
const int MENU_WINDOW_Y = 128;         // its top edge
const int MENU_WINDOW_SIZE = 320;      // its width and height

sheet make_arena();            // SHEET_ARENA: the alley at night, 640x480
sheet make_bar();              // SHEET_BAR: the fight display's frame, 640x180
sheet make_menu();             // SHEET_MENU: title and night scene, 640x480
sheet make_turning_picture();  // SHEET_MENU_TURNING: a cat's eye, 256x256
sheet make_buttons();          // SHEET_BUTTONS: the menu buttons, one above the other
sheet make_flash(int k);       // flash picture k, 1 to FLASH_PICTURES: full screen (pic_flashes.cpp)
sheet make_strings();          // SHEET_STRINGS: selection heading and fight-end caption
sheet make_various();          // SHEET_VARIOUS: cursors, hit splash, level caption, digits, mutant label

// A pair of slit eyes glowing in the dark, centred on (x, y), tilted by slant.
void glowing_eyes(cairo_t* cr, double x, double y, double size, uint32_t colour, double slant);
// Claw slashes from (x0, y0) to (x1, y1), each a tapering blade with a rim, and when
// `outline` is over 0 a dark line of that width round every blade.
void claw_slashes(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t core,
                  uint32_t rim, int count = 3, double outline = 0);
// Bricks filling a rectangle, each a little lighter or darker than the base colour.
void brick_wall(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t base, uint32_t seed);
// Darkens a w x h picture toward its edges, `dark` at radius r from (x, y), and warms it round that point.
void lamp_light(cairo_t* cr, int w, int h, double x, double y, double r, double dark);
// A paw print: pad and four toes, s across, turned by angle.
void paw_print(cairo_t* cr, double x, double y, double s, double angle);

}  // namespace pic

#endif
