// Mrowlix: the program around the simulation: the one game it plays, the window, the keys,
// the pictures and the sounds. The rules and the state they change are in sim/sim.h.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_H
#define MROWLIX_H

#include <allegro.h>

#include "data_ids.h"
#include "sim/sim.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
extern bool set_classic;           // "classic": no first-start screen, no helpers, the settings' display ignored
extern bool set_synctest;          // "synctest": every frame the simulation is run ahead twice and compared
extern int set_display;            // the last display word given: DISPLAY_PLAIN when none
extern bool shut_down;             // the menu's exit button: end after this frame
extern BITMAP* page1;              // first video page
extern BITMAP* page2;              // second video page
extern BITMAP* active_page;        // the page the next frame is composed on
extern std::atomic<int> ticks;     // timer ticks since the last rate measurement
extern int frame;                  // frames since the last rate measurement
extern float fps;                  // last measured frame rate

// A switch word, the flag it sets and what it does.
struct switch_word {
  const char* word;   // exactly as it must be given
  bool* flag;         // set when it is given
  const char* help;   // one line for --help
};
const int SWITCH_WORD_COUNT = 10;
extern const switch_word SWITCH_WORDS[SWITCH_WORD_COUNT];  // every switch word

// A display word, the display it picks and what it does; of several, the last one given counts.
struct display_word {
  const char* word;   // exactly as it must be given
  int display;        // DISPLAY_PLAIN .. DISPLAY_FIT_ANY
  const char* help;   // one line for --help
};
const int DISPLAY_WORD_COUNT = 5;
extern const display_word DISPLAY_WORDS[DISPLAY_WORD_COUNT];  // every display word
const char* const FULL_SCREEN_WORD = "fullscreen";  // full screen, over the settings file's window

extern bool first_start_pending;            // the first-start screen shows before the loading bar
void read_switches(int argc, char** argv);  // sets the set_ flags from the switch words
bool apply_switch_word(const char* word);   // sets one switch word's flag; false for any other word
bool is_switch_word(const char* word);      // a word apply_switch_word takes; it sets nothing
void init();                                // start-up; returns ready or ends the process
void deinit();                              // clear_keybuf and allegro_exit
// The readout over the drawn page (the frame rate, or the text given; none over a paused fight of
// the state shown, the game when null), show, flip, pace, measure.
void finish_frame(const char* readout = nullptr, const sim_state* shown = nullptr);
void pace_frame();                          // waits for the frame's tick; measures the rate once a second
void ticker();                              // timer callback: one more tick
bool load_game(const char* who);            // loads the data; false says on stderr, as `who`, what failed
void load_or_exit();                        // load_game, or exit -1
void start_ambience();                      // the cave's murmur, looping from now to the end
// "[FPS: 61.0]", or the text, in the top left corner; nothing over a paused fight of the state
// shown (the game when null).
void draw_rate_readout(BITMAP* page, const char* text = nullptr, const sim_state* shown = nullptr);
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
void give_window_its_icon();                // once the window is made: _NET_WM_ICON from the icon file name_the_window read
// The checked XPM icon's strings as _NET_WM_ICON's values: width, height, then each pixel as
// ARGB (None clear), row by row; empty for strings that are no such icon.
std::vector<unsigned long> icon_cardinals(const std::vector<std::string>& lines);
// Sets _NET_WM_ICON on the game's X window from an XPM icon's strings; nothing without one.
void give_window_net_icon(const std::vector<std::string>& lines);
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
// On such a display (on any display when asked), from now on pages are memory bitmaps copied at
// scale 1; whether they are.
bool use_copied_pages(bool any_driver = false);
void forget_display();    // the screen's mode is about to change: no display is known, none copied to
// The room a window needs on the desktop beyond its picture: its frame, the desktop's panels.
const int WINDOW_ROOM = 64;
// The display that a display word gives in a window or full screen: fit and fit_any in a window
// are the doubled window where the desktop holds it, else the 640x480 window; any other word is
// itself. The desktop is 0x0 when unknown.
int display_for(int display, bool windowed, int desktop_w, int desktop_h);
// The screen opened anew for a display word and a window choice, which become the game's; false
// with why when it cannot be (the display then as it was; when even that is lost the game ends).
// Only memory pages outlive it: with video pages it is refused.
bool switch_display(int display, bool windowed, std::string* why);
bool showing_window();    // the game shows in a window, not full screen
// Full screen becomes a window and a window full screen, remembered in the settings file; false
// with the problem when it could not be done or not be remembered.
bool toggle_window(std::string* problem);
// Alt+Enter: the display toggled, and the Enter taken from the frame's keys.
void read_display_keys();
// A line over the game's screens for two seconds: what the game did or could not do for the player.
void show_notice(const std::string& words);
void draw_notice(const sim_state& shown, BITMAP* page);  // the notice over the state shown
void reset_notice();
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
extern frame_input current_input;        // this frame's input record, built once a frame
extern aic_data (&pad)[PLAYERS];         // each player's controls held this frame: current_input.held
extern aic_data (&pad_pressed)[PLAYERS]; // the controls that went down at this frame's scan: current_input.pressed

