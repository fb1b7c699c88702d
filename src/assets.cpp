// The sheet and sprite tables, loading every picture and sample once at start-up,
// the sample table and the loading bar drawn straight onto the screen.
#include "mrowlix.h"

#include <cstdio>
#include <cstring>

// id, bitmap, frames, x, y, w, h; a w or h of 0 takes the whole sheet's width or height.
const int32_t sprite_table[SPRITE_TABLE_ROWS][7] = {
    {1, 1, 1, 0, 0, 0, 0},             // fight backdrop
    {2, 2, 4, 0, 0, 192, 192},         // yellow cat: walk
    {22, 2, 5, 0, 192, 192, 192},      // yellow cat: guard
    {23, 2, 1, 0, 576, 192, 192},      // yellow cat: growl
    {24, 2, 6, 0, 384, 192, 192},      // yellow cat: attack
    {16, 2, 1, 192, 576, 192, 192},    // yellow cat: portrait
    {21, 2, 1, 384, 576, 192, 192},    // yellow cat: label
    {27, 16, 4, 0, 0, 192, 192},       // black cat: walk
    {28, 16, 5, 0, 192, 192, 192},     // black cat: guard
    {29, 16, 1, 0, 576, 192, 192},     // black cat: growl
    {30, 16, 6, 0, 384, 192, 192},     // black cat: attack
    {31, 16, 1, 192, 576, 192, 192},   // black cat: portrait, the mutant's too
    {32, 16, 1, 384, 576, 192, 192},   // black cat: label
    {33, 17, 4, 0, 0, 192, 192},       // grey cat: walk
    {34, 17, 5, 0, 192, 192, 192},     // grey cat: guard
    {35, 17, 1, 0, 576, 192, 192},     // grey cat: growl
    {36, 17, 6, 0, 384, 192, 192},     // grey cat: attack
    {37, 17, 1, 192, 576, 192, 192},   // grey cat: portrait
    {38, 17, 1, 384, 576, 192, 192},   // grey cat: label
    {3, 3, 1, 0, 0, 0, 0},             // rotating menu background
    {4, 4, 1, 0, 0, 0, 0},             // menu and credits backdrop
    {5, 5, 1, 0, 0, 300, 60},          // menu button 1
    {6, 5, 1, 0, 60, 300, 60},         // menu button 2
    {7, 5, 1, 0, 120, 300, 60},        // menu button 3
    {8, 5, 1, 0, 180, 300, 60},        // menu button 4
    {9, 6, 1, 0, 0, 0, 0},             // menu flash picture 1
    {10, 7, 1, 0, 0, 0, 0},            // menu flash picture 2
    {11, 8, 1, 0, 0, 0, 0},            // menu flash picture 3
    {12, 9, 1, 0, 0, 0, 0},            // menu flash picture 4
    {13, 10, 1, 0, 0, 0, 0},           // menu flash picture 5
    {14, 11, 1, 0, 0, 0, 0},           // menu flash picture 6
    {15, 12, 1, 0, 0, 0, 0},           // menu flash picture 7
    {17, 13, 1, 0, 0, 480, 120},       // selection screen title
    {26, 13, 1, 0, 120, 480, 120},     // fight-end caption
    {18, 14, 1, 0, 0, 192, 192},       // player 1 selection cursor
    {19, 14, 1, 192, 0, 192, 192},     // player 2 selection cursor
    {20, 15, 1, 0, 0, 0, 0},           // health-bar frame
    {25, 14, 3, 0, 192, 192, 192},     // hit splash
    {39, 14, 1, 0, 384, 192, 64},      // level caption
    {40, 14, 10, 0, 448, 32, 32},      // level digits 0 to 9
    {41, 14, 1, 384, 0, 192, 192},     // mutant's label
    {0, 0, 0, 0, 0, 0, 0},             // end of table
};

