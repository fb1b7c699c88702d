// The seven flash pictures that jump out of the menu for a fraction of a second: the
// game's own night at its worst, dark, grainy and lit from odd angles, so that a glimpse
// is enough to unsettle.
#include "data_ids.h"
#include "pic_cats.h"
#include "pic_palettes.h"
#include "pic_scenes.h"

#include <cmath>

namespace pic {

namespace {

using namespace flash_colours;
const int W = 640;   // a flash picture covers the screen
const int H = 480;
const int GRAIN = 7;  // the film grain's reach, in levels of each channel

// Grain over a finished picture, the same on every run, kept off the transparent colour.
sheet finish(canvas& c, uint32_t seed) {
  sheet s = new_sheet(c.w, c.h, MAGENTA);
  put_canvas(s, c, 0, 0);
  free_canvas(c);
  rng r = {seed};
  for (uint32_t& p : s.px) {
    int n = (int)rnd(r, -GRAIN, GRAIN + 1);
    int ch[3] = {(int)(p >> 16) & 255, (int)(p >> 8) & 255, (int)p & 255};
    uint32_t out = 0;
    for (int k = 0; k < 3; k++) {
      int v = ch[k] + n;
      out = out << 8 | (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    if (near_magenta(out)) out = p;
    p = out;
  }
  return s;
}

// Darkness creeping in from the corners.
void vignette(cairo_t* cr, double strength) {
  radial(cr, W / 2.0, H / 2.0, 120, 420, BLACK, BLACK, 0, strength);
  cairo_paint(cr);
}

// A cat's eye, almond-shaped, lit from within, its slit open by `slit` of its height.
void eye(cairo_t* cr, double x, double y, double w, double h, double turn, uint32_t colour, double slit) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  radial(cr, 0, 0, 0, w * 1.8, colour, colour, 0.3, 0);
  cairo_arc(cr, 0, 0, w * 1.8, 0, 2 * PI);
  cairo_fill(cr);
  cairo_move_to(cr, -w, 0);
  cairo_curve_to(cr, -w * 0.4, -h * 1.3, w * 0.4, -h * 1.3, w, 0);
  cairo_curve_to(cr, w * 0.4, h * 1.3, -w * 0.4, h * 1.3, -w, 0);
  cairo_close_path(cr);
  radial(cr, 0, h * 0.2, 0, w, mix(colour, WHITE, 0.55), mix(colour, BLACK, 0.35));
  cairo_fill_preserve(cr);
  set_rgb(cr, BLACK);
  cairo_set_line_width(cr, std::fmax(1.5, w * 0.06));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_scale(cr, slit, 1);
  cairo_arc(cr, 0, 0, h * 1.05, 0, 2 * PI);
  cairo_restore(cr);
  set_rgb(cr, BLACK);
  cairo_fill(cr);
  set_rgb(cr, WHITE, 0.85);
  cairo_arc(cr, -w * 0.28, -h * 0.35, std::fmax(1.0, w * 0.08), 0, 2 * PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// 1: a cat's face rising out of the dark, lit from below, eyes blazing, fangs bared.
void face_from_the_dark(cairo_t* cr) {
  radial(cr, 320, 40, 10, 400, FACE_NIGHT, BLACK);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_translate(cr, 320, 260);
  cairo_rotate(cr, -0.07);
  cairo_translate(cr, -320, -240);
  // The head: ears, skull and cheek ruff as one dark shape.
  auto head = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 300);
    cairo_line_to(cr, 70, 30);
    cairo_line_to(cr, 210, 130);
    cairo_curve_to(cr, 270, 110, 370, 110, 430, 130);
    cairo_line_to(cr, 570, 30);
    cairo_line_to(cr, 544, 300);
    for (int i = 0; i <= 14; i++) {
      double a = 0.05 * PI + 0.9 * PI * i / 14, rr = i % 2 ? 250 : 226;
      cairo_line_to(cr, 320 + rr * std::cos(a) * 0.98, 250 + rr * std::sin(a) * 0.92);
    }
    cairo_close_path(cr);
  };
  head();
  set_rgb(cr, FACE_DARK);
  cairo_fill(cr);
  // The light from below, only on the head.
  cairo_save(cr);
  head();
  cairo_clip(cr);
  radial(cr, 320, 540, 60, 300, FACE_UNDERLIGHT, FACE_UNDERLIGHT, 0.75, 0);
  cairo_paint(cr);
  // Fur lit at the cheeks' edges, dark furrows over the brows.
  set_rgb(cr, mix(FACE_UNDERLIGHT, BLACK, 0.4), 0.6);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 9; i++) {
    double x = 150 + i * 42;
    cairo_move_to(cr, x, 420 - std::fabs(i - 4) * 12);
    cairo_line_to(cr, x + (i - 4) * 6, 380 - std::fabs(i - 4) * 16);
  }
  cairo_stroke(cr);
  set_rgb(cr, BLACK, 0.8);
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, 200, 170);
  cairo_line_to(cr, 296, 206);
  cairo_move_to(cr, 440, 170);
  cairo_line_to(cr, 344, 206);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Ears' insides, barely lit.
  set_rgb(cr, FACE_EARS);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 320 + side * 220, 100);
    cairo_line_to(cr, 320 + side * 238, 56);
    cairo_line_to(cr, 320 + side * 150, 122);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  eye(cr, 228, 236, 64, 26, 0.3, FACE_EYE, 0.09);
  eye(cr, 412, 236, 64, 26, -0.3, FACE_EYE, 0.09);
  // The snarl: the mouth open wide, fangs catching the light.
  cairo_move_to(cr, 214, 352);
  cairo_curve_to(cr, 270, 330, 370, 330, 426, 352);
  cairo_curve_to(cr, 400, 440, 240, 440, 214, 352);
  cairo_close_path(cr);
  set_rgb(cr, FACE_MOUTH);
  cairo_fill_preserve(cr);
  set_rgb(cr, BLACK);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const double FANGS[][4] = {{252, 346, 52, 12}, {388, 346, 52, 12}, {282, 340, 20, 7}, {306, 338, 14, 6},
                             {334, 338, 14, 6}, {358, 340, 20, 7}, {268, 420, -34, 9}, {372, 420, -34, 9},
                             {300, 428, -16, 6}, {340, 428, -16, 6}};
  for (const auto& f : FANGS) {
    cairo_move_to(cr, f[0] - f[3], f[1]);
    cairo_line_to(cr, f[0] + f[3], f[1]);
    cairo_line_to(cr, f[0], f[1] + f[2]);
    cairo_close_path(cr);
    linear(cr, 0, f[1], 0, f[1] + f[2], mix(FANG, BLACK, 0.4), FANG);
    cairo_fill(cr);
  }
  // Nose and whiskers.
  cairo_move_to(cr, 296, 292);
  cairo_line_to(cr, 344, 292);
  cairo_line_to(cr, 320, 318);
  cairo_close_path(cr);
  set_rgb(cr, FACE_NOSE);
  cairo_fill(cr);
  set_rgb(cr, mix(FANG, FACE_UNDERLIGHT, 0.3), 0.6);
  cairo_set_line_width(cr, 1.6);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; i++) {
      cairo_move_to(cr, 320 + side * 80, 330 + i * 12);
      cairo_line_to(cr, 320 + side * 300, 300 + i * 40);
    }
  cairo_stroke(cr);
  cairo_restore(cr);
  vignette(cr, 0.7);
}