void update_keys();        // once per frame, before anything reads a key edge
int first_key_pressed();   // the first key pressed in this frame, GAMEPAD_KEY for a gamepad button, or -1
void read_pads();    // once per frame after update_keys: the input record from the keys and gamepads
// With the helpers on, the menu's choose key also confirms player 1's cat on the selection screen
// (unless it is a control of a player's own).
bool enter_confirms_player_1();
// Outside "classic", once the fight-end overlay is down, a key counts only after half a second
// in which none went down: a key held or mashed through the fight's end never skips the result.
// Takes the keys of the frame's input that do not count yet.
void hold_back_fight_end_keys(const sim_state& s, frame_input* in);
bool fight_end_key_counts(const sim_state& s);  // the wait is over: the next key leaves the state's fight end
void reset_keys();   // the key scan as the program starts it: no edges, the first scan ten frames away
// No key held nor pressed: after the screen's mode changed, a key let go meanwhile was never seen to go up.
void forget_held_keys();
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

void read_toggle_keys(const sim_state* shown = nullptr);  // once per frame after read_pads: M mutes in the menu and a fight of the state shown (the game when null)
bool fight_paused();                   // the game's fight in progress is paused: nothing steps or moves
void draw_paused_fight(BITMAP* target);  // the frozen fight with its sign
void release_paused_fight();           // the frozen picture forgotten once the pause is over
void reset_pause_mute();               // no pause picture, sound on, no sign
void draw_sound_sign(BITMAP* target);  // the mute sign, for a second after M
// A framed line of the game's font, enlarged `scale` times, centred across the screen below top;
// returns the sign's bottom edge.
int draw_sign(BITMAP* target, const char* text, int scale, int top);
void start_sound_settings();           // the settings' volume and mute, once the sound is installed
void set_muted(bool muted);            // silences every voice, or gives each its volume back
void sound_volume_changed();           // the settings' volume heard from now on (unless muted)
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
  bool record_replays;        // every fight is recorded to the replays folder
  int net_port;               // the port of a fight over the network
  int net_input_delay;        // frames of input delay over the network, 0 to 4
  int net_timeout;            // seconds of silence before the other game counts as gone
  bool helpers;               // tags over the fighters, a second coat in a mirror match, the keys shown, the winner by player
  bool from_file;             // a settings file was read: the selection then shows the keys
};

const int SETTINGS_LONGEST_LINE = 200;  // a longer line is a bad entry

extern const game_settings DEFAULT_SETTINGS;  // the game as it plays without a file
extern game_settings settings;                // the settings in use
extern std::vector<std::string> settings_problems;  // what was wrong with the file at start, one line each

// One entry the game writes into the settings file.
struct settings_entry {
  std::string section;  // its [section]
  std::string name;     // its name there
  std::string value;    // as the file writes it; for the window choice "yes" or "no"
  bool window;          // the window choice: the word "windowed" put into or taken out of [game] switches
};

