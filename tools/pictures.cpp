// Every picture sheet of the game, and review pictures for judging them:
// each sheet with its cell grid, every fighter animation as a strip on the
// arena, and mock-ups of the menu, the selection screen and a fight.
#include "data_ids.h"
#include "generator.h"
#include "pic_canvas.h"
#include "pic_cats.h"
#include "pic_scenes.h"

#include <cmath>
#include <map>

namespace {

using pic::MAGENTA;
using pic::sheet;

const double MENU_FIRST_ZOOM = 0.87;     // the menu's turning picture as a visit starts ...
const double MENU_DEEPEST_ZOOM = 2.88;   // ... and after 201 steps of zooming in
const double MENU_DEEPEST_TURN = 20.1;   // how far it has turned by then, 256 to the turn
const int MENU_BUTTON_DIM = 160;         // a button without the highlight, of 255

// One sheet of the game: the id that names its file, what draws it and how it is reviewed.
struct sheet_job {
  int id;               // gdata_table id, which names the file
  sheet (*make)(int);   // draws the sheet
  int param;            // what the maker is given: a cat's kind, a flash picture's number
  int grid_w;           // width of a cell of the review's grid; 0 for no grid
  int grid_h;           // height of a cell of that grid
  bool animated;        // a cat sheet: its animations are also reviewed as strips over the arena
};

constexpr sheet_job SHEET_JOBS[] = {
    {SHEET_ARENA, no_param<sheet, pic::make_arena>, 0, 0, 0, false},                     // the alley
    {SHEET_CAT_YELLOW, pic::make_cat_sheet, KIND_YELLOW, CELL, CELL, true},              // yellow cat
    {SHEET_CAT_BLACK, pic::make_cat_sheet, KIND_BLACK, CELL, CELL, true},                // black cat
    {SHEET_CAT_GREY, pic::make_cat_sheet, KIND_GREY, CELL, CELL, true},                  // grey cat
    {SHEET_MENU_TURNING, no_param<sheet, pic::make_turning_picture>, 0, 0, 0, false},    // a cat's eye
    {SHEET_MENU, no_param<sheet, pic::make_menu>, 0, pic::MENU_WINDOW_X, pic::MENU_WINDOW_Y, false},  // menu
    {SHEET_BUTTONS, no_param<sheet, pic::make_buttons>, 0, BUTTON_W, BUTTON_H, false},   // menu buttons
    {SHEET_FLASH_FIRST + 0, pic::make_flash, 1, 0, 0, false},                            // flash: a face from the dark
    {SHEET_FLASH_FIRST + 1, pic::make_flash, 2, 0, 0, false},                            // flash: eyes in the alley
    {SHEET_FLASH_FIRST + 2, pic::make_flash, 3, 0, 0, false},                            // flash: the mutant
    {SHEET_FLASH_FIRST + 3, pic::make_flash, 4, 0, 0, false},                            // flash: the torn door
    {SHEET_FLASH_FIRST + 4, pic::make_flash, 5, 0, 0, false},                            // flash: a chalk outline
    {SHEET_FLASH_FIRST + 5, pic::make_flash, 6, 0, 0, false},                            // flash: missing posters
    {SHEET_FLASH_FIRST + 6, pic::make_flash, 7, 0, 0, false},                            // flash: under the grate
    {SHEET_STRINGS, no_param<sheet, pic::make_strings>, 0, CAPTION_W, CAPTION_H, false},  // captions
    {SHEET_VARIOUS, no_param<sheet, pic::make_various>, 0, CELL, CELL, false},            // small sprites
    {SHEET_BAR, no_param<sheet, pic::make_bar>, 0, 0, 0, false},                          // fight display
};

static_assert(one_job_per_file(SHEET_JOBS, gdata_table, [](const sheet_job& j) { return j.id; },
                               [](const gdata_entry& g) { return (int)g.id; }),
              "every sheet the game loads needs one row of SHEET_JOBS");

// The sheets made so far, by gdata_table id.
typedef std::map<int, sheet> sheet_set;

// Lays the opaque pixels of a rectangle of `src` onto `dst` at (x, y), mirrored when flip is set.
void masked(sheet& dst, const sheet& src, int sx, int sy, int w, int h, int x, int y, bool flip = false) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      int px = sx + (flip ? w - 1 - i : i), py = sy + j;
      if (px < 0 || py < 0 || px >= src.w || py >= src.h) continue;
      uint32_t c = src.px[(size_t)py * src.w + px];
      int dx = x + i, dy = y + j;
      if (c == MAGENTA || dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
      dst.px[(size_t)dy * dst.w + dx] = c;
    }
}

// Scales a rectangle of `src` to w x h at (x, y) on `dst`, nearest pixel, masked.
void masked_stretch(sheet& dst, const sheet& src, int sx, int sy, int sw, int sh, int x, int y, int w, int h,
                    bool flip = false) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      int ii = flip ? w - 1 - i : i;
      int px = sx + ii * sw / w, py = sy + j * sh / h;
      uint32_t c = src.px[(size_t)py * src.w + px];
      int dx = x + i, dy = y + j;
      if (c == MAGENTA || dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
      dst.px[(size_t)dy * dst.w + dx] = c;
    }
}