// 2: the alley after dark, and eyes everywhere in it: under the bins, between the boxes,
// on the fire escape, one pair close.
void eyes_in_the_alley(cairo_t* cr) {
  linear(cr, 0, 0, 0, H, ALLEY_NIGHT, ALLEY_GROUND);
  cairo_paint(cr);
  // The back wall's bricks, barely there in the moonlight from above.
  brick_wall(cr, 0, 70, W, 418, ALLEY_BRICKS, 19);
  linear(cr, 0, 70, 0, 418, BLACK, BLACK, 0.55, 0.92);
  cairo_rectangle(cr, 0, 70, W, 348);
  cairo_fill(cr);
  // The shapes of the alley: wall top, fire escape, bins, boxes, their moonlit edges.
  auto shapes = [&]() {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, 70);
    for (double x = 60; x < 260; x += 14) cairo_rectangle(cr, x, 120, 3, 40);
    cairo_rectangle(cr, 56, 156, 210, 8);
    cairo_rectangle(cr, 150, 164, 5, 150);
    cairo_rectangle(cr, 190, 164, 5, 150);
    for (double y = 176; y < 310; y += 18) cairo_rectangle(cr, 150, y, 45, 3);
    round_rect(cr, 20, 300, 110, 120, 8);
    round_rect(cr, 10, 288, 130, 18, 6);
    round_rect(cr, 400, 320, 90, 100, 4);
    cairo_rectangle(cr, 470, 250, 150, 170);
    cairo_rectangle(cr, 500, 200, 90, 52);
    cairo_rectangle(cr, 0, 418, W, 70);
  };
  shapes();
  set_rgb(cr, ALLEY_SHAPES);
  cairo_fill(cr);
  shapes();
  set_rgb(cr, MOONLIT_EDGE, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Eyes at every depth: small and far, large and near.
  const double EYES[][4] = {
      {90, 355, 6, 0}, {75, 440, 9, 1}, {230, 150, 5, 2}, {172, 240, 5, 0},  {350, 300, 4, 1},
      {440, 370, 7, 2}, {540, 228, 6, 0}, {600, 330, 8, 1}, {300, 430, 7, 0}, {260, 92, 4, 2},
      {420, 110, 4, 0}, {560, 140, 5, 1}, {50, 230, 4, 2},  {370, 200, 3, 0}, {480, 455, 10, 2},
  };
  const uint32_t COLOURS[3] = {EYES_YELLOW, EYES_GREEN, EYES_ORANGE};
  for (const auto& e : EYES) {
    glowing_eyes(cr, e[0], e[1], e[2], COLOURS[(int)e[3]], 0.3);
    // Those near the ground shine again in the wet.
    if (e[1] > 400) {
      radial(cr, e[0], 2 * 418 - e[1], 0, e[2] * 3, COLOURS[(int)e[3]], COLOURS[(int)e[3]], 0.2, 0);
      cairo_arc(cr, e[0], 2 * 418 - e[1], e[2] * 3, 0, 2 * PI);
      cairo_fill(cr);
    }
  }
  // The near pair, and their shine on the wet ground.
  glowing_eyes(cr, 330, 360, 22, EYES_YELLOW, 0.3);
  radial(cr, 330, 452, 2, 60, EYES_YELLOW, EYES_YELLOW, 0.25, 0);
  cairo_save(cr);
  cairo_translate(cr, 330, 452);
  cairo_scale(cr, 1, 0.2);
  cairo_arc(cr, 0, 0, 60, 0, 2 * PI);
  cairo_restore(cr);
  cairo_fill(cr);
  vignette(cr, 0.5);
}

