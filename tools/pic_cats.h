// The three street cats: one jointed rig drawn in poses, the sheets cut from it,
// their portraits and name labels.
#ifndef MROWLIX_PIC_CATS_H
#define MROWLIX_PIC_CATS_H

#include "data_ids.h"
#include "pic_canvas.h"

namespace pic {

const int GROUND_ROW = 188;    // lowest row of every fighter image: the feet
const int LABEL_HEIGHT = 60;   // letter height of a name label, sitting on the cell's bottom

// The cat's name, as its label shows it.
const char* cat_name(int kind);
// The whole sheet of a pickable kind (KIND_BLACK, KIND_YELLOW, KIND_GREY): walk, guard, attack,
// growl, portrait, label.
sheet make_cat_sheet(int kind);
// The portrait of a kind drawn into a square of `size` at (x, y) on cr.
void draw_cat_face(cairo_t* cr, int kind, double x, double y, double size, bool background);
// A name in the label lettering, centred on cx with its baseline at base,
// shrunk to fit max_w.
void draw_label_text(cairo_t* cr, const char* text, double cx, double base, double height, double max_w,
                     uint32_t top, uint32_t bottom);
// A cat with its back up as a flat silhouette of one colour, feet at ground_y,
// facing right (left when mirrored), scaled by `scale` about (x, ground_y);
// its eye glows in `eye` unless that is 0.
void draw_cat_silhouette(cairo_t* cr, int kind, double x, double ground_y, double scale, uint32_t colour,
                         bool mirror, uint32_t eye);

}  // namespace pic

#endif
