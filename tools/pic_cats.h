// The three street cats: each its own build and stance, posed image by image, the sheets
// cut from them, their portraits and name plates.
#ifndef MROWLIX_PIC_CATS_H
#define MROWLIX_PIC_CATS_H

#include "data_ids.h"
#include "pic_canvas.h"

namespace pic {

const int GROUND_ROW = 188;    // lowest row of every fighter image: the feet
// A name plate fills these rows of its label cell: the fight display draws the label cells
// at y 288, so the plate lies under the portraits' frames and 4 rows above the screen's
// bottom; the fight-end overlay enlarges the cell's lower half, the plate with it.
const int NAME_PLATE_TOP = 160;
const int NAME_PLATE_BOTTOM = 187;

// The cat's name, as its label shows it.
const char* cat_name(int kind);
// The whole sheet of a pickable kind (KIND_BLACK, KIND_YELLOW, KIND_GREY): walk, guard, attack,
// growl, portrait, label.
sheet make_cat_sheet(int kind);
// The portrait of a kind drawn into a square of `size` at (x, y) on cr.
void draw_cat_face(cairo_t* cr, int kind, double x, double y, double size, bool background);
// A label cell at the origin: the name, lettered from `top` to `bottom`, on a plate of its own colour.
void draw_name_plate(cairo_t* cr, const char* text, uint32_t top, uint32_t bottom, uint32_t plate);
// A cat with its back up (standing at ease when `at_ease`) as a flat silhouette of one
// colour, feet at ground_y, facing right (left when mirrored), scaled by `scale` about
// (x, ground_y); its eye glows in `eye` unless that is 0.
void draw_cat_silhouette(cairo_t* cr, int kind, double x, double ground_y, double scale, uint32_t colour,
                         bool mirror, uint32_t eye, bool at_ease = false);

}  // namespace pic

#endif
