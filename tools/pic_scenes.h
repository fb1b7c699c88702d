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
sheet make_turning_picture();  // SHEET_MENU_TURNING: moon and cat, 256x256
sheet make_buttons();          // SHEET_BUTTONS: the menu buttons, one above the other
sheet make_flash(int k);       // flash picture k, 1 to FLASH_PICTURES: full screen
sheet make_strings();          // SHEET_STRINGS: selection heading and fight-end caption
sheet make_various();          // SHEET_VARIOUS: cursors, hit splash, level caption, digits, mutant label

}  // namespace pic

#endif
