// The painting's kept pictures, freed all at once.
#include "draw/draw.h"
#include "draw/draw_caches.h"

void release_draw_caches(draw_caches& c) {
  release_fight_display(c);
  release_mutant_pictures(c);
  release_second_coats(c);
  selection_release_bitmaps(c);
  c.extents.clear();
}
