// Reads what the game shows from a screenshot of the real window, for the window tests:
// which screen it is, the frame-rate readout, the fighters' labels, the level banner,
// the fight-end overlay, the pause sign and the mute sign, by comparing the screenshot with the pictures in Data/ drawn the
// way the game draws them, and with text in Allegro's own 8x8 font. Also measures a
// captured sound file.
//
//   e2e_probe look SHOT.bmp DATA_FOLDER   one line: "screen=NAME key=value ..."
//   e2e_probe sound FILE.raw [FROM_BYTE]  how much of the captured sound is not silent
//   e2e_probe same A.bmp B.bmp            how many pixels of two shots differ, the readout left out
//   e2e_probe scaled SHOT.bmp X Y W H OUT.bmp [REFERENCE.bmp]
//                                         a scaled picture at X,Y of size WxH in the shot:
//                                         how far it is from a nearest-neighbour copy of a
//                                         640x480 picture, the non-black pixels around it, and
//                                         that picture written to OUT.bmp (and compared with
//                                         the top left 640x480 of REFERENCE.bmp)
#include <allegro.h>

#include "headless.h"
#include "draw/draw.h"
#include "data_ids.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const int SW = 640;                // the game's screen
const int SH = 480;
const int MASK = 0xFF00FF;         // magenta, the transparent colour of every sheet
const int TOLERANCE = 6;           // per channel: a straight copy matches exactly, blenders round
const int READOUT_W = 100;         // the frame-rate readout's corner, left out of picture checks
const int READOUT_H = 12;
const int READOUT_X = 2;
const int READOUT_Y = 2;
const int GLYPH = 8;               // Allegro's font is 8x8
const int READOUT_CHARS = 14;      // "[FPS: 1000.0]" and a spare
const int WIN_X = 160;             // the menu's 320x320 window
const int WIN_Y = 128;
const int WIN_SIZE = 320;
const int BUTTON_X = 170;          // menu buttons, 300x60, 60 apart
const int BUTTON_Y = 136;
const int BUTTON_W = 300;
const int BUTTON_H = 60;
const int BUTTONS = 4;
const int LADDER_LINE_TOP = 404;
const int REPLAY_LABEL_LEFT = 110;  // a replay's label, centred at the top of the fight
const int REPLAY_LABEL_RIGHT = 530;
const int REPLAY_LABEL_H = 24;   // the menu window's strip below the settings notice
const int CELL = 192;              // fighter frames, portraits, labels
const int HINT_TOP = 416;          // the selection's controls hint, left out: it shows the settings' keys
const int KINDS = 4;               // black, yellow, grey, mutant
const int LABEL_Y = 288;           // fight display: player 2's label at x 0, player 1's at 448
const int P1_LABEL_X = 448;
const int BANNER_X = 522;          // level banner: caption shrunk to 102x38, digits at 608
const int BANNER_W = SW - BANNER_X;
const int BANNER_H = 38;
const int DIGITS_X = 600;          // left of the digits: 608 for one, 602 for level 10
const int ARENA_TOP = 40;          // arena rows above the fight display, below the banner
const int ARENA_BOTTOM = 288;
const int FIGHTER_DIFF = 24;       // a pixel this far from the arena is part of a fighter
const double SURE = 0.95;          // share of matching pixels that identifies a picture
const double LIKELY = 0.90;

const char* KIND_NAMES[KINDS] = {"black", "yellow", "grey", "mutant"};

std::string data_folder;  // Data/, with a trailing slash

// A sheet of Data/ by file name, loaded as 32-bit on first use and kept.
BITMAP* pic(const std::string& name) {
  static std::map<std::string, BITMAP*> loaded;
  auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;
  std::string path = data_folder + name + ".bmp";
  BITMAP* b = load_bitmap(path.c_str(), nullptr);
  if (!b) {
    std::fprintf(stderr, "e2e_probe: cannot load %s\n", path.c_str());
    std::exit(2);
  }
  loaded[name] = b;
  return b;
}

const char* CAT_SHEETS[3] = {"cat_black", "cat_yellow", "cat_grey"};  // kinds 0 to 2

// The channels of a 0xRRGGBB colour.
int red(int c) { return (c >> 16) & 0xFF; }
int green(int c) { return (c >> 8) & 0xFF; }
int blue(int c) { return c & 0xFF; }

// The colour of a pixel as 0xRRGGBB; every bitmap here is 32-bit (checked in main).
int rgb(BITMAP* b, int x, int y) {
  int c = (int)((const uint32_t*)b->line[y])[x];
  return (getr32(c) << 16) | (getg32(c) << 8) | getb32(c);
}

// Two colours within the tolerance on every channel.
bool close_to(int a, int b, int tol = TOLERANCE) {
  return std::abs(red(a) - red(b)) <= tol && std::abs(green(a) - green(b)) <= tol &&
         std::abs(blue(a) - blue(b)) <= tol;
}

// The readout is drawn over every screen; picture checks leave its corner out.
bool in_readout(int x, int y) { return x < READOUT_W && y < READOUT_H; }

// A standalone copy of a cell of a sheet, as the sprite store keeps it.
BITMAP* cut(BITMAP* sheet, int x, int y, int w, int h) {
  BITMAP* b = create_bitmap(w, h);
  blit(sheet, b, x, y, 0, 0, w, h);
  return b;
}

// A screen-sized bitmap filled with magenta, to draw expectations on.
BITMAP* blank(int colour = MASK) {
  BITMAP* b = create_bitmap(SW, SH);
  clear_to_color(b, makecol(red(colour), green(colour), blue(colour)));
  return b;
}