// 3: at the end of the alley, in a green glare, the mutant: a black cat grown huge, its
// shadow reaching down the wet ground toward whoever sees it.
void the_mutant(cairo_t* cr) {
  set_rgb(cr, BLACK);
  cairo_paint(cr);
  radial(cr, 320, 250, 10, 330, TOXIC_GLOW, BLACK, 1, 0);
  cairo_paint(cr);
  // The walls close in from the sides toward the glare.
  set_rgb(cr, WALLS);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 190, 110);
  cairo_line_to(cr, 190, 330);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  cairo_move_to(cr, W, 0);
  cairo_line_to(cr, 450, 110);
  cairo_line_to(cr, 450, 330);
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  cairo_fill(cr);
  set_rgb(cr, TOXIC_GLOW, 0.25);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 190, 110);
  cairo_line_to(cr, 190, 330);
  cairo_move_to(cr, 450, 110);
  cairo_line_to(cr, 450, 330);
  cairo_stroke(cr);
  // Its shadow, stretched toward the viewer.
  cairo_save(cr);
  cairo_translate(cr, 0, 330);
  cairo_scale(cr, 1.0, -1.3);
  cairo_translate(cr, 0, -330);
  draw_cat_silhouette(cr, KIND_BLACK, 150, 330, 2.2, MUTANT_SHAPE, false, 0);
  cairo_restore(cr);
  // The mutant itself, ringed by the glare.
  for (int pass = 0; pass < 2; pass++) {
    cairo_save(cr);
    if (pass == 0) cairo_translate(cr, -3, -4);
    draw_cat_silhouette(cr, KIND_BLACK, 150, 330, 2.2, pass == 0 ? mix(TOXIC_GLOW, WHITE, 0.3) : MUTANT_SHAPE,
                        false, pass == 1 ? MUTANT_EYE : 0);
    cairo_restore(cr);
  }
  letters(cr, "VARURA", "Bebas Neue", 70, 320, 460, mix(TOXIC_GLOW, WHITE, 0.3), mix(TOXIC_GLOW, BLACK, 0.6), 6);
  vignette(cr, 0.4);
}