// Where one frame of a sprite lies: its sheet and the rectangle the game cuts from it.
struct cut {
  const sheet* from;  // the sheet
  int x;              // the rectangle's left edge
  int y;              // its top edge
  int w;              // its width
  int h;              // its height
};

// The frame of a sprite as sprite_table cuts it from its sheet.
cut sprite_cut(const sheet_set& made, int sprite, int frame) {
  for (const auto& row : sprite_table)
    if (row[COL_ID] == sprite) {
      const sheet& s = made.at(row[COL_BITMAP]);
      int w = row[COL_W] ? row[COL_W] : s.w, h = row[COL_H] ? row[COL_H] : s.h;
      return {&s, row[COL_X] + frame * w, row[COL_Y], w, h};
    }
  return {nullptr, 0, 0, 0, 0};
}

// Lays a frame of a sprite onto `dst` at (x, y), masked, as the game draws it.
void put_sprite(sheet& dst, const sheet_set& made, int sprite, int frame, int x, int y, bool flip = false) {
  cut c = sprite_cut(made, sprite, frame);
  masked(dst, *c.from, c.x, c.y, c.w, c.h, x, y, flip);
}

// Lays a frame of a sprite onto `dst` scaled to w x h at (x, y).
void stretch_sprite(sheet& dst, const sheet_set& made, int sprite, int frame, int x, int y, int w, int h,
                    bool flip = false) {
  cut c = sprite_cut(made, sprite, frame);
  masked_stretch(dst, *c.from, c.x, c.y, c.w, c.h, x, y, w, h, flip);
}

// The menu's turning picture as the menu draws it: turned by `turn` (a whole turn is 256)
// and zoomed about the middle of the screen, nearest pixel, masked.
void turned_picture(sheet& dst, const sheet& src, double zoom, double turn) {
  double a = turn * 2 * pic::PI / 256, ca = std::cos(a), sa = std::sin(a);
  for (int y = 0; y < dst.h; y++)
    for (int x = 0; x < dst.w; x++) {
      double dx = (x + 0.5 - dst.w / 2.0) / zoom, dy = (y + 0.5 - dst.h / 2.0) / zoom;
      int sx = (int)std::floor(src.w / 2.0 + dx * ca + dy * sa), sy = (int)std::floor(src.h / 2.0 - dx * sa + dy * ca);
      if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
      uint32_t c = src.px[(size_t)sy * src.w + sx];
      if (c != MAGENTA) dst.px[(size_t)y * dst.w + x] = c;
    }
}

