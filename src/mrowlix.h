// Mrowlix: the shared record types, constants, globals and functions of the game.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_H
#define MROWLIX_H

#include <allegro.h>

#include "data_ids.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Object types, fighter states and kinds
// ---------------------------------------------------------------------------

const int OBJ_CP = 1;   // the controller: rooms and screens
const int OBJ_CAT = 2;  // a fighter
const int OBJ_BAR = 4;  // the fight display and the fight-end overlay

const int CAT_DEFAULT = 1;  // standing; the only state that reads controls
const int CAT_FORWARD = 2;  // walking toward the opponent
const int CAT_BACK = 3;     // walking away; a claw does not land on it
const int CAT_GROWL = 4;    // growling: rage builds
const int CAT_GUARD = 5;    // guard stance, held at image 3
const int CAT_ATTACK = 6;   // claw; lands only at image 4

// Rooms, the values of `room`.
const int ROOM_MENU = 1;
const int ROOM_FIGHT = 2;
const int ROOM_SELECTION = 3;
const int ROOM_CREDITS = 4;
const int ROOM_ENDING = 5;

const int SCREEN_WIDTH = 640;   // every frame's page; the screen mode without a display word
const int SCREEN_HEIGHT = 480;

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

struct obj_data;
typedef void (*step_callback)(obj_data* self);
typedef void (*draw_callback)(obj_data* self, BITMAP* target);

// The one record of every game object: common block, controller block, fighter block.
struct obj_data {
  // common block
  int32_t type;        // OBJ_CP, OBJ_CAT or OBJ_BAR
  obj_data* next;      // next record of the same list; null ends it
  step_callback step;  // logic callback, null = none
  draw_callback draw;  // drawing callback, null = none
  int32_t x;           // left edge on screen
  int32_t y;           // top edge on screen
  int32_t depth;       // list order: larger first, stepped and painted first

  // controller block
  int32_t p1_kind;     // fighter kind chosen for player 1
  int32_t p2_kind;     // fighter kind chosen for player 2
  bool p1_human;       // player 1 plays from the keyboard
  bool p2_human;       // player 2 plays from the keyboard
  obj_data* p1_cat;    // player 1's fighter during a fight
  obj_data* p2_cat;    // player 2's fighter during a fight
  bool fight_over;     // the fight has ended or was abandoned

  // fighter block
  BITMAP* portrait;       // face picture, 192x192 (sprite store owns it)
  BITMAP* label;          // name picture, 192x192; sprite 41's marks the mutant
  bool faces_left;        // drawn mirrored, facing smaller x
  int32_t state;          // CAT_DEFAULT .. CAT_ATTACK
  int32_t image_index;    // animation step count; negative while walking away
  int32_t image_timer;    // frames left before image_index moves on
  obj_data* opponent;     // the other fighter
  bool pushed;            // being pushed away from the opponent
  int32_t sound_delay;    // frames before another voice cue may start
  int32_t health;         // hit points
  int32_t max_health;     // full hit points
  int32_t hit_timer;      // frames of protection after being clawed
  bool dead;              // the fighter has lost
  int32_t rage;           // rage points; may dip below 0
  int32_t max_rage;       // full rage
  bool berserk;           // forced attacking after a hit while growling
  int32_t walk_sprite;    // sprite for standing and walking
  int32_t attack_sprite;  // sprite for the claw
  int32_t growl_sprite;   // sprite for the growl
  int32_t guard_sprite;   // sprite for the guard
  bool cpu;               // driven by the virtual pad `aic`
  bool knocks_back;       // the next landed claw pushes the opponent back
};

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

// The CPU's virtual pad: seven one-byte controls, in this order.
struct aic_data {
  bool none;     // set by every reset_aic
  bool hold;     // keep the guard hold
  bool forward;  // walk toward the opponent
  bool back;     // walk away; hop back from the guard hold
  bool up;       // guard
  bool down;     // growl, keep growling
  bool attack;   // claw; counter-claw from the guard hold
};

