// The generated picture sheets: sizes the sprite cutting needs, clean magenta
// transparency, fighters on one ground line, the display's portrait holes,
// readable digits in order, cats that move like cats on a readable night, and the
// same bytes on every run.
#include <gtest/gtest.h>

#include "data_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const uint32_t MAGENTA = 0xFF00FF;
const int GROUND_ROW_IN_CELL = 188;  // the row of a fighter's cell its feet stand on
const int GROUND_SLACK = 6;        // feet may stand this far above the cell's bottom row
const int MIN_FIGURE_PIXELS = 3000;  // a fighter image with fewer opaque pixels is as good as empty

// A loaded 24-bit BMP: 0xRRGGBB per pixel, rows from the top.
struct picture {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
  bool opaque(int x, int y) const { return at(x, y) != MAGENTA; }
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// Reads an uncompressed 24-bit BMP; w stays 0 when the file is missing or not such a BMP.
picture load(const std::string& name) {
  picture p;
  std::ifstream f(std::string(MROWLIX_DATA_DIR) + "/Data/" + name, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  int w = (int)le32(b, 18), h = (int)le32(b, 22);
  uint32_t offset = le32(b, 10);
  if (b[28] != 24 || le32(b, 30) != 0 || w <= 0 || h == 0) return p;
  bool bottom_up = h > 0;
  if (h < 0) h = -h;
  size_t row = ((size_t)w * 3 + 3) & ~(size_t)3;
  if (offset + row * h > b.size()) return p;
  p.w = w;
  p.h = h;
  p.px.resize((size_t)w * h);
  for (int y = 0; y < h; y++) {
    const uint8_t* src = &b[offset + row * (bottom_up ? h - 1 - y : y)];
    for (int x = 0; x < w; x++)
      p.px[(size_t)y * w + x] = (uint32_t)src[x * 3 + 2] << 16 | src[x * 3 + 1] << 8 | src[x * 3];
  }
  return p;
}

// A colour a player would take for the transparent one although it is not exactly it.
bool near_magenta(uint32_t c) {
  int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return c != MAGENTA && r > 160 && b > 160 && g < 110;
}

// Every sheet and the least size the sprite table cuts from it (the full-screen ones exactly).
struct sheet_size {
  const char* file;
  int w, h;
  bool exact;
};
const sheet_size SHEETS[] = {
    {"bg.bmp", 640, 480, true},         {"cat_yellow.bmp", 1152, 768, false}, {"cat_black.bmp", 1152, 768, false},
    {"cat_grey.bmp", 1152, 768, false}, {"menu_bg.bmp", 64, 64, false},       {"menu.bmp", 640, 480, true},
    {"menu_buttons.bmp", 300, 240, false}, {"corpse_01.bmp", 640, 480, true}, {"corpse_02.bmp", 640, 480, true},
    {"corpse_03.bmp", 640, 480, true},  {"corpse_04.bmp", 640, 480, true},    {"corpse_05.bmp", 640, 480, true},
    {"corpse_06.bmp", 640, 480, true},  {"corpse_07.bmp", 640, 480, true},    {"strings.bmp", 480, 240, false},
    {"various.bmp", 576, 480, false},   {"bar.bmp", 640, 180, true},
};
const char* CAT_SHEETS[3] = {"cat_black.bmp", "cat_yellow.bmp", "cat_grey.bmp"};

// The fighter animations of a cat sheet: row and image count.
struct strip {
  const char* name;
  int y, frames;
};
const strip FIGHTER_STRIPS[] = {{"walk", 0, 4}, {"guard", CELL, 5}, {"attack", 2 * CELL, 6}, {"growl", 3 * CELL, 1}};

int opaque_count(const picture& p, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) n += p.opaque(x, y);
  return n;
}

// Lowest row of a cell holding an opaque pixel, -1 when the cell is empty.
int lowest_opaque_row(const picture& p, int x0, int y0) {
  for (int y = CELL - 1; y >= 0; y--)
    for (int x = 0; x < CELL; x++)
      if (p.opaque(x0 + x, y0 + y)) return y;
  return -1;
}

TEST(DataPictures, EverySheetExistsAtTheSizeItsSpritesNeed) {
  for (const sheet_size& s : SHEETS) {
    SCOPED_TRACE(s.file);
    picture p = load(s.file);
    ASSERT_GT(p.w, 0) << "missing or not a 24-bit BMP";
    if (s.exact) {
      EXPECT_EQ(p.w, s.w);
      EXPECT_EQ(p.h, s.h);
    } else {
      EXPECT_GE(p.w, s.w);
      EXPECT_GE(p.h, s.h);
    }
  }
}

TEST(DataPictures, TransparencyIsExactMagentaWithNoPinkFringe) {
  for (const sheet_size& s : SHEETS) {
    SCOPED_TRACE(s.file);
    picture p = load(s.file);
    ASSERT_GT(p.w, 0);
    int fringe = 0;
    for (uint32_t c : p.px) fringe += near_magenta(c);
    EXPECT_EQ(fringe, 0) << "pixels close to magenta would show as a pink halo";
  }
  // The full-screen pictures are copied opaque: not one transparent pixel.
  for (const char* f : {"bg.bmp", "menu.bmp", "corpse_01.bmp", "corpse_04.bmp", "corpse_07.bmp"}) {
    picture p = load(f);
    ASSERT_GT(p.w, 0) << f;
    EXPECT_EQ(opaque_count(p, 0, 0, p.w, p.h), p.w * p.h) << f;
  }
}

TEST(DataPictures, FightersFitTheirCellsAndStandOnOneGroundLine) {
  int ground = -1;
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    for (const strip& st : FIGHTER_STRIPS)
      for (int f = 0; f < st.frames; f++) {
        SCOPED_TRACE(std::string(file) + " " + st.name + " image " + std::to_string(f));
        int x0 = f * CELL, y0 = st.y;
        EXPECT_GT(opaque_count(p, x0, y0, CELL, CELL), MIN_FIGURE_PIXELS);
        // Touching a side or the top of the cell means the picture was cut off there.
        EXPECT_EQ(opaque_count(p, x0, y0, 1, CELL), 0) << "cut at the left";
        EXPECT_EQ(opaque_count(p, x0 + CELL - 1, y0, 1, CELL), 0) << "cut at the right";
        EXPECT_EQ(opaque_count(p, x0, y0, CELL, 1), 0) << "cut at the top";
        int low = lowest_opaque_row(p, x0, y0);
        EXPECT_GE(low, CELL - 1 - GROUND_SLACK);
        if (ground < 0) ground = low;
        EXPECT_EQ(low, ground) << "feet off the common ground line";
      }
  }
}

