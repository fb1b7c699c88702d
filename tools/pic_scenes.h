// Everything drawn around the cats: the arena, the fight display, the menu and
// its turning picture, buttons, flash pictures, captions and small sprites.
#ifndef MROWLIX_PIC_SCENES_H
#define MROWLIX_PIC_SCENES_H

#include "pic_canvas.h"

namespace pic {

const int MENU_WINDOW_X = 160;         // left edge of the menu's window, where the picture turns
const int MENU_WINDOW_Y = 128;         // its top edge
const int MENU_WINDOW_SIZE = 320;      // its width and height

sheet make_arena();            // bg.bmp: the alley at night, 640x480
sheet make_bar();              // bar.bmp: the fight display's frame, 640x180
sheet make_menu();             // menu.bmp: title and night scene, 640x480
sheet make_turning_picture();  // menu_bg.bmp: moon and cat, 256x256
sheet make_buttons();          // menu_buttons.bmp: four 300x60 buttons
sheet make_flash(int k);       // corpse_0k.bmp, k = 1..7: full-screen flash pictures
sheet make_strings();          // strings.bmp: selection heading and fight-end caption
sheet make_various();          // various.bmp: cursors, hit splash, level caption, digits, mutant label

}  // namespace pic

#endif