// ---------------------------------------------------------------------------
// Program shell (shell.cpp; main.cpp holds only the entry point)
// ---------------------------------------------------------------------------

extern bool set_low_fps;           // "low_fps": 30 frames a second
extern bool set_immortality;       // "immortality": humans take no damage
extern bool set_double_buffering;  // "double_buffering": read nowhere
extern bool set_no_sound;          // "no_sound": the sound driver is DIGI_NONE
extern bool set_fast;              // "fast": read nowhere
extern bool set_mutant;            // "mutant": a black cat in a two-player fight is the mutant
extern bool set_windowed;          // "windowed": ask for a window
extern bool set_no_flash;          // "no_flash": the menu never starts a flash
extern int set_display;            // the last display word given: DISPLAY_PLAIN when none
extern bool shut_down;             // the menu's exit button: end after this frame
extern BITMAP* page1;              // first video page
extern BITMAP* page2;              // second video page
extern BITMAP* active_page;        // the page the next frame is composed on
extern std::atomic<int> ticks;     // timer ticks since the last rate measurement
extern int frame;                  // frames since the last rate measurement
extern float fps;                  // last measured frame rate
extern obj_data* cp;               // the controller instance

// A switch word, the flag it sets and what it does.
struct switch_word {
  const char* word;   // exactly as it must be given
  bool* flag;         // set when it is given
  const char* help;   // one line for --help
};
const int SWITCH_WORD_COUNT = 8;
extern const switch_word SWITCH_WORDS[SWITCH_WORD_COUNT];  // every switch word

// A display word, the display it picks and what it does; of several, the last one given counts.
struct display_word {
  const char* word;   // exactly as it must be given
  int display;        // DISPLAY_PLAIN .. DISPLAY_FIT_ANY
  const char* help;   // one line for --help
};
const int DISPLAY_WORD_COUNT = 5;
extern const display_word DISPLAY_WORDS[DISPLAY_WORD_COUNT];  // every display word

void read_switches(int argc, char** argv);  // sets the set_ flags from the switch words
bool apply_switch_word(const char* word);   // sets one switch word's flag; false for any other word
void init();                                // start-up; returns ready or ends the process
void deinit();                              // clear_keybuf and allegro_exit
void update();                              // one logic step
void redraw();                              // draw, show, flip, pace, measure
void ticker();                              // timer callback: one more tick
bool load_game(const char* who);            // loads the data and builds the templates; false says on stderr, as `who`, what failed
void load_or_exit();                        // load_game, or exit -1
bool start_rooms();                         // the controller and the fight display in depth order; false without memory
void start_ambience();                      // the cave's murmur, looping from now to the end
void draw_rate_readout(BITMAP* page);       // "[FPS: 61.0]" in the top left corner
bool create_pages();                        // page1 and page2, in video memory or copied; false when either cannot be made

// ---------------------------------------------------------------------------
// Before the library starts (launch.cpp): the command line, the data folder, the window
// ---------------------------------------------------------------------------

extern std::atomic<bool> window_closed;  // the window's close button: end after this frame

bool answer_command_line(int argc, char** argv);  // --help, --version: true to end; names ignored words on stderr
bool output_written();  // what was printed reached standard output; false after one stderr line saying why not
// The first of env_folder (when given) or ".", exe_folder and the installed data folder that holds Data/; "" and `tried` when none.
std::string find_data_folder(const std::string& exe_folder, const char* env_folder, std::string* tried);
bool enter_data_folder(const char* argv0);  // find_data_folder from MROWLIX_DATA and the executable, then make it the working directory
void name_the_window();                     // the window's name, class and icon, before allegro_init
void close_button_pressed();                // the close button's callback

// ---------------------------------------------------------------------------
// Scaled display (display.cpp): the 640x480 pages copied to a larger screen, or at scale 1 to an X window
// ---------------------------------------------------------------------------