TEST(DataPictures, TheThreeCatsAreDifferentShapes) {
  // Recolours would share their outline; different builds do not.
  picture cats[3];
  for (int k = 0; k < 3; k++) {
    cats[k] = load(CAT_SHEETS[k]);
    ASSERT_GT(cats[k].w, 0);
  }
  for (int a = 0; a < 3; a++)
    for (int b = a + 1; b < 3; b++) {
      int either = 0, differ = 0;
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) {
          bool oa = cats[a].opaque(x, y), ob = cats[b].opaque(x, y);
          either += oa || ob;
          differ += oa != ob;
        }
      EXPECT_GT(differ * 5, either) << CAT_SHEETS[a] << " and " << CAT_SHEETS[b] << " standing shapes nearly match";
    }
}

TEST(DataPictures, PortraitsAreOpaqueAndNamesSitInTheLowerHalf) {
  // The display copies a portrait masked onto a work bitmap it never clears:
  // a hole in a portrait would show the previous frame.
  for (const char* file : CAT_SHEETS) {
    SCOPED_TRACE(file);
    picture p = load(file);
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(opaque_count(p, CELL, 3 * CELL, CELL, CELL), CELL * CELL);
  }
  // Only a label's lower half is shown enlarged for the winner.
  struct label_cell {
    const char* file;
    int x, y;
  };
  const label_cell LABELS[] = {{"cat_black.bmp", 2 * CELL, 3 * CELL}, {"cat_yellow.bmp", 2 * CELL, 3 * CELL},
                               {"cat_grey.bmp", 2 * CELL, 3 * CELL},  {"various.bmp", 2 * CELL, 0}};
  for (const label_cell& l : LABELS) {
    SCOPED_TRACE(l.file);
    picture p = load(l.file);
    ASSERT_GT(p.w, 0);
    int lower = opaque_count(p, l.x, l.y + CELL / 2, CELL, CELL / 2);
    int upper = opaque_count(p, l.x, l.y, CELL, CELL / 2);
    EXPECT_GT(lower, CELL * CELL / 16) << "name too small to read";
    EXPECT_LT(upper * 4, lower) << "the label's weight belongs in its lower half";
  }
}

TEST(DataPictures, BarHolesShowThePortraitsExactly) {
  picture p = load("bar.bmp");
  ASSERT_EQ(p.w, 640);
  const int HOLE_X[2] = {98, 464}, HOLE_Y = 12, HOLE = 128;
  for (int hx : HOLE_X) {
    SCOPED_TRACE(hx);
    EXPECT_EQ(opaque_count(p, hx, HOLE_Y, HOLE, HOLE), 0);
    // The frame closes in right at the edges of the hole.
    EXPECT_EQ(opaque_count(p, hx - 1, HOLE_Y, 1, HOLE), HOLE);
    EXPECT_EQ(opaque_count(p, hx + HOLE, HOLE_Y, 1, HOLE), HOLE);
    EXPECT_EQ(opaque_count(p, hx, HOLE_Y - 1, HOLE, 1), HOLE);
    EXPECT_EQ(opaque_count(p, hx, HOLE_Y + HOLE, HOLE, 1), HOLE);
  }
}

TEST(DataPictures, SelectionCursorsAreFramesInTwoColours) {
  picture p = load("various.bmp");
  ASSERT_GT(p.w, 0);
  long sum[2][3] = {};
  for (int c = 0; c < 2; c++) {
    int x0 = c * CELL;
    // The portrait under the cursor must show through its middle.
    EXPECT_EQ(opaque_count(p, x0 + 40, 48, CELL - 80, CELL - 88), 0);
    // A closed frame: every row crosses it on both sides.
    for (int y = 48; y < CELL - 16; y += 8) {
      EXPECT_GT(opaque_count(p, x0, y, 24, 1), 0) << "left side open at row " << y;
      EXPECT_GT(opaque_count(p, x0 + CELL - 24, y, 24, 1), 0) << "right side open at row " << y;
    }
    for (int y = 0; y < CELL; y++)
      for (int x = x0; x < x0 + CELL; x++)
        if (p.opaque(x, y)) {
          uint32_t v = p.at(x, y);
          sum[c][0] += v >> 16;
          sum[c][1] += (v >> 8) & 255;
          sum[c][2] += v & 255;
        }
  }
  // Player 1 warm, player 2 cool: their overall tints lean opposite ways.
  EXPECT_GT(sum[0][0] - sum[0][2], 0);
  EXPECT_LT(sum[1][0] - sum[1][2], 0);
}

TEST(DataPictures, HitSplashHasThreeDifferentImages) {
  picture p = load("various.bmp");
  ASSERT_GT(p.w, 0);
  for (int f = 0; f < 3; f++) EXPECT_GT(opaque_count(p, f * CELL, CELL, CELL, CELL), 500) << "image " << f;
  for (int a = 0; a < 3; a++)
    for (int b = a + 1; b < 3; b++) {
      int differ = 0;
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) differ += p.at(a * CELL + x, CELL + y) != p.at(b * CELL + x, CELL + y);
      EXPECT_GT(differ, 500) << "images " << a << " and " << b;
    }
}

// The bright strokes of a digit and the closed counters they enclose.
struct digit_shape {
  int ink = 0;          // bright pixels
  int ink_y = 0;        // their mean row
  int holes = 0;        // enclosed regions without ink
  int hole_area = 0;    // pixels in them
  int hole_y = 0;       // mean row of the first hole
};

digit_shape shape_of(const picture& p, int x0, int y0) {
  const int S = 32;
  digit_shape d;
  bool ink[S][S];
  long ys = 0;
  for (int y = 0; y < S; y++)
    for (int x = 0; x < S; x++) {
      uint32_t c = p.at(x0 + x, y0 + y);
      int luma = ((c >> 16) * 3 + ((c >> 8) & 255) * 6 + (c & 255)) / 10;
      ink[y][x] = c != MAGENTA && luma > 128;
      if (ink[y][x]) {
        d.ink++;
        ys += y;
      }
    }
  d.ink_y = d.ink ? (int)(ys / d.ink) : 0;
  // Flood the non-ink regions; one that never reaches the cell's border is a counter.
  int seen[S][S] = {};
  for (int sy = 0; sy < S; sy++)
    for (int sx = 0; sx < S; sx++) {
      if (ink[sy][sx] || seen[sy][sx]) continue;
      std::vector<std::pair<int, int>> todo = {{sx, sy}};
      seen[sy][sx] = 1;
      bool border = false;
      int area = 0;
      long rows = 0;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        area++;
        rows += y;
        if (x == 0 || y == 0 || x == S - 1 || y == S - 1) border = true;
        const int DX[4] = {1, -1, 0, 0}, DY[4] = {0, 0, 1, -1};
        for (int i = 0; i < 4; i++) {
          int nx = x + DX[i], ny = y + DY[i];
          if (nx < 0 || ny < 0 || nx >= S || ny >= S || ink[ny][nx] || seen[ny][nx]) continue;
          seen[ny][nx] = 1;
          todo.push_back({nx, ny});
        }
      }
      if (!border) {
        if (d.holes == 0) d.hole_y = (int)(rows / area);
        d.holes++;
        d.hole_area += area;
      }
    }
  return d;
}