// Share of the expected picture's pixels (magenta ones left out when masked) that the
// screenshot shows at the same place; the readout corner is left out.
double score(BITMAP* shot, BITMAP* expect, int x0, int y0, int w, int h, bool masked) {
  long hit = 0, total = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) {
      if (x < 0 || y < 0 || x >= SW || y >= SH || in_readout(x, y)) continue;
      int e = rgb(expect, x, y);
      if (masked && e == MASK) continue;
      total++;
      if (close_to(rgb(shot, x, y), e)) hit++;
    }
  return total ? (double)hit / total : 0.0;
}

// The label picture of a kind: the cell at (384,576) of a cat sheet, or the mutant's.
BITMAP* label_of(int kind) {
  if (kind == KIND_MUTANT) return cut(pic("various"), 384, 0, CELL, CELL);
  return cut(pic(CAT_SHEETS[kind]), 384, 576, CELL, CELL);
}

// The portrait of a selectable kind: the cell at (192,576) of its sheet.
BITMAP* portrait_of(int kind) { return cut(pic(CAT_SHEETS[kind]), 192, 576, CELL, CELL); }

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------

// The frame-rate readout read glyph by glyph in the game's font: "61.0", or "?" when the
// corner does not hold "[FPS: ...]".
std::string read_fps(BITMAP* shot) {
  const char* alphabet = "[FPS: 0123456789.]";
  BITMAP* glyph = create_bitmap(GLYPH, GLYPH);
  std::string text;
  for (int i = 0; i < READOUT_CHARS; i++) {
    int cx = READOUT_X + GLYPH * i;
    char found = 0;
    for (const char* a = alphabet; *a && !found; a++) {
      char one[2] = {*a, 0};
      clear_to_color(glyph, 0);
      textout_ex(glyph, font, one, 0, 0, makecol(0, 0, 255), 0);
      bool same = true;
      for (int y = 0; y < GLYPH && same; y++)
        for (int x = 0; x < GLYPH && same; x++)
          same = close_to(rgb(shot, cx + x, READOUT_Y + y), rgb(glyph, x, y));
      if (same) found = *a;
    }
    if (!found) break;
    text += found;
    if (found == ']') break;
  }
  destroy_bitmap(glyph);
  const std::string head = "[FPS: ";
  if (text.size() < head.size() + 2 || text.compare(0, head.size(), head) != 0 || text.back() != ']')
    return "?";
  return text.substr(head.size(), text.size() - head.size() - 1);
}

// The loading bar: its dark blue outline from (160,256) to (480,288) on the screen.
bool loading_bar(BITMAP* shot, int* right, std::string* caption) {
  int outline = 0x000080, fill = 0x0000FF;
  int hit = 0, total = 0;
  for (int x = 160; x <= 480; x++) {
    total += 2;
    hit += rgb(shot, x, 256) == outline;
    hit += rgb(shot, x, 288) == outline;
  }
  for (int y = 257; y < 288; y++) {
    total += 2;
    hit += rgb(shot, 160, y) == outline;
    hit += rgb(shot, 480, y) == outline;
  }
  if (hit < total * 9 / 10) return false;
  int x = 161;
  while (x < 480 && rgb(shot, x, 272) == fill) x++;
  *right = x - 1;
  *caption = "-";
  const char* captions[2] = {"Loading GAME DATA...", "Loading SOUNDS..."};
  const char* names[2] = {"game", "sounds"};
  BITMAP* e = blank();
  for (int c = 0; c < 2; c++) {
    char text[100];
    std::snprintf(text, sizeof text, "        %s        ", captions[c]);
    clear_to_color(e, makecol(255, 0, 255));
    textout_centre_ex(e, font, text, SW / 2, SH / 2, makecol(0, 0, 255), 0);
    if (score(shot, e, 0, SH / 2, SW, GLYPH, true) >= SURE) *caption = names[c];
  }
  destroy_bitmap(e);
  return true;
}

// The credits or the ending as the game paints them: backdrop, framed box, 25 rows.
BITMAP* text_screen(const char* rows, int row_size) {
  BITMAP* e = blank();
  blit(pic("menu"), e, 0, 0, 0, 0, SW, SH);
  rect(e, 160, 128, 479, 447, makecol(0, 0, 64));
  rect(e, 161, 129, 478, 446, makecol(0, 0, 32));
  rect(e, 162, 130, 477, 445, makecol(0, 0, 16));
  rectfill(e, 163, 131, 476, 444, 0);
  for (int r = 0; r < 25; r++)
    textout_centre_ex(e, font, rows + r * row_size, 320, 136 + 12 * r, makecol(0, 0, 255), 0);
  return e;
}

// Share of the menu backdrop's pixels outside the menu window that the screenshot shows.
double menu_outside(BITMAP* shot) {
  BITMAP* menu = pic("menu");
  long hit = 0, total = 0;
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++) {
      if (in_readout(x, y)) continue;
      if (x >= WIN_X && x < WIN_X + WIN_SIZE && y >= WIN_Y && y < WIN_Y + WIN_SIZE) continue;
      total++;
      if (close_to(rgb(shot, x, y), rgb(menu, x, y))) hit++;
    }
  return (double)hit / total;
}

// How well each menu button shows fully opaque at its place: the highlighted one does.
void menu_buttons(BITMAP* shot, double scores[BUTTONS]) {
  BITMAP* e = blank();
  for (int b = 0; b < BUTTONS; b++) {
    clear_to_color(e, makecol(255, 0, 255));
    blit(pic("menu_buttons"), e, 0, BUTTON_H * b, BUTTON_X, BUTTON_Y + BUTTON_H * b, BUTTON_W, BUTTON_H);
    scores[b] = score(shot, e, BUTTON_X, BUTTON_Y + BUTTON_H * b, BUTTON_W, BUTTON_H, true);
  }
  destroy_bitmap(e);
}

