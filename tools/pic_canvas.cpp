// Picture plumbing: turning antialiased cairo drawings into hard-edged sheets
// with magenta transparency, and writing them as BMP and review PNG.
#include "pic_canvas.h"
#include "pic_palettes.h"

#include <cstdio>

namespace pic {

// A sheet of the given size, every pixel one colour.
sheet new_sheet(int w, int h, uint32_t colour) {
  sheet s;
  s.w = w;
  s.h = h;
  s.px.assign((size_t)w * h, colour);
  return s;
}

// True for a colour that a player would take for the transparent one.
bool near_magenta(uint32_t c) {
  int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return r > 150 && b > 150 && g < 120;
}

// Moves a colour that could pass for magenta out of its reach, keeping its brightness.
static uint32_t keep_off_magenta(uint32_t c) {
  if (c == MAGENTA || near_magenta(c)) return (c & 0xFF00FF) | (120u << 8);
  return c;
}

// A cleared (fully transparent) ARGB drawing surface and its context.
canvas new_canvas(int w, int h) {
  canvas c;
  c.w = w;
  c.h = h;
  c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  c.cr = cairo_create(c.surface);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
  return c;
}

// Releases a canvas and its surface.
void free_canvas(canvas& c) {
  cairo_destroy(c.cr);
  cairo_surface_destroy(c.surface);
  c.cr = nullptr;
  c.surface = nullptr;
}

// Copies a canvas into a sheet, hardening soft edges onto the line colour.
void put_canvas(sheet& s, const canvas& c, int x, int y, uint32_t under, int src_y, int rows) {
  cairo_surface_flush(c.surface);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  int stride = cairo_image_surface_get_stride(c.surface);
  if (rows < 0) rows = c.h - src_y;
  int ur = (under >> 16) & 255, ug = (under >> 8) & 255, ub = under & 255;
  for (int j = 0; j < rows; j++) {
    int sy = src_y + j, dy = y + j;
    if (sy < 0 || sy >= c.h || dy < 0 || dy >= s.h) continue;
    const uint32_t* row = (const uint32_t*)(data + (size_t)sy * stride);
    for (int i = 0; i < c.w; i++) {
      int dx = x + i;
      if (dx < 0 || dx >= s.w) continue;
      uint32_t p = row[i];
      int a = p >> 24;
      uint32_t out;
      if (a < ALPHA_CUT) {
        out = MAGENTA;
      } else {
        // Premultiplied colour plus what shows through of the line colour.
        int r = ((p >> 16) & 255) + ur * (255 - a) / 255;
        int g = ((p >> 8) & 255) + ug * (255 - a) / 255;
        int b = (p & 255) + ub * (255 - a) / 255;
        out = keep_off_magenta((uint32_t)(r > 255 ? 255 : r) << 16 | (uint32_t)(g > 255 ? 255 : g) << 8 |
                               (uint32_t)(b > 255 ? 255 : b));
      }
      s.px[(size_t)dy * s.w + dx] = out;
    }
  }
}

// Lowest canvas row holding a pixel that put_canvas keeps, -1 when none.
int lowest_kept_row(const canvas& c) {
  cairo_surface_flush(c.surface);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  int stride = cairo_image_surface_get_stride(c.surface);
  for (int y = c.h - 1; y >= 0; y--) {
    const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < c.w; x++)
      if ((int)(row[x] >> 24) >= ALPHA_CUT) return y;
  }
  return -1;
}

// Writes a 24-bit bottom-up BMP; false on a write error.
bool write_bmp(const std::string& path, const sheet& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  int row = (s.w * 3 + 3) & ~3;
  uint32_t size = 54 + (uint32_t)row * s.h;
  uint8_t hdr[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; i++) hdr[at + i] = (v >> (8 * i)) & 255;
  };
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, (uint32_t)s.w);
  put32(22, (uint32_t)s.h);
  hdr[26] = 1;
  hdr[28] = 24;
  put32(34, (uint32_t)row * s.h);
  put32(38, 2835);  // 72 dpi, as paint programs write it
  put32(42, 2835);
  bool ok = std::fwrite(hdr, 1, 54, f) == 54;
  std::vector<uint8_t> line(row, 0);
  for (int y = s.h - 1; y >= 0; y--) {
    for (int x = 0; x < s.w; x++) {
      uint32_t c = s.px[(size_t)y * s.w + x];
      line[x * 3] = c & 255;
      line[x * 3 + 1] = (c >> 8) & 255;
      line[x * 3 + 2] = (c >> 16) & 255;
    }
    ok &= std::fwrite(line.data(), 1, row, f) == (size_t)row;
  }
  return (std::fclose(f) == 0) && ok;
}

