// Drawing: the sprites and the loaded data, and everything that paints a page, reading the state
// only. Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_DRAW_H
#define MROWLIX_DRAW_H

#include "data_ids.h"
#include "draw/assets_state.h"

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;
struct SAMPLE;
struct obj_data;
struct sim_state;
struct draw_caches;   // the painting's kept pictures: draw/draw_caches.h
struct menu_screen;   // the main menu's record: screens/menu_screen.h

// One frame of a sprite, chained to the other frames of its sprite.
struct spr_data {
  int32_t id;              // sprite id, the same in every frame of a chain
  int32_t frames;          // frames in the chain
  int32_t w;               // width of one frame
  int32_t h;               // height of one frame
  BITMAP* bmp;             // this frame's own bitmap, owned by the record
  bool opaque;             // a one-frame sprite without a pixel of the mask colour: drawn with a plain blit
  spr_data* next;          // link of spr_list; only in a chain's first frame
  spr_data* next_frame;    // the following frame; null in the last
  spr_data* prev_frame;    // the preceding frame; null in the first
  spr_data* first_frame;   // the chain's first frame
  spr_data* last_frame;    // the chain's last frame
};

// ---------------------------------------------------------------------------
// The game's own screens' look (own_draw.cpp)
// ---------------------------------------------------------------------------

// The tones of a line of our own screens.
const int OWN_TEXT = 0;  // plain lines
const int OWN_DIM = 1;   // explanations
const int OWN_GOLD = 2;  // headings, the chosen values
const int OWN_WARN = 3;  // warnings and refusals
const int OWN_DONE = 4;  // what was done or saved
const int OWN_TONES = 5;

void own_clear(BITMAP* page);                                     // the dark page
void own_title(BITMAP* page, const char* words, int scale, int top);  // a gold heading, enlarged, centred
void own_text(BITMAP* page, const std::string& words, int x, int y, int tone);  // a line, cut to the page
void own_text_centre(BITMAP* page, const std::string& words, int y, int tone);  // the same, centred
void own_bar(BITMAP* page, int y, int lines, int pitch);          // the bar behind the chosen lines
void show_own_page(BITMAP* page);       // a finished page onto the screen, before the game's pages are used
std::string shown_path(const std::string& path);  // a path with the home folder written ~

// ---------------------------------------------------------------------------
// Sprites (sprites.cpp)
// ---------------------------------------------------------------------------

int get_spr_nr(int id);
spr_data* find_sprite(int id, spr_data* list);
BITMAP* sprite_bitmap(int id);  // the picture of a sprite's first frame in the store, or null
bool without_mask_colour(BITMAP* b);  // no pixel of the bitmap is the mask colour
spr_data* new_spr(spr_data** head);
void free_spr(spr_data* first, spr_data** head);
spr_data* create_sprite(int id, BITMAP* source);
void create_frames(spr_data* first);
// Draws frame `count` of sprite `id`; true when the count wrapped around the chain.
bool draw_sprite(int id, int count, int x, int y, bool flip, BITMAP* target);
bool draw_sprite_chain(spr_data* first, int count, int x, int y, bool flip, BITMAP* target);  // draw_sprite for a chain of frames

// ---------------------------------------------------------------------------
// Assets (assets.cpp)
// ---------------------------------------------------------------------------

bool load_everything();
BITMAP* load_gdata(const char* path, std::string* why = nullptr);  // one sheet, checked; null with the reason in *why
bool load_sounds();
void show_loading_bar(int step);
void restart_loading();  // an empty loading bar, and no file named as the one that stopped the loading
// Where loading failed: the path of the file that could not be loaded, or "" when none did.
const char* load_failure();
// The same file as a full path and why it could not be loaded: "/home/.../Data/bar.bmp: missing".
const char* load_failure_detail();

// ---------------------------------------------------------------------------
// Fighter selection (selection_draw.cpp)
// ---------------------------------------------------------------------------

void draw_selection(const sim_state& s, BITMAP* page, draw_caches& c);  // the three cats, the controls hint and the cursors
void selection_release_bitmaps(draw_caches& c);                       // free the selection's kept backdrop on leaving it

// ---------------------------------------------------------------------------
// Credits and ending (text_screens.cpp)
// ---------------------------------------------------------------------------

extern const char credits_text[25][50];
extern const char ending_text[25][80];

void draw_credits(BITMAP* page);  // one credits frame
void draw_ending(BITMAP* page);   // one ending frame