TEST(DataPictures, LevelDigitsReadOneToNineThenZero) {
  picture p = load("various.bmp");
  ASSERT_GT(p.w, 0);
  digit_shape d[10];
  for (int k = 0; k < 10; k++) d[k] = shape_of(p, 32 * k, 448);
  // Cell k shows k + 1, cell 9 shows 0. Closed counters of the digits 1..9, 0:
  // 4, 6, 9 and 0 have one, 8 has two, the rest none.
  const int HOLES[10] = {0, 0, 0, 1, 0, 1, 0, 2, 1, 1};
  for (int k = 0; k < 10; k++) {
    SCOPED_TRACE("cell " + std::to_string(k));
    EXPECT_GT(d[k].ink, 20);
    EXPECT_EQ(d[k].holes, HOLES[k]);
  }
  // 6 carries its counter low, 9 high.
  EXPECT_GT(d[5].hole_y, d[5].ink_y);
  EXPECT_LT(d[8].hole_y, d[8].ink_y);
  // 0's counter is the largest single one; 1 is the thinnest digit.
  for (int k : {3, 5, 8}) EXPECT_GT(d[9].hole_area, d[k].hole_area);
  for (int k = 1; k < 10; k++) EXPECT_LT(d[0].ink, d[k].ink);
  // No two cells alike.
  for (int a = 0; a < 10; a++)
    for (int b = a + 1; b < 10; b++) {
      int differ = 0;
      for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) differ += p.at(32 * a + x, 448 + y) != p.at(32 * b + x, 448 + y);
      EXPECT_GT(differ, 30) << "cells " << a << " and " << b;
    }
}

// ---------------------------------------------------------------------------
// How the pictures read in play: fighters against the street, three builds, small
// steps between images, feet on the ground line, names clear of the portraits.
// ---------------------------------------------------------------------------

const int FIGHTER_Y = 112;              // the game draws both fighters' cells at this height
const int ARENA_VIEW_BOTTOM = 300;      // the fight display covers the arena from here down
const int STREET_TOP = 150;             // the band of the arena the fighters stand against
const double CAT_CONTRAST = 0.15;       // least difference of mean grey between a cat and that band
const double AREA_APART = 0.15;         // standing areas differ by this share of the larger ...
const double SHAPE_APART = 0.35;        // ... or their silhouettes by this share of their union
const double STEP_CHANGE = 0.25;        // most of a silhouette that may change from one image to the next
const int HEAD_STEP = 3;                // most a walking cat's head may move from one image to the next
const int HEAD_ROWS = 30;               // the rows of the head, from its top, that show where it is
const int GROUND_SLACK_PX = 4;          // the arena's ground line lies this close to the feet
const int SCREEN_MARGIN = 4;            // the names keep this many rows clear at the screen's bottom
const int LABEL_Y = 288;                // the fight display's names: player 2's at x 0 ...
const int LABEL_X[2] = {0, 448};        // ... player 1's at 448
const int PORTRAIT_X[2] = {98, 464};    // the portraits' holes in the display
const int PORTRAIT_Y = 312;
const int PORTRAIT = 128;
const int FRAME = 6;                    // the frame the display draws around each hole
const int FRAME_COLOUR = 40;            // a frame pixel's channels spread at least this far: a player's colour
const char* LABEL_FILES[4] = {"cat_black.bmp", "cat_yellow.bmp", "cat_grey.bmp", "various.bmp"};
const int LABEL_CELL_X[4] = {CAT_COL_LABEL * CELL, CAT_COL_LABEL * CELL, CAT_COL_LABEL * CELL, MUTANT_LABEL_X};
const int LABEL_CELL_Y[4] = {CAT_ROW_EXTRAS * CELL, CAT_ROW_EXTRAS * CELL, CAT_ROW_EXTRAS * CELL, 0};

// The grey a player sees in a colour, 0 (black) to 1 (white).
double grey(uint32_t c) { return (0.299 * (c >> 16) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255)) / 255.0; }

// Mean grey of the opaque pixels of a rectangle, with their count.
double mean_grey(const picture& p, int x0, int y0, int w, int h, long* count = nullptr) {
  double sum = 0;
  long n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++)
      if (p.opaque(x, y)) {
        sum += grey(p.at(x, y));
        n++;
      }
  if (count) *count = n;
  return n ? sum / n : 0;
}

const uint32_t SHADOW_TONES[2] = {0x26242E, 0x45435A};  // the contact shadow, its core and its soft rim

// True for the colours of the shadow a fighter casts: no part of its body.
bool is_shadow(uint32_t c) { return c == SHADOW_TONES[0] || c == SHADOW_TONES[1]; }

// The opaque pixels of one cell, its shadow left out, as a mask.
std::vector<bool> silhouette(const picture& p, int x0, int y0) {
  std::vector<bool> m((size_t)CELL * CELL);
  for (int y = 0; y < CELL; y++)
    for (int x = 0; x < CELL; x++)
      m[(size_t)y * CELL + x] = p.opaque(x0 + x, y0 + y) && !is_shadow(p.at(x0 + x, y0 + y));
  return m;
}

// Share of the union of two silhouettes that only one of them covers.
double mismatch(const std::vector<bool>& a, const std::vector<bool>& b) {
  long either = 0, one = 0;
  for (size_t i = 0; i < a.size(); i++) {
    either += a[i] || b[i];
    one += a[i] != b[i];
  }
  return either ? (double)one / either : 0;
}

long area(const std::vector<bool>& m) {
  long n = 0;
  for (bool b : m) n += b;
  return n;
}

const double OUTLINE_CONTRAST_MIN = 3.0;  // a dark cat's outline against the night

// The contrast of a cat's outline, over all its fighter images, against a grey of luma `behind`.
double outline_against(const picture& p, double behind);

// True for a cat whose body is darker than the night it fights in.
bool darker_than_the_night(const picture& p);

