// The cats' portraits, head-on and bold enough to read small under a tint, and
// their name plates.
#include "pic_cats.h"
#include "pic_looks.h"
#include "pic_palettes.h"

#include <cmath>
#include <string>
#include <vector>

namespace pic {

namespace {

// A fang hanging from `top` at x, l long and 2w wide at the gum.
void fang(cairo_t* cr, double x, double top, double l, double w) {
  cairo_move_to(cr, x - w, top);
  cairo_line_to(cr, x + w, top);
  cairo_line_to(cr, x, top + l);
  cairo_close_path(cr);
  set_rgb(cr, portrait_colours::FANG);
  // The fill keeps the path, so the same triangle is stroked as its outline, gum edge included.
  cairo_fill_preserve(cr);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

// A sly smirk with one fang showing.
void smirk(cairo_t* cr) {
  // The fang goes in before the lips so that the lip line covers its gum edge: the right-hand
  // curve passes x 105 at about y 157, just over the fang's top at 156.
  fang(cr, 106, 156, 16, 5);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 4);
  // Both lip curves start at (96, 150), the point where draw_cat_face ends the short line under
  // the nose; move one and the other must follow.
  cairo_move_to(cr, 96, 150);
  cairo_curve_to(cr, 92, 160, 80, 162, 72, 154);
  cairo_move_to(cr, 96, 150);
  cairo_curve_to(cr, 100, 160, 114, 160, 124, 148);
  cairo_stroke(cr);
}

// A wide-open snarl: dark mouth, tongue, two long fangs.
void snarl(cairo_t* cr) {
  cairo_move_to(cr, 70, 152);
  cairo_curve_to(cr, 84, 146, 108, 146, 122, 152);
  cairo_curve_to(cr, 116, 172, 106, 184, 96, 184);
  cairo_curve_to(cr, 86, 184, 76, 172, 70, 152);
  cairo_close_path(cr);
  set_rgb(cr, portrait_colours::SNARL_MOUTH);
  cairo_fill_preserve(cr);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  set_rgb(cr, portrait_colours::TONGUE);
  // With y pointing down, PI to 2 * PI is the upper half of the circle, so the tongue is a dome
  // from y 169 to a flat base at 178.
  cairo_arc(cr, 96, 178, 9, PI, 2 * PI);
  cairo_fill(cr);
  // Drawn last, so the fangs hang over the lip outline and the tongue; their tips reach y 170.
  fang(cr, 81, 150, 20, 5);
  fang(cr, 111, 150, 20, 5);
}

// Clenched teeth, bared between two short fangs.
void clenched_teeth(cairo_t* cr) {
  round_rect(cr, 68, 152, 56, 20, 8);
  set_rgb(cr, portrait_colours::CLENCHED_MOUTH);
  cairo_fill(cr);
  set_rgb(cr, portrait_colours::TEETH);
  // The upper row covers y 154 to 161 and the lower 164 to 170; the 3 units between them stay dark
  // as the line of the bite.
  cairo_rectangle(cr, 70, 154, 52, 7);
  cairo_rectangle(cr, 70, 164, 52, 6);
  cairo_fill(cr);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 1.5);
  // Six gaps between teeth, at x 76, 83.5 and so on to 113.5; the next step, 121, is past the
  // limit.
  for (double x = 76; x < 120; x += 7.5) {
    cairo_move_to(cr, x, 154);
    cairo_line_to(cr, x, 170);
  }
  cairo_stroke(cr);
  // The first fill used up the path, so the mouth's shape is built again to lay its rim over the
  // ends of the teeth.
  round_rect(cr, 68, 152, 56, 20, 8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  fang(cr, 76, 152, 14, 4);
  fang(cr, 116, 152, 14, 4);
}

}  // namespace

// A label cell at the origin: a dark plate across the cell's foot with the name spaced
// out along it, so it reads at its own size on the selection screen and in the fight
// display, and enlarged at the fight's end.
void draw_name_plate(cairo_t* cr, const char* text, uint32_t top, uint32_t bottom, uint32_t plate) {
  const char* family = "Bebas Neue";
  // Y1 is one past the plate's last row because cairo coordinates are pixel edges: 160 to 188
  // covers rows 160 to 187.
  const double X0 = 3, X1 = CELL - 4, Y0 = NAME_PLATE_TOP, Y1 = NAME_PLATE_BOTTOM + 1;
  cairo_save(cr);
  round_rect(cr, X0, Y0, X1 - X0, Y1 - Y0, 5);
  set_rgb(cr, LINE);
  cairo_fill(cr);
  // Inset by 2 on each side, so the darker shape below stays visible as a rim.
  round_rect(cr, X0 + 2, Y0 + 2, X1 - X0 - 4, Y1 - Y0 - 4, 3.5);
  linear(cr, 0, Y0 + 2, 0, Y1 - 2, mix(plate, WHITE, 0.12), mix(plate, BLACK, 0.35));
  cairo_fill(cr);
  // A lit lip along the top in the name's colour, and a bolt at either end.
  cairo_rectangle(cr, X0 + 6, Y0 + 2, X1 - X0 - 12, 1.5);
  set_rgb(cr, mix(bottom, plate, 0.35));
  cairo_fill(cr);
  for (double bx : {X0 + 8, X1 - 8}) {
    radial(cr, bx - 0.7, (Y0 + Y1) / 2 - 0.7, 0.3, 2.6, mix(top, plate, 0.4), mix(plate, BLACK, 0.5));
    cairo_arc(cr, bx, (Y0 + Y1) / 2, 2.4, 0, 2 * PI);
    cairo_fill(cr);
  }
  // The letters, each drawn apart so the name spreads along the plate.
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t te;
  cairo_text_extents(cr, "H", &te);
  // Sizes the font by measurement: the capital H is to be 28 - 8 = 20 units tall. If it measures
  // 70 at size 100, the size becomes about 28.6.
  double size = 100 * (Y1 - Y0 - 8) / te.height;
  cairo_set_font_size(cr, size);
  std::string name(text);
  std::vector<double> adv;
  double total = 0, track = size * 0.14;
  // The name is cut byte by byte, here and in the drawing loop, so it must hold single-byte
  // characters only; a multi-byte UTF-8 letter would be split.
  for (char ch : name) {
    char one[2] = {ch, 0};
    cairo_text_extents(cr, one, &te);
    adv.push_back(te.x_advance);
    total += te.x_advance;
  }
  // The extra spacing falls between letters only, so n letters get n - 1 gaps. An empty name
  // leaves just the bare plate, as the loop below then draws no letters.
  total += track * (name.size() - 1);
  // The baseline is at 183.5, so 20-unit capitals start at 163.5 and sit nearly centred in the
  // plate.
  double base = Y1 - 4.5, outline = 2.6;
  // Each pass covers the whole name before the next begins: offset shadow, outline, then coloured
  // face. Finishing letter by letter would let one letter's outline cover its neighbour's face.
  for (int pass = 0; pass < 3; pass++) {
    double x = (X0 + X1) / 2 - total / 2;
    for (size_t i = 0; i < name.size(); i++) {
      char one[2] = {name[i], 0};
      double cx = x + adv[i] / 2;
      if (pass == 0) letters(cr, one, family, size, cx + 1.5, base + 1.5, LINE, LINE, outline);
      if (pass == 1) letters(cr, one, family, size, cx, base, LINE, LINE, outline);
      if (pass == 2) letters(cr, one, family, size, cx, base, top, bottom, 0);
      x += adv[i] + track;
    }
  }
  cairo_restore(cr);
}

// The portrait: the cat's face head-on, bold enough to read at 128 pixels under a tint.
void draw_cat_face(cairo_t* cr, int kind, double x, double y, double size, bool background) {
  // The kind is used directly as an index, so it must have an entry in LOOKS.
  const cat_look& lk = LOOKS[kind];
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / CELL, size / CELL);  // drawn as for a portrait cell, scaled to size
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (background) {
    cairo_pattern_t* g = cairo_pattern_create_radial(96, 90, 10, 96, 96, 140);
    uint32_t a = mix(lk.backdrop, WHITE, 0.25), b = mix(lk.backdrop, BLACK, 0.5);
    add_stop(g, 0, a);
    add_stop(g, 1, b);
    cairo_set_source(cr, g);
    // Paint fills the whole current clip, not just the square, so a caller drawing into part of a
    // larger surface must set a clip first.
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(g);
    // Old claw marks scored into the wall behind.
    set_rgb(cr, mix(lk.backdrop, BLACK, 0.6));
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 3; i++) {
      cairo_move_to(cr, 128 + i * 16, 4);
      cairo_curve_to(cr, 150 + i * 16, 30, 170 + i * 14, 50, 190 + i * 10, 60);
      cairo_move_to(cr, 4 + i * 14, 120 + i * 10);
      cairo_curve_to(cr, 10 + i * 14, 150 + i * 10, 20 + i * 12, 170, 30 + i * 10, 190);
    }
    cairo_stroke(cr);
  }
  double wf = lk.face_w;
  double ear_tip = 62 - lk.ear_h * 2.5;
  // Tall ears are capped so that the tip and its 4.5 units of outline stay inside the cell: ear_h
  // 20 gives 12, while 24 would give 2 and is raised to 6.
  if (ear_tip < 6) ear_tip = 6;
  double ew = 30 * lk.ear_w;
  // Ears, head and (for the shaggy one) the cheek ruff, outlined as one shape.
  auto shape = [&](bool inner) {
    for (int side = -1; side <= 1; side += 2) {
      double bx = 96 + side * 50 * wf;
      cairo_new_sub_path(cr);
      if (inner) {
        cairo_move_to(cr, bx - side * ew * 0.7, 70);
        cairo_line_to(cr, bx + side * ew * 0.15, ear_tip + 14);
        cairo_line_to(cr, bx + side * ew * 0.5, 62);
      } else {
        cairo_move_to(cr, bx - side * ew * 1.1, 74);
        if (side < 0 && (lk.marks & TORN_EAR)) {
          // Breaks the inner edge of the ear on the picture's left with a notch: for an ear tip at
          // 12 the edge runs through y 37, back down to 49 and up to 31.
          cairo_line_to(cr, bx - side * ew * 0.35, (ear_tip + 74) / 2 - 6);
          cairo_line_to(cr, bx - side * ew * 0.05, (ear_tip + 74) / 2 + 6);
          cairo_line_to(cr, bx + side * ew * 0.05, (ear_tip + 74) / 2 - 12);
        }
        cairo_line_to(cr, bx + side * ew * 0.2, ear_tip);
        cairo_line_to(cr, bx + side * ew * 0.95, 84);
      }
      cairo_close_path(cr);
    }
    if (inner) return;
    cairo_new_sub_path(cr);
    // Save and restore undo the scaling but keep the path, so the ellipse stays while the later
    // stroke has an even width.
    cairo_save(cr);
    cairo_translate(cr, 96, 116);
    cairo_scale(cr, 76 * wf, 64);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    if (lk.marks & FLUFFY) {
      cairo_new_sub_path(cr);
      // The ruff runs under the face from right to left in 29 points, alternating between 0.86 and
      // full radius to make the tufts. Its size is fixed and ignores face_w.
      for (int i = 0; i <= 28; i++) {
        double a = PI * 0.02 + PI * 0.96 * i / 28;
        double rr = i % 2 ? 1.0 : 0.86;
        double px = 96 + std::cos(a) * 86 * rr, py = 122 + std::sin(a) * 64 * rr;
        if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
      }
      cairo_close_path(cr);
    }
  };
  cairo_new_path(cr);
  shape(false);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 9);
  // Stroked before the fill, so the fur covers the line where it falls inside the filled area and
  // 4.5 of its 9 units show outside.
  cairo_stroke_preserve(cr);
  linear(cr, 0, 40, 0, 190, lk.fur_top, lk.fur_under);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  cairo_new_path(cr);
  shape(true);
  set_rgb(cr, lk.inner_ear);
  cairo_fill(cr);
  // Markings, clipped to the head.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  // The same ellipse as the head in shape(); change both together or the markings will spill over
  // or stop short.
  cairo_translate(cr, 96, 116);
  cairo_scale(cr, 76 * wf, 64);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
  cairo_clip(cr);
  if (lk.marks & STRIPES) {
    set_rgb(cr, lk.mark);
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, 96, 54); cairo_line_to(cr, 96, 82);
    cairo_move_to(cr, 78, 56); cairo_line_to(cr, 84, 80);
    cairo_move_to(cr, 114, 56); cairo_line_to(cr, 108, 80);
    for (int side = -1; side <= 1; side += 2) {
      // These start 78 units out, past the head's edge at 76 * wf when wf is 1, and the clip trims
      // them to the outline.
      cairo_move_to(cr, 96 + side * 78, 110); cairo_line_to(cr, 96 + side * 48, 118);
      cairo_move_to(cr, 96 + side * 78, 130); cairo_line_to(cr, 96 + side * 50, 132);
    }
    cairo_stroke(cr);
  }
  if (lk.marks & BIB) {
    set_rgb(cr, lk.cream);
    cairo_arc(cr, 80, 148, 24, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, 112, 148, 24, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, 96, 176, 22, 0, 2 * PI);
    cairo_fill(cr);
  } else {
    set_rgb(cr, mix(lk.fur_top, WHITE, 0.12));
    cairo_arc(cr, 80, 148, 21, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, 112, 148, 21, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Eyes: slanted almonds with slit pupils under hard brows.
  for (int side = -1; side <= 1; side += 2) {
    double cx = 96 + side * 34 * wf, cy = 104;
    double ew2 = lk.face_eye_w, eh2 = lk.face_eye_h;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turns each eye about 17 degrees, lifting its outer corner and dropping the one by the nose.
    cairo_rotate(cr, -side * 0.3);
    cairo_move_to(cr, -ew2, 0);
    // A curve like this reaches three quarters of its control points' height, and 0.75 * 1.35 is
    // about 1, so each lid rises about eh2 from the middle.
    cairo_curve_to(cr, -ew2 * 0.4, -eh2 * 1.35, ew2 * 0.4, -eh2 * 1.35, ew2, 0);
    cairo_curve_to(cr, ew2 * 0.4, eh2 * 1.35, -ew2 * 0.4, eh2 * 1.35, -ew2, 0);
    cairo_close_path(cr);
    radial(cr, 0, 0, 2, ew2, mix(lk.eye, WHITE, 0.35), mix(lk.eye, BLACK, 0.25));
    cairo_fill_preserve(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // Squeezes a circle into the slit pupil. The fill still uses LINE from the stroke above.
    cairo_scale(cr, 0.28, 1.0);
    cairo_arc(cr, 0, 0, eh2 * 1.1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_fill(cr);
    set_rgb(cr, portrait_colours::EYE_GLINT);
    cairo_arc(cr, side * -5, -4, 2.6, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // Brow.
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, cx - side * 4 * wf - side * 20, cy - 24);
    cairo_line_to(cr, cx - side * 22, cy - 12);
    cairo_stroke(cr);
  }
  if (lk.marks & SCAR) {
    set_rgb(cr, portrait_colours::SCAR);
    cairo_set_line_width(cr, 5);
    // Drawn after the eyes so that it crosses the one on the right: at y 104, the eyes' height,
    // the scar is at x 130, that eye's centre when wf is 1.
    cairo_move_to(cr, 116, 62);
    cairo_line_to(cr, 142, 140);
    cairo_stroke(cr);
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 4; i++) {
      double t2 = 0.15 + 0.23 * i;
      // 26 and 78 are the scar's width and height, so each stitch is centred on it; the first, at
      // t2 0.15, lies near (120, 74).
      double px = 116 + 26 * t2, py = 62 + 78 * t2;
      cairo_move_to(cr, px - 6, py + 1);
      cairo_line_to(cr, px + 6, py - 2);
    }
    cairo_stroke(cr);
  }
  // The mouth comes before the nose, whose line then runs down to meet it. A value without a case
  // draws no mouth.
  switch (lk.face_mouth) {
    case SMIRK: smirk(cr); break;
    case SNARL: snarl(cr); break;
    case CLENCHED: clenched_teeth(cr); break;
  }
  cairo_move_to(cr, 84, 130);
  cairo_line_to(cr, 108, 130);
  cairo_line_to(cr, 96, 143);
  cairo_close_path(cr);
  set_rgb(cr, lk.nose);
  cairo_fill_preserve(cr);
  set_rgb(cr, LINE);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 96, 143);
  cairo_line_to(cr, 96, 150);
  cairo_stroke(cr);
  // Whiskers.
  set_rgb(cr, portrait_colours::WHISKERS);
  cairo_set_line_width(cr, 2.2);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; i++) {
      // The whiskers fan out: their roots are 6 apart and their tips 16, ending at x 2 and 190
      // whatever the face's width.
      cairo_move_to(cr, 96 + side * 36, 146 + i * 6);
      cairo_line_to(cr, 96 + side * 94, 134 + i * 16);
    }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace pic
