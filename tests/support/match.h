// The headless match driver: the whole game on a 640x480 memory page without a display,
// stepped frame by frame with scripted keys, for the tests, the benchmarks and the soak.
#ifndef MROWLIX_TEST_MATCH_H
#define MROWLIX_TEST_MATCH_H

#include "sim/replay_file.h"

#include <cstdint>
#include <vector>

struct BITMAP;

// What a scripted player does with its five fight keys.
enum match_plan {
  PLAN_IDLE,               // touches nothing
  PLAN_WALK_AND_CLAW,      // walks in, claws when in reach
  PLAN_GUARD_AND_COUNTER,  // guards and counter-claws from the hold
  PLAN_GROWL_THEN_ATTACK,  // growls up rage, then walks in clawing
  PLAN_MASH,               // random fight keys, held for random spells
  PLAN_MASH_ALL            // random keys of every room: menu, selection, fight, escape
};

// Starts Allegro without a display, loads ./Data from data_dir (or the working
// folder when null), builds the templates, the controller and the fight display
// and seeds the game's random numbers. Only the first call does the start-up; later calls reseed.
bool match_start(unsigned seed, const char* data_dir);
// The page every frame is drawn on: a 640x480 memory bitmap.
BITMAP* match_page();
// Sets the plan of player 1 (right, arrows) or 2 (left, D G R F Q), started afresh.
void match_set_plan(int player, match_plan plan);
// One whole frame: the plans write Allegro's key array, then update_all and
// redraw_all onto the page with the frame-rate readout over it.
void match_frame();
// One whole frame with Allegro's key array as it stands: update_all, then redraw_all onto
// the page with the frame-rate readout over it. match_frame steps through here.
void match_step();
// The state's hash after the last frame's step, before the menu's frame.
uint64_t match_step_hash();
// From now on each frame appends its input record to the replay `into`; null stops.
void match_record(replay_file* into);
// Frames run since start-up, by match_frame and match_step.
long match_frames();
// Holds one key for two frames, then lets it go for two (key edges are scanned every other frame).
void match_tap(int key_code);
// Goes back to the menu with the escape key and lets the restart settle.
void match_to_menu();
// From the menu to the selection screen: a two-player or one-player game.
void match_to_selection(bool two_players);
// From the menu through the real selection keys into a fight; in a one-player
// game player 1 is the human. p1_kind and p2_kind pick the cats (0..2) of the
// humans. True once the fight room is entered.
bool match_to_fight(bool two_players, int p1_kind, int p2_kind);
// Starts a fight at once with start_fight, as the selection screen would, and
// reseeds the game's random numbers: right after match_start this gives a replay that begins at
// the same frame with the same random numbers every time, whatever the menu does.
// Player 1 is human; player 2 too when two_players, else the CPU.
bool match_begin_fight(unsigned seed, bool two_players, int p1_kind, int p2_kind);
// From the menu to the credits screen.
void match_to_credits();
// Sets a fighter's health to 0 (player 1 or 2): it loses at its next step.
void match_knock_out(int player);
// Runs frames until the fight is over, the fight-end slide has finished and a key counts,
// at most max_frames; true when a key counts.
bool match_run_to_fight_end(long max_frames);
// Resident memory of the process in kB, from /proc/self/status.
long match_rss_kb();

#endif
