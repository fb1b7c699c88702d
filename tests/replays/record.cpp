// Records the replays kept beside this file: each scenario plays the game headless through
// the match driver's plans and keys, noting every frame's input record, and writes the replay
// in the game's own format with the state and the page it ended in. Run it again only when a
// change to the game is meant to change how a replay ends, or for a new version of the game:
// mrowlix_record_replays OUTPUT_FOLDER [NAME]
#include <allegro.h>

#include "build_info.h"
#include "headless.h"
#include "match.h"
#include "replay.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const long FIGHT_LIMIT = 20000;  // frames a scripted fight may take before the scenario gives up

// Runs frames until the fight is over; false when it does not end.
bool fight_until_over() {
  for (long n = 0; n < FIGHT_LIMIT && room == ROOM_FIGHT; n++) {
    if (cp->fight_over) return true;
    match_frame();
  }
  return false;
}

void frames(int count) {
  for (int n = 0; n < count; n++) match_frame();
}

// A fight left by escape while its end overlay was sliding down; in the next fight the
// overlay must start again from the top, not from where the last one was left.
bool fight_end_left_by_escape() {
  match_set_plan(1, PLAN_MASH);
  if (!fight_until_over()) return false;
  frames(200);
  match_set_plan(1, PLAN_IDLE);
  match_to_menu();
  if (!match_to_fight(true, KIND_BLACK, KIND_YELLOW)) return false;
  match_set_plan(1, PLAN_MASH);
  if (!fight_until_over()) return false;
  frames(100);
  return true;
}

// One player beats the CPU at level 1; the key after the fight-end slide climbs the ladder.
bool ladder_climbs_after_a_win() {
  match_set_plan(1, PLAN_MASH);
  if (!fight_until_over()) return false;
  match_set_plan(1, PLAN_IDLE);
  if (!match_run_to_fight_end(FIGHT_LIMIT)) return false;
  match_tap(KEY_SPACE);
  frames(10);
  return true;
}

// A one-player fight paused for ten seconds while player 1's keys are mashed on, then played
// on to its end: the pause must leave no trace in how the fight ends.
bool pause_leaves_no_trace() {
  const int BEFORE_PAUSE = 300;
  const int PAUSED = 600;
  match_set_plan(1, PLAN_MASH);
  frames(BEFORE_PAUSE);
  if (cp->fight_over) return false;
  match_tap(KEY_P);
  if (!fight_paused()) return false;
  frames(PAUSED);
  match_tap(KEY_P);
  if (fight_paused()) return false;
  if (!fight_until_over()) return false;
  frames(100);
  return true;
}

// A scenario: its file, what it shows, where it starts and its script.
struct scenario {
  const char* file;      // the replay's file name
  const char* note;      // what it shows, for the file's comment lines
  unsigned seed;         // the game's random numbers and the driver's plans start from this
  bool two_players;      // the fight starts at once: both human, or player 2 the CPU
  int p1_kind, p2_kind;  // the cats of that fight
  bool (*play)();        // the script; false when the game did not go the way it should
};

const scenario SCENARIOS[] = {
    {"fight_end_left_by_escape.replay",
     "Two players: a fight won, escape while the fight-end overlay slides down, a new fight\n"
     "won from the menu; it ends with that fight's overlay 100 pixels down, slid from the top.",
     7, true, KIND_YELLOW, KIND_GREY, fight_end_left_by_escape},
    {"ladder_climbs_after_a_win.replay",
     "One player on the yellow cat mashes the CPU's grey cat down at level 1; the key after\n"
     "the fight-end slide returns to the menu at level 2.",
     7, false, KIND_YELLOW, KIND_GREY, ladder_climbs_after_a_win},
    {"pause_leaves_no_trace.replay",
     "One player on the yellow cat against the CPU's grey cat: 300 frames of mashing, P, ten\n"
     "seconds paused with the keys mashed on, P again, then mashing to the fight's end and 100\n"
     "frames of its overlay. The same frames without the paused ones end in the same state.",
     11, false, KIND_YELLOW, KIND_GREY, pause_leaves_no_trace},
};

// Records one scenario from a fresh game.
bool record(const scenario& s, const std::string& folder) {
  // The driver's plans draw from the seed too.
  if (!match_start(s.seed, MROWLIX_DATA_DIR)) return false;
  headless_fresh_game();
  active_page = match_page();
  clear_bitmap(match_page());
  seed_random(s.seed);
  replay_file r;
  r.note = s.note;
  r.game_version = MROWLIX_VERSION;
  r.seed = s.seed;
  r.rules = game.rules;
  r.from_menu = false;
  if (!match_begin_fight(s.seed, s.two_players, s.p1_kind, s.p2_kind)) return false;
  // The fight's random numbers start where the seed puts them.
  r.start = game;
  match_record(&r);
  const bool ok = s.play();
  match_record(nullptr);
  if (!ok) return false;
  const replay_end e = end_state(match_step_hash(), match_page());
  r.end_hash = e.state;
  r.has_page = true;
  r.end_page = e.page;
  std::string why;
  if (!write_replay_file(folder + "/" + s.file, r, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [NAME]\n", argv[0]);
    return 2;
  }
  int failed = 0;
  for (const scenario& s : SCENARIOS) {
    if (argc > 2 && std::strcmp(argv[2], s.file) != 0) continue;
    bool ok = record(s, argv[1]);
    std::printf("%s %s\n", ok ? "recorded" : "FAILED", s.file);
    failed += !ok;
  }
  return failed ? 1 : 0;
}