// What the display words ask for, the values of set_display.
const int DISPLAY_PLAIN = 1;    // "scale1" or none: the 640x480 mode with two video pages
const int DISPLAY_SCALE_2 = 2;  // "scale2": a 1280x960 window
const int DISPLAY_SCALE_3 = 3;  // "scale3": a 1920x1440 window
const int DISPLAY_FIT = 4;      // "fit": full screen at the desktop's size, the largest whole scale
const int DISPLAY_FIT_ANY = 5;  // "fit_any": the same, at the largest aspect-true scale
const int MOST_DISPLAY_ATTEMPTS = 3;  // displays tried for one display word, best first

// One way to show the pages: the mode asked for and where the scaled picture lands in it.
struct display_plan {
  bool full_screen;          // a full-screen window; else a window
  int screen_w, screen_h;    // the mode asked for
  int picture_x, picture_y;  // the picture's top left corner on the screen
  int picture_w, picture_h;  // the picture's size; the rest of the screen stays black
};

// The displays to try for a display word, best first, into out; how many. The desktop is
// 0x0 when its resolution cannot be read.
int display_attempts(int display, int desktop_w, int desktop_h, display_plan out[MOST_DISPLAY_ATTEMPTS]);
// Opens the first of the display's attempts that `open` (set_gfx_mode when null) accepts and
// says in one stderr line when it is not the one asked for or is larger than the desktop;
// false, said too, when none opened.
bool open_scaled_display(int display, bool (*open)(const display_plan& plan));
void use_scaled_display(const display_plan& plan);  // from now on pages are memory bitmaps, scaled to the screen
bool scaled_display();                              // whether a display word opened a scaled display
// Whether a plain display of this driver and size shows memory pages by copying their changed
// rows (the X window drivers at 640x480) rather than flipping video pages.
bool copies_plain_pages(int driver_id, int screen_w, int screen_h);
bool use_copied_pages();  // on such a display, from now on pages are memory bitmaps copied at scale 1; whether they are
bool copied_pages();      // whether the pages are memory bitmaps copied to the screen (scaled or not)
const display_plan& scaled_display_plan();          // where the scaled picture lands
// Copies a page onto the plan's picture rectangle of target, nearest-neighbour scaled; given
// `before`, the page target shows now, only the rows that differ from it.
void scale_page(BITMAP* page, BITMAP* target, const display_plan& plan, BITMAP* before = nullptr);
void show_page(BITMAP* page);    // a finished page onto the screen: page flip, or the scaled copy of its changed rows
BITMAP* loading_page();          // where the loading bar is drawn: the screen, or the first page when copied
void show_loading_page();        // puts the loading bar's page on the screen when pages are copied
bool create_memory_pages();      // page1 and page2 as 640x480 memory bitmaps

// ---------------------------------------------------------------------------
// Key edges and the players' pads (keys.cpp)
// ---------------------------------------------------------------------------

const int PLAYERS = 2;  // player 1 fights on the right, player 2 on the left

// The keys of one player's five controls; the selection reads the same keys.
struct pad_keys {
  int forward;  // walk toward the opponent
  int back;     // walk away; hop back from the guard hold
  int guard;    // guard; held, it keeps the guard hold
  int growl;    // growl, keep growling
  int claw;     // claw; counter-claw from the guard hold; confirm in the selection
};

// The menu's keys.
struct menu_keys {
  int up;      // highlight the button above
  int down;    // highlight the button below
  int choose;  // perform the highlighted button
};

// Every key the game binds to a control, in one table.
struct key_bindings {
  pad_keys player[PLAYERS];  // player 1's and player 2's pads
  menu_keys menu;            // the menu
};

// The menu's controls that went down on the gamepads at this frame's scan.
struct menu_controls {
  bool up;      // highlight the button above
  bool down;    // highlight the button below
  bool choose;  // perform the highlighted button
};

const int GAMEPAD_KEY = KEY_MAX;  // what first_key_pressed reports for a gamepad button

