// libFuzzer harness: one input is one replay file's text. It is read as `mrowlix replay` reads
// it; a replay that is accepted is then played: its starting state stepped by the game's rules
// with its input records and painted as the game paints it, for its first frames. A damaged
// replay must be refused, and an accepted one, whatever its state holds, must play without a fault.
// At exit the harness prints how many inputs it read, how many were accepted and how many
// frames of them it played.
#include "mrowlix.h"

#include "build_info.h"
#include "sim/replay_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const uint32_t FRAMES_PLAYED = 600;  // of an accepted replay: ten seconds of play

unsigned long inputs = 0;    // inputs read
unsigned long accepted = 0;  // inputs read as replays
unsigned long played = 0;    // frames played of them
BITMAP* page = nullptr;      // what the frames are painted on

// The counts, printed once at exit.
void print_counts() {
  std::fprintf(stderr, "mrowlix-fuzz replay: %lu inputs, %lu accepted, %lu frames played\n", inputs, accepted, played);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page || chdir(MROWLIX_DATA_DIR) != 0 || !load_everything()) {
    std::fprintf(stderr, "mrowlix-fuzz: the game's data did not load from %s\n", MROWLIX_DATA_DIR);
    std::abort();
  }
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inputs++;
  replay_file r;
  std::string why;
  if (!parse_replay(std::string(reinterpret_cast<const char*>(data), size), MROWLIX_VERSION, &r, &why)) return 0;
  accepted++;
  sim_state s;
  if (r.from_menu)
    sim_reset(s, r.rules, r.seed);
  else
    s = r.start;
  replay_cursor at = {};
  frame_input in;
  for (uint32_t f = 0; f < FRAMES_PLAYED && next_replay_input(r, &at, &in); f++) {
    cue_list cues{};
    sim_step(s, in, &cues);
    played++;
    draw_room(s, page);
    for (int place = FIGHTERS - 1; place >= 0; place--) draw_fighter(s, place, page);
    draw_fight_display(s, page);
  }
  return 0;
}
