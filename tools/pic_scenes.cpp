// Everything drawn around the cats: the alley, the fight display, the menu,
// the flash pictures, captions, cursors, claw splashes and digits.
#include "pic_scenes.h"

#include "data_ids.h"
#include "pic_cats.h"
#include "pic_palettes.h"

#include <cmath>
#include <cstdio>

namespace pic {

namespace {

const char* TITLE_FONT = "Bebas Neue";
using namespace shared_colours;  // the players', the mutant's and the night's colours, in most scenes

// Turns a finished canvas into a sheet.
sheet to_sheet(canvas& c) {
  sheet s = new_sheet(c.w, c.h, MAGENTA);
  put_canvas(s, c, 0, 0);
  free_canvas(c);
  return s;
}

// A night sky with stars over the given height.
void night_sky(cairo_t* cr, int w, int h, uint32_t top, uint32_t bottom, uint32_t seed, int stars) {
  linear(cr, 0, 0, 0, h, top, bottom);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  rng r = {seed};
  for (int i = 0; i < stars; i++) {
    double x = rnd(r, 0, w), y = rnd(r, 0, h), b = rnd(r, 0.3, 1.0), s = rnd(r) < 0.1 ? 1.4 : 0.8;
    cairo_set_source_rgba(cr, STARLIGHT[0], STARLIGHT[1], STARLIGHT[2], b * (1 - y / h * 0.7));
    cairo_arc(cr, x, y, s, 0, 2 * PI);
    cairo_fill(cr);
  }
}

// A full moon with a soft halo and a few darker seas.
void moon(cairo_t* cr, double x, double y, double r, uint32_t colour) {
  radial(cr, x, y, r, r * 2.6, colour, colour, 0.35, 0);
  cairo_arc(cr, x, y, r * 2.6, 0, 2 * PI);
  cairo_fill(cr);
  radial(cr, x - r * 0.3, y - r * 0.3, r * 0.1, r * 1.1, mix(colour, WHITE, 0.5), colour);
  cairo_arc(cr, x, y, r, 0, 2 * PI);
  cairo_fill(cr);
  const double SEAS[][3] = {{-0.3, -0.2, 0.28}, {0.25, 0.1, 0.22}, {-0.05, 0.45, 0.18}, {0.35, -0.4, 0.12}};
  for (const auto& s : SEAS) {
    set_rgb(cr, mix(colour, MOON_SEAS, 0.25), 0.6);
    cairo_arc(cr, x + s[0] * r, y + s[1] * r, s[2] * r, 0, 2 * PI);
    cairo_fill(cr);
  }
}

// Rooftops with chimneys and aerials along the bottom of a scene.
void rooftops(cairo_t* cr, int w, double base_y, double h, uint32_t colour, uint32_t seed) {
  rng r = {seed};
  set_rgb(cr, colour);
  cairo_move_to(cr, 0, base_y + h + 200);
  double x = 0;
  while (x < w) {
    double rw = rnd(r, 50, 120), top = base_y + rnd(r, 0, h * 0.6);
    cairo_line_to(cr, x, top + 14);
    cairo_line_to(cr, x + rw / 2, top);
    cairo_line_to(cr, x + rw, top + 14);
    if (rnd(r) < 0.5) {
      double cx = x + rnd(r, 10, rw - 20);
      cairo_line_to(cr, cx, top + 8);
      cairo_line_to(cr, cx, top - 18);
      cairo_line_to(cr, cx + 10, top - 18);
      cairo_line_to(cr, cx + 10, top + 10);
    }
    x += rw;
  }
  cairo_line_to(cr, w, base_y + h + 200);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

// Dark vignette plus a warm pool of light around (x, y).
void lamp_light(cairo_t* cr, int w, int h, double x, double y, double r, double dark) {
  radial(cr, x, y, r * 0.15, r, BLACK, BLACK, 0, dark);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  radial(cr, x, y, 0, r * 0.8, LAMP_GLOW, BLACK, 0.5, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Bricks filling a rectangle, each a little lighter or darker than the base colour.
void brick_wall(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t base, uint32_t seed) {
  set_rgb(cr, mix(base, BLACK, 0.55));
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
  rng r = {seed};
  const double BW = 26, BH = 10;
  int row = 0;
  for (double y = y0; y < y1; y += BH, row++) {
    double off = (row % 2) ? -BW / 2 : 0;
    for (double x = x0 + off; x < x1; x += BW) {
      double v = rnd(r, -0.12, 0.12);
      uint32_t c = v > 0 ? mix(base, WHITE, v) : mix(base, BLACK, -v);
      set_rgb(cr, c);
      double bx = x < x0 ? x0 : x, bw = (x + BW - 2 > x1 ? x1 : x + BW - 2) - bx;
      double bh = (y + BH - 2 > y1 ? y1 : y + BH - 2) - y;
      if (bw > 0 && bh > 0) {
        cairo_rectangle(cr, bx, y, bw, bh);
        cairo_fill(cr);
      }
    }
  }
}

// A pair of slit eyes glowing in the dark.
void glowing_eyes(cairo_t* cr, double x, double y, double size, uint32_t colour, double slant) {
  for (int side = -1; side <= 1; side += 2) {
    double ex = x + side * size * 1.3;
    radial(cr, ex, y, 0, size * 2.2, colour, colour, 0.35, 0);
    cairo_arc(cr, ex, y, size * 2.2, 0, 2 * PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, ex, y);
    cairo_rotate(cr, -side * slant);
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size * 0.4, -size * 0.75, size * 0.4, -size * 0.75, size, 0);
    cairo_curve_to(cr, size * 0.4, size * 0.75, -size * 0.4, size * 0.75, -size, 0);
    cairo_close_path(cr);
    radial(cr, 0, 0, 0, size, mix(colour, WHITE, 0.6), colour);
    cairo_fill(cr);
    cairo_scale(cr, 0.22, 1);
    cairo_arc(cr, 0, 0, size * 0.62, 0, 2 * PI);
    set_rgb(cr, PUPIL);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Three claw slashes across a box, each a tapering blade: its outline first under all of
// them, then each blade's rim and core.
void claw_slashes(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t core,
                  uint32_t rim, int count, double outline) {
  double dx = x1 - x0, dy = y1 - y0, l = std::sqrt(dx * dx + dy * dy);
  double nx = -dy / l, ny = dx / l;
  for (int pass = outline > 0 ? -1 : 0; pass < 2; pass++)
    for (int i = 0; i < count; i++) {
      double o = (i - (count - 1) / 2.0) * width * 2.6;
      double ax = x0 + nx * o, ay = y0 + ny * o, bx = x1 + nx * o, by = y1 + ny * o;
      double w = pass < 1 ? width * 1.6 : width * 0.75;
      cairo_move_to(cr, ax, ay);
      cairo_curve_to(cr, ax + dx * 0.3 + nx * w, ay + dy * 0.3 + ny * w, ax + dx * 0.7 + nx * w,
                     ay + dy * 0.7 + ny * w, bx, by);
      cairo_curve_to(cr, ax + dx * 0.7 - nx * w * 0.3, ay + dy * 0.7 - ny * w * 0.3, ax + dx * 0.3 - nx * w * 0.3,
                     ay + dy * 0.3 - ny * w * 0.3, ax, ay);
      cairo_close_path(cr);
      if (pass < 0) {
        set_rgb(cr, LINE);
        cairo_set_line_width(cr, 2 * outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        continue;
      }
      set_rgb(cr, pass == 0 ? rim : core);
      cairo_fill(cr);
    }
}

// A paw print: pad and four toes.
void paw_print(cairo_t* cr, double x, double y, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_save(cr);
  cairo_scale(cr, 1.15, 0.95);
  cairo_arc(cr, 0, s * 0.3, s * 0.55, 0, 2 * PI);
  cairo_restore(cr);
  cairo_fill(cr);
  const double TOES[4][2] = {{-0.62, -0.35}, {-0.22, -0.72}, {0.22, -0.72}, {0.62, -0.35}};
  for (const auto& t : TOES) {
    cairo_arc(cr, t[0] * s, t[1] * s, s * 0.24, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}


// The fight backdrop: an alley at night, composed for the 300 rows the fight display leaves
// in view. The fighters' feet land on the lit front edge of the kerb at y 300; the wall
// behind them is dark, so that even the black cat stands out, and the lamp over the door
// lights the middle where they meet.
sheet make_arena() {
  using namespace arena_colours;
  const double WALL_TOP = 98;    // the capping along the top of the alley's back wall
  const double WALL_FOOT_Y = 256;  // where the wall meets the pavement
  const double KERB_TOP = 287;   // the kerb's top runs from here ...
  const double FEET = 300;       // ... to its lit front edge, where the fighters' feet land
  canvas c = new_canvas(640, 480);
  cairo_t* cr = c.cr;
  night_sky(cr, 640, 150, SKY_TOP, SKY_BOTTOM, 11, 110);
  moon(cr, 92, 42, 20, MOON);
  // Distant blocks over the wall, a few windows still lit.
  rng r = {23};
  for (int i = 0; i < 13; i++) {
    double x = i * 54 - 12 + rnd(r, -8, 8), w = rnd(r, 44, 74), top = rnd(r, 46, 84);
    if (x < 150 && x + w > 40) top = 74 + rnd(r, 0, 10);  // keep the moon clear
    if (x + w > 500) top = std::fmax(top, 60);            // and the level banner's corner quiet
    set_rgb(cr, mix(BLOCKS, BLACK, rnd(r, 0, 0.5)));
    cairo_rectangle(cr, x, top, w, 200);
    cairo_fill(cr);
    for (double wy = top + 8; wy < WALL_TOP - 8; wy += 13)
      for (double wx = x + 5; wx < x + w - 8; wx += 11)
        if (rnd(r) < 0.12) {
          set_rgb(cr, rnd(r) < 0.6 ? WINDOW_WARM : WINDOW_COLD, 0.7);
          cairo_rectangle(cr, wx, wy, 4, 6);
          cairo_fill(cr);
        }
  }
  // The back wall, with a capping course.
  brick_wall(cr, 0, WALL_TOP + 6, 640, WALL_FOOT_Y, BRICKS, 7);
  linear(cr, 0, WALL_TOP, 0, WALL_TOP + 8, CAPPING_TOP, CAPPING_BOTTOM);
  cairo_rectangle(cr, 0, WALL_TOP, 640, 8);
  cairo_fill(cr);
  // A fire escape on the left: a railed landing and a ladder that stops short of the ground.
  set_rgb(cr, IRON);
  cairo_rectangle(cr, 112, 142, 104, 5);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  for (double x = 114; x <= 214; x += 10) {
    cairo_move_to(cr, x, 142);
    cairo_line_to(cr, x, 120);
  }
  cairo_move_to(cr, 112, 120);
  cairo_line_to(cr, 216, 120);
  cairo_move_to(cr, 118, 147);
  cairo_line_to(cr, 150, 170);
  cairo_move_to(cr, 210, 147);
  cairo_line_to(cr, 178, 170);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  for (double x : {150.0, 176.0}) {
    cairo_move_to(cr, x, 142);
    cairo_line_to(cr, x, 228);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  for (double y = 152; y < 228; y += 11) {
    cairo_move_to(cr, 150, y);
    cairo_line_to(cr, 176, y);
  }
  cairo_stroke(cr);
  set_rgb(cr, IRON_LIT, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 112, 142.5);
  cairo_line_to(cr, 216, 142.5);
  cairo_move_to(cr, 177.5, 142);
  cairo_line_to(cr, 177.5, 228);
  cairo_stroke(cr);
  // A barred window on the right, dimly lit, a cat's shape watching from it.
  set_rgb(cr, DOOR_FRAME);
  cairo_rectangle(cr, 424, 118, 78, 60);
  cairo_fill(cr);
  linear(cr, 0, 122, 0, 174, WINDOW_GLOW, mix(WINDOW_GLOW, BLACK, 0.5));
  cairo_rectangle(cr, 428, 122, 70, 52);
  cairo_fill(cr);
  // Its head and shoulders against the light, ears up, eyes catching the lamp.
  set_rgb(cr, WATCHER);
  cairo_move_to(cr, 448, 174);
  cairo_curve_to(cr, 448, 160, 456, 154, 462, 152);
  cairo_line_to(cr, 461, 140);
  cairo_line_to(cr, 468, 146);
  cairo_line_to(cr, 476, 146);
  cairo_line_to(cr, 483, 140);
  cairo_line_to(cr, 482, 152);
  cairo_curve_to(cr, 488, 156, 492, 164, 494, 174);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int side = 0; side < 2; side++) {
    set_rgb(cr, WATCHER_EYE);
    cairo_save(cr);
    cairo_translate(cr, 467 + side * 10, 153);
    cairo_scale(cr, 2.2, 1.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  set_rgb(cr, IRON);
  cairo_set_line_width(cr, 3);
  for (double x = 438; x < 498; x += 12) {
    cairo_move_to(cr, x, 122);
    cairo_line_to(cr, x, 174);
  }
  cairo_stroke(cr);
  // The door under the lamp.
  set_rgb(cr, DOOR_FRAME);
  cairo_rectangle(cr, 280, 160, 80, WALL_FOOT_Y - 160);
  cairo_fill(cr);
  linear(cr, 284, 164, 284, WALL_FOOT_Y, DOOR_TOP, DOOR_BOTTOM);
  cairo_rectangle(cr, 284, 164, 72, WALL_FOOT_Y - 164);
  cairo_fill(cr);
  set_rgb(cr, DOOR_PLANKS);
  cairo_set_line_width(cr, 2);
  for (double x = 296; x < 356; x += 12) {
    cairo_move_to(cr, x, 166);
    cairo_line_to(cr, x, WALL_FOOT_Y);
  }
  cairo_stroke(cr);
  // The drain pipe.
  set_rgb(cr, PIPE);
  cairo_rectangle(cr, 526, WALL_TOP, 9, WALL_FOOT_Y - WALL_TOP);
  cairo_fill(cr);
  set_rgb(cr, PIPE_BRACKETS);
  cairo_rectangle(cr, 522, 150, 17, 5);
  cairo_rectangle(cr, 522, 214, 17, 5);
  cairo_fill(cr);
  // Torn posters of a missing cat, pasted over each other.
  const double POSTERS[][3] = {{206, 150, -0.06}, {232, 160, 0.08}};
  for (const auto& p : POSTERS) {
    cairo_save(cr);
    cairo_translate(cr, p[0], p[1]);
    cairo_rotate(cr, p[2]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 31, 30);
    cairo_line_to(cr, 22, 36);
    cairo_line_to(cr, 14, 31);
    cairo_line_to(cr, 1, 38);
    cairo_close_path(cr);
    set_rgb(cr, POSTER, 0.8);
    cairo_fill(cr);
    set_rgb(cr, POSTER_INK, 0.9);
    cairo_rectangle(cr, 4, 3, 22, 4);
    cairo_fill(cr);
    cairo_move_to(cr, 8, 27);
    cairo_line_to(cr, 9, 15);
    cairo_line_to(cr, 12, 19);
    cairo_line_to(cr, 18, 19);
    cairo_line_to(cr, 21, 15);
    cairo_line_to(cr, 22, 27);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  claw_slashes(cr, 384, 176, 414, 226, 2, SCRATCH_CORE, SCRATCH_RIM);
  // A cat's head sprayed on the bricks.
  cairo_save(cr);
  cairo_translate(cr, 590, 150);
  cairo_scale(cr, 0.7, 0.7);
  set_rgb(cr, SPRAYED_CAT, 0.3);
  cairo_set_line_width(cr, 3.5);
  cairo_move_to(cr, -26, -4);
  cairo_line_to(cr, -22, -34);
  cairo_line_to(cr, -8, -20);
  cairo_curve_to(cr, -2, -22, 2, -22, 8, -20);
  cairo_line_to(cr, 22, -34);
  cairo_line_to(cr, 26, -4);
  cairo_curve_to(cr, 26, 22, -26, 22, -26, -4);
  cairo_close_path(cr);
  cairo_stroke(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, side * 16, -6);
    cairo_line_to(cr, side * 6, -2);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // The lamp over the door.
  set_rgb(cr, IRON);
  cairo_rectangle(cr, 316, 128, 8, 12);
  cairo_fill(cr);
  cairo_move_to(cr, 306, 140);
  cairo_line_to(cr, 334, 140);
  cairo_line_to(cr, 328, 151);
  cairo_line_to(cr, 312, 151);
  cairo_close_path(cr);
  cairo_fill(cr);
  set_rgb(cr, BULB);
  cairo_rectangle(cr, 313, 150, 14, 3);
  cairo_fill(cr);
  // The pavement: the wall's shadow at its foot, flags in perspective, a puddle.
  linear(cr, 0, WALL_FOOT_Y, 0, KERB_TOP, PAVEMENT_FAR, PAVEMENT_NEAR);
  cairo_rectangle(cr, 0, WALL_FOOT_Y, 640, KERB_TOP - WALL_FOOT_Y);
  cairo_fill(cr);
  linear(cr, 0, WALL_FOOT_Y - 2, 0, WALL_FOOT_Y + 6, WALL_FOOT, PAVEMENT_FAR);
  cairo_rectangle(cr, 0, WALL_FOOT_Y - 2, 640, 8);
  cairo_fill(cr);
  set_rgb(cr, PAVING_LINES);
  cairo_set_line_width(cr, 1.2);
  for (double y : {265.0, 275.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 640, y);
  }
  for (int i = -10; i <= 10; i++) {
    cairo_move_to(cr, 320 + i * 44, WALL_FOOT_Y);
    cairo_line_to(cr, 320 + i * 60, KERB_TOP);
  }
  cairo_stroke(cr);
  // The kerb: its top brightens toward the front edge the fighters stand on; its face and
  // the gutter below lie under the fight display.
  linear(cr, 0, KERB_TOP, 0, FEET, KERB_BACK, KERB_EDGE);
  cairo_rectangle(cr, 0, KERB_TOP, 640, FEET - KERB_TOP);
  cairo_fill(cr);
  set_rgb(cr, KERB_FACE);
  cairo_rectangle(cr, 0, FEET, 640, 480 - FEET);
  cairo_fill(cr);
  set_rgb(cr, PAVING_LINES);
  cairo_set_line_width(cr, 1.5);
  for (double x = 22; x < 640; x += 58) {
    cairo_move_to(cr, x, KERB_TOP);
    cairo_line_to(cr, x - 2, FEET);
  }
  cairo_stroke(cr);
  // Bins and boxes against the wall at the sides, behind where the fighters start.
  linear(cr, 10, 0, 70, 0, BIN_LIT, BIN_SHADE);
  round_rect(cr, 10, 204, 60, WALL_FOOT_Y + 8 - 204, 4);
  cairo_fill(cr);
  set_rgb(cr, BIN_LID);
  round_rect(cr, 4, 196, 72, 11, 4);
  cairo_fill(cr);
  set_rgb(cr, BOX);
  cairo_rectangle(cr, 566, 216, 66, WALL_FOOT_Y + 6 - 216);
  cairo_fill(cr);
  set_rgb(cr, BOX_SMALL);
  cairo_rectangle(cr, 584, 186, 44, 30);
  cairo_fill(cr);
  set_rgb(cr, BOX_SEAMS);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 566, 230);
  cairo_line_to(cr, 632, 230);
  cairo_move_to(cr, 584, 197);
  cairo_line_to(cr, 628, 197);
  cairo_stroke(cr);
  // Light and shade: dark at the sides, a warm pool under the lamp, its beam, the puddle.
  lamp_light(cr, 640, 480, 320, 160, 400, 0.8);
  linear(cr, 0, 152, 0, KERB_TOP, LAMP_BEAM, LAMP_BEAM, 0.14, 0.02);
  cairo_move_to(cr, 313, 152);
  cairo_line_to(cr, 327, 152);
  cairo_line_to(cr, 420, KERB_TOP);
  cairo_line_to(cr, 220, KERB_TOP);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 330, 274);
  cairo_scale(cr, 64, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  radial(cr, 330, 274, 2, 64, PUDDLE_SHINE, PUDDLE, 0.55, 0.6);
  cairo_fill(cr);
  return to_sheet(c);
}

// The fight display: a riveted plate with framed holes for the portraits.
sheet make_bar() {
  using namespace bar_colours;
  canvas c = new_canvas(640, 180);
  cairo_t* cr = c.cr;
  const int TOP = 4;  // the feet of the fighters stay visible above the plate
  const int PORTRAIT_FRAME = 6;  // width of the frame round each portrait's hole
  linear(cr, 0, TOP, 0, 180, PLATE_TOP, PLATE_BOTTOM);
  cairo_rectangle(cr, 0, TOP, 640, 180 - TOP);
  cairo_fill(cr);
  linear(cr, 0, TOP, 0, TOP + 6, PLATE_EDGE, PLATE_TOP);
  cairo_rectangle(cr, 0, TOP, 640, 6);
  cairo_fill(cr);
  set_rgb(cr, LINE);
  cairo_rectangle(cr, 0, TOP, 640, 1.5);
  cairo_fill(cr);
  // Scratches across the plate.
  rng r = {91};
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 40; i++) {
    double x = rnd(r, 0, 640), y = rnd(r, 14, 176), l = rnd(r, 6, 24), a = rnd(r, -0.6, 0.6);
    set_rgb(cr, SCRATCHES, 0.6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + l * std::cos(a), y + l * std::sin(a));
    cairo_stroke(cr);
  }
  // Rivets along the edges.
  for (int x = 10; x < 640; x += 44) {
    for (int y : {18, 168}) {
      if (y == 168 && (x < 196 || x > 444)) continue;  // the labels cover the corners
      radial(cr, x - 1, y - 1, 0.5, 4, RIVET_SHINE, RIVET_SHADE);
      cairo_arc(cr, x, y, 3.5, 0, 2 * PI);
      cairo_fill(cr);
    }
  }
  // Portrait frames in each player's colour: player 2 on the left, player 1 on the right.
  const int HOLE_X[2] = {98, 464};
  const uint32_t FRAME[2] = {P2_COLOUR, P1_COLOUR};
  // The frames stay thin below the holes: the names' plates sit under them.
  for (int i = 0; i < 2; i++) {
    double x = HOLE_X[i], y = 12;
    round_rect(cr, x - PORTRAIT_FRAME, y - PORTRAIT_FRAME, 128 + 2 * PORTRAIT_FRAME, 128 + 2 * PORTRAIT_FRAME, 7);
    set_rgb(cr, LINE);
    cairo_fill(cr);
    round_rect(cr, x - PORTRAIT_FRAME + 2, y - PORTRAIT_FRAME + 2, 128 + 2 * PORTRAIT_FRAME - 4,
               128 + 2 * PORTRAIT_FRAME - 4, 5);
    linear(cr, 0, y - 7, 0, y + 135, mix(FRAME[i], WHITE, 0.35), mix(FRAME[i], BLACK, 0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, x - 2, y - 2, 132, 132);
    set_rgb(cr, LINE);
    cairo_fill(cr);
  }
  // VS between the portraits, scratched through.
  letters(cr, "VS", TITLE_FONT, 96, 320 + 3, 108 + 3, LINE, LINE, 8);
  letters(cr, "VS", TITLE_FONT, 96, 320, 108, VS_TOP, VS_BOTTOM, 8);
  claw_slashes(cr, 262, 30, 380, 120, 2.2, VS_SLASHES, LINE);
  // Holes where the portraits show, exactly transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (int x : HOLE_X) {
    cairo_rectangle(cr, x, 12, 128, 128);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 0, 640, TOP);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  return to_sheet(c);
}

// The menu backdrop: the title over rooftops at night; the middle window is covered in play.
sheet make_menu() {
  using namespace menu_colours;
  canvas c = new_canvas(640, 480);
  cairo_t* cr = c.cr;
  night_sky(cr, 640, 480, SKY_TOP, SKY_BOTTOM, 5, 260);
  moon(cr, 560, 210, 44, MOON);
  // A water tower on the left roofs, against the sky.
  set_rgb(cr, SKYLINE);
  cairo_set_line_width(cr, 4);
  for (double lx : {56.0, 84.0, 112.0}) {
    cairo_move_to(cr, lx, 300);
    cairo_line_to(cr, lx + (lx - 84) * 0.25, 400);
  }
  cairo_move_to(cr, 56, 330);
  cairo_line_to(cr, 113, 370);
  cairo_move_to(cr, 112, 330);
  cairo_line_to(cr, 55, 370);
  cairo_stroke(cr);
  cairo_rectangle(cr, 44, 236, 80, 66);
  cairo_fill(cr);
  cairo_rectangle(cr, 38, 232, 92, 6);
  cairo_fill(cr);
  set_rgb(cr, TOWER_BANDS);
  cairo_set_line_width(cr, 1.5);
  for (double y = 248; y < 300; y += 13) {
    cairo_move_to(cr, 46, y);
    cairo_line_to(cr, 122, y);
  }
  cairo_stroke(cr);
  rooftops(cr, 640, 380, 60, SKYLINE, 77);
  // Cats watching from the roofs, eyes alight in the dark gaps.
  draw_cat_silhouette(cr, KIND_BLACK, 30, 233, 0.5, SKYLINE, false, BLACK_CAT_EYE);
  draw_cat_silhouette(cr, KIND_GREY, 630, 398, 0.5, SKYLINE, true, GREY_CAT_EYE);
  glowing_eyes(cr, 116, 452, 4, BLACK_CAT_EYE, 0.25);
  glowing_eyes(cr, 540, 462, 3, GREY_CAT_EYE, 0.25);
  glowing_eyes(cr, 600, 446, 3, STRAY_EYES, 0.3);
  // The window in the middle: plain dark, the turning picture covers it.
  set_rgb(cr, WINDOW);
  cairo_rectangle(cr, MENU_WINDOW_X, MENU_WINDOW_Y, MENU_WINDOW_SIZE, MENU_WINDOW_SIZE);
  cairo_fill(cr);
  // Title.
  radial(cr, 320, 70, 10, 300, TITLE_GLOW, BLACK, 0.55, 0);
  cairo_rectangle(cr, 0, 0, 640, 128);
  cairo_fill(cr);
  letters(cr, "MROWLIX", TITLE_FONT, 132, 326, 120, LINE, LINE, 12);
  letters(cr, "MROWLIX", TITLE_FONT, 132, 320, 114, TITLE_TOP, TITLE_BOTTOM, 10);
  claw_slashes(cr, 430, 14, 520, 106, 3, TITLE_SLASH_CORE, TITLE_SLASH_RIM);
  return to_sheet(c);
}

// The menu's turning picture: a cat's eye in the dark, filling the window. The menu zooms
// it up to nearly three times, so it is drawn for that: dark and low in contrast behind the
// buttons' words, with fine fibres in the iris that stay sharp when enlarged instead of one
// soft blob, and the slit of the pupil turning with it.
sheet make_turning_picture() {
  using namespace menu_colours;
  const double C = 128, R = 121;  // the eye's centre and radius
  canvas c = new_canvas(256, 256);
  cairo_t* cr = c.cr;
  set_rgb(cr, LINE);
  cairo_arc(cr, C, C, R + 5, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(C, C, 10, C, C, R);
  // Dark round the pupil, where the deepest zoom puts the buttons' words; lit beyond.
  add_stop(g, 0, IRIS_HEART);
  add_stop(g, 0.58, IRIS_HEART);
  add_stop(g, 0.78, IRIS_MIDDLE);
  add_stop(g, 0.95, IRIS_RIM);
  add_stop(g, 1, LINE);
  cairo_set_source(cr, g);
  cairo_arc(cr, C, C, R, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_arc(cr, C, C, R, 0, 2 * PI);
  cairo_clip(cr);
  // Fibres from the pupil to the rim, each wavering a little, light and dark by turns.
  rng r = {61};
  for (int i = 0; i < 150; i++) {
    double a = 2 * PI * i / 150 + rnd(r, -0.015, 0.015), r0 = rnd(r, 14, 40), r1 = rnd(r, 70, R);
    double bend = rnd(r, -0.06, 0.06);
    set_rgb(cr, i % 2 ? IRIS_FIBRE_LIGHT : IRIS_FIBRE_DARK, i % 2 ? rnd(r, 0.12, 0.3) : rnd(r, 0.2, 0.45));
    cairo_set_line_width(cr, rnd(r, 1.5, 3.5));
    cairo_move_to(cr, C + r0 * std::cos(a), C + r0 * std::sin(a));
    double am = a + bend, rm = (r0 + r1) / 2;
    cairo_curve_to(cr, C + rm * std::cos(am), C + rm * std::sin(am), C + rm * std::cos(am),
                   C + rm * std::sin(am), C + r1 * std::cos(a), C + r1 * std::sin(a));
    cairo_stroke(cr);
  }
  // The crinkled ring round the pupil, and pits in the iris.
  set_rgb(cr, IRIS_FIBRE_LIGHT, 0.35);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i <= 72; i++) {
    double a = 2 * PI * i / 72, rr = 52 + 5 * std::sin(i * 1.7) + 3 * std::sin(i * 4.1);
    if (i == 0) cairo_move_to(cr, C + rr * std::cos(a), C + rr * std::sin(a));
    else cairo_line_to(cr, C + rr * std::cos(a), C + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_stroke(cr);
  for (int i = 0; i < 26; i++) {
    double a = rnd(r, 0, 2 * PI), d = rnd(r, 60, 105), w = rnd(r, 3, 7);
    cairo_save(cr);
    cairo_translate(cr, C + d * std::cos(a), C + d * std::sin(a));
    cairo_rotate(cr, a);
    cairo_scale(cr, w, w * 0.45);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    set_rgb(cr, IRIS_FIBRE_DARK, 0.5);
    cairo_fill(cr);
  }
  // The moon's light pooled low in the iris: at the deepest zoom it lies under and beside
  // the buttons, never behind their words, and keeps there however the picture turns.
  const double POOL_DY = 70, POOL_R = 30, POOL_WIDE = 2.9;  // its middle below the pupil's, its reach
  cairo_save(cr);
  cairo_translate(cr, C, C + POOL_DY);
  cairo_scale(cr, POOL_WIDE, 1);
  radial(cr, 0, 0, 0, POOL_R, IRIS_POOL, IRIS_POOL, 0.9, 0);
  cairo_arc(cr, 0, 0, POOL_R, 0, 2 * PI);
  cairo_fill(cr);
  cairo_restore(cr);
  // The dark ring at the iris's edge.
  radial(cr, C, C, R - 10, R, IRIS_RIM, LINE, 0, 0.7);
  cairo_arc(cr, C, C, R, 0, 2 * PI);
  cairo_fill(cr);
  // The slit of the pupil, a faint sheen along its edge.
  cairo_save(cr);
  cairo_translate(cr, C, C);
  cairo_scale(cr, 0.2, 1);
  cairo_arc(cr, 0, 0, 112, 0, 2 * PI);
  cairo_restore(cr);
  set_rgb(cr, PUPIL_SHEEN);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, C, C);
  cairo_scale(cr, 0.16, 1);
  cairo_arc(cr, 0, 0, 108, 0, 2 * PI);
  cairo_restore(cr);
  set_rgb(cr, PUPIL_DARK);
  cairo_fill(cr);
  // A window's light caught dimly on the eye.
  radial(cr, 84, 70, 1, 14, EYE_GLINT, EYE_GLINT, 0.3, 0);
  cairo_arc(cr, 84, 70, 14, 0, 2 * PI);
  cairo_fill(cr);
  cairo_restore(cr);
  return to_sheet(c);
}

// The menu buttons: plates with their words.
sheet make_buttons() {
  using namespace menu_colours;
  canvas c = new_canvas(BUTTON_W, MENU_BUTTONS * BUTTON_H);
  cairo_t* cr = c.cr;
  const char* WORDS[MENU_BUTTONS] = {"2 PLAYERS", "1 PLAYER", "CREDITS", "EXIT"};
  for (int b = 0; b < MENU_BUTTONS; b++) {
    double y = b * BUTTON_H;
    round_rect(cr, 3, y + 3, BUTTON_W - 6, BUTTON_H - 6, 12);
    set_rgb(cr, LINE);
    cairo_fill(cr);
    round_rect(cr, 6, y + 6, BUTTON_W - 12, BUTTON_H - 12, 10);
    linear(cr, 0, y + 6, 0, y + BUTTON_H - 6, BUTTON_TOP, BUTTON_BOTTOM);
    cairo_fill(cr);
    round_rect(cr, 10, y + 9, BUTTON_W - 20, 16, 8);
    set_rgb(cr, BUTTON_SHINE, 0.12);
    cairo_fill(cr);
    claw_slashes(cr, 236, y + 12, 270, y + 48, 1.4, BUTTON_SLASH_CORE, BUTTON_SLASH_RIM);
    letters(cr, WORDS[b], TITLE_FONT, 46, BUTTON_W / 2, y + 47, WORD_TOP, WORD_BOTTOM, 5);
  }
  return to_sheet(c);
}

// The captions: the selection heading and the fight-end caption.
sheet make_strings() {
  using namespace strings_colours;
  canvas c = new_canvas(CAPTION_W, 2 * CAPTION_H);
  cairo_t* cr = c.cr;
  const double CX = CAPTION_W / 2, BASE = CAPTION_H - 24;  // letters centred, their baseline this high
  // Behind the heading a glow of the night sky with a few stars, dying to the black of the
  // selection screen at the heading's sides and foot, so that it has no edge there.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, CAPTION_W, CAPTION_H);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, CX, 0);
  cairo_scale(cr, 1, (double)CAPTION_H / CX);
  radial(cr, 0, 0, 0, CX, HEADING_GLOW, BLACK);
  cairo_paint(cr);
  cairo_restore(cr);
  rng r = {91};
  for (int i = 0; i < 40; i++) {
    double x = rnd(r, 0, CAPTION_W), y = rnd(r, 0, CAPTION_H), u = (x - CX) / CX, v = y / CAPTION_H;
    double glow = 1 - std::sqrt(u * u + v * v);
    if (glow <= 0.15) continue;
    set_rgb(cr, HEADING_STARS, glow);
    cairo_arc(cr, x, y, rnd(r, 0.6, 1.3), 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  letters(cr, "CHOOSE YOUR CAT", TITLE_FONT, 84, CX + 3, BASE + 3, LINE, LINE, 8);
  letters(cr, "CHOOSE YOUR CAT", TITLE_FONT, 84, CX, BASE, HEADING_TOP, HEADING_BOTTOM, 8);
  letters(cr, "WINS THE FIGHT!", TITLE_FONT, 84, CX + 3, CAPTION_H + BASE + 3, LINE, LINE, 8);
  letters(cr, "WINS THE FIGHT!", TITLE_FONT, 84, CX, CAPTION_H + BASE, CAPTION_TOP, CAPTION_BOTTOM, 8);
  return to_sheet(c);
}

// The small sprites: cursors, hit splash, level caption, digits and the mutant's label.
sheet make_various() {
  using namespace various_colours;
  canvas c = new_canvas(VARIOUS_SHEET_W, VARIOUS_SHEET_H);
  cairo_t* cr = c.cr;
  // Selection cursors: a frame with a clear centre and the player's tag.
  const uint32_t COLOUR[2] = {P1_COLOUR, P2_COLOUR};
  const char* TAG[2] = {"P1", "P2"};
  const int CURSOR_X[2] = {CURSOR_P1_X, CURSOR_P2_X};
  for (int p = 0; p < 2; p++) {
    double x = CURSOR_X[p];
    round_rect(cr, x + 2, 2, 188, 188, 14);
    round_rect(cr, x + 13, 13, 166, 166, 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    set_rgb(cr, LINE);
    cairo_fill(cr);
    round_rect(cr, x + 5, 5, 182, 182, 12);
    round_rect(cr, x + 10, 10, 172, 172, 6);
    linear(cr, x, 0, x + CELL, CELL, mix(COLOUR[p], WHITE, 0.4), mix(COLOUR[p], BLACK, 0.3));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    round_rect(cr, x + 2, 2, 62, 38, 8);
    set_rgb(cr, LINE);
    cairo_fill(cr);
    round_rect(cr, x + 5, 5, 56, 32, 6);
    set_rgb(cr, COLOUR[p]);
    cairo_fill(cr);
    letters(cr, TAG[p], TITLE_FONT, 34, x + 33, 34, TAG_LETTERS, TAG_LETTERS, 4);
  }
  // Hit splash: claw slashes that flash white, burn gold and fade red, each outlined in the
  // dark line so that it shows on the palest coat; the first two are wide and white-hot,
  // their dark rim thin, so that they flash out of every coat, the darkest and the palest.
  const double SPLASH_OUTLINE = 2.5;
  const double FLASH_OUTLINE = 1.5;  // the rim of the first two
  for (int f = 0; f < SPLASH_IMAGES; f++) {
    double x = f * CELL, y = SPLASH_Y + 18;  // centred on a fighter's body rather than its cell
    cairo_save(cr);
    cairo_rectangle(cr, x, SPLASH_Y, CELL, CELL);
    cairo_clip(cr);
    if (f == 0) {
      // A jagged white-hot burst behind the first slashes.
      for (int ring = 0; ring < 2; ring++) {
        rng r = {(uint32_t)(400 + ring)};
        for (int i = 0; i <= 18; i++) {
          double a = 2 * PI * i / 18, d = (i % 2 ? 70 : 34) * (ring ? 0.6 : 1.0) * rnd(r, 0.8, 1.15);
          if (i == 18) d = (ring ? 0.6 : 1.0) * 34;
          double px = x + 100 + d * std::cos(a), py = y + 100 + d * std::sin(a);
          if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        // The burst's dark edge keeps it apart from a pale coat.
        if (!ring) {
          set_rgb(cr, LINE);
          cairo_set_line_width(cr, 2 * FLASH_OUTLINE);
          cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
          cairo_stroke_preserve(cr);
        }
        set_rgb(cr, ring ? BURST_HEART : BURST);
        cairo_fill(cr);
      }
      claw_slashes(cr, x + 62, y + 46, x + 138, y + 150, 7, FLASH_CORE, FLASH_RIM, 3, FLASH_OUTLINE);
    } else if (f == 1) {
      claw_slashes(cr, x + 50, y + 34, x + 150, y + 164, 10, BURN_CORE, BURN_RIM, 3, FLASH_OUTLINE);
      rng r = {300};
      for (int i = 0; i < 9; i++) {
        double a = rnd(r, 0, 2 * PI), d = rnd(r, 50, 84);
        double sr = rnd(r, 2, 4.5), sx = x + 100 + d * std::cos(a), sy = y + 100 + d * std::sin(a);
        set_rgb(cr, LINE);
        cairo_arc(cr, sx, sy, sr + 1, 0, 2 * PI);
        cairo_fill(cr);
        set_rgb(cr, i % 3 ? SPARK_GOLD : SPARK_RED);
        cairo_arc(cr, sx, sy, sr, 0, 2 * PI);
        cairo_fill(cr);
      }
    } else {
      claw_slashes(cr, x + 46, y + 30, x + 154, y + 170, 4, FADE_CORE, FADE_RIM, 3, SPLASH_OUTLINE);
    }
    cairo_restore(cr);
  }
  // Level caption and digits.
  letters(cr, "LEVEL", TITLE_FONT, 66, LEVEL_CAPTION_W / 2, LEVEL_CAPTION_Y + 58, LEVEL_TOP, LEVEL_BOTTOM, 7);
  for (int d = 0; d < DIGITS; d++) {
    char digit[2] = {(char)('0' + (d + 1) % 10), 0};
    letters(cr, digit, TITLE_FONT, 34, d * DIGIT_SIZE + DIGIT_SIZE / 2, DIGITS_Y + 30, LEVEL_TOP, LEVEL_BOTTOM, 4.5);
  }
  // The mutant's label, in the cats' lettering, as the cats' labels sit in their cells.
  cairo_save(cr);
  cairo_translate(cr, MUTANT_LABEL_X, 0);
  draw_name_plate(cr, "VARURA", MUTANT_TOP, MUTANT_BOTTOM, MUTANT_PLATE);
  cairo_restore(cr);
  return to_sheet(c);
}

}  // namespace pic