TEST(DataPictures, EachCatStandsOutFromTheStreetBehindIt) {
  picture arena = load("bg.bmp");
  ASSERT_EQ(arena.w, 640);
  double street = mean_grey(arena, 0, STREET_TOP, arena.w, ARENA_VIEW_BOTTOM - STREET_TOP);
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    // Every fighter image counts: a cat must not vanish in any move.
    double sum = 0;
    long n = 0;
    for (const strip& st : FIGHTER_STRIPS)
      for (int f = 0; f < st.frames; f++) {
        long k;
        double m = mean_grey(p, f * CELL, st.y, CELL, CELL, &k);
        sum += m * k;
        n += k;
      }
    double body = sum / n;
    ::testing::Test::RecordProperty(std::string(file) + "_grey", std::to_string(body));
    // A coat darker than the night stands out by the moonlit line around it instead.
    if (darker_than_the_night(p)) {
      double edge = outline_against(p, 255 * street);
      std::printf("%s: darker than the night, its outline %.2f:1 against the street\n", file, edge);
      EXPECT_GE(edge, OUTLINE_CONTRAST_MIN) << file;
      continue;
    }
    EXPECT_GE(std::fabs(body - street), CAT_CONTRAST)
        << file << ": body grey " << body << " against the street's " << street;
  }
  ::testing::Test::RecordProperty("street_grey", std::to_string(street));
}

TEST(DataPictures, TheThreeCatsHaveDifferentBuilds) {
  std::vector<bool> stand[3];
  long size[3];
  for (int k = 0; k < 3; k++) {
    picture p = load(CAT_SHEETS[k]);
    ASSERT_GT(p.w, 0) << CAT_SHEETS[k];
    stand[k] = silhouette(p, 0, 0);
    size[k] = area(stand[k]);
    ::testing::Test::RecordProperty(std::string(CAT_SHEETS[k]) + "_area", std::to_string(size[k]));
  }
  for (int a = 0; a < 3; a++)
    for (int b = a + 1; b < 3; b++) {
      double apart = std::fabs((double)(size[a] - size[b])) / std::max(size[a], size[b]);
      double shape = mismatch(stand[a], stand[b]);
      ::testing::Test::RecordProperty(std::string(CAT_SHEETS[a]) + "_" + CAT_SHEETS[b] + "_mismatch",
                                      std::to_string(shape));
      EXPECT_TRUE(apart >= AREA_APART || shape >= SHAPE_APART)
          << CAT_SHEETS[a] << " and " << CAT_SHEETS[b] << ": areas " << size[a] << " and " << size[b] << " ("
          << apart << " apart), silhouettes " << shape << " apart";
    }
}

// The top row and the front column of a walking cat's head: the highest opaque row of
// the columns from head_x on, and the furthest opaque column of the rows above head_y.
struct head_box {
  int top = CELL;
  int front = -1;
};

head_box head_of(const picture& p, int x0, int y0, int head_x, int head_y) {
  head_box h;
  for (int y = 0; y < CELL; y++)
    for (int x = 0; x < CELL; x++) {
      if (!p.opaque(x0 + x, y0 + y)) continue;
      if (x >= head_x && y < h.top) h.top = y;
      if (y < head_y && x > h.front) h.front = x;
    }
  return h;
}

TEST(DataPictures, AnimationsMoveInSmallSteps) {
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    double worst = 0;
    for (const strip& st : FIGHTER_STRIPS) {
      // The walk runs round; the other moves start from and end in the stance.
      int steps = std::string(st.name) == "walk" ? st.frames : st.frames - 1;
      for (int f = 0; f < steps; f++) {
        int g = (f + 1) % st.frames;
        double change = mismatch(silhouette(p, f * CELL, st.y), silhouette(p, g * CELL, st.y));
        worst = std::max(worst, change);
        EXPECT_LE(change, STEP_CHANGE) << file << " " << st.name << " image " << f << " to " << g;
      }
    }
    ::testing::Test::RecordProperty(std::string(file) + "_step", std::to_string(worst));
    // The head is found in the standing image: the front third of the figure, and the
    // rows down to 30 below its top there, the skull and ears over the whiskers (a whisker
    // tip crossing that row would move the front by several pixels at a 1 px nod). In the
    // walk it rides steadily while the legs move: it only counters the body's bob.
    int left = CELL, right = -1;
    for (int y = 0; y < CELL; y++)
      for (int x = 0; x < CELL; x++)
        if (p.opaque(x, y)) left = std::min(left, x), right = std::max(right, x);
    int head_x = right - (right - left) / 3;
    int head_y = head_of(p, 0, 0, head_x, CELL).top + HEAD_ROWS;
    int moved = 0;
    for (int f = 0; f < WALK_IMAGES; f++) {
      head_box a = head_of(p, f * CELL, 0, head_x, head_y);
      head_box b = head_of(p, (f + 1) % WALK_IMAGES * CELL, 0, head_x, head_y);
      int m = std::max(std::abs(a.top - b.top), std::abs(a.front - b.front));
      moved = std::max(moved, m);
      EXPECT_LE(m, HEAD_STEP) << file << " walk image " << f << ": the head moves " << m << " px";
    }
    ::testing::Test::RecordProperty(std::string(file) + "_head", std::to_string(moved));
  }
}

TEST(DataPictures, TheArenaGroundLineIsWhereTheFeetLand) {
  picture arena = load("bg.bmp");
  ASSERT_EQ(arena.w, 640);
  picture cat = load(CAT_SHEETS[0]);
  ASSERT_GT(cat.w, 0);
  int feet = FIGHTER_Y + lowest_opaque_row(cat, 0, 0);
  // The ground line: the row where the arena's mean grey changes most from the row above,
  // among the rows the display leaves in view.
  auto row_mean = [&](int y) {
    double s = 0;
    for (int x = 0; x < arena.w; x++) s += grey(arena.at(x, y));
    return s / arena.w;
  };
  int line = -1;
  double strongest = -1;
  for (int y = STREET_TOP + 1; y < ARENA_VIEW_BOTTOM + GROUND_SLACK_PX; y++) {
    double step = std::fabs(row_mean(y) - row_mean(y - 1));
    if (step > strongest) strongest = step, line = y;
  }
  ::testing::Test::RecordProperty("ground_line", std::to_string(line));
  EXPECT_LE(std::abs(line - feet), GROUND_SLACK_PX) << "ground line at " << line << ", feet at " << feet;
}