extern bool last_key[KEY_MAX];      // state of each key at the last scan
extern bool key_pressed[KEY_MAX];   // went down at this scan, for one frame
extern bool key_released[KEY_MAX];  // went up at this scan, for one frame
extern const key_bindings DEFAULT_BINDINGS;  // the keys as the game starts
extern key_bindings bindings;                // the keys in use
extern aic_data pad[PLAYERS];          // each player's controls held this frame, the CPU pad's shape
extern aic_data pad_pressed[PLAYERS];  // the controls that went down at this frame's key scan

void update_keys();        // once per frame, before any callback
int first_key_pressed();   // the first key pressed in this frame, GAMEPAD_KEY for a gamepad button, or -1
void read_pads();    // once per frame after update_keys: both players' pads from their keys and gamepads
const char* key_name(int code);       // the settings file's name of a key, or "?"
int key_code_of(const char* name);    // the key of a settings name, any case; 0 for none

// ---------------------------------------------------------------------------
// Gamepads (gamepad.cpp): the library's joysticks, read with the keys' scan
// ---------------------------------------------------------------------------

int start_gamepads();                  // install_joystick when the settings allow; the gamepads in use, 0 to 2
void update_gamepads(bool scanning);   // once per frame from update_keys: poll, held controls, edges on a scan
void add_gamepad_controls(int player, aic_data* held, aic_data* pressed);  // a player's gamepad, or'ed into its pad
void add_gamepad_menu(menu_controls* pressed);  // stick up and down and Start of every gamepad, or'ed in
bool gamepad_start_pressed();          // Start went down on any gamepad at this scan
bool gamepad_button_pressed();         // any button of the game went down on any gamepad at this scan
bool player_has_gamepad(int player);   // a gamepad plays for player 0 or 1

// ---------------------------------------------------------------------------
// The fight's pause and the sound's mute (pause_mute.cpp)
// ---------------------------------------------------------------------------

void read_toggle_keys();               // once per frame after read_pads: M mutes, P pauses, escape ends a pause
bool fight_paused();                   // a fight in progress is paused: nothing steps or moves
void draw_paused_fight(BITMAP* target);  // the frozen fight with its sign
void draw_sound_sign(BITMAP* target);  // the mute sign, for a second after M
void start_sound_settings();           // the settings' volume and mute, once the sound is installed
void set_muted(bool muted);            // silences every voice, or gives each its volume back
bool sound_muted();                    // M has silenced every voice

// ---------------------------------------------------------------------------
// Settings (settings.cpp): $XDG_CONFIG_HOME/mrowlix/settings.cfg
// ---------------------------------------------------------------------------

// The gamepad buttons of the controls, counted from 0 as the library counts them.
struct gamepad_buttons {
  int claw;   // claws; confirms in the selection
  int guard;  // guards; held, keeps the guard hold
  int growl;  // growls
  int start;  // chooses in the menu, pauses a fight
};

// Everything the settings file sets besides switch words, the scale and no_flash.
struct game_settings {
  key_bindings keys;          // both players' keys and the menu's
  bool gamepads;              // use the gamepads present at start
  int lone_gamepad_player;    // the player (1 or 2) a single gamepad plays for
  gamepad_buttons buttons;    // the gamepad's buttons of the controls
  int volume;                 // the library's digital volume, 0 to 100
  bool mute;                  // start with the sound muted
  bool from_file;             // a settings file was read: the selection then shows the keys
};

const int SETTINGS_LONGEST_LINE = 200;  // a longer line is a bad entry

extern const game_settings DEFAULT_SETTINGS;  // the game as it plays without a file
extern game_settings settings;                // the settings in use