// 4: the alley's door, torn through by three claws, an eye looking out of the dark behind.
void the_torn_door(cairo_t* cr) {
  // Planks, lit from the top left, with their grain and nails.
  for (int i = 0; i < 9; i++) {
    double x = i * 72 - 4;
    linear(cr, 0, 0, W * 0.6, H, mix(PLANK_LIT, PLANK_DARK, i * 0.08), PLANK_DARK);
    cairo_rectangle(cr, x, 0, 70, H);
    cairo_fill(cr);
    rng r = {(uint32_t)(500 + i)};
    set_rgb(cr, BLACK, 0.35);
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < 6; k++) {
      double gx = x + rnd(r, 6, 64);
      cairo_move_to(cr, gx, 0);
      cairo_curve_to(cr, gx + rnd(r, -6, 6), 160, gx + rnd(r, -6, 6), 320, gx + rnd(r, -4, 4), H);
    }
    cairo_stroke(cr);
    for (double ny : {40.0, 440.0}) {
      set_rgb(cr, 0x2A2A2A);
      cairo_arc(cr, x + 35, ny, 4, 0, 2 * PI);
      cairo_fill(cr);
    }
  }
  set_rgb(cr, BLACK);
  cairo_set_line_width(cr, 4);
  for (int i = 1; i < 9; i++) {
    cairo_move_to(cr, i * 72 - 5, 0);
    cairo_line_to(cr, i * 72 - 5, H);
  }
  cairo_stroke(cr);
  // Three tears through the planks, splintered at the edges.
  rng r = {77};
  for (int t = 0; t < 3; t++) {
    double x0 = 170 + t * 110, y0 = 30 + t * 14, x1 = 250 + t * 120, y1 = 450 - t * 10;
    double dx = x1 - x0, dy = y1 - y0, l = std::sqrt(dx * dx + dy * dy), nx = -dy / l, ny = dx / l;
    for (int pass = 0; pass < 2; pass++) {
      double wide = pass == 0 ? 34 : 24;
      cairo_move_to(cr, x0, y0);
      for (int k = 1; k < 20; k++) {
        double s = k / 20.0, w = wide * std::sin(s * PI) * rnd(r, 0.7, 1.2);
        cairo_line_to(cr, x0 + dx * s + nx * w, y0 + dy * s + ny * w);
      }
      cairo_line_to(cr, x1, y1);
      for (int k = 19; k > 0; k--) {
        double s = k / 20.0, w = wide * 0.5 * std::sin(s * PI) * rnd(r, 0.6, 1.2);
        cairo_line_to(cr, x0 + dx * s - nx * w, y0 + dy * s - ny * w);
      }
      cairo_close_path(cr);
      set_rgb(cr, pass == 0 ? RAW_WOOD : HOLE);
      cairo_fill(cr);
    }
  }
  // The eye in the middle tear.
  cairo_save(cr);
  cairo_rectangle(cr, 300, 200, 120, 90);
  cairo_clip(cr);
  eye(cr, 352, 246, 26, 14, 0.5, PEEPING_EYE, 0.15);
  cairo_restore(cr);
  vignette(cr, 0.55);
}