TEST(DataPictures, NamesMissThePortraitFramesAndTheScreensBottom) {
  // The frames are as wide as the test takes them: past FRAME the plate shows no player's colour.
  picture bar = load("bar.bmp");
  ASSERT_EQ(bar.w, 640);
  auto frame_coloured = [&](int x, int y) {
    uint32_t c = bar.at(x, y - 300);
    if (c == MAGENTA) return false;
    int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
    return std::max({r, g, b}) - std::min({r, g, b}) >= FRAME_COLOUR;
  };
  for (int px : PORTRAIT_X)
    for (int d = FRAME; d < FRAME + 3; d++)
      for (int i = 0; i < PORTRAIT; i++) {
        EXPECT_FALSE(frame_coloured(px + i, PORTRAIT_Y + PORTRAIT + d)) << "below the hole at " << px;
        EXPECT_FALSE(frame_coloured(px + i, PORTRAIT_Y - 1 - d)) << "above the hole at " << px;
        EXPECT_FALSE(frame_coloured(px - 1 - d, PORTRAIT_Y + i)) << "left of the hole at " << px;
        EXPECT_FALSE(frame_coloured(px + PORTRAIT + d, PORTRAIT_Y + i)) << "right of the hole at " << px;
      }
  for (int l = 0; l < 4; l++) {
    picture p = load(LABEL_FILES[l]);
    ASSERT_GT(p.w, 0) << LABEL_FILES[l];
    int in_frame = 0, lowest = -1;
    for (int side = 0; side < 2; side++)
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) {
          if (!p.opaque(LABEL_CELL_X[l] + x, LABEL_CELL_Y[l] + y)) continue;
          int sx = LABEL_X[side] + x, sy = LABEL_Y + y;
          lowest = std::max(lowest, sy);
          for (int px : PORTRAIT_X)
            in_frame += sx >= px - FRAME && sx < px + PORTRAIT + FRAME && sy >= PORTRAIT_Y - FRAME &&
                        sy < PORTRAIT_Y + PORTRAIT + FRAME;
        }
    EXPECT_EQ(in_frame, 0) << LABEL_FILES[l] << ": name pixels over a portrait's frame";
    EXPECT_LE(lowest, 480 - 1 - SCREEN_MARGIN) << LABEL_FILES[l] << ": name reaches row " << lowest;
  }
}

// ---------------------------------------------------------------------------
// How the cats move and where they stand: a walk with a bob and a swinging tail,
// planted paws on the ground row with a shadow under them, a claw that winds up and
// follows through; a night light enough to read, the cats and the splash standing out
// of it, the menu's window lit.
// ---------------------------------------------------------------------------

const int PAW_SLACK = 1;              // a planted paw's lowest row lies this close to the ground row
const int PAW_ROWS = 12;              // the rows above the ground row where paws on the ground are looked for
const double UPPER_SHARE = 0.6;       // the head, back and tail: this much of the figure from its top
const double UPPER_STEP = 0.05;       // least share of the upper outline a walking step changes
const int BOB[2] = {3, 5};            // how far the walking body rises and sinks, least and most
const int TAIL_TRAVEL = 10;           // least distance the tail's tip travels over the walk
const int SHADOW_MIN_PIXELS = 120;    // a shadow under a cat has at least this many pixels...
const double SHADOW_SPAN = 0.6;       // ...and reaches under this share of the paws' width
const int WIND_UP = 3;                // before the strike the haunch draws back this far
const int LUNGE = 2;                  // at the strike it stands this far ahead of the stance
const int REACH_AFTER = 15;           // after it the paw still reaches this far past the stance's front
const int NIGHT_MIN_LUMA = 40;        // least mean luma of the arena's rows in view
const double CONTRAST_MIN = 3.0;      // least luminance contrast of a cat, or the splash, against what is behind
const double MENU_LUMA[2] = {60, 80}; // the menu window and its turning eye, mean luma

// Luma 0..255 of a colour.
double luma(uint32_t c) { return 0.299 * (c >> 16) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255); }

// Relative luminance of a grey of luma `y` (the sRGB curve).
double luminance(double y) {
  double v = y / 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Contrast of two luminances, the lighter over the darker.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// An opaque pixel of a fighter that is not its shadow.
bool is_cat(const picture& p, int x, int y) { return p.opaque(x, y) && !is_shadow(p.at(x, y)); }

// Mean luma of every opaque, unshadowed pixel of a cat's fighter images.
double coat_luma(const picture& p) {
  double sum = 0;
  long n = 0;
  for (const strip& st : FIGHTER_STRIPS)
    for (int f = 0; f < st.frames; f++)
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++)
          if (is_cat(p, f * CELL + x, st.y + y)) sum += luma(p.at(f * CELL + x, st.y + y)), n++;
  return n ? sum / n : 0;
}

// The walking cat's measures in one image: its top, the top of its back, the top of its
// head, and its tail's tip.
struct walk_pose {
  std::vector<bool> upper;  // the upper outline, as a mask
  int back = CELL;          // highest row of the middle fifth of the figure's columns
  int head = CELL;          // highest row of its front fifth
  int tip_x = 0, tip_y = 0; // the tail's point furthest from the figure's middle, in its rear and upper part
};