// The file's text with each entry set: its first line in its section rewritten (a second line of
// it turned into a comment), else a line added after the section's last entry, else the section
// added at the end; every other line and comment kept as it was.
std::string settings_text_with(const std::string& text, const std::vector<settings_entry>& entries);
// Saves entries into the settings file: read anew (a missing file starts from the commented
// default one), changed, written beside it and renamed over it, its permissions kept; false with
// why (the file then left as it was) when it is no plain file, too large, unreadable or unwritable.
bool save_settings(const std::string& path, const std::vector<settings_entry>& entries, std::string* why);

// A player's five controls by number, as the options screen lists them.
const int CONTROL_FORWARD = 0;  // walk toward the other cat
const int CONTROL_BACK = 1;     // walk away
const int CONTROL_GUARD = 2;    // guard
const int CONTROL_GROWL = 3;    // growl
const int CONTROL_CLAW = 4;     // claw
const int PAD_CONTROLS = 5;

int& pad_key(pad_keys& k, int control);          // a control's key in a player's keys
int pad_key(const pad_keys& k, int control);
const char* control_name(int control);           // its entry's name in the settings file: "forward" ...
const char* control_words(int control);          // what it does, for the screen: "walk toward" ...
// Why a key cannot go to a player's (0 or 1) control: a key the game keeps (F1, F12, Escape, P,
// Pause, M), one of the other player's, one without a name; "" when it can. A key of the player's
// own other control can: the two trade keys.
std::string key_refusal(const key_bindings& b, int player, int control, int code);
// Gives the control the key (which key_refusal allows), trading keys with the player's own control
// that held it; the entries changed, for the settings file.
std::vector<settings_entry> give_key(key_bindings* b, int player, int control, int code);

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
// Writes all of a text to a file descriptor, through interruptions; false with errno set at the
// first failure (a write that takes nothing counts as a full disk).
bool write_whole(int fd, const std::string& text);
// Creates a new temporary file in the settings file's folder, to be renamed or linked over it,
// after removing those a save cut short by a kill left there; its descriptor and path, or -1.
int open_settings_temp(const std::string& folder, std::string* temp);
// Makes every missing folder of a path, each private to the user (0700) as the XDG rules ask;
// "" when they are all there, else which one could not be made and why.
std::string make_private_folders(const std::string& folder);

// ---------------------------------------------------------------------------
// The game this program plays (game.cpp): its state, the frame's step and paint passes, and
// the names the game has always given its objects and routines, acting on that one game
// ---------------------------------------------------------------------------

extern sim_state game;         // the one game of this process
extern obj_data* const cp;     // its controller
extern int32_t& room;          // its room, ROOM_MENU .. ROOM_ENDING
extern int32_t& cpu_level;     // its one-player ladder level, 1 to 10
extern bool& redraw_menu;      // escape was pressed: the menu restarts when it next shows
extern aic_data& aic;          // its CPU's virtual pad
extern int32_t& last_blood;    // frames since the last landed claw

// The program's random numbers: one stream, as rand() once gave it to the whole game, held by
// two generators in turn. The fight's is the state's own (game.rng); the menu's is here. When
// the menu shows, its generator takes the stream over from where the fight's stands; when the
// menu's choice leaves it, the fight's takes it back. Nothing else draws between.
struct program_random {
  sim_rng menu;     // the menu's generator: its sounds, flashes and noise draw from it
  bool menu_holds;  // the stream stands in the menu's generator, not in game.rng
};
extern program_random program_rng;  // the program's random numbers outside the fight's state

// The program's random numbers start from seed, as srand(seed) starts rand().
void seed_random(unsigned seed);
// The next number of the program's stream, from whichever generator holds it now.
int next_random();