// The settings file's path: $XDG_CONFIG_HOME/mrowlix/settings.cfg, else ~/.config/...; "" without a home.
std::string settings_path();
// Reads a settings file: every good entry over the defaults, one line in *warnings per bad one;
// its switch words, scale and no_flash are applied at once, the scale only when the command
// line names none. A missing file gives the defaults and no warning.
game_settings read_settings(const std::string& path, bool scale_on_command_line, std::vector<std::string>* warnings);
// The settings file of the command line's user, read, its warnings on stderr, and used.
void load_settings(int argc, char** argv);
void use_settings(const game_settings& s);   // settings and the key bindings from s
bool asks_for_settings(int argc, char** argv);  // "--settings" is on the command line
int write_default_settings(const std::string& path);  // --settings: the commented default file if none; prints the path; exit status
std::string default_settings_text();          // the commented default file

// ---------------------------------------------------------------------------
// Objects (objects.cpp)
// ---------------------------------------------------------------------------

extern obj_data* obj_list;  // templates, newest first
extern obj_data* ins_list;  // instances, in step and draw order

obj_data* new_obj(obj_data** head);
void free_obj(obj_data* record, obj_data** head);
bool create_objects();
obj_data* create_object(int type);
obj_data* create_instance(int type, int x, int y);
void destroy_instance(obj_data* instance);
void update_all();
void redraw_all(BITMAP* target);
void refresh_depths();
void swap_instances(obj_data* a, obj_data* b);
void swap_instances_ex(obj_data* a, obj_data* b);

// ---------------------------------------------------------------------------
// Sprites (sprites.cpp)
// ---------------------------------------------------------------------------

extern spr_data* spr_list;  // first frames of every sprite, newest first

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

// ---------------------------------------------------------------------------
// Assets (assets.cpp)
// ---------------------------------------------------------------------------

extern SAMPLE* sound[SOUND_COUNT];
extern char loading_text[64];

bool load_everything();
BITMAP* load_gdata(const char* path, std::string* why = nullptr);  // one sheet, checked; null with the reason in *why
bool load_sounds();
void show_loading_bar(int step);
// Where loading failed: the path of the file that could not be loaded, or "" when none did.
const char* load_failure();
// The same file as a full path and why it could not be loaded: "/home/.../Data/bar.bmp: missing".
const char* load_failure_detail();

// ---------------------------------------------------------------------------
// Rooms and the controller (controller.cpp)
// ---------------------------------------------------------------------------

extern int room;          // ROOM_MENU .. ROOM_ENDING
extern int cpu_level;     // one-player ladder level, 1 to 10
extern bool redraw_menu;  // restart the menu's presentation at the next draw

void controller_first_choices(obj_data* self);  // the controller block's starting values
void obj_step_cp(obj_data* self);
void obj_draw_cp(obj_data* self, BITMAP* page);
bool begin_fight(obj_data* self);  // start_fight, then the fight room; false leaves the room as it was
void fighter_fell();               // a fighter has lost: the fight is over, the fight-end tune starts
void leave_fight_end();            // the key after the fight-end slide: the ladder's outcome

// ---------------------------------------------------------------------------
// Main menu (menu.cpp)
// ---------------------------------------------------------------------------

// The menu's buttons, top to bottom, as a menu frame reports the one chosen in it.
const int BUTTON_NONE = -1;        // no button was chosen in this frame
const int BUTTON_TWO_PLAYERS = 0;  // a two-player fight
const int BUTTON_ONE_PLAYER = 1;   // the ladder against the CPU
const int BUTTON_CREDITS = 2;      // the credits screen
const int BUTTON_EXIT = 3;         // end the game

int draw_menu(BITMAP* page);                   // one menu frame; the button chosen in it, or BUTTON_NONE
void menu_restart(bool full_repaint);          // draw a rotation step at once; repaint the whole screen twice if asked
void menu_release_bitmaps();                   // free the menu's work bitmaps on leaving it
void fill_noise(BITMAP* first, BITMAP* second);  // a flash's two noise images, from the next rand() values

// ---------------------------------------------------------------------------
// The C library's random numbers in bulk (rand_steps.cpp)
// ---------------------------------------------------------------------------