TEST(DataPictures, TheWalkBobsAndSwingsItsTail) {
  for (const char* file : CAT_SHEETS) {
    SCOPED_TRACE(file);
    picture p = load(file);
    ASSERT_GT(p.w, 0);
    // The figure's extent over the whole walk, so every image is measured in the same frame.
    int left = CELL, right = -1, top = CELL;
    for (int f = 0; f < WALK_IMAGES; f++)
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++)
          if (is_cat(p, f * CELL + x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
    int upper_bottom = top + (int)(UPPER_SHARE * (GROUND_ROW_IN_CELL - top));
    int mid_x = (left + right) / 2, mid_y = (top + GROUND_ROW_IN_CELL) / 2, fifth = (right - left) / 5;
    walk_pose w[WALK_IMAGES];
    for (int f = 0; f < WALK_IMAGES; f++) {
      w[f].upper.assign((size_t)CELL * CELL, false);
      double far = -1;
      for (int y = 0; y < upper_bottom; y++)
        for (int x = 0; x < CELL; x++) {
          if (!is_cat(p, f * CELL + x, y)) continue;
          w[f].upper[(size_t)y * CELL + x] = true;
          if (std::abs(x - mid_x) <= fifth / 2) w[f].back = std::min(w[f].back, y);
          if (x >= right - fifth) w[f].head = std::min(w[f].head, y);
          double d = std::hypot(x - mid_x, y - mid_y);
          if (x < left + 2 * fifth && y < mid_y && d > far) far = d, w[f].tip_x = x, w[f].tip_y = y;
        }
    }
    int low = 0, high = 0, travel = 0;
    for (int f = 0; f < WALK_IMAGES; f++) {
      int g = (f + 1) % WALK_IMAGES;
      double change = mismatch(w[f].upper, w[g].upper);
      std::printf("%s walk %d to %d: the upper outline changes by %.1f %%\n", file, f, g, 100 * change);
      EXPECT_GE(change, UPPER_STEP) << "image " << f << " to " << g;
      if (w[f].back > w[low].back) low = f;
      if (w[f].back < w[high].back) high = f;
      for (int h = 0; h < WALK_IMAGES; h++)
        travel = std::max(travel, (int)std::lround(std::hypot(w[f].tip_x - w[h].tip_x, w[f].tip_y - w[h].tip_y)));
    }
    int bob = w[low].back - w[high].back, head_moves = w[low].head - w[high].head;
    std::printf("%s walk: the back bobs %d px, the head %+d px against it, the tail's tip travels %d px\n", file,
                bob, head_moves, travel);
    EXPECT_GE(bob, BOB[0]);
    EXPECT_LE(bob, BOB[1]);
    EXPECT_LT(head_moves, 0) << "the head does not counter the bob";
    EXPECT_GE(travel, TAIL_TRAVEL);
  }
}

TEST(DataPictures, PlantedPawsStandOnTheGroundRowOverASoftShadow) {
  // In every walk, guard and claw image a fore paw and a hind paw are planted: the lowest
  // unshadowed pixel of the front half and of the rear half of what lies in the rows just
  // over the ground row is on the ground row. Under them lies the shadow, in its two tones.
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    int worst = 0;
    for (int s = 0; s < 3; s++) {
      const strip& st = FIGHTER_STRIPS[s];
      for (int f = 0; f < st.frames; f++) {
        SCOPED_TRACE(std::string(file) + " " + st.name + " image " + std::to_string(f));
        int x0 = f * CELL, y0 = st.y, left = CELL, right = -1;
        for (int y = GROUND_ROW_IN_CELL - PAW_ROWS; y < CELL; y++)
          for (int x = 0; x < CELL; x++)
            if (is_cat(p, x0 + x, y0 + y)) left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, left);
        int middle = (left + right) / 2, lowest[2] = {-1, -1};
        for (int y = GROUND_ROW_IN_CELL - PAW_ROWS; y < CELL; y++)
          for (int x = left; x <= right; x++)
            if (is_cat(p, x0 + x, y0 + y)) lowest[x > middle] = y;
        for (int half = 0; half < 2; half++) {
          int off = std::abs(lowest[half] - GROUND_ROW_IN_CELL);
          worst = std::max(worst, lowest[half] < 0 ? PAW_ROWS : off);
          EXPECT_LE(off, PAW_SLACK) << (half ? "the fore paws" : "the hind paws") << " stand at row " << lowest[half];
        }
        int shade = 0, tones[2] = {0, 0}, from = CELL, to = -1;
        for (int y = 0; y < CELL; y++)
          for (int x = 0; x < CELL; x++) {
            uint32_t c = p.at(x0 + x, y0 + y);
            if (!is_shadow(c)) continue;
            shade++, tones[c == SHADOW_TONES[1]]++;
            from = std::min(from, x), to = std::max(to, x);
          }
        EXPECT_GE(shade, SHADOW_MIN_PIXELS);
        EXPECT_GT(tones[0], 0);
        EXPECT_GT(tones[1], 0) << "a hard-edged shadow";
        EXPECT_GE(to - from, SHADOW_SPAN * (right - left)) << "the shadow lies under only part of the cat";
      }
    }
    std::printf("%s: planted paws at most %d px off the ground row\n", file, worst);
  }
}

TEST(DataPictures, TheClawWindsUpAndFollowsThrough) {
  // The haunch (the rearmost pixel of the rows of the rump, under the tail) draws back
  // before the strike image and stands forward at it; after it the paw still reaches past
  // where the stance's front was, and the haunch has not gone back.
  const int STRIKE = 4;
  for (const char* file : CAT_SHEETS) {
    SCOPED_TRACE(file);
    picture p = load(file);
    ASSERT_GT(p.w, 0);
    int haunch[ATTACK_IMAGES], front[ATTACK_IMAGES];
    for (int f = 0; f < ATTACK_IMAGES; f++) {
      haunch[f] = CELL, front[f] = -1;
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) {
          if (!is_cat(p, f * CELL + x, 2 * CELL + y)) continue;
          if (y >= GROUND_ROW_IN_CELL - 75 && y < GROUND_ROW_IN_CELL - 45) haunch[f] = std::min(haunch[f], x);
          front[f] = std::max(front[f], x);
        }
    }
    int back = *std::min_element(haunch + 1, haunch + STRIKE) - haunch[0];
    std::printf("%s claw: the haunch %+d px before the strike, %+d at it, %+d after; the paw %+d px past the stance\n",
                file, back, haunch[STRIKE] - haunch[0], haunch[STRIKE + 1] - haunch[0], front[STRIKE + 1] - front[0]);
    EXPECT_LE(back, -WIND_UP) << "no wind-up";
    EXPECT_GE(haunch[STRIKE] - haunch[0], LUNGE) << "no lunge";
    EXPECT_GE(haunch[STRIKE + 1] - haunch[0], LUNGE) << "the body snaps back at once";
    EXPECT_GE(front[STRIKE + 1] - front[0], REACH_AFTER) << "the paw stops dead";
  }
}

TEST(DataPictures, TheNightIsReadableAndTheCatsAndTheSplashStandOutOfIt) {
  picture arena = load("bg.bmp");
  ASSERT_EQ(arena.w, 640);
  double sum = 0;
  for (int y = 0; y < ARENA_VIEW_BOTTOM; y++)
    for (int x = 0; x < arena.w; x++) sum += luma(arena.at(x, y));
  double night = sum / (arena.w * ARENA_VIEW_BOTTOM);
  std::printf("the arena's rows in view: mean luma %.1f\n", night);
  EXPECT_GE(night, NIGHT_MIN_LUMA);
  picture splash = load("various.bmp");
  ASSERT_GT(splash.w, 0);
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    double coat = coat_luma(p), against = contrast(luminance(coat), luminance(night));
    std::printf("%s: coat mean luma %.1f, %.2f:1 against the arena\n", file, coat, against);
    // A coat darker than the night is kept in sight by the moonlit line around it.
    bool dark = darker_than_the_night(p);
    if (dark) against = outline_against(p, night);
    EXPECT_GE(against, CONTRAST_MIN) << file << (dark ? ": its outline" : ": its coat");
    // The splash's outer edge, the opaque pixels beside a transparent one, against the coat.
    for (int f = 0; f < SPLASH_IMAGES; f++) {
      double edge = 0;
      long n = 0;
      for (int y = 1; y < CELL - 1; y++)
        for (int x = 1; x < CELL - 1; x++) {
          int sx = f * CELL + x, sy = SPLASH_Y + y;
          if (!splash.opaque(sx, sy)) continue;
          if (splash.opaque(sx - 1, sy) && splash.opaque(sx + 1, sy) && splash.opaque(sx, sy - 1) &&
              splash.opaque(sx, sy + 1))
            continue;
          edge += luminance(luma(splash.at(sx, sy))), n++;
        }
      ASSERT_GT(n, 0);
      double c = contrast(edge / n, luminance(coat));
      std::printf("%s: splash %d's edge %.2f:1 against the coat\n", file, f, c);
      // On a dark coat the dark edge is no help: the flashing images stand out whole (the
      // test of the first splashes below), the last, a dying red, fades into the fur.
      if (dark) continue;
      EXPECT_GE(c, CONTRAST_MIN) << "splash " << f;
    }
  }
}

