// Every picture sheet of the game, and review pictures for judging them:
// each sheet with its cell grid, every fighter animation as a strip on the
// arena, and mock-ups of the menu, the selection screen and a fight.
#include "generator.h"
#include "pic_canvas.h"
#include "pic_cats.h"
#include "pic_scenes.h"

#include <cstdio>

namespace {

using pic::CELL;
using pic::MAGENTA;
using pic::sheet;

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

// One strip per fighter animation, the frames side by side over the arena.
bool animation_strips(const std::string& review, const sheet& cat, const char* name, const sheet& bg) {
  struct strip {
    const char* state;   // animation name
    int x, y, frames;    // first cell and frame count
  };
  const strip STRIPS[] = {{"walk", 0, 0, 4}, {"guard", 0, CELL, 5}, {"attack", 0, 2 * CELL, 6},
                          {"growl", 0, 3 * CELL, 1}};
  bool ok = true;
  for (const strip& st : STRIPS) {
    sheet out = pic::new_sheet(st.frames * CELL, CELL, 0);
    for (int f = 0; f < st.frames; f++) {
      masked(out, bg, 0, 112, CELL, CELL, f * CELL, 0);
      masked(out, cat, st.x + f * CELL, st.y, CELL, CELL, f * CELL, 0);
    }
    ok &= pic::write_review(review + "/anim_" + name + "_" + st.state + ".png", out, CELL, CELL);
  }
  return ok;
}

}  // namespace

// Writes every sheet into data and the review pictures into review.
bool make_pictures(const std::string& data, const std::string& review) {
  const char* CAT_FILES[pic::CAT_KINDS] = {"cat_black", "cat_yellow", "cat_grey"};
  bool ok = true;
  sheet cats[pic::CAT_KINDS];
  for (int k = 0; k < pic::CAT_KINDS; k++) cats[k] = pic::make_cat_sheet(k);
  sheet bg = pic::make_arena();
  sheet bar = pic::make_bar();
  sheet menu = pic::make_menu();
  sheet menu_bg = pic::make_turning_picture();
  sheet buttons = pic::make_buttons();
  sheet strings = pic::make_strings();
  sheet various = pic::make_various();

  struct out_file {
    const char* name;     // file name without .bmp
    const sheet* s;       // its pixels
    int cell_w, cell_h;   // grid for the review
  };
  const out_file FILES[] = {
      {"bg", &bg, 0, 0},           {CAT_FILES[0], &cats[0], CELL, CELL}, {CAT_FILES[1], &cats[1], CELL, CELL},
      {CAT_FILES[2], &cats[2], CELL, CELL}, {"menu_bg", &menu_bg, 0, 0}, {"menu", &menu, 160, 128},
      {"menu_buttons", &buttons, 300, 60}, {"strings", &strings, 480, 120}, {"various", &various, 192, 192},
      {"bar", &bar, 0, 0},
  };
  for (const out_file& f : FILES) {
    ok &= pic::write_bmp(data + "/" + f.name + ".bmp", *f.s);
    ok &= pic::write_review(review + "/sheet_" + f.name + ".png", *f.s, f.cell_w, f.cell_h);
  }
  for (int k = 1; k <= pic::FLASH_PICTURES; k++) {
    sheet c = pic::make_flash(k);
    char name[32];
    std::snprintf(name, sizeof name, "corpse_%02d", k);
    ok &= pic::write_bmp(data + "/" + name + ".bmp", c);
    ok &= pic::write_review(review + "/sheet_" + name + ".png", c);
  }
  for (int k = 0; k < pic::CAT_KINDS; k++) ok &= animation_strips(review, cats[k], CAT_FILES[k], bg);

  // A fight as the game composes it: arena, both cats, the display with portraits and labels.
  sheet fight = bg;
  masked(fight, cats[0], 0, 2 * CELL + 0, CELL, CELL, 120, 112);
  masked(fight, cats[1], 4 * CELL, CELL, CELL, CELL, 330, 112, true);
  masked_stretch(fight, cats[0], CELL, 3 * CELL, CELL, CELL, 98, 312, 128, 128);
  masked_stretch(fight, cats[1], CELL, 3 * CELL, CELL, CELL, 464, 312, 128, 128, true);
  masked(fight, bar, 0, 0, bar.w, bar.h, 0, 300);
  masked(fight, cats[0], 2 * CELL, 3 * CELL, CELL, CELL, 0, 288);
  masked(fight, cats[1], 2 * CELL, 3 * CELL, CELL, CELL, 448, 288);
  masked_stretch(fight, various, 0, 384, 192, 64, 522, 0, 102, 38);
  masked(fight, various, 32 * 6, 448, 32, 32, 608, 0);
  ok &= pic::write_review(review + "/mock_fight.png", fight);

  // The fight end: the winner's name enlarged over the fight, the caption under it.
  sheet end = fight;
  masked_stretch(end, cats[2], 2 * CELL, 3 * CELL + 96, CELL, 96, 160, 0, 320, 160);
  masked_stretch(end, strings, 0, 120, 480, 120, 0, 128, 640, 160);
  ok &= pic::write_review(review + "/mock_fight_end.png", end);

  // The selection screen: heading, portraits, labels, both cursors.
  sheet sel = pic::new_sheet(640, 480, 0);
  masked(sel, strings, 0, 0, 480, 120, 80, 0);
  for (int k = 0; k < pic::CAT_KINDS; k++) {
    masked(sel, cats[k], CELL, 3 * CELL, CELL, CELL, 32 + 192 * k, 144);
    masked(sel, cats[k], 2 * CELL, 3 * CELL, CELL, CELL, 32 + 192 * k, 224);
  }
  masked(sel, various, 0, 0, CELL, CELL, 32, 144);
  masked(sel, various, CELL, 0, CELL, CELL, 224, 144);
  ok &= pic::write_review(review + "/mock_selection.png", sel);

  // The menu: backdrop, the turning picture in the window, the buttons.
  sheet m = menu, turned = pic::new_sheet(640, 480, 0);
  masked_stretch(turned, menu_bg, 0, 0, menu_bg.w, menu_bg.h, 320 - menu_bg.w * 6 / 10, 240 - menu_bg.h * 6 / 10,
                 menu_bg.w * 12 / 10, menu_bg.h * 12 / 10);
  masked(m, turned, 160, 128, 320, 320, 160, 128);
  for (int b = 0; b < 4; b++) masked(m, buttons, 0, b * 60, 300, 60, 170, 136 + 60 * b);
  ok &= pic::write_review(review + "/mock_menu.png", m);
  return ok;
}
