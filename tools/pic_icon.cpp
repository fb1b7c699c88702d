// The game's icon: the ginger brawler's head, scowling, with its torn ear, drawn with
// paths so one drawing gives the installed PNGs, the scalable SVG and the window's XPM.
#include "generator.h"
#include "pic_canvas.h"
#include "pic_looks.h"
#include "pic_palettes.h"

#include "data_ids.h"

#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

using pic::sheet;
namespace colours = pic::icon_colours;

const double UNITS = 256;             // the drawing's own square; every size scales it
const int WINDOW_ICON = 48;           // the window icon's side: what a task bar shows
const int PNG_SIZES[] = {48, 64, 128, 256};  // the hicolor sizes the install puts in place
const int WHISKER_MIN = 64;           // below this side whiskers are only noise

const pic::cat_look& LOOK = pic::LOOKS[KIND_YELLOW];  // the ginger brawler's fur, stripes, muzzle, nose and ears
const double OUTLINE = 11;            // units: about two pixels at 48

// Fills the current path with a colour and strokes it with the dark line.
void fill_and_line(cairo_t* cr, uint32_t colour, double line = OUTLINE) {
  pic::set_rgb(cr, colour);
  cairo_fill_preserve(cr);
  pic::set_rgb(cr, pic::LINE);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// One ear: outer triangle and inner pink, mirrored for the right side; the right one is torn.
void ear(cairo_t* cr, bool right) {
  auto x = [&](double u) { return right ? UNITS - u : u; };
  cairo_move_to(cr, x(30), 132);
  cairo_line_to(cr, x(46), 8);
  if (right) {  // a notch bitten out of the outer edge
    cairo_line_to(cr, x(58), 46);
    cairo_line_to(cr, x(72), 40);
  }
  cairo_line_to(cr, x(118), 72);
  cairo_close_path(cr);
  fill_and_line(cr, LOOK.fur_top);
  cairo_move_to(cr, x(50), 96);
  cairo_line_to(cr, x(56), 36 + (right ? 16 : 0));
  cairo_line_to(cr, x(96), 70);
  cairo_close_path(cr);
  pic::set_rgb(cr, LOOK.inner_ear);
  cairo_fill(cr);
}

// An angry almond eye with a slit pupil and a glint, centred at (cx, cy).
void eye(cairo_t* cr, double cx, double cy, bool right) {
  const double tilt = right ? -1 : 1;
  cairo_move_to(cr, cx - 26, cy - 8 * tilt + 2);
  cairo_curve_to(cr, cx - 10, cy - 20, cx + 12, cy - 16 + 10 * tilt, cx + 26, cy + 8 * tilt - 2);
  cairo_curve_to(cr, cx + 10, cy + 22, cx - 14, cy + 20, cx - 26, cy - 8 * tilt + 2);
  cairo_close_path(cr);
  fill_and_line(cr, colours::EYE, 7);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 1);
  cairo_scale(cr, 1, 2.6);
  cairo_arc(cr, 0, 0, 5.5, 0, 2 * pic::PI);
  cairo_restore(cr);
  pic::set_rgb(cr, pic::LINE);
  cairo_fill(cr);
  cairo_arc(cr, cx + 9 * tilt, cy - 4, 3.5, 0, 2 * pic::PI);
  pic::set_rgb(cr, colours::EYE_GLINT);
  cairo_fill(cr);
}

// The whole head in UNITS x UNITS; whiskers only where they can be seen.
void draw_head(cairo_t* cr, bool whiskers) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  ear(cr, false);
  ear(cr, true);

  // The skull and the wide, tufted cheeks of a heavy tom.
  cairo_move_to(cr, 128, 58);
  cairo_curve_to(cr, 196, 58, 232, 104, 232, 150);
  cairo_line_to(cr, 248, 170);
  cairo_line_to(cr, 224, 180);
  cairo_line_to(cr, 236, 198);
  cairo_curve_to(cr, 204, 236, 168, 246, 128, 246);
  cairo_curve_to(cr, 88, 246, 52, 236, 20, 198);
  cairo_line_to(cr, 32, 180);
  cairo_line_to(cr, 8, 170);
  cairo_line_to(cr, 24, 150);
  cairo_curve_to(cr, 24, 104, 60, 58, 128, 58);
  cairo_close_path(cr);
  pic::linear(cr, 0, 120, 0, 246, LOOK.fur_top, LOOK.fur_under);  // darker under the jaw
  cairo_fill_preserve(cr);
  pic::set_rgb(cr, pic::LINE);
  cairo_set_line_width(cr, OUTLINE);
  cairo_stroke(cr);

  // Three tabby stripes on the brow.
  pic::set_rgb(cr, LOOK.mark);
  for (int i = -1; i <= 1; i++) {
    cairo_move_to(cr, 128 + 18 * i - 7, 66);
    cairo_line_to(cr, 128 + 14 * i, 104 - 6 * std::abs(i));
    cairo_line_to(cr, 128 + 18 * i + 7, 66);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  eye(cr, 84, 138, false);
  eye(cr, 172, 138, true);
  // Scowling brows pressing down toward the nose.
  pic::set_rgb(cr, pic::LINE);
  cairo_set_line_width(cr, 12);
  cairo_move_to(cr, 54, 108);
  cairo_line_to(cr, 112, 124);
  cairo_move_to(cr, 202, 108);
  cairo_line_to(cr, 144, 124);
  cairo_stroke(cr);

  // The muzzle, the nose, a snarl and one fang.
  cairo_arc(cr, 106, 196, 28, 0, 2 * pic::PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 150, 196, 28, 0, 2 * pic::PI);
  pic::set_rgb(cr, LOOK.cream);
  cairo_fill(cr);
  cairo_move_to(cr, 110, 168);
  cairo_line_to(cr, 146, 168);
  cairo_line_to(cr, 128, 188);
  cairo_close_path(cr);
  fill_and_line(cr, LOOK.nose, 6);
  cairo_move_to(cr, 128, 188);
  cairo_line_to(cr, 128, 204);
  cairo_move_to(cr, 98, 208);
  cairo_curve_to(cr, 110, 218, 122, 214, 128, 204);
  cairo_curve_to(cr, 134, 214, 146, 218, 158, 208);
  pic::set_rgb(cr, pic::LINE);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 108, 212);
  cairo_line_to(cr, 114, 232);
  cairo_line_to(cr, 120, 212);
  cairo_close_path(cr);
  fill_and_line(cr, colours::FANG, 4);

  if (whiskers) {
    pic::set_rgb(cr, pic::LINE);
    cairo_set_line_width(cr, 3);
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 3; i++) {
        cairo_move_to(cr, 128 + side * 58, 194 + 8 * i);
        cairo_line_to(cr, 128 + side * 122, 180 + 18 * i);
      }
    cairo_stroke(cr);
  }
}