// ---------------------------------------------------------------------------
// A black cat that is black, kept in sight by the moon on its edges; splashes that flash
// out of every coat; every walk bobbing its head.
// ---------------------------------------------------------------------------

const int BODY_INSET = 3;                 // the body: cat pixels this far inside its silhouette
const double BLACK_BODY_LUMA = 50;        // the black cat's body is darker than this
const double BLACK_FROM_GREY = 80;        // and this far from the grey cat's, in RGB units
const double SPLASH_FLASH_MIN = 2.0;      // the first two splash images against every coat, by mean luma
const int HEAD_BOB = 3;                   // the top of the head rises and sinks this far over a walk

// The fighter images of a cat, split into the body (cat pixels BODY_INSET or more inside the
// silhouette) and the outline (cat pixels beside one that is not the cat): their mean colour
// channels and mean luminance.
struct coat_parts {
  double body_rgb[3] = {0, 0, 0};  // mean red, green and blue of the body
  double body_luma = 0;            // its mean luma
  double outline_luminance = 0;    // the outline's mean relative luminance
};

// The body and the outline of a cat's fighter images.
coat_parts parts_of(const picture& p) {
  coat_parts c;
  long body = 0, edge = 0;
  for (const strip& st : FIGHTER_STRIPS)
    for (int f = 0; f < st.frames; f++)
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) {
          int px = f * CELL + x, py = st.y + y;
          if (!is_cat(p, px, py)) continue;
          auto cat_at = [&](int dx, int dy) {
            int ax = x + dx, ay = y + dy;
            return ax >= 0 && ay >= 0 && ax < CELL && ay < CELL && is_cat(p, px + dx, py + dy);
          };
          uint32_t colour = p.at(px, py);
          if (!cat_at(1, 0) || !cat_at(-1, 0) || !cat_at(0, 1) || !cat_at(0, -1)) {
            c.outline_luminance += luminance(luma(colour)), edge++;
            continue;
          }
          bool inside = true;
          for (int dy = -BODY_INSET; dy <= BODY_INSET && inside; dy++)
            for (int dx = -BODY_INSET; dx <= BODY_INSET && inside; dx++) inside = cat_at(dx, dy);
          if (!inside) continue;
          c.body_rgb[0] += colour >> 16, c.body_rgb[1] += (colour >> 8) & 255, c.body_rgb[2] += colour & 255;
          c.body_luma += luma(colour), body++;
        }
  for (double& v : c.body_rgb) v /= std::max(1L, body);
  c.body_luma /= std::max(1L, body);
  c.outline_luminance /= std::max(1L, edge);
  return c;
}

double outline_against(const picture& p, double behind) {
  return contrast(parts_of(p).outline_luminance, luminance(behind));
}

// Mean luma of the arena's rows in view: the night the fighters stand in.
double night_luma(const picture& arena) {
  double sum = 0;
  for (int y = 0; y < ARENA_VIEW_BOTTOM; y++)
    for (int x = 0; x < arena.w; x++) sum += luma(arena.at(x, y));
  return sum / (arena.w * ARENA_VIEW_BOTTOM);
}

bool darker_than_the_night(const picture& p) { return parts_of(p).body_luma < night_luma(load("bg.bmp")); }

TEST(DataPictures, TheBlackCatIsBlackAndTheMoonKeepsItInSight) {
  picture arena = load("bg.bmp");
  ASSERT_EQ(arena.w, 640);
  double night = luminance(night_luma(arena));
  coat_parts coat[3];
  for (int k = 0; k < 3; k++) {
    picture p = load(CAT_SHEETS[k]);
    ASSERT_GT(p.w, 0) << CAT_SHEETS[k];
    coat[k] = parts_of(p);
    std::printf("%s: body RGB %.0f,%.0f,%.0f (luma %.1f), outline %.2f:1 against the night\n", CAT_SHEETS[k],
                coat[k].body_rgb[0], coat[k].body_rgb[1], coat[k].body_rgb[2], coat[k].body_luma,
                contrast(coat[k].outline_luminance, night));
  }
  const coat_parts &black = coat[0], &grey_cat = coat[2];
  double apart = std::sqrt(std::pow(black.body_rgb[0] - grey_cat.body_rgb[0], 2) +
                           std::pow(black.body_rgb[1] - grey_cat.body_rgb[1], 2) +
                           std::pow(black.body_rgb[2] - grey_cat.body_rgb[2], 2));
  std::printf("the black and the grey cat's bodies: %.0f RGB units apart\n", apart);
  EXPECT_LE(black.body_luma, BLACK_BODY_LUMA) << "the black cat is grey";
  EXPECT_GE(apart, BLACK_FROM_GREY) << "black and grey read as two grey cats";
  EXPECT_GE(contrast(black.outline_luminance, night), OUTLINE_CONTRAST_MIN) << "the black cat melts into the night";
}

TEST(DataPictures, TheFirstSplashesFlashOutOfEveryCoat) {
  // The splash's first two images, by the mean luma of all their pixels, against the mean
  // luma of each coat: a splash as grey as the cat it lands on is not seen to land.
  picture splash = load("various.bmp");
  ASSERT_GT(splash.w, 0);
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    double coat = luminance(coat_luma(p));
    for (int f = 0; f < 2; f++) {
      double sum = 0;
      long n = 0;
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++)
          if (splash.opaque(f * CELL + x, SPLASH_Y + y)) sum += luma(splash.at(f * CELL + x, SPLASH_Y + y)), n++;
      ASSERT_GT(n, 0);
      double c = contrast(luminance(sum / n), coat);
      std::printf("%s: splash %d, mean luma %.0f, %.2f:1 against the coat\n", file, f, sum / n, c);
      EXPECT_GE(c, SPLASH_FLASH_MIN) << file << ", splash " << f;
    }
  }
}