// 5: a chalk outline of a cat on the wet road under a street lamp, a dark stain by its
// head, small tracks leading off into the dark.
void the_chalk_outline(cairo_t* cr) {
  set_rgb(cr, ASPHALT);
  cairo_paint(cr);
  rng r = {55};
  for (int i = 0; i < 900; i++) {
    set_rgb(cr, rnd(r) < 0.5 ? BLACK : mix(ASPHALT, WHITE, 0.12), 0.6);
    cairo_arc(cr, rnd(r, 0, W), rnd(r, 0, H), rnd(r, 0.6, 1.8), 0, 2 * PI);
    cairo_fill(cr);
  }
  // The lamp's pool of light.
  cairo_save(cr);
  cairo_translate(cr, 330, 250);
  cairo_scale(cr, 1.4, 1);
  radial(cr, 0, 0, 20, 220, LAMP_POOL, LAMP_POOL, 0.5, 0);
  cairo_arc(cr, 0, 0, 220, 0, 2 * PI);
  cairo_fill(cr);
  cairo_restore(cr);
  // The stain, spreading from where the head lay.
  cairo_save(cr);
  cairo_translate(cr, 440, 160);
  cairo_scale(cr, 1.5, 0.8);
  for (int i = 0; i <= 36; i++) {
    double a = 2 * PI * i / 36, rr = 40 * (0.85 + 0.12 * std::sin(a * 3 + 1) + 0.08 * std::sin(a * 5));
    if (i == 0) cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
    else cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  set_rgb(cr, STAIN, 0.9);
  cairo_fill(cr);
  // The outline: a cat on its side, drawn round in chalk.
  cairo_push_group(cr);
  for (int k = 0; k < 8; k++) {
    double a = 2 * PI * k / 8;
    cairo_save(cr);
    cairo_translate(cr, 3 * std::cos(a), 3 * std::sin(a));
    cairo_translate(cr, 330, 250);
    cairo_rotate(cr, -PI / 2);
    cairo_translate(cr, -330, -250);
    draw_cat_silhouette(cr, KIND_BLACK, 200, 370, 1.6, CHALK, false, 0, true);
    cairo_restore(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_save(cr);
  cairo_translate(cr, 330, 250);
  cairo_rotate(cr, -PI / 2);
  cairo_translate(cr, -330, -250);
  draw_cat_silhouette(cr, KIND_BLACK, 200, 370, 1.6, BLACK, false, 0, true);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.9);
  // Tracks walking away from it, out of the light.
  set_rgb(cr, TRACKS, 0.85);
  for (int i = 0; i < 7; i++) paw_print(cr, 150 - i * 18 + (i % 2) * 10, 330 + i * 22, 10 + i, 2.6);
  vignette(cr, 0.7);
}

// 6: a wall of posters for missing cats under a flickering light; on the middle one the
// photo has been clawed out, and something dark runs from the tears.
void the_missing_posters(cairo_t* cr) {
  brick_wall(cr, 0, 0, W, H, WALL_BRICKS, 33);
  const double POSTERS[][4] = {{30, 40, -0.08, 0.7}, {420, 30, 0.06, 0.8}, {60, 270, 0.05, 0.6},
                               {440, 270, -0.07, 0.65}, {215, 90, 0.02, 1.0}};
  for (int p = 0; p < 5; p++) {
    const auto& po = POSTERS[p];
    bool middle = p == 4;
    double pw = 180, ph = 250;
    cairo_save(cr);
    cairo_translate(cr, po[0], po[1]);
    cairo_rotate(cr, po[2]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, pw, 4);
    cairo_line_to(cr, pw - 2, ph - 30);
    cairo_line_to(cr, pw - 24, ph);
    cairo_line_to(cr, pw * 0.5, ph - 16);
    cairo_line_to(cr, 6, ph);
    cairo_close_path(cr);
    set_rgb(cr, mix(PAPER_DARK, PAPER, po[3]));
    cairo_fill(cr);
    letters(cr, "MISSING", "Bebas Neue", 44, pw / 2, 50, INK, INK, 0);
    set_rgb(cr, PHOTO);
    cairo_rectangle(cr, 26, 64, pw - 52, 110);
    cairo_fill(cr);
    // The cat in the photo: a head with its ears, pale against the print.
    set_rgb(cr, mix(PHOTO, PAPER, 0.45));
    cairo_move_to(cr, 60, 168);
    cairo_curve_to(cr, 58, 130, 64, 112, 70, 106);
    cairo_line_to(cr, 66, 80);
    cairo_line_to(cr, 84, 98);
    cairo_curve_to(cr, 88, 96, 92, 96, 96, 98);
    cairo_line_to(cr, 114, 80);
    cairo_line_to(cr, 110, 106);
    cairo_curve_to(cr, 116, 112, 122, 130, 120, 168);
    cairo_close_path(cr);
    cairo_fill(cr);
    set_rgb(cr, INK, 0.6);
    for (int l = 0; l < 4; l++) {
      cairo_rectangle(cr, 26, 186 + l * 12, (pw - 52) * (l == 3 ? 0.5 : 1), 5);
      cairo_fill(cr);
    }
    if (middle) {
      // Clawed out, right through the paper into the wall, something dark running down.
      claw_slashes(cr, 40, 60, 150, 200, 7, BLACK, mix(PAPER, BLACK, 0.5), 3);
      set_rgb(cr, DRIP);
      for (int d = 0; d < 3; d++) {
        double dx = 92 + (d - 1) * 20, dy = 140 + d * 8;
        cairo_move_to(cr, dx - 3, dy);
        cairo_line_to(cr, dx + 3, dy);
        cairo_line_to(cr, dx + 2, dy + 90 + d * 30);
        cairo_arc(cr, dx, dy + 90 + d * 30, 3, 0, PI);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
    }
    cairo_restore(cr);
  }
  // The cold light from above, flickering, leaving the rest in the dark.
  radial(cr, 320, -60, 60, 520, FLICKER, BLACK, 0.25, 0);
  cairo_paint(cr);
  set_rgb(cr, BLACK, 0.35);
  cairo_paint(cr);
  vignette(cr, 0.75);
}

// 7: the drain under the kerb, and in the dark beneath its grate eyes, and a clawed paw
// reaching out over the edge.
void under_the_grate(cairo_t* cr) {
  linear(cr, 0, 0, 0, H, 0x0A0A10, 0x040406);
  cairo_paint(cr);
  // The kerb stone with the drain's mouth, then the grate's bars over the dark.
  linear(cr, 0, 90, 0, 380, KERB_STONE, mix(KERB_STONE, BLACK, 0.6));
  cairo_rectangle(cr, 0, 90, W, 290);
  cairo_fill(cr);
  set_rgb(cr, mix(KERB_STONE, WHITE, 0.25));
  cairo_rectangle(cr, 0, 86, W, 6);
  cairo_fill(cr);
  set_rgb(cr, DRAIN_DARK);
  cairo_rectangle(cr, 90, 170, 460, 170);
  cairo_fill(cr);
  glowing_eyes(cr, 200, 250, 10, EYES_GREEN, 0.3);
  glowing_eyes(cr, 460, 230, 8, EYES_YELLOW, 0.35);
  glowing_eyes(cr, 340, 300, 18, EYES_ORANGE, 0.25);
  glowing_eyes(cr, 520, 300, 5, EYES_GREEN, 0.3);
  set_rgb(cr, GRATE);
  for (double y = 170; y <= 340; y += 34) cairo_rectangle(cr, 90, y - 5, 460, 10);
  cairo_fill(cr);
  set_rgb(cr, GRATE_LIT, 0.6);
  for (double y = 170; y <= 340; y += 34) cairo_rectangle(cr, 90, y - 5, 460, 1.5);
  cairo_fill(cr);
  // Paws from the dark behind, resting on the bars, their claws hooked down over them.
  const double GRIPS[][2] = {{282, 201}, {420, 269}};
  for (const auto& g : GRIPS) {
    cairo_save(cr);
    cairo_translate(cr, g[0], g[1]);
    cairo_scale(cr, 1, -1);
    set_rgb(cr, CLAW_PAW);
    cairo_move_to(cr, -6, 40);
    cairo_curve_to(cr, -10, 20, -4, 4, 8, 2);
    cairo_line_to(cr, 62, 2);
    cairo_curve_to(cr, 74, 4, 76, 22, 70, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    set_rgb(cr, MOONLIT_EDGE, 0.6);
    cairo_set_line_width(cr, 1.5);
    for (int t = 0; t < 4; t++) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 8 + t * 16, 6, 7, PI * 1.1, PI * 1.9);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bar in front of the paw, and the claws hooked down over it.
    set_rgb(cr, GRATE);
    cairo_rectangle(cr, g[0] - 12, g[1] - 5, 90, 10);
    cairo_fill(cr);
    set_rgb(cr, GRATE_LIT, 0.6);
    cairo_rectangle(cr, g[0] - 12, g[1] - 5, 90, 1.5);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, g[0], g[1]);
    for (int c = 0; c < 4; c++) {
      double x = 8 + c * 16;
      cairo_move_to(cr, x - 3, -7);
      cairo_curve_to(cr, x + 4, -9, x + 9, 0, x + 6, 14);
      cairo_curve_to(cr, x + 5, 4, x + 1, -2, x - 3, -2);
      cairo_close_path(cr);
      set_rgb(cr, CLAWS);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // The wet road in front, a little of the eyes' light in it.
  linear(cr, 0, 380, 0, H, 0x0C0C12, 0x020204);
  cairo_rectangle(cr, 0, 380, W, H - 380);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 330, 410);
  cairo_scale(cr, 3, 1);
  radial(cr, 0, 0, 1, 24, EYES_ORANGE, EYES_ORANGE, 0.2, 0);
  cairo_arc(cr, 0, 0, 24, 0, 2 * PI);
  cairo_fill(cr);
  cairo_restore(cr);
  vignette(cr, 0.6);
}

}  // namespace

// Flash picture k, 1 to FLASH_PICTURES: full screen, opaque.
sheet make_flash(int k) {
  canvas c = new_canvas(W, H);
  cairo_t* cr = c.cr;
  set_rgb(cr, BLACK);
  cairo_paint(cr);
  switch (k) {
    case 1: face_from_the_dark(cr); break;
    case 2: eyes_in_the_alley(cr); break;
    case 3: the_mutant(cr); break;
    case 4: the_torn_door(cr); break;
    case 5: the_chalk_outline(cr); break;
    case 6: the_missing_posters(cr); break;
    default: under_the_grate(cr); break;
  }
  return finish(c, 900 + k);
}

}  // namespace pic