// The rules the switch words ask for.
sim_rules rules_of_switches();
// The game as the program starts it: the menu, level 1, no fighters, the rules of the switch
// words; its random numbers go on from where the program's stream stands.
void reset_game();
// What one way of running the game gives the one frame (frame.cpp): where the frame's input comes
// from, its step, the state shown and what is drawn over it. Play, online fights, replays and the
// first-start screen each make one.
struct frame_mode {
  bool display_keys = false;  // Alt+Enter switches between a window and full screen
  bool help = false;          // F1 opens help and options, which stands over the game while no step is taken
  bool pads = false;          // the bound keys and the gamepads build the frame's input record
  bool toggle_keys = false;   // M mutes, in the menu and a fight of the state shown
  std::function<bool()> leave;              // after the keys are read: true ends the mode before its step
  std::function<bool(cue_list*)> step;      // the frame's step, its sounds written down; false ends the mode
  std::function<const sim_state*()> shown;  // the state painted this frame; null for a page of the mode's own
  std::function<void(BITMAP*)> draw_over;   // painted over the state, or the whole page when none is shown
  std::function<std::string()> readout;     // in place of the frame rate; "" for the rate
  BITMAP* own_page = nullptr;  // before the game's pages exist: the page painted and shown as it is, no readout
};
// One whole frame: input, step, sounds, painting, the page shown and the frame paced; false
// when the mode ended (nothing is painted then).
bool run_frame(const frame_mode& m);
// The input and the step of one frame, its sounds played; false when the mode ended.
bool frame_logic(const frame_mode& m);
// The painting of one frame onto the page: the state shown, then what the mode draws over it.
void frame_paint(const frame_mode& m, BITMAP* page);
// The frame's page painted (the back page, or the mode's own), shown and the frame paced.
void show_frame(const frame_mode& m);
// Painting the state onto the target, reading it only: the room, the fighters, the fight display,
// or the paused fight, or help over it all; then the mute sign and the notice.
void draw_state(const sim_state& s, BITMAP* target);
// The live game's mode: every input, the game's step, the game shown. *hash_after_step as in step_game.
frame_mode play_mode(uint64_t* hash_after_step = nullptr);
// One frame's input and step of the live game (play_mode's), its sounds played.
void update_all(uint64_t* hash_after_step = nullptr);
// One painting pass of the live game onto the target (draw_state of the game).
void redraw_all(BITMAP* target);
// The simulation's step of the game with this frame's input, its sounds played, then the
// menu's frame; what update_all does after the keys. The
// state's hash right after the simulation's step, before the menu, goes to *hash_after_step.
void step_game(uint64_t* hash_after_step = nullptr);
// The same step, its sounds written into *cues for the frame to play.
void step_game_for_frame(cue_list* cues, uint64_t* hash_after_step = nullptr);
// The sounds a step wrote down, played.
void play_cues(const cue_list& cues);

// The classic entry points, each acting on `game` with this frame's input and its sounds
// played at once, as they always have.
obj_data* create_instance(int type, int x, int y);  // a fighter in a free place of the game; the controller for OBJ_CP
void destroy_instance(obj_data* instance);          // a fighter's place emptied
bool start_rooms();                                 // reset_game; true
void obj_step_cp(obj_data* self);
void obj_draw_cp(obj_data* self, BITMAP* page);     // its frame rules (and the menu's frame), then its picture
void obj_step_cat(obj_data* self);
void obj_draw_cat(obj_data* self, BITMAP* target);  // its frame rules, then its picture
void obj_draw_bar(obj_data* self, BITMAP* target);  // its frame rules, then its picture
bool start_fight(obj_data* self);
bool begin_fight(obj_data* self);
void selection_clear_choices();
void reset_aic();
void call_ai_general(obj_data* fighter);
void call_ai_level_1(obj_data* fighter);
void call_ai_careful(obj_data* fighter);
void call_ai_more_careful(obj_data* fighter);
void call_ai_mutant(obj_data* fighter);
void sound_play_cat_attack(obj_data* fighter);
void sound_play_cat_gethit(obj_data* fighter);
void sound_play_cat_stand_off(obj_data* fighter);
void sound_play_cat_growl(obj_data* fighter);
obj_data* opponent_of(const obj_data* fighter);     // the fighter's opponent in the game, or null
obj_data* player_cat(int player);                   // player 1's or 2's fighter in the game, or null

// ---------------------------------------------------------------------------
// Replays (replays.cpp): every fight recorded, and a replay played through the game's frame
// ---------------------------------------------------------------------------