// A cairo image surface holding a sheet, magenta left as it is.
cairo_surface_t* sheet_surface(const sheet& s) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
  cairo_surface_flush(out);
  unsigned char* data = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < s.h; y++) {
    uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < s.w; x++) row[x] = 0xFF000000u | s.px[(size_t)y * s.w + x];
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// Writes a review PNG: checker board for transparency, the cell grid over it.
bool write_review(const std::string& path, const sheet& s, int cell_w, int cell_h) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
  cairo_surface_flush(out);
  unsigned char* data = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < s.h; y++) {
    uint32_t* row = (uint32_t*)(data + (size_t)y * stride);
    for (int x = 0; x < s.w; x++) {
      uint32_t c = s.px[(size_t)y * s.w + x];
      if (c == MAGENTA) c = ((x / 8 + y / 8) & 1) ? review_colours::CHECKER_LIGHT : review_colours::CHECKER_DARK;
      row[x] = 0xFF000000u | c;
    }
  }
  cairo_surface_mark_dirty(out);
  if (cell_w > 0 && cell_h > 0) {
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, review_colours::GRID[0], review_colours::GRID[1], review_colours::GRID[2]);
    cairo_set_line_width(cr, 1);
    for (int x = 0; x <= s.w; x += cell_w) {
      cairo_move_to(cr, x + 0.5, 0);
      cairo_line_to(cr, x + 0.5, s.h);
    }
    for (int y = 0; y <= s.h; y += cell_h) {
      cairo_move_to(cr, 0, y + 0.5);
      cairo_line_to(cr, s.w, y + 0.5);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
  }
  bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  return ok;
}

// Sets a plain 0xRRGGBB colour as the source.
void set_rgb(cairo_t* cr, uint32_t c, double alpha) {
  cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, alpha);
}

// Adds a stop of colour c at `offset` to a gradient.
void add_stop(cairo_pattern_t* g, double offset, uint32_t c, double alpha) {
  cairo_pattern_add_color_stop_rgba(g, offset, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0,
                                    alpha);
}

// Sets a linear gradient between two colours as the source.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t c0, uint32_t c1, double a0, double a1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  add_stop(g, 0, c0, a0);
  add_stop(g, 1, c1, a1);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// Sets a radial gradient between two colours as the source.
void radial(cairo_t* cr, double x, double y, double r0, double r1, uint32_t c0, uint32_t c1, double a0, double a1) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r0, x, y, r1);
  add_stop(g, 0, c0, a0);
  add_stop(g, 1, c1, a1);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// A rounded rectangle path.
void round_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

// The colour a share t of the way from a to b.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int sh = 0; sh <= 16; sh += 8) {
    double ca = (a >> sh) & 255, cb = (b >> sh) & 255;
    int v = (int)(ca + (cb - ca) * t + 0.5);
    out |= (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v) << sh;
  }
  return out;
}

// Width of text as letters() would draw it.
double letters_width(cairo_t* cr, const char* text, const char* family, double size, bool bold) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  return te.x_advance;
}

// Lettering with a gradient fill and a dark outline.
double letters(cairo_t* cr, const char* text, const char* family, double size, double cx, double base,
               uint32_t top, uint32_t bottom, double outline, bool bold) {
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  cairo_move_to(cr, cx - te.x_advance / 2, base);
  cairo_text_path(cr, text);
  if (outline > 0) {
    set_rgb(cr, LINE);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  linear(cr, 0, base + te.y_bearing, 0, base, top, bottom);
  cairo_fill(cr);
  cairo_restore(cr);
  return te.x_advance;
}

// The next number of the stream, in [0, 1).
double rnd(rng& r) {
  r.state = r.state * 1664525u + 1013904223u;
  return (r.state >> 8) / 16777216.0;
}

// The next number of the stream, in [lo, hi).
double rnd(rng& r, double lo, double hi) { return lo + (hi - lo) * rnd(r); }

}  // namespace pic