bool check_rand_steps();                       // whether rand()'s state can be stepped directly; checked once
void next_rand_values(int* out, int count);    // the next count values of rand(), in order, as rand() gives them
void force_plain_rand(bool plain);             // tests: draw through plain rand() whatever the check found

// ---------------------------------------------------------------------------
// Fighter selection, fight start and ladder (selection.cpp)
// ---------------------------------------------------------------------------

bool draw_selection(obj_data* self, BITMAP* page);  // one selection frame; true once both players have chosen
void selection_clear_choices();                     // both players back to choosing
void selection_release_bitmaps();                   // free the selection's kept backdrop on leaving it
bool start_fight(obj_data* self);                   // creates and links the fighters; false leaves nothing behind

// ---------------------------------------------------------------------------
// Credits and ending (text_screens.cpp)
// ---------------------------------------------------------------------------

extern const char credits_text[25][50];
extern const char ending_text[25][80];

bool draw_credits(BITMAP* page);  // one credits frame; true when a key leaves it
bool draw_ending(BITMAP* page);   // one ending frame; true when a key leaves it

// ---------------------------------------------------------------------------
// Fight display and fight end (hud.cpp)
// ---------------------------------------------------------------------------

void obj_step_bar(obj_data* self);
void obj_draw_bar(obj_data* self, BITMAP* target);

// ---------------------------------------------------------------------------
// Fighters (fighter.cpp)
// ---------------------------------------------------------------------------

void assign_cat_sprites(obj_data* fighter, int kind);
bool is_mutant(const obj_data* fighter);  // its label is sprite 41's picture
void obj_step_cat(obj_data* self);
void obj_draw_cat(obj_data* self, BITMAP* target);

// ---------------------------------------------------------------------------
// CPU opponent (cpu.cpp)
// ---------------------------------------------------------------------------

extern aic_data aic;     // the virtual pad
extern int last_blood;   // frames since the last landed claw

void reset_aic();
bool state_default(obj_data* fighter);
void call_ai_general(obj_data* fighter);
void call_ai_level_1(obj_data* fighter);
void call_ai_careful(obj_data* fighter);
void call_ai_more_careful(obj_data* fighter);
void call_ai_mutant(obj_data* fighter);

// ---------------------------------------------------------------------------
// Voice cues (voice.cpp)
// ---------------------------------------------------------------------------

void sound_play_cat_attack(obj_data* fighter);
void sound_play_cat_gethit(obj_data* fighter);
void sound_play_cat_stand_off(obj_data* fighter);
void sound_play_cat_growl(obj_data* fighter);

// ---------------------------------------------------------------------------
// Level banner and the mutant's glow (effects.cpp)
// ---------------------------------------------------------------------------

void show_level(BITMAP* target);
bool draw_mutant_cat(int id, obj_data* fighter, BITMAP* target);
void draw_force_field(BITMAP* bitmap, int colour);

// ---------------------------------------------------------------------------
// Lost display, ending signals, odd displays (safeguards.cpp)
// ---------------------------------------------------------------------------

// The screen mode the game obtained and the display it runs on.
struct display_mode {
  int screen_w, screen_h;    // the mode set, SCREEN_W by SCREEN_H
  int screen_depth;          // bits per pixel of the screen
  int desktop_w, desktop_h;  // the display's whole size; 0 when unknown
  int desktop_depth;         // the display's own depth
  int picture_w, picture_h;  // the picture's size on a scaled display; 0: the plain 640x480 screen
};

// Once the library has started: a lost display or SIGHUP, SIGINT, SIGQUIT, SIGTERM end the
// game at once with one stderr line; signals ignored at start stay ignored, a closed stderr
// does not end the game, crashes go to whatever handled them before.
void guard_the_endings();
// One stderr line when the screen mode or the display is not what the game draws for.
void warn_of_an_odd_display();
// The line warn_of_an_odd_display prints for `mode`, written to `line`; false when the mode is right.
bool odd_display_warning(const display_mode& mode, char* line, size_t size);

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
