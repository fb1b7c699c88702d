// Picture plumbing of the asset generator: cairo drawing surfaces, the flat
// 24-bit sheets the game loads, BMP and review PNG writing, lettering.
#ifndef MROWLIX_PIC_CANVAS_H
#define MROWLIX_PIC_CANVAS_H

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pic {

const double PI = 3.14159265358979;     // half a turn, in radians
const uint32_t MAGENTA = 0xFF00FF;      // the game's transparent colour
const uint32_t LINE = 0x140E18;         // dark line colour that every outline and soft edge settles on
const int ALPHA_CUT = 128;              // antialiased pixels at least this opaque are kept

// A flat sheet as the game loads it: 0xRRGGBB per pixel, MAGENTA where transparent.
struct sheet {
  int w;                       // width in pixels
  int h;                       // height in pixels
  std::vector<uint32_t> px;    // rows from the top, each from the left
};

// A sheet of the given size, every pixel one colour.
sheet new_sheet(int w, int h, uint32_t colour);
// True for a colour that a player would take for the transparent one.
bool near_magenta(uint32_t c);

// A cleared (fully transparent) ARGB drawing surface and its context.
struct canvas {
  cairo_surface_t* surface;    // ARGB32 image surface
  cairo_t* cr;                 // drawing context on it
  int w;                       // width in pixels
  int h;                       // height in pixels
};
canvas new_canvas(int w, int h);
void free_canvas(canvas& c);

// Copies a canvas into a sheet at (x, y): pixels below ALPHA_CUT become magenta,
// the rest are laid over `under` and made opaque. Rows of the canvas from
// `src_y` on are used, `rows` of them (all when negative).
void put_canvas(sheet& s, const canvas& c, int x, int y, uint32_t under = LINE, int src_y = 0,
                int rows = -1);
// Lowest canvas row holding a pixel that put_canvas keeps, -1 when none.
int lowest_kept_row(const canvas& c);

// Writes a 24-bit bottom-up BMP; false on a write error.
bool write_bmp(const std::string& path, const sheet& s);
// Writes a review PNG of a sheet: transparent pixels as a grey checker board,
// and, when cell_w > 0, the cell grid over it (cells measured from (0, 0)).
bool write_review(const std::string& path, const sheet& s, int cell_w = 0, int cell_h = 0);
// A cairo image surface holding a sheet, magenta left as it is.
cairo_surface_t* sheet_surface(const sheet& s);

// Colour helpers for cairo, from 0xRRGGBB.
void set_rgb(cairo_t* cr, uint32_t c, double alpha = 1.0);
uint32_t mix(uint32_t a, uint32_t b, double t);
// Adds a stop of colour c at `offset` to a gradient.
void add_stop(cairo_pattern_t* g, double offset, uint32_t c, double alpha = 1.0);
// Sets a linear gradient from c0 at (x0, y0) to c1 at (x1, y1) as the source.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t c0, uint32_t c1, double a0 = 1,
            double a1 = 1);
// Sets a radial gradient from c0 at radius r0 to c1 at r1 about (x, y) as the source.
void radial(cairo_t* cr, double x, double y, double r0, double r1, uint32_t c0, uint32_t c1, double a0 = 1,
            double a1 = 1);
// Adds the path of a rectangle with corners rounded to radius r.
void round_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Lettering: draws text with its baseline centre at (cx, base), in the given
// family and size, filled from `top` (at the cap line) to `bottom` (at the
// baseline), with an outline of `outline` width in LINE. Returns the width.
double letters(cairo_t* cr, const char* text, const char* family, double size, double cx, double base,
               uint32_t top, uint32_t bottom, double outline, bool bold = true);
// Width of text as letters() would draw it.
double letters_width(cairo_t* cr, const char* text, const char* family, double size, bool bold = true);

// A small deterministic random stream (the same pictures on every run).
struct rng {
  uint32_t state;    // the generator's state
};
double rnd(rng& r);                  // in [0, 1)
double rnd(rng& r, double lo, double hi);

}  // namespace pic

#endif
