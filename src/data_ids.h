// Mrowlix: every sprite, sheet and sample named once, the sheets' cell layout, the
// fighter kinds' sprite sets and the animation images the rules depend on. Read by the
// game and by the asset generator, so it holds plain constants and tables only.
#ifndef MROWLIX_DATA_IDS_H
#define MROWLIX_DATA_IDS_H

#include <cstdint>

// ---------------------------------------------------------------------------
// Fighter kinds and the ladder
// ---------------------------------------------------------------------------

const int KIND_BLACK = 0;   // black cat
const int KIND_YELLOW = 1;  // yellow cat
const int KIND_GREY = 2;    // grey cat
const int KIND_MUTANT = 3;  // the boss: the black cat's body with its own label
const int PICKABLE_KINDS = 3;  // the kinds a player can choose: black, yellow, grey
const int FIGHTER_KINDS = 4;   // the pickable kinds and the mutant

const int TOP_LEVEL = 10;  // the ladder's last level: the CPU is the mutant, a win there ends the game

// ---------------------------------------------------------------------------
// Sheets: the bitmap ids of gdata_table and their files
// ---------------------------------------------------------------------------

const int SHEET_ARENA = 1;         // bg.bmp: the fight backdrop
const int SHEET_CAT_YELLOW = 2;    // cat_yellow.bmp
const int SHEET_MENU_TURNING = 3;  // menu_bg.bmp: the picture that turns in the menu's window
const int SHEET_MENU = 4;          // menu.bmp: the menu and credits backdrop
const int SHEET_BUTTONS = 5;       // menu_buttons.bmp: the four buttons, one above the other
const int SHEET_FLASH_FIRST = 6;   // corpse_01.bmp; the seven flash pictures are sheets 6 to 12
const int SHEET_STRINGS = 13;      // strings.bmp: the selection title and the fight-end caption
const int SHEET_VARIOUS = 14;      // various.bmp: cursors, splash, level caption and digits, mutant label
const int SHEET_BAR = 15;          // bar.bmp: the fight display's frame
const int SHEET_CAT_BLACK = 16;    // cat_black.bmp
const int SHEET_CAT_GREY = 17;     // cat_grey.bmp
const int FLASH_PICTURES = 7;      // corpse_01 .. corpse_07

const int GDATA_TABLE_ROWS = 20;   // room for 20, 17 used and the end row

// A row of the bitmap source table.
struct gdata_entry {
  int32_t id;        // bitmap id, as sprite_table's `bitmap` column names it
  const char* path;  // file, relative to the working directory
};

// Where the game reads its sheets and samples from, relative to the working directory.
#define DATA_FOLDER "./Data/"
#define SOUND_FOLDER "./Data/Sfx/"
const int DATA_FOLDER_LENGTH = sizeof DATA_FOLDER - 1;    // a sheet's file name starts after this
#define ICON_FILE DATA_FOLDER "mrowlix.xpm"  // the window's icon, read before the window is made
// A line of text the generator writes beside the pictures and sounds: a Data/ that holds it is the
// game's own, whatever folder it lies in.
#define DATA_MARK_NAME "mrowlix-data.txt"
#define DATA_MARK_FILE DATA_FOLDER DATA_MARK_NAME
#define DATA_MARK_TEXT "The pictures and sounds of the game Mrowlix, made by its own asset generator.\n"
const int SOUND_FOLDER_LENGTH = sizeof SOUND_FOLDER - 1;  // a sample's file name starts after this