// The selection screen with the cursors of player 1 and player 2 on the given kinds
// (-1: that player has chosen and its cursor is hidden). Outside "classic" two cursors on one
// cat are drawn as the game draws them there ("shared": player 2's inside player 1's, below
// its badge), and a player who confirmed has "P1 READY" or "P2 READY" over its cat.
const int SHARED_DROP = 44;
const int SHARED_INSET = 8;
const int READY_SCALE = 2;
const int READY_PADDING = 3;
const int READY_TOP = 144 + 146;
const int READY_PITCH = 26;
const int PLAYER_COLOURS[2][3] = {{240, 110, 80}, {90, 160, 240}};

// A player's READY box over the cat in column `kind`, as the game draws it.
void draw_ready(BITMAP* e, int player, int kind) {
  const char* words = player == 0 ? "P1 READY" : "P2 READY";
  const int colour = makecol(PLAYER_COLOURS[player][0], PLAYER_COLOURS[player][1], PLAYER_COLOURS[player][2]);
  const int w = text_length(font, words), h = text_height(font);
  const int box_w = w * READY_SCALE + 2 * READY_PADDING, box_h = h * READY_SCALE + 2 * READY_PADDING;
  const int x = 32 + CELL * kind + CELL / 2 - box_w / 2, y = READY_TOP - READY_PITCH * player;
  rectfill(e, x, y, x + box_w - 1, y + box_h - 1, makecol(0, 0, 0));
  rect(e, x, y, x + box_w - 1, y + box_h - 1, colour);
  BITMAP* letters = create_bitmap(w, h);
  clear_to_color(letters, bitmap_mask_color(letters));
  textout_ex(letters, font, words, 0, 0, colour, -1);
  stretch_sprite(e, letters, x + READY_PADDING, y + READY_PADDING, w * READY_SCALE, h * READY_SCALE);
  destroy_bitmap(letters);
}

BITMAP* selection_screen(int p1, int p2, bool shared = false, bool ready1 = false, bool ready2 = false) {
  BITMAP* e = blank(0);
  BITMAP* heading = cut(pic("strings"), 0, 0, 480, 120);
  draw_sprite(e, heading, 80, 0);
  destroy_bitmap(heading);
  for (int k = 0; k < 3; k++) {
    BITMAP* p = portrait_of(k);
    draw_sprite(e, p, 32 + CELL * k, 144);
    destroy_bitmap(p);
  }
  for (int k = 0; k < 3; k++) {
    BITMAP* l = label_of(k);
    draw_sprite(e, l, 32 + CELL * k, 224);
    destroy_bitmap(l);
  }
  if (p1 >= 0) {
    BITMAP* c = cut(pic("various"), 0, 0, CELL, CELL);
    draw_sprite(e, c, 32 + CELL * p1, 144);
    destroy_bitmap(c);
  }
  if (p2 >= 0) {
    BITMAP* c = cut(pic("various"), CELL, 0, CELL, CELL);
    if (shared)
      stretch_sprite(e, c, 32 + CELL * p2 + SHARED_INSET, 144 + SHARED_DROP, CELL - 2 * SHARED_INSET, CELL - SHARED_DROP);
    else
      draw_sprite(e, c, 32 + CELL * p2, 144);
    destroy_bitmap(c);
  }
  if (ready1 && p1 >= 0) draw_ready(e, 0, p1);
  if (ready2 && p2 >= 0) draw_ready(e, 1, p2);
  return e;
}

// The arena's top right corner with the level banner of a level.
BITMAP* banner(int level) {
  BITMAP* e = blank();
  blit(pic("bg"), e, BANNER_X, 0, BANNER_X, 0, BANNER_W, BANNER_H);
  BITMAP* caption = cut(pic("various"), 0, 384, 192, 64);
  stretch_sprite(e, caption, SW - 118, 0, 102, 38);
  destroy_bitmap(caption);
  auto digit = [&](int frame, int x) {
    BITMAP* d = cut(pic("various"), 32 * frame, 448, 32, 32);
    draw_sprite(e, d, x, 0);
    destroy_bitmap(d);
  };
  if (level <= 9) {
    digit(level - 1, SW - 32);
  } else {
    digit(0, SW - 38);
    digit(9, SW - 24);
  }
  return e;
}

// The fight-end overlay of a winner, slid all the way down.
BITMAP* overlay(int kind) {
  BITMAP* e = blank();
  BITMAP* label = label_of(kind);
  BITMAP* caption = cut(pic("strings"), 0, 120, 480, 120);
  masked_stretch_blit(label, e, 0, 96, 192, 96, 160, 0, 320, 160);
  masked_stretch_blit(caption, e, 0, 0, 480, 120, 0, 128, 640, 160);
  destroy_bitmap(label);
  destroy_bitmap(caption);
  return e;
}

const int SIGN_PADDING = 4;         // the game's signs: text this far inside a framed black box
const int PAUSED_SCALE = 4;         // "PAUSED" four times the font's size ...
const int PAUSED_TOP = 168;         // ... with its box's top here
const int PAUSED_HINT_GAP = 4;      // and the hint's box this far below it
const int SOUND_SIGN_TOP = 416;     // the mute sign's box

// Draws one of the game's signs as the game does: a line of the font, enlarged `scale`
// times, in a framed black box centred across the screen below `top`; returns its bottom.
int expected_sign(BITMAP* e, const char* text, int scale, int top) {
  const int w = text_length(font, text), h = text_height(font);
  const int box_w = w * scale + 2 * SIGN_PADDING, box_h = h * scale + 2 * SIGN_PADDING;
  const int x = SW / 2 - box_w / 2;
  rectfill(e, x, top, x + box_w - 1, top + box_h - 1, makecol(0, 0, 0));
  rect(e, x, top, x + box_w - 1, top + box_h - 1, makecol(96, 96, 160));
  BITMAP* words = create_bitmap(w, h);
  clear_to_color(words, bitmap_mask_color(words));
  textout_ex(words, font, text, 0, 0, makecol(255, 255, 255), -1);
  stretch_sprite(e, words, x + SIGN_PADDING, top + SIGN_PADDING, w * scale, h * scale);
  destroy_bitmap(words);
  return top + box_h;
}

