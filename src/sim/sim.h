// The simulation: the rules of the fight and of the flow between screens. It reads one input
// record a frame, changes one state record (a plain value: a copy is a snapshot), draws its
// random numbers from a generator held in that record and writes down the sounds it wants.
// It includes no library header, draws nothing, plays nothing and allocates nothing a frame.
#ifndef MROWLIX_SIM_H
#define MROWLIX_SIM_H

#include "data_ids.h"

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Object types, fighter states, rooms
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
const int ROOM_NONE = 0;  // as the room the controller shows: it shows nothing in this frame

const int SCREEN_WIDTH = 640;   // every frame's page; the screen mode without a display word
const int SCREEN_HEIGHT = 480;

const int PLAYERS = 2;          // player 1 fights on the right, player 2 on the left
const int FIGHTERS = 2;         // places for fighters in the state
const int NO_FIGHTER = -1;      // a fighter place that names nobody

// The menu's buttons, top to bottom, as a menu frame reports the one chosen in it.
const int BUTTON_NONE = -1;        // no button was chosen in this frame
const int BUTTON_TWO_PLAYERS = 0;  // a two-player fight
const int BUTTON_ONE_PLAYER = 1;   // the ladder against the CPU
const int BUTTON_CREDITS = 2;      // the credits screen
const int BUTTON_EXIT = 3;         // end the game

// What the menu must do when it next shows, bits of `menu_restart`.
const int MENU_RESTART_TURN = 1;   // draw a turning step at once
const int MENU_RESTART_FULL = 2;   // and repaint the whole screen on both pages

const int CAT_FULL_HEALTH = 1000;  // hit points of a fresh fighter
const int CAT_FULL_RAGE = 1000;    // rage of a fully enraged fighter
const int GLOW_MAX = 128;          // brightest green of the mutant's rim

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// The CPU's virtual pad, and the shape of a player's controls: seven one-byte controls.
struct aic_data {
  bool none;     // set by every reset_aic; nothing held
  bool hold;     // keep the guard hold
  bool forward;  // walk toward the opponent
  bool back;     // walk away; hop back from the guard hold
  bool up;       // guard
  bool down;     // growl, keep growling
  bool attack;   // claw; counter-claw from the guard hold
};

// The one record of every game object: common block, controller block, fighter block.
// Objects live by value in the state; fighters name each other by their place.
struct obj_data {
  // common block
  int32_t type;        // OBJ_CP, OBJ_CAT or OBJ_BAR; 0 for an empty place
  int32_t x;           // left edge on screen
  int32_t y;           // top edge on screen

  // controller block
  int32_t p1_kind;     // fighter kind chosen for player 1
  int32_t p2_kind;     // fighter kind chosen for player 2
  bool p1_human;       // player 1 plays from the keyboard
  bool p2_human;       // player 2 plays from the keyboard
  int32_t p1_cat;      // the place of player 1's fighter during a fight, NO_FIGHTER when none
  int32_t p2_cat;      // the place of player 2's fighter
  bool fight_over;     // the fight has ended or was abandoned

  // fighter block
  int32_t kind;           // KIND_BLACK .. KIND_MUTANT, as its sprites were given
  int32_t portrait;       // sprite of the face picture, 192x192
  int32_t label;          // sprite of the name picture, 192x192; SPR_MUTANT_LABEL marks the mutant
  bool faces_left;        // drawn mirrored, facing smaller x
  int32_t state;          // CAT_DEFAULT .. CAT_ATTACK
  int32_t image_index;    // animation step count; negative while walking away
  int32_t image_timer;    // frames left before image_index moves on
  int32_t opponent;       // the place of the other fighter, NO_FIGHTER when none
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

  // what the fighter shows in this frame, set by its animation rules before they move it on
  bool shown;             // painted in this frame: false in the frame it was made
  int32_t shown_sprite;   // the sprite and its count, as draw_sprite takes them
  int32_t shown_image;
  int32_t shown_x;        // where, before a hop back moved it
  int32_t shown_y;
  int32_t shown_glow;     // the mutant's rim brightness in this picture
  int32_t shown_splash;   // the hit splash's image over it, -1 for none
};