// Bitmap sources, in load order.
inline constexpr gdata_entry gdata_table[GDATA_TABLE_ROWS] = {
    {SHEET_ARENA, DATA_FOLDER "bg.bmp"},                  // fight backdrop
    {SHEET_CAT_YELLOW, DATA_FOLDER "cat_yellow.bmp"},     // yellow cat
    {SHEET_CAT_BLACK, DATA_FOLDER "cat_black.bmp"},       // black cat
    {SHEET_CAT_GREY, DATA_FOLDER "cat_grey.bmp"},         // grey cat
    {SHEET_MENU_TURNING, DATA_FOLDER "menu_bg.bmp"},      // rotating menu background
    {SHEET_MENU, DATA_FOLDER "menu.bmp"},                 // menu backdrop
    {SHEET_BUTTONS, DATA_FOLDER "menu_buttons.bmp"},      // the four menu buttons
    {SHEET_FLASH_FIRST + 0, DATA_FOLDER "corpse_01.bmp"}, // menu flash pictures
    {SHEET_FLASH_FIRST + 1, DATA_FOLDER "corpse_02.bmp"}, //
    {SHEET_FLASH_FIRST + 2, DATA_FOLDER "corpse_03.bmp"}, //
    {SHEET_FLASH_FIRST + 3, DATA_FOLDER "corpse_04.bmp"}, //
    {SHEET_FLASH_FIRST + 4, DATA_FOLDER "corpse_05.bmp"}, //
    {SHEET_FLASH_FIRST + 5, DATA_FOLDER "corpse_06.bmp"}, //
    {SHEET_FLASH_FIRST + 6, DATA_FOLDER "corpse_07.bmp"}, //
    {SHEET_STRINGS, DATA_FOLDER "strings.bmp"},           // captions
    {SHEET_VARIOUS, DATA_FOLDER "various.bmp"},           // cursors, splash, level caption and digits, mutant label
    {SHEET_BAR, DATA_FOLDER "bar.bmp"},                   // health-bar frame
    {0, nullptr},                                         // end of table
};

