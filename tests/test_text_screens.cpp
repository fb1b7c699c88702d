// The credits and the ending: the box, the rows of text, and any key leading back to the menu.
#include <allegro.h>

#include "build_info.h"
#include "headless.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const int SENTINEL_R = 1, SENTINEL_G = 2, SENTINEL_B = 3;  // a colour no screen draws

// Fills a page with a colour that none of the screens use.
void fill_sentinel(BITMAP* page) { clear_to_color(page, makecol(SENTINEL_R, SENTINEL_G, SENTINEL_B)); }

// Whether every pixel of the page still holds the sentinel colour.
bool untouched(BITMAP* page) {
  int sentinel = makecol(SENTINEL_R, SENTINEL_G, SENTINEL_B);
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++)
      if (getpixel(page, x, y) != sentinel) return false;
  return true;
}

bool is_text_blue(int c) { return getr(c) == 0 && getg(c) == 0 && getb(c) == 255; }

// Rows y0..y1 of the box: the leftmost and rightmost x of the blue text, or -1 when there is none.
void text_extent(BITMAP* page, int y0, int y1, int* left, int* right) {
  *left = *right = -1;
  for (int y = y0; y <= y1; y++)
    for (int x = 160; x < 480; x++)
      if (is_text_blue(getpixel(page, x, y))) {
        if (*left < 0 || x < *left) *left = x;
        if (x > *right) *right = x;
      }
}

// No key edges in this frame, as the input record sees them.
void clear_keys() {
  memset(key_pressed, 0, sizeof key_pressed);
  read_pads();
}

// This key, and no other, went down in this frame.
void press(int code) {
  memset(key_pressed, 0, sizeof key_pressed);
  key_pressed[code] = true;
  read_pads();
}

class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_fresh_game();
    page = new_page();
    clear_keys();
  }
  void TearDown() override { destroy_bitmap(page); }
  BITMAP* page = nullptr;
};

// Checks the 25 rows of one screen: text only in the rows that hold some, 8 pixels high at
// 136 + 12 r, centred on x 320.
void expect_rows(BITMAP* page, const char* rows, int row_size) {
  for (int r = 0; r < 25; r++) {
    const char* text = rows + r * row_size;
    int top = 136 + 12 * r;
    int left, right;
    text_extent(page, top, top + 7, &left, &right);
    if (text[0] == '\0' || strspn(text, " ") == strlen(text)) {
      EXPECT_EQ(left, -1) << "row " << r << " should be blank";
      continue;
    }
    ASSERT_GE(left, 0) << "row " << r << " \"" << text << "\" is not drawn";
    // The built-in font is 8 pixels wide a character; the ink sits inside those cells.
    int width = 8 * (int)strlen(text);
    EXPECT_GE(left, 320 - width / 2) << "row " << r;
    EXPECT_LE(right, 320 + width / 2) << "row " << r;
    EXPECT_NEAR((left + right) / 2.0, 320, 4) << "row " << r;
    int gap_left, gap_right;
    text_extent(page, top + 8, top + 11, &gap_left, &gap_right);
    EXPECT_EQ(gap_left, -1) << "nothing between row " << r << " and the next";
  }
}

TEST_F(TextScreenTest, CreditsDrawTheBoxAndEveryRowInItsPlace) {
  room = ROOM_CREDITS;
  obj_draw_cp(cp, page);
  EXPECT_EQ(room, ROOM_CREDITS);

  struct frame_pixel {
    int x, y, blue;
  } frame[] = {{160, 128, 64}, {479, 447, 64}, {161, 300, 32}, {478, 129, 32}, {162, 130, 16}, {320, 445, 16},
               {163, 131, 0}, {476, 444, 0}, {170, 440, 0}};
  for (const frame_pixel& f : frame) {
    int c = getpixel(page, f.x, f.y);
    EXPECT_EQ(getr(c), 0) << f.x << "," << f.y;
    EXPECT_EQ(getg(c), 0) << f.x << "," << f.y;
    EXPECT_EQ(getb(c), f.blue) << f.x << "," << f.y;
  }
  // Outside the box the page shows the menu's backdrop, as the menu does.
  BITMAP* backdrop = find_sprite(4, spr_list)->bmp;
  int outside[][2] = {{0, 0}, {159, 300}, {480, 300}, {320, 127}, {320, 448}, {639, 479}};
  for (auto& p : outside) EXPECT_EQ(getpixel(page, p[0], p[1]), getpixel(backdrop, p[0], p[1]));

  expect_rows(page, credits_text[0], sizeof credits_text[0]);
  // The year closes the box at y 424.
  int left, right;
  text_extent(page, 424, 431, &left, &right);
  EXPECT_GE(left, 0);
  EXPECT_STREQ(credits_text[24], "2026");
}