// The CPU's memories between frames, one set shared by whichever fighter the CPU drives.
struct cpu_memory {
  int32_t lbl;                     // level 1's impatience mark, in quiet frames
  bool impatient;                  // level 1 steps in at its next standing call
  int32_t last_hit;                // the careful cat's calls since it saw a claw land
  int32_t wait_and_see;            // the more careful cat's calls left to wait after walking in
  int32_t last_state;              // the more careful cat's last state while not standing
  int32_t enemy_last_image_index;  // the opponent's image at the more careful cat's last call
  bool force_claw;                 // a claw ordered at a rising guard is still to be obeyed
};

// The fight's random numbers: the C library's additive generator (degree 31, separation 3),
// so that a stream taken over from rand() goes on giving exactly rand()'s numbers.
const int RNG_DEGREE = 31;
struct sim_rng {
  uint32_t table[RNG_DEGREE];  // the last 31 sums
  int32_t rear;                // position of the oldest of the two words summed next, 0..30
};

// The switch words that change the rules.
struct sim_rules {
  bool low_fps;      // 30 frames a second: walks and animations at the same pace
  bool immortality;  // humans take no damage
  bool mutant;       // a black cat in a two-player fight is always the mutant
};

// Everything a fight and the flow between screens read and write.
struct sim_state {
  sim_rules rules;           // the rule switches this state plays by
  uint32_t frame;            // steps taken since the state was made, paused ones included
  int32_t room;              // ROOM_MENU .. ROOM_ENDING
  int32_t cpu_level;         // one-player ladder level, 1 to 10
  bool redraw_menu;          // escape was pressed: the controller restarts the menu when it next shows
  int32_t menu_restart;      // MENU_RESTART_ bits for the menu's next frame
  int32_t shown_room;        // the room the controller shows in this frame, ROOM_NONE when nothing

  obj_data cp;                   // the controller
  obj_data fighters[FIGHTERS];   // place 0 is made first (player 1's), place 1 second
  bool swap_cats;                // flips every step: on, player 1's fighter steps first in a fight
  bool p1_steps_first;           // during a step, the fighters' order was swapped

  aic_data aic;              // the CPU's virtual pad
  int32_t last_blood;        // frames since the last landed claw
  cpu_memory cpu;            // the CPU's memories

  bool p1_cd;                // player 1 may leave a mutual guard stand-off
  bool p2_cd;                // player 2 may leave a mutual guard stand-off
  int32_t gdel_1;            // steps before player 1's next growl cue
  int32_t gdel_2;            // steps before player 2's next growl cue

  bool show_dam_p1;          // a hit splash is showing on player 1
  bool show_dam_p2;          // a hit splash is showing on player 2
  int32_t frame_dam_p1;      // player 1's splash image
  int32_t frame_dam_p2;      // player 2's splash image
  int32_t time_delay;        // fighter frames before both splashes move on
  int32_t glow;              // the mutant's rim brightness, 0 to GLOW_MAX
  bool glow_rising;          // the rim is brightening

  int32_t ender;             // how far the fight-end overlay has slid down, 0 to 480
  bool bar_shown;            // the fight display is painted in this frame

  bool p1_chosen;            // player 1 has confirmed a kind in the selection
  bool p2_chosen;            // player 2 has confirmed a kind

  bool paused;               // the fight in progress stands still
  bool rematch;              // two games over the network: a fight's end leads back to the selection

  sim_rng rng;               // the fight's random numbers
};

// One frame's input: both players' controls and the keys that move between screens, built
// once a frame from the keys, the gamepads and the settings.
struct frame_input {
  aic_data held[PLAYERS];     // each player's controls held this frame
  aic_data pressed[PLAYERS];  // the controls that went down at this frame's scan
  bool escape;                // escape went down: back to the menu
  bool pause;                 // P, Pause or a gamepad's Start went down: pause or play on
  bool menu_up;               // the menu's up went down
  bool menu_down;             // the menu's down went down
  bool menu_choose;           // the menu's choose went down
  bool any_key;               // any key or gamepad button went down
};