// Bitmap sources, in load order.
const gdata_entry gdata_table[GDATA_TABLE_ROWS] = {
    {1, "./Data/bg.bmp"},             // fight backdrop
    {2, "./Data/cat_yellow.bmp"},     // yellow cat
    {16, "./Data/cat_black.bmp"},     // black cat
    {17, "./Data/cat_grey.bmp"},      // grey cat
    {3, "./Data/menu_bg.bmp"},        // rotating menu background
    {4, "./Data/menu.bmp"},           // menu backdrop
    {5, "./Data/menu_buttons.bmp"},   // the four menu buttons
    {6, "./Data/corpse_01.bmp"},      // menu flash pictures
    {7, "./Data/corpse_02.bmp"},      //
    {8, "./Data/corpse_03.bmp"},      //
    {9, "./Data/corpse_04.bmp"},      //
    {10, "./Data/corpse_05.bmp"},     //
    {11, "./Data/corpse_06.bmp"},     //
    {12, "./Data/corpse_07.bmp"},     //
    {13, "./Data/strings.bmp"},       // captions
    {14, "./Data/various.bmp"},       // cursors, splash, level caption and digits, mutant label
    {15, "./Data/bar.bmp"},           // health-bar frame
    {0, nullptr},                     // end of table
};

SAMPLE* sound[SOUND_COUNT];
char loading_text[64] = "Loading GAME DATA...";

// A sample file and the entry of `sound` it fills.
struct sample_entry {
  int index;         // entry of `sound`
  const char* path;  // file, relative to the working directory
};

// The samples, in load order.
static const sample_entry SAMPLE_FILES[SOUND_COUNT] = {
    {0, "./Data/Sfx/mrowlix.wav"},       // menu: title voice
    {18, "./Data/Sfx/mrowlix_01.wav"},   // menu: title voice, second take
    {1, "./Data/Sfx/01.wav"},            // menu sounds
    {2, "./Data/Sfx/02.wav"},            //
    {3, "./Data/Sfx/03.wav"},            //
    {17, "./Data/Sfx/04.wav"},           //
    {4, "./Data/Sfx/cave.wav"},          // the ambient loop
    {5, "./Data/Sfx/meowing.wav"},       // menu sounds
    {6, "./Data/Sfx/brutal_00.wav"},     // menu flash sounds
    {7, "./Data/Sfx/brutal_01.wav"},     //
    {8, "./Data/Sfx/brutal_02.wav"},     //
    {9, "./Data/Sfx/brutal_03.wav"},     //
    {10, "./Data/Sfx/brutal_04.wav"},    //
    {11, "./Data/Sfx/brutal_05.wav"},    //
    {12, "./Data/Sfx/brutal_06.wav"},    //
    {13, "./Data/Sfx/brutal_07.wav"},    //
    {14, "./Data/Sfx/brutal_08.wav"},    //
    {15, "./Data/Sfx/brutal_09.wav"},    //
    {16, "./Data/Sfx/brutal_10.wav"},    //
    {19, "./Data/Sfx/standoff_00.wav"},  // fighters face off
    {20, "./Data/Sfx/attack_00.wav"},    // claws
    {21, "./Data/Sfx/attack_01.wav"},    //
    {22, "./Data/Sfx/attack_02.wav"},    //
    {23, "./Data/Sfx/attack_03.wav"},    //
    {24, "./Data/Sfx/attack_04.wav"},    //
    {25, "./Data/Sfx/attack_05.wav"},    //
    {26, "./Data/Sfx/attack_06.wav"},    //
    {27, "./Data/Sfx/gethit_00.wav"},    // clawed
    {28, "./Data/Sfx/gethit_01.wav"},    //
    {29, "./Data/Sfx/gethit_02.wav"},    //
    {30, "./Data/Sfx/gethit_03.wav"},    //
    {31, "./Data/Sfx/gethit_04.wav"},    //
    {32, "./Data/Sfx/gethit_05.wav"},    //
    {33, "./Data/Sfx/gethit_06.wav"},    //
    {34, "./Data/Sfx/berserk_00.wav"},   // berserk
    {35, "./Data/Sfx/berserk_01.wav"},   //
    {36, "./Data/Sfx/berserk_02.wav"},   //
    {37, "./Data/Sfx/growl_00.wav"},     // growls
    {38, "./Data/Sfx/growl_01.wav"},     //
    {39, "./Data/Sfx/growl_02.wav"},     //
    {40, "./Data/Sfx/growl_03.wav"},     //
    {41, "./Data/Sfx/hiss_00.wav"},      // hisses
    {42, "./Data/Sfx/hiss_01.wav"},      //
    {43, "./Data/Sfx/hiss_02.wav"},      //
    {44, "./Data/Sfx/hiss_03.wav"},      //
    {45, "./Data/Sfx/hiss_04.wav"},      //
    {46, "./Data/Sfx/Vermisong.wav"},    // fight-end music
};