// Lays a frame of a sprite onto `dst` at (x, y), masked, blended at `alpha` of 255 as the
// menu fades a button.
void faded_sprite(sheet& dst, const sheet_set& made, int sprite, int x, int y, int alpha) {
  cut c = sprite_cut(made, sprite, 0);
  for (int j = 0; j < c.h; j++)
    for (int i = 0; i < c.w; i++) {
      uint32_t s = c.from->px[(size_t)(c.y + j) * c.from->w + c.x + i];
      int dx = x + i, dy = y + j;
      if (s == MAGENTA || dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
      uint32_t& d = dst.px[(size_t)dy * dst.w + dx];
      d = pic::mix(d, s, alpha / 255.0);
    }
}

// One strip per fighter animation, the frames side by side over the arena.
bool animation_strips(const std::string& review, const sheet& cat, const std::string& name, const sheet& bg) {
  const char* STATE[CAT_ANIMATIONS] = {"walk", "guard", "attack", "growl"};  // by ANIM_WALK ..
  bool ok = true;
  for (int a = 0; a < CAT_ANIMATIONS; a++) {
    const cat_animation& an = CAT_ANIMATION[a];
    sheet out = pic::new_sheet(an.images * CELL, CELL, 0);
    for (int f = 0; f < an.images; f++) {
      masked(out, bg, 0, 112, CELL, CELL, f * CELL, 0);
      masked(out, cat, (an.first_column + f) * CELL, an.sheet_row * CELL, CELL, CELL, f * CELL, 0);
    }
    ok &= pic::write_review(review + "/anim_" + name + "_" + STATE[a] + ".png", out, CELL, CELL);
  }
  return ok;
}

// Writes a sheet and its review pictures; a cat sheet's animations are laid over the arena.
bool write_sheet(const sheet_job& job, const sheet& s, const sheet& arena, const std::string& data,
                 const std::string& review) {
  bool ok = pic::write_bmp(data + "/" + sheet_file(job.id), s);
  std::string stem = stem_of(sheet_file(job.id));
  ok &= pic::write_review(review + "/sheet_" + stem + ".png", s, job.grid_w, job.grid_h);
  if (job.animated) ok &= animation_strips(review, s, stem, arena);
  return ok;
}

// Mock-ups of the screens as the game composes them from the sheets.
bool mock_ups(const sheet_set& made, const std::string& review) {
  const cat_kind& black = CAT_KINDS[KIND_BLACK];
  const cat_kind& yellow = CAT_KINDS[KIND_YELLOW];
  bool ok = true;
  // A fight as the game composes it: arena, both cats, the display with portraits and labels.
  sheet fight = made.at(SHEET_ARENA);
  put_sprite(fight, made, black.attack, 0, 120, 112);
  put_sprite(fight, made, yellow.guard, 4, 330, 112, true);
  stretch_sprite(fight, made, black.portrait, 0, 98, 312, 128, 128);
  stretch_sprite(fight, made, yellow.portrait, 0, 464, 312, 128, 128, true);
  put_sprite(fight, made, SPR_BAR_FRAME, 0, 0, 300);
  put_sprite(fight, made, black.label, 0, 0, 288);
  put_sprite(fight, made, yellow.label, 0, 448, 288);
  stretch_sprite(fight, made, SPR_LEVEL_CAPTION, 0, 522, 0, 102, 38);
  put_sprite(fight, made, SPR_LEVEL_DIGITS, 6, 608, 0);
  ok &= pic::write_review(review + "/mock_fight.png", fight);

  // The fight end: the winner's name enlarged over the fight, the caption under it.
  sheet end = fight;
  cut name = sprite_cut(made, CAT_KINDS[KIND_GREY].label, 0);
  masked_stretch(end, *name.from, name.x, name.y + name.h / 2, name.w, name.h / 2, 160, 0, 320, 160);
  stretch_sprite(end, made, SPR_FIGHT_END_CAPTION, 0, 0, 128, 640, 160);
  ok &= pic::write_review(review + "/mock_fight_end.png", end);

  // The selection screen: heading, portraits, labels, both cursors.
  sheet sel = pic::new_sheet(640, 480, 0);
  put_sprite(sel, made, SPR_SELECTION_TITLE, 0, 80, 0);
  for (int k = 0; k < PICKABLE_KINDS; k++) {
    put_sprite(sel, made, CAT_KINDS[k].portrait, 0, 32 + 192 * k, 144);
    put_sprite(sel, made, CAT_KINDS[k].label, 0, 32 + 192 * k, 224);
  }
  put_sprite(sel, made, SPR_P1_CURSOR, 0, 32, 144);
  put_sprite(sel, made, SPR_P2_CURSOR, 0, 224, 144);
  ok &= pic::write_review(review + "/mock_selection.png", sel);

  // The menu: backdrop, the turning picture in the window as it starts and at its deepest
  // zoom, the buttons with the first highlighted and the others faded as the menu fades them.
  const double ZOOMS[2] = {MENU_FIRST_ZOOM, MENU_DEEPEST_ZOOM};
  const double TURNS[2] = {0, MENU_DEEPEST_TURN};
  const char* NAMES[2] = {"/mock_menu.png", "/mock_menu_deep.png"};
  for (int v = 0; v < 2; v++) {
    sheet m = made.at(SHEET_MENU), turned = pic::new_sheet(640, 480, 0);
    turned_picture(turned, made.at(SHEET_MENU_TURNING), ZOOMS[v], TURNS[v]);
    masked(m, turned, pic::MENU_WINDOW_X, pic::MENU_WINDOW_Y, pic::MENU_WINDOW_SIZE, pic::MENU_WINDOW_SIZE,
           pic::MENU_WINDOW_X, pic::MENU_WINDOW_Y);
    for (int b = 0; b < MENU_BUTTONS; b++)
      faded_sprite(m, made, SPR_BUTTON_FIRST + b, 170, 136 + 60 * b, b == 0 ? 255 : MENU_BUTTON_DIM);
    ok &= pic::write_review(review + NAMES[v], m);
  }
  return ok;
}

// The row of SHEET_JOBS that makes `file`, or null when no sheet has that name.
const sheet_job* sheet_job_for(const std::string& file) {
  return job_for(SHEET_JOBS, file, [](const sheet_job& job) { return sheet_file(job.id); });
}

}  // namespace

// Writes every sheet into data and the review pictures into review.
bool make_pictures(const std::string& data, const std::string& review) {
  sheet_set made;
  bool ok = true;
  // The arena goes first: the cats' strips are laid over it.
  for (const sheet_job& job : SHEET_JOBS) {
    made[job.id] = job.make(job.param);
    ok &= write_sheet(job, made[job.id], made[SHEET_ARENA], data, review);
  }
  ok &= mock_ups(made, review);
  return ok;
}

// True when `file` is one of the sheets the generator makes.
bool is_sheet_file(const std::string& file) { return sheet_job_for(file) != nullptr; }

// Writes one sheet and its review pictures, the same bytes a full run writes.
bool make_sheet_file(const std::string& file, const std::string& data, const std::string& review) {
  const sheet_job* job = sheet_job_for(file);
  if (!job) return false;
  sheet arena = job->animated ? pic::make_arena() : sheet{};
  return write_sheet(*job, job->make(job->param), arena, data, review);
}