// A sound the simulation wants in this frame.
const int CUE_PLAY = 1;  // stop the sample if it sounds, then start it
const int CUE_STOP = 2;  // stop the sample
struct sound_cue {
  int32_t what;       // CUE_PLAY or CUE_STOP
  int32_t sample;     // entry of the sample table
  int32_t volume;     // 0..255
  int32_t pan;        // 0..255, 128 the centre
  int32_t frequency;  // 1000 normal speed
  bool loop;          // play on until stopped
  bool restart;       // a voice stops its sample first rather than doubling it
};

// The cues of one frame; one frame never wants many.
const int MOST_CUES = 32;
struct cue_list {
  int count;                   // cues held
  sound_cue cue[MOST_CUES];    // in the order the rules asked for them
};

// ---------------------------------------------------------------------------
// The state and the step (objects.cpp)
// ---------------------------------------------------------------------------

// The state as the game starts: the menu, level 1, the controller's first choices, no fighters,
// the random generator seeded as srand(seed) seeds the C library's.
void sim_reset(sim_state& s, const sim_rules& rules, unsigned seed);
// One step of the whole game: the pause keys, then (unless paused) every object's step in
// list order, then every object's frame rules in painting order. Cues go to `cues` when given.
void sim_step(sim_state& s, const frame_input& in, cue_list* cues);
// The menu's button chosen in this frame, applied as the controller applies it: the selection
// for one or two players, or the credits. The exit button is the program's to apply.
void sim_menu_choice(sim_state& s, int button);
// A fight between the two kinds at once, as the selection starts one: player 1 human, player 2
// human when two_players, else the CPU.
bool sim_start_fight(sim_state& s, bool two_players, int p1_kind, int p2_kind);
// The state two games over the network start from: a two-player selection, the random numbers
// seeded, and a fight's end leading back to the selection.
void sim_start_session(sim_state& s, const sim_rules& rules, unsigned seed);
// A fight is in progress: fighters on the field and nobody fallen yet.
bool sim_fighting(const sim_state& s);
// Whether the state holds a fight's fighters, fallen or not.
bool sim_has_fighters(const sim_state& s);
// The fighter of a player (1 or 2) in the fight, or null.
obj_data* sim_player(sim_state& s, int player);
const obj_data* sim_player(const sim_state& s, int player);
// The fighter in a place, or null when the place is empty or out of range.
obj_data* sim_fighter(sim_state& s, int place);
const obj_data* sim_fighter(const sim_state& s, int place);
// The place of a fighter record of the state, or NO_FIGHTER.
int sim_place_of(const sim_state& s, const obj_data* fighter);

// A fresh fighter as its template makes it, at (x, y).
obj_data fighter_template(int x, int y);
// Takes the first empty fighter place for a fresh fighter at (x, y); null when both are taken.
obj_data* sim_add_fighter(sim_state& s, int x, int y);
// Empties a fighter's place.
void sim_remove_fighter(sim_state& s, obj_data* fighter);

// One object's rules, as the step runs them: the early step and the late frame rules.
void cp_step(sim_state& s, const frame_input& in, cue_list* cues);
void cp_frame(sim_state& s, const frame_input& in, cue_list* cues);
void cat_step(sim_state& s, int place, const frame_input& in, cue_list* cues);
void cat_frame(sim_state& s, int place, const frame_input& in, cue_list* cues);
void bar_frame(sim_state& s, const frame_input& in, cue_list* cues);

// ---------------------------------------------------------------------------
// Hashes, fields and comparison (state_fields.cpp)
// ---------------------------------------------------------------------------

// A hash of every field of the state, the same in every process for the same fight.
uint64_t sim_hash(const sim_state& s);
// Whether two states agree in every field.
bool sim_same(const sim_state& a, const sim_state& b);
// The name of the first field in which two states differ ("fighters[0].x"), "" when none.
// The text lasts until the next call.
const char* sim_first_difference(const sim_state& a, const sim_state& b);
// One field a line, "name value", as a replay or a state dump writes it.
void sim_write_fields(const sim_state& s, void (*line)(const char* text, void* to), void* to);
// Sets one field from its line's name and value; false with the reason in *why for an unknown
// name or a value out of its field's range.
bool sim_read_field(sim_state& s, const char* name, const char* value, const char** why);
// How many fields the state has.
int sim_field_count();
// Every field's value into values (sim_field_count() of them), in the table's order.
void sim_pack(const sim_state& s, uint32_t* values);
// A state from packed values; false with the reason in *why when a value is out of its range
// or sim_check_pictures refuses the state.
bool sim_unpack(sim_state& s, const uint32_t* values, int count, const char** why);