// Whether the screenshot shows the pause sign over a fight: "PAUSED" and the hint under it.
bool paused_sign(BITMAP* shot) {
  BITMAP* e = blank();
  const int bottom = expected_sign(e, "PAUSED", PAUSED_SCALE, PAUSED_TOP);
  const int end = expected_sign(e, "P or Start: play on    Esc: menu", 1, bottom + PAUSED_HINT_GAP);
  const bool shown = score(shot, e, 0, PAUSED_TOP, SW, end - PAUSED_TOP, true) >= SURE;
  destroy_bitmap(e);
  return shown;
}

// The mute sign the screenshot shows: "off" (SOUND OFF), "on" (SOUND ON) or "-" for none.
const char* sound_sign(BITMAP* shot) {
  const char* texts[2] = {"SOUND OFF (M)", "SOUND ON (M)"};
  const char* names[2] = {"off", "on"};
  const char* found = "-";
  for (int i = 0; i < 2; i++) {
    BITMAP* e = blank();
    const int bottom = expected_sign(e, texts[i], 1, SOUND_SIGN_TOP);
    if (score(shot, e, 0, SOUND_SIGN_TOP, SW, bottom - SOUND_SIGN_TOP, true) >= SURE) found = names[i];
    destroy_bitmap(e);
  }
  return found;
}

// Best of a set of scores: its index, or -1 below the bar.
int best(const std::vector<double>& scores, double bar) {
  int b = -1;
  for (size_t i = 0; i < scores.size(); i++)
    if (scores[i] >= bar && (b < 0 || scores[i] > scores[b])) b = (int)i;
  return b;
}

// How much greener than red and blue the fighters' pixels (those that differ from the
// arena) are on average, in a band of columns above the fight display: the mutant's tint
// pulls every pixel toward dark green.
double green_excess(BITMAP* shot, int x0, int x1, long* pixels) {
  BITMAP* bg = pic("bg");
  long fighter = 0;
  double excess = 0;
  for (int y = ARENA_TOP; y < ARENA_BOTTOM; y++)
    for (int x = x0; x < x1; x++) {
      int c = rgb(shot, x, y);
      if (close_to(c, rgb(bg, x, y), FIGHTER_DIFF)) continue;
      fighter++;
      excess += green(c) - (red(c) + blue(c)) / 2.0;
    }
  *pixels = fighter;
  return fighter ? excess / fighter : 0.0;
}

const int CAPTION_TOP = 128;     // the caption's rows in the overlay: 128 to 287
const int CAPTION_H = 160;

// Where the sliding fight-end overlay stands: its y (-287 when only the caption's bottom
// row shows, 0 when it is all the way down), or 1 when its caption is not on the screen.
int slide_of(BITMAP* shot) {
  BITMAP* o = overlay(0);
  int found = 1;
  long found_worth = 0;
  for (int at = -(CAPTION_TOP + CAPTION_H - 1); at <= 0; at++) {
    long hit = 0, total = 0;
    for (int y = CAPTION_TOP; y < CAPTION_TOP + CAPTION_H; y++) {
      int sy = y + at;
      if (sy < 0) continue;
      for (int x = 0; x < SW; x += 4) {
        if (in_readout(x, sy) || (x >= BANNER_X && sy < BANNER_H)) continue;  // drawn over it
        int e = rgb(o, x, y);
        if (e == MASK) continue;
        total++;
        if (close_to(rgb(shot, x, sy), e)) hit++;
      }
    }
    // With plain art several places match well; the true one shows the most of the
    // caption with the fewest misses.
    long worth = 2 * hit - total;
    if (total >= 8 && (double)hit / total >= SURE && worth > found_worth) found = at, found_worth = worth;
  }
  destroy_bitmap(o);
  return found;
}

const int FIGHTER_COLUMN = 8;    // pixels off the arena that make a column part of a fighter
const int RUN_JOIN = 8;          // fighter columns this close belong to one fighter

// The fighters' column ranges above the fight display; the widest stretch of plain arena
// columns between the first and the last of them, with how well it matches bg.bmp; and
// the same for all the columns without a fighter.
std::string fighter_columns(BITMAP* shot, double* gap, int* gap_w, double* free, int* free_w) {
  BITMAP* bg = pic("bg");
  std::vector<int> off(SW, 0);
  for (int y = ARENA_TOP; y < ARENA_BOTTOM; y++)
    for (int x = 0; x < SW; x++)
      if (!close_to(rgb(shot, x, y), rgb(bg, x, y), FIGHTER_DIFF)) off[x]++;
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < SW; x++) {
    if (off[x] < FIGHTER_COLUMN) continue;
    if (!runs.empty() && x - runs.back().second <= RUN_JOIN)
      runs.back().second = x;
    else
      runs.push_back({x, x});
  }
  std::string text;
  for (auto& r : runs) text += (text.empty() ? "" : ",") + std::to_string(r.first) + "-" + std::to_string(r.second);
  *gap = 0;
  *gap_w = 0;
  for (size_t i = 1; i < runs.size(); i++) {
    int from = runs[i - 1].second + 1, w = runs[i].first - from;
    if (w <= *gap_w) continue;
    *gap_w = w;
    long hit = 0, total = 0;
    for (int y = ARENA_TOP; y < ARENA_BOTTOM; y++)
      for (int x = from; x < from + w; x++) {
        total++;
        hit += close_to(rgb(shot, x, y), rgb(bg, x, y));
      }
    *gap = (double)hit / total;
  }
  // Every column without a fighter, wherever it lies.
  long hit = 0, total = 0;
  *free_w = 0;
  for (int x = 0; x < SW; x++) {
    if (off[x] >= FIGHTER_COLUMN) continue;
    (*free_w)++;
    for (int y = ARENA_TOP; y < ARENA_BOTTOM; y++) {
      total++;
      hit += close_to(rgb(shot, x, y), rgb(bg, x, y));
    }
  }
  *free = total ? (double)hit / total : 0.0;
  return text.empty() ? "-" : text;
}