TEST(DataPictures, EveryWalkBobsTheTopOfTheHead) {
  // The highest row of the front fifth of the figure (the walk's extent over all its images):
  // how far it rises and sinks over the walk.
  for (const char* file : CAT_SHEETS) {
    picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    int left = CELL, right = -1;
    for (int f = 0; f < WALK_IMAGES; f++)
      for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++)
          if (is_cat(p, f * CELL + x, y)) left = std::min(left, x), right = std::max(right, x);
    int fifth = (right - left) / 5, highest = CELL, lowest = 0;
    for (int f = 0; f < WALK_IMAGES; f++) {
      int top = CELL;
      for (int y = 0; y < CELL && top == CELL; y++)
        for (int x = right - fifth; x <= right; x++)
          if (is_cat(p, f * CELL + x, y)) top = y;
      highest = std::min(highest, top), lowest = std::max(lowest, top);
    }
    std::printf("%s walk: the top of the head bobs %d px\n", file, lowest - highest);
    EXPECT_GE(lowest - highest, HEAD_BOB) << file;
  }
}

TEST(DataPictures, TheMenusTurningEyeIsLit) {
  // What the window shows once the picture fills it: the eye's disc, its mean luma.
  picture p = load("menu_bg.bmp");
  ASSERT_GT(p.w, 0);
  double sum = 0, r = p.w / 2.0 - 8;
  long n = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++)
      if (p.opaque(x, y) && std::hypot(x + 0.5 - p.w / 2.0, y + 0.5 - p.h / 2.0) < r) sum += luma(p.at(x, y)), n++;
  ASSERT_GT(n, 0);
  std::printf("the turning eye: mean luma %.1f\n", sum / n);
  EXPECT_GE(sum / n, MENU_LUMA[0]);
  EXPECT_LE(sum / n, MENU_LUMA[1]);
}

TEST(DataPictures, TheTurningPictureIsDarkAndQuietWhereTheMenusButtonsSitAndLitAroundThem) {
  // At its deepest the menu shows the turning picture 2.88 times enlarged, centred on the
  // screen's middle (320, 240), in its window of 320 rows and columns from (160, 128); the
  // buttons lie over x 170 to 470, y 136 to 376 of it. Behind their words the picture is
  // dark and quiet; the rest of the window is lit.
  const double DEEPEST_ZOOM = 2.88;
  const int WINDOW_X = 160, WINDOW_Y = 128, WINDOW = 320;
  const int BUTTONS_X0 = 170, BUTTONS_X1 = 470, BUTTONS_Y0 = 136, BUTTONS_Y1 = 376;
  const double MAX_GREY = 0.2, MAX_SPREAD = 0.1;
  picture p = load("menu_bg.bmp");
  ASSERT_GT(p.w, 0);
  double sum = 0, sq = 0, around = 0;
  long n = 0, m = 0;
  for (int sy = WINDOW_Y; sy < WINDOW_Y + WINDOW; sy++)
    for (int sx = WINDOW_X; sx < WINDOW_X + WINDOW; sx++) {
      int x = (int)std::floor(p.w / 2 + (sx + 0.5 - 320) / DEEPEST_ZOOM);
      int y = (int)std::floor(p.h / 2 + (sy + 0.5 - 240) / DEEPEST_ZOOM);
      if (!p.opaque(x, y)) continue;
      double g = grey(p.at(x, y));
      if (sx >= BUTTONS_X0 && sx < BUTTONS_X1 && sy >= BUTTONS_Y0 && sy < BUTTONS_Y1) {
        sum += g, sq += g * g, n++;
      } else {
        around += luma(p.at(x, y)), m++;
      }
    }
  ASSERT_GT(n, 0);
  ASSERT_GT(m, 0);
  double mean = sum / n, spread = std::sqrt(std::fmax(sq / n - mean * mean, 0));
  std::printf("the deepest menu window: grey %.3f (spread %.3f) behind the buttons, luma %.1f around them\n", mean,
              spread, around / m);
  EXPECT_LE(mean, MAX_GREY) << "a light picture washes out the faded buttons' words";
  EXPECT_LE(spread, MAX_SPREAD) << "a busy picture fights the buttons' words";
  EXPECT_GE(around / m, MENU_LUMA[0]) << "the window is dark around the buttons";
  EXPECT_LE(around / m, MENU_LUMA[1]);
}

TEST(DataPictures, TheSelectionHeadingsNightGlowHasNoEdge) {
  // The selection screen clears its page to black and draws the heading at its top: the
  // heading's glow fills most of its cell and dies to that black at the cell's sides and
  // foot, where a seam would show.
  const int W = 480, H = 120;  // the heading's cell in strings.bmp
  picture p = load("strings.bmp");
  ASSERT_GE(p.w, W);
  long lit = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      uint32_t c = p.at(x, y);
      lit += c != MAGENTA && c != 0;
      if (c != MAGENTA && (x == 0 || x == W - 1 || y == H - 1)) {
        EXPECT_LE(luma(c), 4) << "a seam at (" << x << ", " << y << ")";
      }
    }
  std::printf("the selection heading: %.1f %% of its cell lit\n", 100.0 * lit / (W * H));
  EXPECT_GE(lit * 4, 3L * W * H) << "the heading stands on bare black";
}

// Runs the generator into a fresh folder and returns its path, "" on failure.
std::string generate_into(const std::string& generator, const std::string& name) {
  std::string root = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::string cmd = "'" + generator + "' '" + root + "/Data' '" + root + "/review' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  return root;
}

std::vector<char> bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(DataPictures, GeneratorDrawsTheSameBytesEveryRun) {
  std::string generator = std::string(MROWLIX_DATA_DIR) + "/mrowlix_assets";
  if (!std::filesystem::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
  std::string tag = "mrowlix_pictures_" + std::to_string((long)getpid());
  std::string a = generate_into(generator, tag + "_a");
  std::string b = generate_into(generator, tag + "_b");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  for (const sheet_size& s : SHEETS) {
    std::vector<char> x = bytes_of(a + "/Data/" + s.file), y = bytes_of(b + "/Data/" + s.file);
    EXPECT_FALSE(x.empty()) << s.file;
    EXPECT_TRUE(x == y) << s.file << " differs between two runs";
  }
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

}  // namespace
