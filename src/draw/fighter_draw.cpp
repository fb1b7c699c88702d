// A fighter's picture: the image its frame rules chose (in its second coat when the helpers
// tell a mirror match's fighters apart), the mutant enlarged with its glow, and the hit splash
// over it; with the helpers on, a clawed cat recoils from the blow and, unless flashes are
// off, flashes as it lands. Reads the state only: the recoil is drawn, never moved in the rules.
#include <allegro.h>

#include "draw/draw.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "draw/draw_caches.h"

namespace {

// How far back a clawed cat is drawn while each splash image shows: knocked back at once,
// then easing back into its place.
const int RECOIL_PX[SPLASH_IMAGES] = {8, 6, 3};
const int FLASH_LIGHT = 80;     // how far toward white the cat is lit under the first splash image
const int FULL_AMOUNT = 255;

// The fighter's picture (its frame, in its second coat when it wears one) at (x, y).
void draw_picture(const obj_data& self, spr_data* coat, int x, int y, BITMAP* target) {
  if (coat)
    draw_sprite_chain(coat, self.shown_image, x, y, self.faces_left, target);
  else
    draw_sprite(self.shown_sprite, self.shown_image, x, y, self.faces_left, target);
}

// The same picture lit toward white, as the blow lands; false when no work bitmap could be made.
bool draw_flashing(const obj_data& self, spr_data* coat, int x, int y, BITMAP* target, draw_caches& c) {
  BITMAP*& flash_work = c.flash_work;
  // A page of another colour depth (a new display) needs a work bitmap of its own.
  if (flash_work && bitmap_color_depth(flash_work) != bitmap_color_depth(target)) {
    destroy_bitmap(flash_work);
    flash_work = nullptr;
  }
  if (!flash_work) flash_work = create_bitmap_ex(bitmap_color_depth(target), CELL, CELL);
  if (!flash_work) return false;
  clear_to_color(flash_work, bitmap_mask_color(flash_work));
  draw_picture(self, coat, 0, 0, flash_work);
  set_trans_blender(FULL_AMOUNT, FULL_AMOUNT, FULL_AMOUNT, 0);
  draw_lit_sprite(target, flash_work, x, y, FLASH_LIGHT);
  solid_mode();
  return true;
}

}  // namespace

void draw_fighter(const sim_state& s, int place, BITMAP* target, draw_caches& c) {
  const obj_data* self = sim_fighter(s, place);
  // A fighter made in this frame shows from the next one.
  if (!self || !self->shown || !target) return;
  spr_data* coat = wears_second_coat(s, place) ? second_coat(self->shown_sprite, c) : nullptr;
  const bool hit = self->shown_splash >= 0 && self->shown_splash < SPLASH_IMAGES;
  if (is_mutant(self)) {
    draw_mutant_cat(*self, target, c);
  } else if (settings.helpers && hit) {
    // Knocked back, away from the side it faces: the claw came from there.
    const int back = self->faces_left ? RECOIL_PX[self->shown_splash] : -RECOIL_PX[self->shown_splash];
    const bool flash = self->shown_splash == 0 && !switches.set_no_flash;
    if (!flash || !draw_flashing(*self, coat, self->shown_x + back, self->shown_y, target, c))
      draw_picture(*self, coat, self->shown_x + back, self->shown_y, target);
  } else {
    draw_picture(*self, coat, self->shown_x, self->shown_y, target);
  }
  if (hit) draw_sprite(SPR_SPLASH, self->shown_splash, self->shown_x, self->shown_y, false, target);
}