// ---------------------------------------------------------------------------
// Text of the game's own screens and of the helpers: lines of Allegro's 8x8 font, light on a
// dark ground, read glyph by glyph at the font's size or enlarged
// ---------------------------------------------------------------------------

const int INK = 120;  // a pixel with a channel this bright is a letter's ink, on the dark ground

// A line of text read from the screen: where it starts and what it says.
const char MIDDLE_DOT = (char)0xb7;  // read_text's character for the font's middle dot

struct text_line {
  int x, y;          // its top left corner on the screen
  std::string text;  // its characters, trailing spaces cut
};

// Every printable character of the font as its eight columns of ink, one byte each (the top row
// in the lowest bit), packed into one number.
const std::map<uint64_t, char>& glyphs() {
  static std::map<uint64_t, char> table;
  if (!table.empty()) return table;
  BITMAP* g = create_bitmap(GLYPH, GLYPH);
  for (int c = 32; c < 127; c++) {
    clear_to_color(g, 0);
    char one[2] = {(char)c, 0};
    textout_ex(g, font, one, 0, 0, makecol(255, 255, 255), -1);
    uint64_t sig = 0;
    for (int x = 0; x < GLYPH; x++) {
      uint64_t column = 0;
      for (int y = 0; y < GLYPH; y++)
        if (getpixel(g, x, y) != 0) column |= 1u << y;
      sig |= column << (8 * x);
    }
    if (!table.count(sig)) table[sig] = (char)c;
  }
  // The middle dot the game writes between a player and a cat's name, kept as its Latin-1 byte.
  clear_to_color(g, 0);
  textout_ex(g, font, "\u00b7", 0, 0, makecol(255, 255, 255), -1);
  uint64_t dot = 0;
  for (int x = 0; x < GLYPH; x++)
    for (int y = 0; y < GLYPH; y++)
      if (getpixel(g, x, y) != 0) dot |= (uint64_t)1 << (8 * x + y);
  if (!table.count(dot)) table[dot] = MIDDLE_DOT;
  destroy_bitmap(g);
  return table;
}

