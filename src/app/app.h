// The application: the one game this program plays, its frame, replays, the sync test, fights
// over the network, and the launch before the library starts.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_APP_H
#define MROWLIX_APP_H

#include "sim/sim.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

struct BITMAP;

// ---------------------------------------------------------------------------
// Before the library starts (launch.cpp): the command line, the data folder, the window
// ---------------------------------------------------------------------------

bool answer_command_line(int argc, char** argv);  // --help, --version: true to end; names ignored words on stderr
// The first of env_folder (when given) or ".", exe_folder and the installed data folder that holds Data/; "" and `tried` when none.
std::string find_data_folder(const std::string& exe_folder, const char* env_folder, std::string* tried);
bool enter_data_folder(const char* argv0);  // find_data_folder from MROWLIX_DATA and the executable, then make it the working directory
void name_the_window();                     // the window's name, class and icon, before allegro_init

// ---------------------------------------------------------------------------
// Start-up, the first-start screen's frames and the cave's murmur (start.cpp)
// ---------------------------------------------------------------------------

void init();                      // start-up; returns ready or ends the process
bool load_game(const char* who);  // loads the data; false says on stderr, as `who`, what failed
void load_or_exit();              // load_game, or exit -1
void start_ambience();            // the cave's murmur, looping from now to the end
// Shows the first-start screen until Enter, then uses and saves the choices (F12 or the close
// button end the game); before the loading bar, on the screen the game opened.
void run_first_start();
void give_window_its_icon();  // once the window is made: _NET_WM_ICON from the icon the window was named with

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
bool fight_paused();           // its fight in progress is paused: nothing steps or moves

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
// The menu's frame, when the menu shows: what it chooses enters the game at once, and the exit
// button is the program's to carry out. Any other frame ends a visit of the menu.
void run_menu_frame();

// The classic entry points (classic_names.cpp), each acting on `game` with this frame's input
// and its sounds played at once, as they always have.
obj_data* create_instance(int type, int x, int y);  // a fighter in a free place of the game; the controller for OBJ_CP
void destroy_instance(obj_data* instance);          // a fighter's place emptied
bool start_rooms();                                 // reset_game; true
void obj_step_cp(obj_data* self);
void obj_draw_cp(obj_data* self, BITMAP* page);     // its frame rules (and the menu's frame), then its picture
void obj_draw_cat(obj_data* self, BITMAP* target);  // its frame rules, then its picture
void obj_draw_bar(obj_data* self, BITMAP* target);  // its frame rules, then its picture
bool start_fight(obj_data* self);
bool begin_fight(obj_data* self);
void selection_clear_choices();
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
// The live game records its fights as the settings now say; a fight being recorded when the
// recording stops is kept as far as it went.
void follow_replays_choice();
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

#endif