// The file name of a sheet (without the data folder), or null for an unknown id.
constexpr const char* sheet_file(int id) {
  for (const gdata_entry& g : gdata_table)
    if (g.id == id && g.path) return g.path + DATA_FOLDER_LENGTH;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Cell layout of the sheets
// ---------------------------------------------------------------------------

const int CELL = 192;  // one fighter image, portrait, label, cursor or splash image, square

// A cat sheet (cat_black, cat_yellow, cat_grey): four rows of 192x192 cells.
const int CAT_ROW_WALK = 0;     // walk images, standing in the first
const int CAT_ROW_GUARD = 1;    // guard images
const int CAT_ROW_ATTACK = 2;   // claw images
const int CAT_ROW_EXTRAS = 3;   // growl, portrait, label, one cell each
const int CAT_COL_GROWL = 0;    // columns of the extras row
const int CAT_COL_PORTRAIT = 1;
const int CAT_COL_LABEL = 2;
const int WALK_IMAGES = 4;
const int GUARD_IMAGES = 5;
const int ATTACK_IMAGES = 6;
const int GROWL_IMAGES = 1;
const int CAT_SHEET_W = ATTACK_IMAGES * CELL;  // the widest row
const int CAT_SHEET_H = 4 * CELL;

// The menu buttons sheet: four buttons of 300x60, one above the other.
const int BUTTON_W = 300;
const int BUTTON_H = 60;
const int MENU_BUTTONS = 4;

// The strings sheet: two captions of 480x120, one above the other.
const int CAPTION_W = 480;
const int CAPTION_H = 120;

// The various sheet: cursors and the mutant's label in the top row, the splash below,
// then the level caption and the ten digits.
const int CURSOR_P1_X = 0;          // the cursors and the mutant's label, top row
const int CURSOR_P2_X = CELL;
const int MUTANT_LABEL_X = 2 * CELL;
const int SPLASH_Y = CELL;          // three splash images side by side
const int SPLASH_IMAGES = 3;
const int LEVEL_CAPTION_Y = 2 * CELL;  // the "level" caption, 192x64
const int LEVEL_CAPTION_W = CELL;
const int LEVEL_CAPTION_H = 64;
const int DIGITS_Y = LEVEL_CAPTION_Y + LEVEL_CAPTION_H;  // the digits 1 to 9 and 0, 32x32 each
const int DIGIT_SIZE = 32;
const int DIGITS = 10;
const int VARIOUS_SHEET_W = 3 * CELL;
const int VARIOUS_SHEET_H = DIGITS_Y + DIGIT_SIZE;

// ---------------------------------------------------------------------------
// Sprites: the ids of sprite_table
// ---------------------------------------------------------------------------

const int SPR_ARENA = 1;              // the fight backdrop
const int SPR_YELLOW_WALK = 2;
const int SPR_MENU_TURNING = 3;       // the picture that turns in the menu's window
const int SPR_MENU_BACKDROP = 4;      // the menu's and the text screens' backdrop
const int SPR_BUTTON_FIRST = 5;       // menu buttons 0 to 3 are sprites 5 to 8
const int SPR_FLASH_FIRST = 9;        // flash pictures 1 to 7 are sprites 9 to 15
const int SPR_YELLOW_PORTRAIT = 16;
const int SPR_SELECTION_TITLE = 17;
const int SPR_P1_CURSOR = 18;
const int SPR_P2_CURSOR = 19;
const int SPR_BAR_FRAME = 20;
const int SPR_YELLOW_LABEL = 21;
const int SPR_YELLOW_GUARD = 22;
const int SPR_YELLOW_GROWL = 23;
const int SPR_YELLOW_ATTACK = 24;
const int SPR_SPLASH = 25;            // the hit splash drawn over a clawed fighter
const int SPR_FIGHT_END_CAPTION = 26;
const int SPR_BLACK_WALK = 27;
const int SPR_BLACK_GUARD = 28;
const int SPR_BLACK_GROWL = 29;
const int SPR_BLACK_ATTACK = 30;
const int SPR_BLACK_PORTRAIT = 31;    // the mutant's portrait too
const int SPR_BLACK_LABEL = 32;
const int SPR_GREY_WALK = 33;
const int SPR_GREY_GUARD = 34;
const int SPR_GREY_GROWL = 35;
const int SPR_GREY_ATTACK = 36;
const int SPR_GREY_PORTRAIT = 37;
const int SPR_GREY_LABEL = 38;
const int SPR_LEVEL_CAPTION = 39;     // the "level" caption
const int SPR_LEVEL_DIGITS = 40;      // frame k shows the digit k + 1, frame 9 shows 0
const int SPR_MUTANT_LABEL = 41;      // a fighter whose label is this sprite is the mutant

const int SPRITE_TABLE_ROWS = 42;  // 41 sprites and the end row
// Columns of a sprite_table row.
const int COL_ID = 0;      // sprite id; 0 ends the table
const int COL_BITMAP = 1;  // gdata_table id of the source sheet
const int COL_FRAMES = 2;  // frames side by side
const int COL_X = 3;       // frame 0's left edge in the sheet
const int COL_Y = 4;       // frame 0's top edge
const int COL_W = 5;       // frame width; 0 = the whole sheet
const int COL_H = 6;       // frame height; 0 = the whole sheet

// id, bitmap, frames, x, y, w, h; a w or h of 0 takes the whole sheet's width or height.
inline constexpr int32_t sprite_table[SPRITE_TABLE_ROWS][7] = {
    {SPR_ARENA, SHEET_ARENA, 1, 0, 0, 0, 0},                                                   // fight backdrop
    {SPR_YELLOW_WALK, SHEET_CAT_YELLOW, WALK_IMAGES, 0, CAT_ROW_WALK * CELL, CELL, CELL},      // yellow cat: walk
    {SPR_YELLOW_GUARD, SHEET_CAT_YELLOW, GUARD_IMAGES, 0, CAT_ROW_GUARD * CELL, CELL, CELL},   // yellow cat: guard
    {SPR_YELLOW_GROWL, SHEET_CAT_YELLOW, GROWL_IMAGES, CAT_COL_GROWL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // yellow cat: growl
    {SPR_YELLOW_ATTACK, SHEET_CAT_YELLOW, ATTACK_IMAGES, 0, CAT_ROW_ATTACK * CELL, CELL, CELL},  // yellow cat: attack
    {SPR_YELLOW_PORTRAIT, SHEET_CAT_YELLOW, 1, CAT_COL_PORTRAIT * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // yellow cat: portrait
    {SPR_YELLOW_LABEL, SHEET_CAT_YELLOW, 1, CAT_COL_LABEL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // yellow cat: label
    {SPR_BLACK_WALK, SHEET_CAT_BLACK, WALK_IMAGES, 0, CAT_ROW_WALK * CELL, CELL, CELL},        // black cat: walk
    {SPR_BLACK_GUARD, SHEET_CAT_BLACK, GUARD_IMAGES, 0, CAT_ROW_GUARD * CELL, CELL, CELL},     // black cat: guard
    {SPR_BLACK_GROWL, SHEET_CAT_BLACK, GROWL_IMAGES, CAT_COL_GROWL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // black cat: growl
    {SPR_BLACK_ATTACK, SHEET_CAT_BLACK, ATTACK_IMAGES, 0, CAT_ROW_ATTACK * CELL, CELL, CELL},  // black cat: attack
    {SPR_BLACK_PORTRAIT, SHEET_CAT_BLACK, 1, CAT_COL_PORTRAIT * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // black cat: portrait, the mutant's too
    {SPR_BLACK_LABEL, SHEET_CAT_BLACK, 1, CAT_COL_LABEL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // black cat: label
    {SPR_GREY_WALK, SHEET_CAT_GREY, WALK_IMAGES, 0, CAT_ROW_WALK * CELL, CELL, CELL},          // grey cat: walk
    {SPR_GREY_GUARD, SHEET_CAT_GREY, GUARD_IMAGES, 0, CAT_ROW_GUARD * CELL, CELL, CELL},       // grey cat: guard
    {SPR_GREY_GROWL, SHEET_CAT_GREY, GROWL_IMAGES, CAT_COL_GROWL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // grey cat: growl
    {SPR_GREY_ATTACK, SHEET_CAT_GREY, ATTACK_IMAGES, 0, CAT_ROW_ATTACK * CELL, CELL, CELL},    // grey cat: attack
    {SPR_GREY_PORTRAIT, SHEET_CAT_GREY, 1, CAT_COL_PORTRAIT * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // grey cat: portrait
    {SPR_GREY_LABEL, SHEET_CAT_GREY, 1, CAT_COL_LABEL * CELL, CAT_ROW_EXTRAS * CELL, CELL, CELL},  // grey cat: label
    {SPR_MENU_TURNING, SHEET_MENU_TURNING, 1, 0, 0, 0, 0},                                     // rotating menu background
    {SPR_MENU_BACKDROP, SHEET_MENU, 1, 0, 0, 0, 0},                                            // menu and credits backdrop
    {SPR_BUTTON_FIRST + 0, SHEET_BUTTONS, 1, 0, 0 * BUTTON_H, BUTTON_W, BUTTON_H},             // menu button 1
    {SPR_BUTTON_FIRST + 1, SHEET_BUTTONS, 1, 0, 1 * BUTTON_H, BUTTON_W, BUTTON_H},             // menu button 2
    {SPR_BUTTON_FIRST + 2, SHEET_BUTTONS, 1, 0, 2 * BUTTON_H, BUTTON_W, BUTTON_H},             // menu button 3
    {SPR_BUTTON_FIRST + 3, SHEET_BUTTONS, 1, 0, 3 * BUTTON_H, BUTTON_W, BUTTON_H},             // menu button 4
    {SPR_FLASH_FIRST + 0, SHEET_FLASH_FIRST + 0, 1, 0, 0, 0, 0},                               // menu flash picture 1
    {SPR_FLASH_FIRST + 1, SHEET_FLASH_FIRST + 1, 1, 0, 0, 0, 0},                               // menu flash picture 2
    {SPR_FLASH_FIRST + 2, SHEET_FLASH_FIRST + 2, 1, 0, 0, 0, 0},                               // menu flash picture 3
    {SPR_FLASH_FIRST + 3, SHEET_FLASH_FIRST + 3, 1, 0, 0, 0, 0},                               // menu flash picture 4
    {SPR_FLASH_FIRST + 4, SHEET_FLASH_FIRST + 4, 1, 0, 0, 0, 0},                               // menu flash picture 5
    {SPR_FLASH_FIRST + 5, SHEET_FLASH_FIRST + 5, 1, 0, 0, 0, 0},                               // menu flash picture 6
    {SPR_FLASH_FIRST + 6, SHEET_FLASH_FIRST + 6, 1, 0, 0, 0, 0},                               // menu flash picture 7
    {SPR_SELECTION_TITLE, SHEET_STRINGS, 1, 0, 0, CAPTION_W, CAPTION_H},                       // selection screen title
    {SPR_FIGHT_END_CAPTION, SHEET_STRINGS, 1, 0, CAPTION_H, CAPTION_W, CAPTION_H},             // fight-end caption
    {SPR_P1_CURSOR, SHEET_VARIOUS, 1, CURSOR_P1_X, 0, CELL, CELL},                             // player 1 selection cursor
    {SPR_P2_CURSOR, SHEET_VARIOUS, 1, CURSOR_P2_X, 0, CELL, CELL},                             // player 2 selection cursor
    {SPR_BAR_FRAME, SHEET_BAR, 1, 0, 0, 0, 0},                                                 // health-bar frame
    {SPR_SPLASH, SHEET_VARIOUS, SPLASH_IMAGES, 0, SPLASH_Y, CELL, CELL},                       // hit splash
    {SPR_LEVEL_CAPTION, SHEET_VARIOUS, 1, 0, LEVEL_CAPTION_Y, LEVEL_CAPTION_W, LEVEL_CAPTION_H},  // level caption
    {SPR_LEVEL_DIGITS, SHEET_VARIOUS, DIGITS, 0, DIGITS_Y, DIGIT_SIZE, DIGIT_SIZE},            // level digits 0 to 9
    {SPR_MUTANT_LABEL, SHEET_VARIOUS, 1, MUTANT_LABEL_X, 0, CELL, CELL},                       // mutant's label
    {0, 0, 0, 0, 0, 0, 0},                                                                     // end of table
};

// ---------------------------------------------------------------------------
// Fighter kinds' sprite sets and the animations the rules depend on
// ---------------------------------------------------------------------------

// The sprite set of one fighter kind, and the sheet it is cut from.
struct cat_kind {
  int walk;      // sprite for standing and walking
  int guard;     // sprite for the guard
  int growl;     // sprite for the growl
  int attack;    // sprite for the claw
  int portrait;  // sprite of the face picture
  int label;     // sprite of the label picture
  int sheet;     // bitmap id of the kind's sheet
};

// By kind: KIND_BLACK, KIND_YELLOW, KIND_GREY, KIND_MUTANT.
inline constexpr cat_kind CAT_KINDS[FIGHTER_KINDS] = {
    {SPR_BLACK_WALK, SPR_BLACK_GUARD, SPR_BLACK_GROWL, SPR_BLACK_ATTACK, SPR_BLACK_PORTRAIT, SPR_BLACK_LABEL,
     SHEET_CAT_BLACK},  // black cat
    {SPR_YELLOW_WALK, SPR_YELLOW_GUARD, SPR_YELLOW_GROWL, SPR_YELLOW_ATTACK, SPR_YELLOW_PORTRAIT, SPR_YELLOW_LABEL,
     SHEET_CAT_YELLOW},  // yellow cat
    {SPR_GREY_WALK, SPR_GREY_GUARD, SPR_GREY_GROWL, SPR_GREY_ATTACK, SPR_GREY_PORTRAIT, SPR_GREY_LABEL,
     SHEET_CAT_GREY},  // grey cat
    {SPR_BLACK_WALK, SPR_BLACK_GUARD, SPR_BLACK_GROWL, SPR_BLACK_ATTACK, SPR_BLACK_PORTRAIT, SPR_MUTANT_LABEL,
     SHEET_CAT_BLACK},  // mutant: the black cat with its own label
};

// The four animations of a fighter, one row of its sheet each.
const int ANIM_WALK = 0;    // standing, walking toward and away from the opponent
const int ANIM_GUARD = 1;
const int ANIM_ATTACK = 2;  // the claw
const int ANIM_GROWL = 3;
const int CAT_ANIMATIONS = 4;

// One animation: where it is on a cat sheet, how long it runs, and its one image that a rule
// waits for.
struct cat_animation {
  int sheet_row;         // row of the cat sheet
  int first_column;      // column of its first image in that row
  int images;            // images side by side
  int frames_per_image;  // frames each image shows at 60 frames a second without rage
  int rage_frames;       // the same with rage
  int low_fps_frames;    // frames each image shows at 30 frames a second without rage
  int low_fps_rage_frames;  // the same with rage
  int key_image;         // the image a rule waits for; -1 when none does
};

// By animation: ANIM_WALK, ANIM_GUARD, ANIM_ATTACK, ANIM_GROWL.
inline constexpr cat_animation CAT_ANIMATION[CAT_ANIMATIONS] = {
    {CAT_ROW_WALK, 0, WALK_IMAGES, 5, 3, 2, 1, -1},                // walk: no image matters
    {CAT_ROW_GUARD, 0, GUARD_IMAGES, 5, 3, 2, 1, 3},               // guard: held at image 3
    {CAT_ROW_ATTACK, 0, ATTACK_IMAGES, 5, 3, 2, 1, 4},             // claw: lands only at image 4
    {CAT_ROW_EXTRAS, CAT_COL_GROWL, GROWL_IMAGES, 5, 3, 2, 1, -1},  // growl: one image, repeated
};

const int CLAW_STRIKE_IMAGE = CAT_ANIMATION[ANIM_ATTACK].key_image;  // a claw lands only at this image
const int CLAW_WIND_UP_LAST = CLAW_STRIKE_IMAGE - 1;                  // the images before it wind the claw up
const int COUNTER_CLAW_IMAGE = 2;   // a counter-claw from the guard skips the first wind-up images
const int GUARD_HOLD_IMAGE = CAT_ANIMATION[ANIM_GUARD].key_image;    // the guard stance freezes at this image
const int GUARD_RISING_IMAGE = GUARD_HOLD_IMAGE - 1;                 // the guard is still coming up
const int GUARD_LAST_IMAGE = GUARD_HOLD_IMAGE + 1;                   // a released or hopping guard runs on from here

// ---------------------------------------------------------------------------
// Samples: the entries of the `sound` table and their files
// ---------------------------------------------------------------------------

const int SND_MROWLIX = 0;         // mrowlix.wav: the game's name called by a cat
const int SND_MENU_1 = 1;          // 01.wav .. 03.wav: menu calls
const int SND_MENU_2 = 2;
const int SND_MENU_3 = 3;
const int SND_AMBIENT = 4;         // cave.wav, looped from start-up to the end
const int SND_MEOWING = 5;         // meowing.wav: a menu call
const int SND_BRUTAL_FIRST = 6;    // brutal_00.wav .. brutal_10.wav: the menu flash stingers, 6 to 16
const int BRUTAL_SAMPLES = 11;
const int SND_MENU_4 = 17;         // 04.wav: a menu call
const int SND_MROWLIX_2 = 18;      // mrowlix_01.wav: the name, second take
const int SND_STANDOFF = 19;       // standoff_00.wav: both cats back off
const int SND_ATTACK_FIRST = 20;   // attack_00.wav .. attack_06.wav: claw cries, 20 to 26
const int ATTACK_SAMPLES = 7;
const int SND_GETHIT_FIRST = 27;   // gethit_00.wav .. gethit_06.wav: cries of a clawed cat, 27 to 33
const int GETHIT_SAMPLES = 7;
const int SND_BERSERK_FIRST = 34;  // berserk_00.wav .. berserk_02.wav: claw cries with rage, 34 to 36
const int BERSERK_SAMPLES = 3;
const int SND_GROWL_FIRST = 37;    // growl_00.wav .. growl_03.wav, 37 to 40
const int GROWL_SAMPLES = 4;
const int SND_HISS_FIRST = 41;     // hiss_00.wav .. hiss_04.wav, 41 to 45, right after the growls
const int HISS_SAMPLES = 5;
const int SND_MUSIC = 46;          // Vermisong.wav, the fight-end tune
const int SOUND_COUNT = 47;        // samples in the `sound` table

// A sample file and the entry of `sound` it fills.
struct sample_entry {
  int index;         // entry of `sound`
  const char* path;  // file, relative to the working directory
};

// The samples, in load order.
inline constexpr sample_entry SAMPLE_FILES[SOUND_COUNT] = {
    {SND_MROWLIX, SOUND_FOLDER "mrowlix.wav"},             // menu: title voice
    {SND_MROWLIX_2, SOUND_FOLDER "mrowlix_01.wav"},        // menu: title voice, second take
    {SND_MENU_1, SOUND_FOLDER "01.wav"},                   // menu sounds
    {SND_MENU_2, SOUND_FOLDER "02.wav"},                   //
    {SND_MENU_3, SOUND_FOLDER "03.wav"},                   //
    {SND_MENU_4, SOUND_FOLDER "04.wav"},                   //
    {SND_AMBIENT, SOUND_FOLDER "cave.wav"},                // the ambient loop
    {SND_MEOWING, SOUND_FOLDER "meowing.wav"},             // menu sounds
    {SND_BRUTAL_FIRST + 0, SOUND_FOLDER "brutal_00.wav"},  // menu flash sounds
    {SND_BRUTAL_FIRST + 1, SOUND_FOLDER "brutal_01.wav"},  //
    {SND_BRUTAL_FIRST + 2, SOUND_FOLDER "brutal_02.wav"},  //
    {SND_BRUTAL_FIRST + 3, SOUND_FOLDER "brutal_03.wav"},  //
    {SND_BRUTAL_FIRST + 4, SOUND_FOLDER "brutal_04.wav"},  //
    {SND_BRUTAL_FIRST + 5, SOUND_FOLDER "brutal_05.wav"},  //
    {SND_BRUTAL_FIRST + 6, SOUND_FOLDER "brutal_06.wav"},  //
    {SND_BRUTAL_FIRST + 7, SOUND_FOLDER "brutal_07.wav"},  //
    {SND_BRUTAL_FIRST + 8, SOUND_FOLDER "brutal_08.wav"},  //
    {SND_BRUTAL_FIRST + 9, SOUND_FOLDER "brutal_09.wav"},  //
    {SND_BRUTAL_FIRST + 10, SOUND_FOLDER "brutal_10.wav"}, //
    {SND_STANDOFF, SOUND_FOLDER "standoff_00.wav"},        // fighters face off
    {SND_ATTACK_FIRST + 0, SOUND_FOLDER "attack_00.wav"},  // claws
    {SND_ATTACK_FIRST + 1, SOUND_FOLDER "attack_01.wav"},  //
    {SND_ATTACK_FIRST + 2, SOUND_FOLDER "attack_02.wav"},  //
    {SND_ATTACK_FIRST + 3, SOUND_FOLDER "attack_03.wav"},  //
    {SND_ATTACK_FIRST + 4, SOUND_FOLDER "attack_04.wav"},  //
    {SND_ATTACK_FIRST + 5, SOUND_FOLDER "attack_05.wav"},  //
    {SND_ATTACK_FIRST + 6, SOUND_FOLDER "attack_06.wav"},  //
    {SND_GETHIT_FIRST + 0, SOUND_FOLDER "gethit_00.wav"},  // clawed
    {SND_GETHIT_FIRST + 1, SOUND_FOLDER "gethit_01.wav"},  //
    {SND_GETHIT_FIRST + 2, SOUND_FOLDER "gethit_02.wav"},  //
    {SND_GETHIT_FIRST + 3, SOUND_FOLDER "gethit_03.wav"},  //
    {SND_GETHIT_FIRST + 4, SOUND_FOLDER "gethit_04.wav"},  //
    {SND_GETHIT_FIRST + 5, SOUND_FOLDER "gethit_05.wav"},  //
    {SND_GETHIT_FIRST + 6, SOUND_FOLDER "gethit_06.wav"},  //
    {SND_BERSERK_FIRST + 0, SOUND_FOLDER "berserk_00.wav"},  // berserk
    {SND_BERSERK_FIRST + 1, SOUND_FOLDER "berserk_01.wav"},  //
    {SND_BERSERK_FIRST + 2, SOUND_FOLDER "berserk_02.wav"},  //
    {SND_GROWL_FIRST + 0, SOUND_FOLDER "growl_00.wav"},    // growls
    {SND_GROWL_FIRST + 1, SOUND_FOLDER "growl_01.wav"},    //
    {SND_GROWL_FIRST + 2, SOUND_FOLDER "growl_02.wav"},    //
    {SND_GROWL_FIRST + 3, SOUND_FOLDER "growl_03.wav"},    //
    {SND_HISS_FIRST + 0, SOUND_FOLDER "hiss_00.wav"},      // hisses
    {SND_HISS_FIRST + 1, SOUND_FOLDER "hiss_01.wav"},      //
    {SND_HISS_FIRST + 2, SOUND_FOLDER "hiss_02.wav"},      //
    {SND_HISS_FIRST + 3, SOUND_FOLDER "hiss_03.wav"},      //
    {SND_HISS_FIRST + 4, SOUND_FOLDER "hiss_04.wav"},      //
    {SND_MUSIC, SOUND_FOLDER "Vermisong.wav"},             // fight-end music
};

// The file name of a sample (without the sound folder), or null for an unknown entry.
constexpr const char* sample_file(int index) {
  for (const sample_entry& s : SAMPLE_FILES)
    if (s.index == index) return s.path + SOUND_FOLDER_LENGTH;
  return nullptr;
}

#endif
