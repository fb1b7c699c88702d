// Loading every picture and sample once at start-up,
// the sample table and the loading bar drawn straight onto the screen (a scaled display's first page).
#include <allegro.h>

#include "platform/platform.h"
#include "draw/draw.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstring>
#include <string>

SAMPLE* sound[SOUND_COUNT];
char loading_text[64] = "Loading GAME DATA...";

const int LOAD_FULL = 74;        // progress of a full bar, never quite reached
const int LAST_SAMPLE_STEP = 10;  // the bar's jump after the last sample
const int BAR_LEFT = 160;        // outline, relative to the screen's middle row
const int BAR_RIGHT = 480;
const int BAR_TOP = 16;
const int BAR_BOTTOM = 48;
const int BAR_WIDTH = 320;       // the fill's width at 100 per cent

// The file that stopped the loading, "" while none has, and why.
static const char* failed_path = "";
static std::string failed_reason;
static int current_load = 0;  // the loading bar's progress, up to LOAD_FULL

// Notes the file that stopped the loading and why.
static void note_failure(const char* path, const std::string& reason) {
  failed_path = path;
  failed_reason = reason;
}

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
  restart_loading();
  show_loading_bar(0);
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++) {
    std::string why;
    BITMAP* sheet = load_gdata(gdata_table[g].path, &why);
    if (!sheet) {
      note_failure(gdata_table[g].path, why);
      return false;
    }
    if (!sheet_covers_its_sprites(gdata_table[g].id, sheet)) {
      note_failure(gdata_table[g].path, "too small for the frames cut from it (" + std::to_string(sheet->w) + " x " +
                                            std::to_string(sheet->h) + " pixels)");
      destroy_bitmap(sheet);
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
BITMAP* load_gdata(const char* path, std::string* why) { return load_checked_bitmap(path, why); }

// Loads all 47 samples, trying every one; true only when none is missing.
bool load_sounds() {
  snprintf(loading_text, sizeof loading_text, "%s", "Loading SOUNDS...");
  std::string why[SOUND_COUNT];  // by sample index
  for (int i = 0; i < SOUND_COUNT; i++) {
    SAMPLE*& entry = sound[SAMPLE_FILES[i].index];
    // A sample loaded before, by an earlier load, is let go rather than lost.
    if (entry) destroy_sample(entry);
    entry = load_checked_wav(SAMPLE_FILES[i].path, &why[SAMPLE_FILES[i].index]);
    show_loading_bar(i == SOUND_COUNT - 1 ? LAST_SAMPLE_STEP : 1);
  }
  for (int index = 0; index < SOUND_COUNT; index++) {
    if (sound[index]) continue;
    for (const sample_entry& e : SAMPLE_FILES)
      if (e.index == index) note_failure(e.path, why[index]);
    return false;
  }
  return true;
}

// A load from its start: an empty bar, and no file that stopped it.
void restart_loading() {
  current_load = 0;
  note_failure("", "");
}

// Advances the progress and draws the caption and the bar onto the visible screen.
void show_loading_bar(int step) {
  current_load += step;
  if (current_load > LOAD_FULL) current_load = LOAD_FULL;
  BITMAP* target = loading_page();
  if (!target) return;

  // The spaces, painted black, wipe out the ends of a longer earlier caption.
  char text[100];
  snprintf(text, sizeof text, "        %s        ", loading_text);
  const int mid_x = SCREEN_WIDTH / 2;
  const int mid_y = SCREEN_HEIGHT / 2;
  textout_centre_ex(target, font, text, mid_x, mid_y, makecol(0, 0, 255), 0);
  rect(target, BAR_LEFT, mid_y + BAR_TOP, BAR_RIGHT, mid_y + BAR_BOTTOM, makecol(0, 0, 128));
  const int percent = 100 * current_load / LOAD_FULL;
  const int right = BAR_LEFT + 1 + BAR_WIDTH * percent / 100;
  rectfill(target, BAR_LEFT + 1, mid_y + BAR_TOP + 1, right, mid_y + BAR_BOTTOM - 1, makecol(0, 0, 255));
  show_loading_page();
}

// The file that stopped the loading, or "" when none did.
const char* load_failure() { return failed_path; }

// The failed file as a full path, the folder the game ran in before a relative one, and why.
const char* load_failure_detail() {
  static std::string detail;
  detail = full_data_path(failed_path) + ": " + (failed_reason.empty() ? "not loaded" : failed_reason);
  return detail.c_str();
}
