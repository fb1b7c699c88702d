// A fighter's picture: the image its frame rules chose, the mutant enlarged with its glow,
// and the hit splash over it. Reads the state only.
#include "mrowlix.h"

void draw_fighter(const sim_state& s, int place, BITMAP* target) {
  const obj_data* self = sim_fighter(s, place);
  // A fighter made in this frame shows from the next one.
  if (!self || !self->shown || !target) return;
  if (is_mutant(self))
    draw_mutant_cat(*self, target);
  else
    draw_sprite(self->shown_sprite, self->shown_image, self->shown_x, self->shown_y, self->faces_left, target);
  if (self->shown_splash >= 0) draw_sprite(SPR_SPLASH, self->shown_splash, self->shown_x, self->shown_y, false, target);
}
