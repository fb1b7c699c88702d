// The level banner and the mutant's glow: its pulsing rim, enlargement and green tint, as
// the state's glow gives it.
#include <allegro.h>

#include "draw/draw.h"
#include "sim/sim.h"

namespace {

const int DIGIT_ONE = 0;           // frame of the digit 1
const int DIGIT_ZERO = 9;          // frame of the digit 0
const int ONE_DIGIT_LEVELS = 9;    // levels up to this show a single digit
const int BANNER_RIGHT = 118;      // the caption starts this far left of the right edge
const int BANNER_W = 102;          // the caption shrunk to this size
const int BANNER_H = 38;
const int DIGIT_RIGHT = 32;        // a single digit this far left of the right edge
const int TENS_RIGHT = 38;         // the "1" of level 10
const int UNITS_RIGHT = 24;        // the "0" of level 10, overlapping the "1"
const int MUTANT_SIZE = 256;       // the mutant, enlarged by a third
const int MUTANT_GROWTH = MUTANT_SIZE - CELL;  // it grows upward, and leftward unless mirrored
const int TINT_AMOUNT = 64;        // how far the mutant is tinted toward its green
const int TINT_RED = 8;            // the mutant's dark green
const int TINT_GREEN = 64;
const int TINT_BLUE = 16;
const int FULL_AMOUNT = 255;

// The mutant's work bitmaps, made at its first picture (after a release, at the next one), even
// when that fails: a picture whose bitmaps were refused is not tried again until released.
bool mutant_pictures_made = false;
BITMAP* mutant_img = nullptr;  // the finished picture
BITMAP* mutant_old = nullptr;  // the frame with its rim
BITMAP* mutant_buf = nullptr;  // the frame enlarged, untinted

}  // namespace

void release_mutant_pictures() {
  BITMAP** owned[] = {&mutant_img, &mutant_old, &mutant_buf};
  for (BITMAP** b : owned) {
    if (*b) destroy_bitmap(*b);
    *b = nullptr;
  }
  mutant_pictures_made = false;
}

// Draws the level caption and the level number in the top right corner.
void show_level(int level, BITMAP* target) {
  if (!target) return;
  int w = SCREEN_WIDTH;
  spr_data* caption = find_sprite(SPR_LEVEL_CAPTION, spr_list);
  if (caption) stretch_sprite(target, caption->bmp, w - BANNER_RIGHT, 0, BANNER_W, BANNER_H);
  if (level <= ONE_DIGIT_LEVELS) {
    draw_sprite(SPR_LEVEL_DIGITS, level - 1, w - DIGIT_RIGHT, 0, false, target);
  } else {
    draw_sprite(SPR_LEVEL_DIGITS, DIGIT_ONE, w - TENS_RIGHT, 0, false, target);
    draw_sprite(SPR_LEVEL_DIGITS, DIGIT_ZERO, w - UNITS_RIGHT, 0, false, target);
  }
}

// Draws the mutant's shown image with its pulsing rim, enlarged and tinted.
void draw_mutant_cat(const obj_data& fighter, BITMAP* target) {
  if (!mutant_pictures_made) {
    mutant_pictures_made = true;
    mutant_img = create_bitmap(MUTANT_SIZE, MUTANT_SIZE);
    mutant_old = create_bitmap(CELL, CELL);
    mutant_buf = create_bitmap(MUTANT_SIZE, MUTANT_SIZE);
  }
  BITMAP* img = mutant_img;
  BITMAP* old = mutant_old;
  BITMAP* buf = mutant_buf;
  if (!img || !buf || !old || !target) return;
  int mask = makecol(255, 0, 255);
  clear_to_color(img, mask);
  clear_to_color(buf, mask);
  clear_to_color(old, mask);

  draw_sprite(fighter.shown_sprite, fighter.shown_image, 0, 0, fighter.faces_left, old);
  draw_force_field(old, makecol(0, fighter.shown_glow, 0));
  stretch_sprite(buf, old, 0, 0, MUTANT_SIZE, MUTANT_SIZE);
  set_trans_blender(TINT_RED, TINT_GREEN, TINT_BLUE, FULL_AMOUNT);
  draw_lit_sprite(img, buf, 0, 0, TINT_AMOUNT);
  solid_mode();

  // The feet stay where the normal frame has them, and so does the side it faces away from.
  if (fighter.faces_left)
    draw_sprite(target, img, fighter.shown_x, fighter.shown_y - MUTANT_GROWTH);
  else
    draw_sprite(target, img, fighter.shown_x - MUTANT_GROWTH, fighter.shown_y - MUTANT_GROWTH);
}

// Outlines the shape in the bitmap with a rim of the colour, standing out mostly up and left.
void draw_force_field(BITMAP* bitmap, int colour) {
  if (!bitmap) return;
  int w = bitmap->w;
  int h = bitmap->h;
  // The work bitmaps stay for the next call of the same size: the mutant's glow draws every frame.
  static BITMAP* outline = nullptr;  // the rim, then the shape over it
  static BITMAP* stretch = nullptr;  // the shape, enlarged
  if (!outline || !stretch || outline->w != w || outline->h != h) {
    if (outline) destroy_bitmap(outline);
    if (stretch) destroy_bitmap(stretch);
    outline = create_bitmap(w, h);
    stretch = create_bitmap(w, h);
    if (!outline || !stretch) {
      if (outline) destroy_bitmap(outline);
      if (stretch) destroy_bitmap(stretch);
      outline = stretch = nullptr;
      return;
    }
  }
  int mask = makecol(255, 0, 255);
  clear_to_color(outline, mask);
  clear_to_color(stretch, mask);
  stretch_sprite(stretch, bitmap, -2, -3, w + 3, h + 3);
  // Lit fully, the enlarged copy becomes a solid silhouette in the rim colour.
  set_trans_blender(getr(colour), getg(colour), getb(colour), FULL_AMOUNT);
  draw_lit_sprite(outline, stretch, 0, 0, FULL_AMOUNT);
  solid_mode();
  draw_sprite(outline, bitmap, 0, 0);
  draw_sprite(bitmap, outline, 0, 0);
}