const int LOAD_FULL = 74;        // progress of a full bar, never quite reached
const int LAST_SAMPLE_STEP = 10;  // the bar's jump after the last sample
const int BAR_LEFT = 160;        // outline, relative to the screen's middle row
const int BAR_RIGHT = 480;
const int BAR_TOP = 16;
const int BAR_BOTTOM = 48;
const int BAR_WIDTH = 320;       // the fill's width at 100 per cent

// The file that stopped the loading, "" while none has.
static const char* failed_path = "";

// Whether a sheet holds every frame its sprites are cut from; a smaller sheet is damaged.
static bool sheet_covers_its_sprites(int bitmap_id, BITMAP* sheet) {
  for (int row = 0; row < SPRITE_TABLE_ROWS && sprite_table[row][COL_ID] != 0; row++) {
    const int32_t* r = sprite_table[row];
    if (r[COL_BITMAP] != bitmap_id) continue;
    const int w = r[COL_W] ? r[COL_W] : sheet->w;
    const int h = r[COL_H] ? r[COL_H] : sheet->h;
    if (r[COL_X] + r[COL_FRAMES] * w > sheet->w || r[COL_Y] + h > sheet->h) return false;
  }
  return true;
}

// Loads every picture, cutting its sprites, then every sample; false at the first
// picture that cannot be loaded, or when any sample could not be.
bool load_everything() {
  show_loading_bar(0);
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++) {
    BITMAP* sheet = load_gdata(gdata_table[g].path);
    if (!sheet) {
      failed_path = gdata_table[g].path;
      return false;
    }
    if (!sheet_covers_its_sprites(gdata_table[g].id, sheet)) {
      destroy_bitmap(sheet);
      failed_path = gdata_table[g].path;
      return false;
    }
    for (int row = 0; row < SPRITE_TABLE_ROWS && sprite_table[row][COL_ID] != 0; row++)
      if (sprite_table[row][COL_BITMAP] == gdata_table[g].id) create_sprite(sprite_table[row][COL_ID], sheet);
    destroy_bitmap(sheet);
    show_loading_bar(1);
  }
  return load_sounds();
}

// Loads one sheet, looked over first: a damaged file gives null, not a crash.
// Its palette is not wanted.
BITMAP* load_gdata(const char* path) { return load_checked_bitmap(path); }

// Loads all 47 samples, trying every one; true only when none is missing.
bool load_sounds() {
  snprintf(loading_text, sizeof loading_text, "%s", "Loading SOUNDS...");
  for (int i = 0; i < SOUND_COUNT; i++) {
    sound[SAMPLE_FILES[i].index] = load_checked_wav(SAMPLE_FILES[i].path);
    show_loading_bar(i == SOUND_COUNT - 1 ? LAST_SAMPLE_STEP : 1);
  }
  for (int index = 0; index < SOUND_COUNT; index++) {
    if (sound[index]) continue;
    for (const sample_entry& e : SAMPLE_FILES)
      if (e.index == index) failed_path = e.path;
    return false;
  }
  return true;
}

// Advances the progress and draws the caption and the bar onto the visible screen.
void show_loading_bar(int step) {
  static int current_load = 0;
  current_load += step;
  if (current_load > LOAD_FULL) current_load = LOAD_FULL;
  if (!screen) return;

  // The spaces, painted black, wipe out the ends of a longer earlier caption.
  char text[100];
  snprintf(text, sizeof text, "        %s        ", loading_text);
  const int mid_x = SCREEN_W / 2;
  const int mid_y = SCREEN_H / 2;
  textout_centre_ex(screen, font, text, mid_x, mid_y, makecol(0, 0, 255), 0);
  rect(screen, BAR_LEFT, mid_y + BAR_TOP, BAR_RIGHT, mid_y + BAR_BOTTOM, makecol(0, 0, 128));
  const int percent = 100 * current_load / LOAD_FULL;
  const int right = BAR_LEFT + 1 + BAR_WIDTH * percent / 100;
  rectfill(screen, BAR_LEFT + 1, mid_y + BAR_TOP + 1, right, mid_y + BAR_BOTTOM - 1, makecol(0, 0, 255));
}

// The file that stopped the loading, or "" when none did.
const char* load_failure() { return failed_path; }