TEST_F(TextScreenTest, EndingDrawsEveryRowInItsPlace) {
  room = ROOM_ENDING;
  obj_draw_cp(cp, page);
  EXPECT_EQ(room, ROOM_ENDING);
  expect_rows(page, ending_text[0], sizeof ending_text[0]);
  int left, right;
  text_extent(page, 412, 419, &left, &right);
  EXPECT_GE(left, 0) << "PRESS ANY KEY TO CONTINUE at y 412";
}

TEST_F(TextScreenTest, CreditRowsFitTheirLines) {
  for (int r = 0; r < 25; r++) EXPECT_LT(strlen(credits_text[r]), 50u) << "row " << r;
  const char* fixed[][2] = {{credits_text[0], "Mrowlix"},
                            {credits_text[2], "ver " MROWLIX_VERSION},
                            {credits_text[4], "A street-cat fighting game"},
                            {credits_text[5], "made by the Mrowlix team"},
                            {credits_text[6], "Code, art and sound: MIT licence"},
                            {credits_text[8], "Since version 1.3.0, secondary"},
                            {credits_text[11], "Mrowlix is created with Allegro 4.4"},
                            {credits_text[12], "https://liballeg.org"},
                            {ending_text[4], "You  have  won the  game!"},
                            {ending_text[11], "The Mrowlix team thanks you for playing"}};
  for (auto& f : fixed) EXPECT_STREQ(f[0], f[1]);
  for (int r = 13; r <= 22; r++) EXPECT_STREQ(credits_text[r], "") << "row " << r;
}

// Every row of both screens stays inside the box's black interior, 314 pixels wide.
TEST_F(TextScreenTest, EveryRowFitsInsideTheBox) {
  const int BOX_INTERIOR_W = 476 - 163 + 1;
  for (int r = 0; r < 25; r++) {
    EXPECT_LE(text_length(font, credits_text[r]), BOX_INTERIOR_W) << "credits row " << r;
    EXPECT_LE(text_length(font, ending_text[r]), BOX_INTERIOR_W) << "ending row " << r;
  }
}

// Keys without a printable meaning leave the screens as well as letters do.
const int ANY_KEYS[] = {KEY_A, KEY_SPACE, KEY_ENTER, KEY_LSHIFT, KEY_RCONTROL, KEY_F1, KEY_0_PAD, KEY_MAX - 1};

TEST_F(TextScreenTest, AnyKeyLeavesTheCreditsWithoutDrawing) {
  for (int code : ANY_KEYS) {
    room = ROOM_CREDITS;
    cpu_level = 7;
    press(code);
    fill_sentinel(page);
    obj_draw_cp(cp, page);
    EXPECT_EQ(room, ROOM_MENU) << "key " << code;
    EXPECT_EQ(cpu_level, 7) << "the credits leave the ladder alone";
    EXPECT_TRUE(untouched(page)) << "key " << code;
  }
  // Without a key the screen stays.
  room = ROOM_CREDITS;
  clear_keys();
  obj_draw_cp(cp, page);
  EXPECT_EQ(room, ROOM_CREDITS);
}

TEST_F(TextScreenTest, AnyKeyLeavesTheEndingForLevelOneAndStopsTheMusic) {
  for (int code : ANY_KEYS) {
    room = ROOM_ENDING;
    cpu_level = 10;
    play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
    ASSERT_EQ(playing_samples().size(), 1u);
    press(code);
    fill_sentinel(page);
    obj_draw_cp(cp, page);
    EXPECT_EQ(room, ROOM_MENU) << "key " << code;
    EXPECT_EQ(cpu_level, 1) << "key " << code;
    EXPECT_TRUE(playing_samples().empty()) << "key " << code;
    EXPECT_TRUE(untouched(page)) << "key " << code;
  }
}

TEST_F(TextScreenTest, TheEndingKeepsTheMusicWhileItIsShown) {
  room = ROOM_ENDING;
  play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
  for (int i = 0; i < 3; i++) obj_draw_cp(cp, page);
  EXPECT_EQ(playing_samples().size(), 1u);
  EXPECT_EQ(room, ROOM_ENDING);
}

// Escape leaves the ending through the controller, before the screen's own key test, so the
// ladder stays at the last level while the music stops.
TEST_F(TextScreenTest, EscapeFromTheEndingKeepsLevelTen) {
  obj_data* self = cp;
  room = ROOM_ENDING;
  cpu_level = 10;
  play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
  press(KEY_ESC);
  obj_step_cp(self);
  fill_sentinel(page);
  obj_draw_cp(self, page);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(cpu_level, 10);
  for (SAMPLE* s : playing_samples()) EXPECT_NE(s, sound[SND_MUSIC]) << "the music stops";
}

}  // namespace