struct replay_file;
struct replay_cursor;
extern unsigned game_seed;        // the random numbers' seed of this run, written into each recording
extern bool recording_replays;    // the live game records its fights (the settings' choice)
std::string replays_folder();     // $XDG_DATA_HOME/mrowlix/replays, else ~/.local/share/...; "" without a home
void note_step();                 // after each step of the live game: a fight's recording begun, extended, ended
void finish_recording();          // the game ends: a fight in progress is written as it stands
// Reads a replay of this game's version; false with one line of why (naming the file).
bool load_replay(const char* path, replay_file* r, std::string* why);
// The game set up as the replay starts: its rules, then its state or a fresh game from its seed.
void start_replay(const replay_file& r);
// One frame of the replay through the game's step; false when no frame is left. The state's
// hash after the simulation's step (the one a recording ends with) goes to *hash.
bool replay_step(const replay_file& r, replay_cursor* at, uint64_t* hash = nullptr);
// The same, its sounds added to *cues for the frame to play.
bool replay_step_for_frame(const replay_file& r, replay_cursor* at, cue_list* cues, uint64_t* hash = nullptr);
// Plays a replay in the window until Escape, F12 or the close button; the exit status.
int play_replay_window(const replay_file& r, const char* path);
// Writes a replay into the replays folder under a fresh name, the oldest beyond fifty removed;
// a folder that cannot be written is said once.
void keep_replay(const replay_file& r);

// ---------------------------------------------------------------------------
// The sync test (synctest.cpp): the state saved, run ahead, restored and run again
// ---------------------------------------------------------------------------

const int SYNC_FRAMES = 7;  // frames each check runs ahead, twice from the same state
// A step of the simulation as the sync test runs it: sim_step, or a test's own.
using sim_step_fn = void (*)(sim_state& s, const frame_input& in, cue_list* cues);
// Runs `count` frames of inputs twice from copies of start; "" when both runs agree in every
// field and cue after every frame, else "frame F: FIELD differs (A != B)" (or "frame F: the
// cues differ"), F counted from first_frame.
std::string sync_check(const sim_state& start, const frame_input* inputs, int count, uint32_t first_frame,
                       sim_step_fn step);
// Runs a whole replay through the game, checking before every frame the SYNC_FRAMES ahead with
// `step`; one line on stdout either way; 0 when all agree, 1 at the first difference.
int sync_test_replay(const replay_file& r, const char* path, sim_step_fn step);
// Live play with "synctest": checks the frames ahead with this input held; at the first
// difference says where on stdout, asks the game to end and returns false.
bool sync_check_frame(const frame_input& in);
bool sync_test_failed();  // live play found a difference: the game ends with status 1

// ---------------------------------------------------------------------------
// Fights over the network (online.cpp)
// ---------------------------------------------------------------------------

// What the command line asks of the network.
struct online_request {
  bool wanted = false;   // "host" or "join" came right after the program's name
  bool host = false;     // host: wait for a player; else join one
  std::string where;     // join: the host's name or address
  int port = 0;          // the port to listen on or ask at
  int words_used = 0;    // words of the command line taken, after the program's name
};
const int ONLINE_TO_MENU = 0;  // the session is over: the game goes on in the menu
const int ONLINE_QUIT = 1;     // F12 or the close button: the game ends
// Whether the word after "host" is meant as its port: any word but a switch word or a --word.
bool host_port_word(const char* word);
// Reads "host [PORT]" or "join HOST[:PORT]" after the program's name; false with why for a bad
// one (a host's port word that is no port from 1 to 65535 among them).
bool parse_online_words(int argc, char** argv, online_request* req, std::string* why);
// Hosts or joins, then plays until the session is over; ONLINE_TO_MENU or ONLINE_QUIT.
int play_online(const online_request& req);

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
// The first-start screen (first_start.cpp) and help and options (help_screen.cpp)
// ---------------------------------------------------------------------------

// The three choices of the first start.
struct first_choices {
  bool flashes;  // the menu flashes
  bool fit;      // the picture fits the screen
  bool helpers;  // the helpers are on
};
// What the screen offers first: the flashes off until the player turns them on, with the warning
// beside them; the picture fitting the screen and the helpers on.
const first_choices FIRST_DEFAULTS = {false, true, true};