// The lines of text in a rectangle of the shot, the font enlarged `scale` times: every place
// where a glyph's ink matches exactly, with a column of no ink before it, starts a line that runs
// on a glyph at a time while glyphs match.
std::vector<text_line> read_text(BITMAP* shot, int scale, int x0, int y0, int x1, int y1) {
  std::vector<text_line> lines;
  const std::map<uint64_t, char>& table = glyphs();
  for (int ox = 0; ox < scale; ox++)
    for (int oy = 0; oy < scale; oy++) {
      // The shot sampled at one pixel of every scale x scale block, as ink or not.
      const int w = (x1 - x0 - ox) / scale, h = (y1 - y0 - oy) / scale;
      if (w < GLYPH || h < GLYPH) continue;
      std::vector<unsigned char> ink(w * h);
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
          const int c = rgb(shot, x0 + ox + x * scale, y0 + oy + y * scale);
          ink[y * w + x] = red(c) >= INK || green(c) >= INK || blue(c) >= INK;
        }
      std::vector<uint8_t> column(w);
      for (int y = 0; y + GLYPH <= h; y++) {
        for (int x = 0; x < w; x++) {
          uint8_t bits = 0;
          for (int r = 0; r < GLYPH; r++) bits |= ink[(y + r) * w + x] << r;
          column[x] = bits;
        }
        auto signature = [&](int x) {
          uint64_t sig = 0;
          for (int i = 0; i < GLYPH; i++) sig |= (uint64_t)column[x + i] << (8 * i);
          return sig;
        };
        for (int x = 1; x + GLYPH <= w;) {
          const uint64_t first = signature(x);
          auto found = table.find(first);
          if (first == 0 || column[x - 1] != 0 || found == table.end()) {
            x++;
            continue;
          }
          std::string text;
          int at = x;
          for (; at + GLYPH <= w; at += GLYPH) {
            auto g = table.find(signature(at));
            if (g == table.end()) break;
            text += g->second;
          }
          while (!text.empty() && text.back() == ' ') text.pop_back();
          int letters = 0;
          for (char c : text) letters += std::isalnum((unsigned char)c) != 0;
          if (letters >= 2 || text == "P1" || text == "P2") lines.push_back({x0 + ox + x * scale, y0 + oy + y * scale, text});
          x = at > x ? at : x + 1;
        }
      }
    }
  // The same line found again one row or one sampling away is one line.
  std::vector<text_line> kept;
  for (const text_line& l : lines) {
    bool again = false;
    for (const text_line& k : kept)
      again |= k.text == l.text && std::abs(k.x - l.x) <= scale && std::abs(k.y - l.y) <= scale;
    if (!again) kept.push_back(l);
  }
  std::sort(kept.begin(), kept.end(), [](const text_line& a, const text_line& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return kept;
}

// Lines joined for the probe's one line: spaces as '_', lines parted by '|'.
std::string joined(const std::vector<text_line>& lines) {
  std::string out;
  for (const text_line& l : lines) {
    if (!out.empty()) out += '|';
    for (char c : l.text) {
      if (c == MIDDLE_DOT)
        out += "\u00b7";
      else
        out += c == ' ' ? '_' : c == '|' ? '!' : c;
    }
  }
  return out.empty() ? "-" : out;
}

// The share of a fighter's pixels (those off the arena, in a band of columns above the fight
// display) whose colour is one of its kind's own sheet: near all in its own coat, few in the
// second; -1 when there is no such fighter.
double own_coat_share(BITMAP* shot, int x0, int x1, int kind) {
  if (kind < 0 || kind > KIND_GREY) return -1;
  static std::map<int, std::vector<int>> sheet_colours;
  std::vector<int>& colours = sheet_colours[kind];
  if (colours.empty()) {
    BITMAP* sheet = pic(CAT_SHEETS[kind]);
    for (int y = 0; y < sheet->h; y++)
      for (int x = 0; x < sheet->w; x++) colours.push_back(rgb(sheet, x, y));
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  }
  BITMAP* bg = pic("bg");
  long fighter = 0, own = 0;
  for (int y = ARENA_TOP; y < ARENA_BOTTOM; y++)
    for (int x = x0; x < x1; x++) {
      const int c = rgb(shot, x, y);
      if (close_to(c, rgb(bg, x, y), FIGHTER_DIFF)) continue;
      fighter++;
      own += std::binary_search(colours.begin(), colours.end(), c);
    }
  return fighter ? (double)own / fighter : -1;
}

// A coat's name from its share of the kind's own colours.
const char* coat_name(double share) {
  if (share < 0) return "-";
  if (share >= 0.6) return "own";
  if (share <= 0.3) return "second";
  return "mixed";
}

// The helpers' tags over the fighters: "P2@112,CPU@520" (each tag's middle), or "-".
std::string tags_of(BITMAP* shot) {
  std::string out;
  for (const text_line& l : read_text(shot, 1, 0, 0, SW, ARENA_BOTTOM)) {
    if (l.text != "P1" && l.text != "P2" && l.text != "CPU") continue;
    if (!out.empty()) out += ',';
    out += l.text + "@" + std::to_string(l.x + GLYPH * (int)l.text.size() / 2);
  }
  return out.empty() ? "-" : out;
}

// Describes the fight screen; false when the screenshot is not a fight.
bool fight(BITMAP* shot, std::string* out) {
  std::vector<double> p1(KINDS), p2(KINDS), over(KINDS);
  for (int k = 0; k < KINDS; k++) {
    BITMAP* l = label_of(k);
    BITMAP* e = blank();
    draw_sprite(e, l, 0, LABEL_Y);
    draw_sprite(e, l, P1_LABEL_X, LABEL_Y);
    p2[k] = score(shot, e, 0, LABEL_Y, CELL, CELL, true);
    p1[k] = score(shot, e, P1_LABEL_X, LABEL_Y, CELL, CELL, true);
    destroy_bitmap(e);
    destroy_bitmap(l);
    BITMAP* o = overlay(k);
    over[k] = score(shot, o, 0, 0, SW, SH, true);
    destroy_bitmap(o);
  }
  // The digits' corner tells the level apart; the arena lies under the banner until the
  // fight-end overlay comes down over it.
  std::vector<double> lv(11, 0.0);
  for (int l = 1; l <= 10; l++) {
    BITMAP* b = banner(l);
    lv[l] = score(shot, b, DIGITS_X, 0, SW - DIGITS_X, BANNER_H, false);
    destroy_bitmap(b);
  }
  int level = best(lv, SURE);
  int k1 = best(p1, LIKELY), k2 = best(p2, LIKELY), ko = best(over, SURE);
  BITMAP* arena = blank();
  blit(pic("bg"), arena, 0, 0, 0, 0, SW, SH);
  double upper = score(shot, arena, 0, ARENA_TOP, SW, ARENA_BOTTOM - ARENA_TOP, false);
  destroy_bitmap(arena);
  int slide = slide_of(shot);
  if (k1 < 0 && k2 < 0 && ko < 0 && slide > 0 && upper < 0.5) return false;
  double gap, free;
  int gap_w, free_w;
  std::string runs = fighter_columns(shot, &gap, &gap_w, &free, &free_w);
  long left_px, right_px;
  double gl = green_excess(shot, 0, SW / 2, &left_px);
  double gr = green_excess(shot, SW / 2, SW, &right_px);
  char line[700];
  std::snprintf(line, sizeof line,
                "screen=fight p2=%s p1=%s level=%s overlay=%s slide=%s gap=%.3f gap_w=%d free=%.3f free_w=%d arena=%.3f "
                "green_left=%.1f green_right=%.1f fighter_px=%ld,%ld fighters=%s paused=%s sign=%s",
                k2 >= 0 ? KIND_NAMES[k2] : "-", k1 >= 0 ? KIND_NAMES[k1] : "-",
                level > 0 ? std::to_string(level).c_str() : "-", ko >= 0 ? KIND_NAMES[ko] : "-",
                slide <= 0 ? std::to_string(slide).c_str() : "-", gap, gap_w, free, free_w, upper, gl, gr, left_px, right_px,
                runs.c_str(), paused_sign(shot) ? "yes" : "no", sound_sign(shot));
  // The helpers: each fighter's coat, the tags, and the winner line under the overlay.
  const double left_coat = own_coat_share(shot, 0, SW / 2, k2), right_coat = own_coat_share(shot, SW / 2, SW, k1);
  char helpers[300];
  std::snprintf(helpers, sizeof helpers, " coat_left=%s coat_right=%s own_share=%.2f,%.2f tags=%s winner=%s",
                coat_name(left_coat), coat_name(right_coat), left_coat, right_coat, tags_of(shot).c_str(),
                joined(read_text(shot, 2, 0, 240, SW, SH)).c_str());
  // A replay's label in a sign at the top, clear of the readout and the level banner.
  const std::string label = " label=" + joined(read_text(shot, 1, REPLAY_LABEL_LEFT, 0, REPLAY_LABEL_RIGHT, REPLAY_LABEL_H));
  *out = std::string(line) + helpers + label;
  return true;
}

// One line naming the screen in the screenshot and what it shows.
std::string look(BITMAP* shot) {
  std::string fps = " fps=" + read_fps(shot);
  int right;
  std::string caption;
  if (loading_bar(shot, &right, &caption))
    return "screen=loading caption=" + caption + " bar=" + std::to_string(right) + fps;

  if (menu_outside(shot) >= SURE) {
    BITMAP* c = text_screen(&credits_text[0][0], sizeof credits_text[0]);
    double credits = score(shot, c, 0, 0, SW, SH, false);
    destroy_bitmap(c);
    if (credits >= 0.99) return "screen=credits" + fps;
    BITMAP* e = text_screen(&ending_text[0][0], sizeof ending_text[0]);
    double ending = score(shot, e, 0, 0, SW, SH, false);
    destroy_bitmap(e);
    if (ending >= 0.99) return "screen=ending" + fps;
    double b[BUTTONS];
    menu_buttons(shot, b);
    int lit = 0;
    for (int i = 1; i < BUTTONS; i++)
      if (b[i] > b[lit]) lit = i;
    char line[200];
    std::snprintf(line, sizeof line, "screen=menu button=%d buttons=%.2f,%.2f,%.2f,%.2f credits=%.3f sign=%s",
                  b[lit] >= LIKELY ? lit : -1, b[0], b[1], b[2], b[3], credits, sound_sign(shot));
    // Outside "classic" the ladder's level, twice the font's size, low in the window.
    const std::string ladder = joined(read_text(shot, 2, WIN_X, LADDER_LINE_TOP, WIN_X + WIN_SIZE, WIN_Y + WIN_SIZE));
    return line + (" ladder=" + ladder) + fps;
  }

  double best_sel = 0;
  int sel1 = -2, sel2 = -2;
  BITMAP* heading = selection_screen(-1, -1);
  bool selecting = score(shot, heading, 80, 0, 480, 120, false) >= LIKELY;
  destroy_bitmap(heading);
  // READY over a confirmed cat (outside "classic"): read first, then drawn into every candidate.
  bool ready1 = false, ready2 = false;
  if (selecting)
    for (const text_line& l : read_text(shot, READY_SCALE, 0, 144, SW, HINT_TOP)) {
      ready1 |= l.text == "P1 READY";
      ready2 |= l.text == "P2 READY";
    }
  double sel_score[4][4] = {};  // [player 1's cursor + 1][player 2's cursor + 1]
  bool shared_best = false;
  for (int p1 = -1; p1 < 3 && selecting; p1++)
    for (int p2 = -1; p2 < 3; p2++)
      for (int shared = 0; shared <= (p1 == p2 && p1 >= 0 ? 1 : 0); shared++) {
        BITMAP* e = selection_screen(p1, p2, shared, ready1, ready2);
        double sc = score(shot, e, 0, 0, SW, HINT_TOP, false);
        destroy_bitmap(e);
        if (!shared) sel_score[p1 + 1][p2 + 1] = sc;
        if (sc > best_sel) best_sel = sc, sel1 = p1, sel2 = p2, shared_best = shared;
      }
  if (best_sel >= 0.99) {
    // Player 2's cursor is drawn last; where it covers player 1's cursor on the same cat
    // the screen cannot tell whether player 1's cursor is there: "under".
    const double SAME = 0.0005;
    std::string p1 = sel1 >= 0 ? std::to_string(sel1) : "-";
    if (!shared_best && sel2 >= 0 && std::abs(sel_score[0][sel2 + 1] - sel_score[sel2 + 1][sel2 + 1]) < SAME &&
        (sel1 == -1 || sel1 == sel2))
      p1 = "under";
    const std::string ready = ready1 && ready2 ? "P1,P2" : ready1 ? "P1" : ready2 ? "P2" : "-";
    char line[160];
    std::snprintf(line, sizeof line, "screen=selection p1=%s p2=%s shared=%s ready=%s", p1.c_str(),
                  sel2 >= 0 ? std::to_string(sel2).c_str() : "-", shared_best ? "yes" : "no", ready.c_str());
    return line + (" hint=" + joined(read_text(shot, 1, 0, HINT_TOP, SW, SH))) + fps;
  }

  std::string f;
  if (fight(shot, &f)) return f + fps;

  for (int i = 0; i < 7; i++) {
    BITMAP* e = blank();
    blit(pic("corpse_0" + std::to_string(i + 1)), e, 0, 0, 0, 0, SW, SH);
    double sc = score(shot, e, 0, 0, SW, SH, false);
    destroy_bitmap(e);
    if (sc >= SURE) return "screen=flash picture=" + std::to_string(i + 1) + fps;
  }
  // The game's own screens: their lines of text say which.
  const std::vector<text_line> lines = read_text(shot, 1, 0, 0, SW, SH);
  const std::string text = joined(lines);
  if (text.find("Welcome!") != std::string::npos) return "screen=first_start text=" + text + fps;
  if (text.find("How_to_play") != std::string::npos) return "screen=help text=" + text + fps;
  return "screen=unknown text=" + text + fps;
}

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

const int WINDOW_WORDS = 4096;  // 16-bit words per measured window
const int QUIET_SPAN = 16;      // a window whose words all lie within this span is silent

// Measures a raw capture as 16-bit words, whatever their sign convention: silence is a
// constant value. Prints the size, the windows, how many carry sound and where the
// first such window starts.
int measure_sound(const char* path, long from) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::printf("bytes=0 windows=0 active=0 first_active=-1\n");
    return 0;
  }
  std::vector<unsigned char> data;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  std::fclose(f);
  long windows = 0, active = 0, first = -1;
  for (size_t at = (size_t)std::max(0L, from) & ~(size_t)1; at + 2 * WINDOW_WORDS <= data.size();
       at += 2 * WINDOW_WORDS) {
    int lo = 65535, hi = 0;
    for (int i = 0; i < WINDOW_WORDS; i++) {
      int w = data[at + 2 * i] | (data[at + 2 * i + 1] << 8);
      lo = std::min(lo, w);
      hi = std::max(hi, w);
    }
    windows++;
    if (hi - lo > QUIET_SPAN) {
      active++;
      if (first < 0) first = (long)at;
    }
  }
  std::printf("bytes=%zu windows=%ld active=%ld first_active=%ld\n", data.size(), windows, active, first);
  return 0;
}

