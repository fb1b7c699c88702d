// A fighter's picture: the image its frame rules chose (in its second coat when the helpers
// tell a mirror match's fighters apart), the mutant enlarged with its glow, and the hit splash
// over it. Reads the state only.
#include <allegro.h>

#include "draw/draw.h"
#include "sim/sim.h"

void draw_fighter(const sim_state& s, int place, BITMAP* target) {
  const obj_data* self = sim_fighter(s, place);
  // A fighter made in this frame shows from the next one.
  if (!self || !self->shown || !target) return;
  spr_data* coat = wears_second_coat(s, place) ? second_coat(self->shown_sprite) : nullptr;
  if (is_mutant(self))
    draw_mutant_cat(*self, target);
  else if (coat)
    draw_sprite_chain(coat, self->shown_image, self->shown_x, self->shown_y, self->faces_left, target);
  else
    draw_sprite(self->shown_sprite, self->shown_image, self->shown_x, self->shown_y, self->faces_left, target);
  if (self->shown_splash >= 0) draw_sprite(SPR_SPLASH, self->shown_splash, self->shown_x, self->shown_y, false, target);
}