// Whether the first-start screen is due: no settings file (nor anything else) where it would be,
// a place to keep one, no "classic", and the game itself being played here: not a replay, and
// not a game over the network, whose other side waits (the screen comes at the next start).
bool first_start_due(bool replay_or_online);
// The settings entries the choices write.
std::vector<settings_entry> first_start_entries(const first_choices& c);
// Shows the screen until Enter, then uses and saves the choices (F12 or the close button end the
// game); before the loading bar, on the screen the game opened.
void run_first_start();

bool help_open();              // the help and options screen shows: the game takes no step
// F1 in the menu, the selection or a fight in progress opens the screen; Escape or F1 closes it.
// One frame of its keys; true when it took the frame (the game then takes no step).
bool help_frame();
void draw_help(BITMAP* page);  // the screen's picture
void reset_help();             // closed, nothing chosen, no message
// The help screen's text lines as drawn, for the tests: every line of the last picture.
const std::vector<std::string>& help_lines();
// The notice over the menu while the settings file had problems at start; drawn in the menu's window.
void draw_settings_notice(const sim_state& shown, BITMAP* page);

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
bool draw_sprite_chain(spr_data* first, int count, int x, int y, bool flip, BITMAP* target);  // draw_sprite for a chain of frames

// ---------------------------------------------------------------------------
// Assets (assets.cpp)
// ---------------------------------------------------------------------------

extern SAMPLE* sound[SOUND_COUNT];
extern char loading_text[64];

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
// The rooms' pictures (controller_draw.cpp): what the controller paints first on every page
// ---------------------------------------------------------------------------

void draw_room(const sim_state& s, BITMAP* page);  // the room shown in the frame, or nothing

// ---------------------------------------------------------------------------
// Main menu (menu.cpp): a screen of the program's own, with its own generator
// (program_rng.menu); what it chooses enters the game through sim_menu_choice
// ---------------------------------------------------------------------------

// One menu frame's rules, drawing from rng: the button chosen in it, or BUTTON_NONE.
int menu_step(const frame_input& in, int restart, sim_rng& rng);
void draw_menu(BITMAP* page);                  // the menu's picture of this frame
void draw_ladder_level(int level, BITMAP* page);  // outside "classic": "1 PLAYER: LEVEL 2" in the window
void menu_restart(bool full_repaint);          // draw a rotation step at once; repaint the whole screen twice if asked
void menu_release_bitmaps();                   // free the menu's work bitmaps on leaving it
void menu_reset();                             // the menu as the program starts it
void fill_noise(BITMAP* first, BITMAP* second, sim_rng& rng);  // a flash's two noise images, from rng's next values

// ---------------------------------------------------------------------------
// Fighter selection (selection_draw.cpp)
// ---------------------------------------------------------------------------

void draw_selection(const sim_state& s, BITMAP* page);  // the three cats, the controls hint and the cursors
void selection_release_bitmaps();                       // free the selection's kept backdrop on leaving it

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

void draw_fight_display(const sim_state& s, BITMAP* target);  // portraits, frame, labels, overlay, banner
void release_fight_display();                                 // free its kept pictures

// ---------------------------------------------------------------------------
// Fighters' pictures (fighter_draw.cpp)
// ---------------------------------------------------------------------------

void draw_fighter(const sim_state& s, int place, BITMAP* target);  // the fighter as its frame shows it, with its splash

// ---------------------------------------------------------------------------
// Helpers (coats.cpp, helpers_draw.cpp): drawn over the game's screens when the settings' helpers are on
// ---------------------------------------------------------------------------

// A cat sprite (walk, guard, growl, claw, portrait) in its kind's second coat, recoloured from the
// loaded sprite the first time it is wanted; null for any other sprite or when memory is short.
spr_data* second_coat(int id);
void release_second_coats();  // the recoloured sprites freed; the next wanted are made anew
// Whether the fighter in a place wears the second coat: the helpers are on, both fighters are of
// one kind (not the mutant) and it is player 2's.
bool wears_second_coat(const sim_state& s, int place);
// "P1", "P2" or "CPU" in a small box over each fighter shown, in its player's colour.
void draw_fighter_tags(const sim_state& s, BITMAP* target);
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
void draw_mutant_cat(const obj_data& fighter, BITMAP* target);  // the shown image enlarged, tinted, with its rim
void release_mutant_pictures();  // the mutant's work bitmaps freed; its next picture makes them anew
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