// ---------------------------------------------------------------------------
// Scaled displays
// ---------------------------------------------------------------------------

// Reads the picture a scaled display shows at x0,y0 (w x h) back to 640x480: each page pixel
// from the first screen pixel nearest-neighbour scaling gives it. Prints how many screen
// pixels of the picture differ from that page scaled again ("mismatch"), how many pixels
// around the picture are not black ("outside"), and, given a reference shot, how many of the
// page's pixels differ from it ("differ", and "differ_outside_readout" leaving the readout out).
int measure_scaled(int argc, char** argv) {
  BITMAP* shot = load_bitmap(argv[2], nullptr);
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
  if (!shot || bitmap_color_depth(shot) != 32 || w < 1 || h < 1 || x0 < 0 || y0 < 0 || x0 + w > shot->w ||
      y0 + h > shot->h) {
    std::printf("picture=none\n");
    return 0;
  }
  BITMAP* page = create_bitmap(SW, SH);
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++)
      putpixel(page, x, y, getpixel(shot, x0 + (x * w + SW - 1) / SW, y0 + (y * h + SH - 1) / SH));
  long mismatch = 0, outside = 0;
  for (int y = 0; y < shot->h; y++)
    for (int x = 0; x < shot->w; x++) {
      const int c = rgb(shot, x, y);
      if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h)
        outside += c != 0;
      else
        mismatch += c != rgb(page, (x - x0) * SW / w, (y - y0) * SH / h);
    }
  std::printf("picture=%dx%d+%d+%d mismatch=%ld outside=%ld", w, h, x0, y0, mismatch, outside);
  save_bitmap(argv[7], page, nullptr);
  if (argc > 8) {
    BITMAP* ref = load_bitmap(argv[8], nullptr);
    if (!ref || ref->w < SW || ref->h < SH || bitmap_color_depth(ref) != 32) {
      std::printf(" differ=none");
    } else {
      long differ = 0, differ_outside_readout = 0;
      for (int y = 0; y < SH; y++)
        for (int x = 0; x < SW; x++) {
          const bool d = rgb(page, x, y) != rgb(ref, x, y);
          differ += d;
          differ_outside_readout += d && !in_readout(x, y);
        }
      std::printf(" differ=%ld differ_outside_readout=%ld", differ, differ_outside_readout);
    }
  }
  std::printf("\n");
  return 0;
}