// The head on a transparent square of `side` pixels.
pic::canvas head_canvas(int side) {
  pic::canvas c = pic::new_canvas(side, side);
  cairo_scale(c.cr, side / UNITS, side / UNITS);
  draw_head(c.cr, side >= WHISKER_MIN);
  cairo_surface_flush(c.surface);
  return c;
}

// Writes a sheet as XPM: magenta becomes None, every other colour gets a two-letter name.
bool write_xpm(const std::string& path, const sheet& s) {
  static const char NAMES[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.+";
  const int BASE = sizeof NAMES - 1;
  std::map<uint32_t, std::string> names;
  for (uint32_t c : s.px)
    if (!names.count(c)) {
      const int n = (int)names.size();
      names[c] = std::string(1, NAMES[n / BASE]) + NAMES[n % BASE];
    }
  if (names.size() > (size_t)BASE * BASE) return false;
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "/* XPM */\nstatic const char* mrowlix[] = {\n\"%d %d %zu 2\",\n", s.w, s.h, names.size());
  for (const auto& [colour, name] : names) {
    if (colour == pic::MAGENTA)
      std::fprintf(f, "\"%s c None\",\n", name.c_str());
    else
      std::fprintf(f, "\"%s c #%06X\",\n", name.c_str(), (unsigned)colour);
  }
  for (int y = 0; y < s.h; y++) {
    std::string row;
    for (int x = 0; x < s.w; x++) row += names[s.px[(size_t)y * s.w + x]];
    std::fprintf(f, "\"%s\"%s\n", row.c_str(), y + 1 < s.h ? "," : "");
  }
  std::fprintf(f, "};\n");
  return std::fclose(f) == 0;
}

}  // namespace

// Writes the window icon into data_dir, the installed icons into icon_dir and, for judging,
// every size over a light and a dark panel into review_dir; false on a write error.
bool make_icons(const std::string& data_dir, const std::string& icon_dir, const std::string& review_dir) {
  std::error_code ec;
  std::filesystem::create_directories(icon_dir, ec);
  bool ok = true;

  pic::canvas small = head_canvas(WINDOW_ICON);
  sheet window_icon = pic::new_sheet(WINDOW_ICON, WINDOW_ICON, pic::MAGENTA);
  pic::put_canvas(window_icon, small, 0, 0);
  pic::free_canvas(small);
  ok &= write_xpm(data_dir + "/" + (ICON_FILE + DATA_FOLDER_LENGTH), window_icon);

  int review_w = 0;
  for (int side : PNG_SIZES) review_w += side + 16;
  pic::canvas review = pic::new_canvas(review_w, 2 * (PNG_SIZES[3] + 16));
  for (int panel = 0; panel < 2; panel++) {
    pic::set_rgb(review.cr, panel ? colours::REVIEW_DARK : colours::REVIEW_LIGHT);
    cairo_rectangle(review.cr, 0, panel * (PNG_SIZES[3] + 16), review_w, PNG_SIZES[3] + 16);
    cairo_fill(review.cr);
  }
  int x = 8;
  for (int side : PNG_SIZES) {
    pic::canvas c = head_canvas(side);
    const std::string name = icon_dir + "/mrowlix-" + std::to_string(side) + ".png";
    ok &= cairo_surface_write_to_png(c.surface, name.c_str()) == CAIRO_STATUS_SUCCESS;
    for (int panel = 0; panel < 2; panel++) {
      cairo_set_source_surface(review.cr, c.surface, x, 8 + panel * (PNG_SIZES[3] + 16));
      cairo_paint(review.cr);
    }
    x += side + 16;
    pic::free_canvas(c);
  }
  cairo_surface_flush(review.surface);
  ok &= cairo_surface_write_to_png(review.surface, (review_dir + "/icon.png").c_str()) == CAIRO_STATUS_SUCCESS;
  pic::free_canvas(review);

  cairo_surface_t* svg = cairo_svg_surface_create((icon_dir + "/mrowlix.svg").c_str(), UNITS, UNITS);
  cairo_t* cr = cairo_create(svg);
  draw_head(cr, true);
  cairo_destroy(cr);
  cairo_surface_finish(svg);
  ok &= cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(svg);
  return ok;
}