// ---------------------------------------------------------------------------
// The pictures a state names (state_check.cpp)
// ---------------------------------------------------------------------------

// Whether every field that names a picture names one fit for its use: a fighter's portrait,
// label and animation sheets those of its kind's set, the sheet it shows one of them, and no
// picture named by the controller or an empty place. False with the reason in *why, naming the
// field and its value; the text lasts until the next call. Ranges are the fields' own check.
bool sim_check_pictures(const sim_state& s, const char** why);

// ---------------------------------------------------------------------------
// A pad as bits (input_bits.cpp)
// ---------------------------------------------------------------------------

// The six controls of a pad as bits: forward 1, back 2, up 4, down 8, attack 16, hold 32.
uint32_t pad_to_bits(const aic_data& a);
// A pad from its bits; `none` says that no control but the hold is on.
aic_data pad_from_bits(uint32_t bits);

// ---------------------------------------------------------------------------
// Random numbers (random.cpp)
// ---------------------------------------------------------------------------

// Seeds a generator exactly as srand(seed) seeds the C library's.
void rng_seed(sim_rng& r, unsigned seed);
// The next number, as rand() gives it: 0 .. 2^31 - 1.
int rng_next(sim_rng& r);
// The next count numbers into out, in order.
void rng_fill(sim_rng& r, int* out, int count);
// A number of the fight's stream.
int sim_rand(sim_state& s);

// ---------------------------------------------------------------------------
// Fighters (fighter.cpp)
// ---------------------------------------------------------------------------

// Gives a fighter the sprites, portrait and label of its kind; any unknown kind is the mutant.
void assign_cat_sprites(obj_data* fighter, int kind);
bool is_mutant(const obj_data* fighter);  // its label is the mutant's
// Whether drawing `count` of a sprite of `frames` images goes round the chain, which tells an
// animation that it has run through.
bool animation_wrapped(int frames, int count);
// The images of a sprite in the sprite table, 0 for an unknown one.
int sprite_frames(int id);

// ---------------------------------------------------------------------------
// The CPU (cpu.cpp)
// ---------------------------------------------------------------------------

void reset_aic(sim_state& s);
bool state_default(const obj_data* fighter);
void call_ai_general(sim_state& s, int place);
void call_ai_level_1(sim_state& s, int place);
void call_ai_careful(sim_state& s, int place);
void call_ai_more_careful(sim_state& s, int place);
void call_ai_mutant(sim_state& s, int place);

// ---------------------------------------------------------------------------
// Voice cues (voice.cpp)
// ---------------------------------------------------------------------------

void sound_play_cat_attack(sim_state& s, int place, cue_list* cues);
void sound_play_cat_gethit(sim_state& s, int place, cue_list* cues);
void sound_play_cat_stand_off(sim_state& s, int place, cue_list* cues);
void sound_play_cat_growl(sim_state& s, int place, cue_list* cues);
// Adds a cue; a full list drops it.
void add_cue(cue_list* cues, const sound_cue& cue);

// ---------------------------------------------------------------------------
// Rooms, the selection and the ladder (controller.cpp, selection.cpp)
// ---------------------------------------------------------------------------

void controller_first_choices(obj_data* self);  // the controller block's starting values
void fighter_fell(sim_state& s, cue_list* cues);  // a fighter has lost: the fight is over, the tune starts
void leave_fight_end(sim_state& s, cue_list* cues);  // the key after the fight-end slide: the ladder's outcome
void selection_frame(sim_state& s, const frame_input& in);  // the selection's rules; both chosen starts the fight
void selection_clear_choices(sim_state& s);   // both players back to choosing
bool start_fight(sim_state& s);               // makes and links the fighters; false when a place is taken
bool begin_fight(sim_state& s);               // start_fight, then the fight room

#endif