// How many pixels of two 640x480 screenshots differ, the readout's corner left out: the
// readout moves on while the rest of a picture may stand still.
int compare_shots(const char* a_path, const char* b_path) {
  BITMAP* a = load_bitmap(a_path, nullptr);
  BITMAP* b = load_bitmap(b_path, nullptr);
  if (!a || !b || a->w < SW || a->h < SH || b->w < SW || b->h < SH || bitmap_color_depth(a) != 32 ||
      bitmap_color_depth(b) != 32) {
    std::printf("differ=none\n");
    return 0;
  }
  long differ = 0;
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++) differ += !in_readout(x, y) && rgb(a, x, y) != rgb(b, x, y);
  std::printf("differ=%ld\n", differ);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "sound") == 0) return measure_sound(argv[2], argc > 3 ? std::atol(argv[3]) : 0);
  if ((argc == 8 || argc == 9) && std::strcmp(argv[1], "scaled") == 0) {
    headless_start(false);
    set_color_conversion(COLORCONV_TOTAL);
    return measure_scaled(argc, argv);
  }
  if (argc == 4 && std::strcmp(argv[1], "same") == 0) {
    headless_start(false);
    set_color_conversion(COLORCONV_TOTAL);
    return compare_shots(argv[2], argv[3]);
  }
  if (argc != 4 || std::strcmp(argv[1], "look") != 0) {
    std::fprintf(stderr,
                 "usage: e2e_probe look SHOT.bmp DATA_FOLDER | e2e_probe sound FILE.raw [FROM] | "
                 "e2e_probe scaled SHOT.bmp X Y W H OUT.bmp [REFERENCE.bmp] | e2e_probe same A.bmp B.bmp\n");
    return 2;
  }
  headless_start(false);
  set_color_conversion(COLORCONV_TOTAL);
  data_folder = std::string(argv[3]) + "/";
  BITMAP* shot = load_bitmap(argv[2], nullptr);
  if (!shot || shot->w < SW || shot->h < SH || bitmap_color_depth(shot) != 32) {
    std::printf("screen=none\n");
    return 0;
  }
  std::printf("%s\n", look(shot).c_str());
  return 0;
}
END_OF_MAIN()