// ---------------------------------------------------------------------------
// Fight display and fight end (hud.cpp)
// ---------------------------------------------------------------------------

void draw_fight_display(const sim_state& s, BITMAP* target, draw_caches& c);  // portraits, frame, labels, overlay, banner
void release_fight_display(draw_caches& c);                                 // free its kept pictures

// ---------------------------------------------------------------------------
// Fighters' pictures (fighter_draw.cpp)
// ---------------------------------------------------------------------------

void draw_fighter(const sim_state& s, int place, BITMAP* target, draw_caches& c);  // the fighter as its frame shows it, with its splash

// ---------------------------------------------------------------------------
// Helpers (coats.cpp, helpers_draw.cpp): drawn over the game's screens when the settings' helpers are on
// ---------------------------------------------------------------------------

// A cat sprite (walk, guard, growl, claw, portrait) in its kind's second coat, recoloured from the
// loaded sprite the first time it is wanted; null for any other sprite or when memory is short.
spr_data* second_coat(int id, draw_caches& c);
void release_second_coats(draw_caches& c);  // the recoloured sprites freed; the next wanted are made anew
// Whether the fighter in a place wears the second coat: the helpers are on, both fighters are of
// one kind (not the mutant) and it is player 2's.
bool wears_second_coat(const sim_state& s, int place);
// "P1", "P2" or "CPU" in a small box over each fighter shown, in its player's colour.
void draw_fighter_tags(const sim_state& s, BITMAP* target, draw_caches& c);
// Under the fight-end overlay, sliding down with it: with the helpers the winner by player
// ("PLAYER 1 WINS", "PLAYER 1 · JINX WINS" when both are one cat, or in a one-player game
// "YOU WIN" or "YOU LOSE"); outside "classic" the ladder's next step and, once a key counts,
// "press a key".
void draw_winner_line(const sim_state& s, BITMAP* target);
// The winner line's text for the state's ended fight, "" when no fight has ended.
std::string winner_line(const sim_state& s);
// What a one-player fight's end leads to: "LEVEL 2 NEXT", "THE LAST FIGHT", "THE ENDING NEXT"
// or "LEVEL 3 AGAIN"; "" for a two-player fight or none ended.
std::string ladder_line(const sim_state& s);

// ---------------------------------------------------------------------------
// Level banner and the mutant's glow (effects.cpp)
// ---------------------------------------------------------------------------

void show_level(int level, BITMAP* target);
void draw_mutant_cat(const obj_data& fighter, BITMAP* target, draw_caches& c);  // the shown image enlarged, tinted, with its rim
void release_mutant_pictures(draw_caches& c);  // the mutant's work bitmaps freed; its next picture makes them anew
void draw_force_field(BITMAP* bitmap, int colour, draw_caches& c);

// ---------------------------------------------------------------------------
// Data file checks (data_check.cpp): Allegro's loaders trust the file, so a
// sheet or sample is looked over before it is handed to them.
// ---------------------------------------------------------------------------

// What the check read from a sheet it passed; Allegro must read the same.
struct sheet_reading {
  int width, height;  // in pixels
  int bits;           // 8, 24 or 32 bits a pixel
};

// What the check read from a sample it passed; Allegro must read the same.
struct sample_reading {
  int bits;              // 8 or 16 bits a sample
  int channels;          // 1 or 2
  long rate;             // frames a second
  unsigned long frames;  // the length
};

// Why a sheet or sample cannot be handed to Allegro ("missing", "a pipe, not a file",
// "cut short: ..."), or null when it can; then *reading, if given, says what it holds.
// The text lasts until the next check.
const char* sheet_problem(const char* path, sheet_reading* reading);
const char* sample_problem(const char* path, sample_reading* reading);
bool bmp_file_ok(const char* path);  // sheet_problem found nothing
bool wav_file_ok(const char* path);  // sample_problem found nothing
// load_bitmap or load_wav after the check, and only when Allegro read the file as the
// check did; null otherwise, with the reason in *why if given.
BITMAP* load_checked_bitmap(const char* path, std::string* why = nullptr);
SAMPLE* load_checked_wav(const char* path, std::string* why = nullptr);
// Why the window icon's XPM file cannot be used, in the words of sheet_problem, or null
// when it can; then *lines holds its strings, as the X library takes them.
const char* icon_problem(const char* path, std::vector<std::string>* lines);
// A data file's path as a full path from the root, for the lines that name it.
std::string full_data_path(const char* path);

#endif
