// libFuzzer harness: one input is one replay file's text. It is read as `mrowlix replay` reads
// it; a replay that is accepted has passed the check of its starting state's pictures, and that
// state is painted as the game paints a frame; then it is played: stepped by the game's rules
// with its input records and painted, for its first frames, each state the rules make checked
// again. A damaged replay must be refused, and an accepted one, whatever its state holds, must
// draw and play without a fault.
// At exit the harness prints how many inputs it read, how many were accepted, how many starting
// states read from a file reached the picture check, passed it and were drawn, and how many
// frames were played.
#include "fuzz_paint.h"
#include "sim/sim.h"

#include "build_info.h"
#include "sim/replay_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Of an accepted replay: two seconds of play, enough to reach every rule a starting state can
// set off, and few enough that the longest kept replay takes a small part of the time allowed
// an input on a busy machine.
const uint32_t FRAMES_PLAYED = 120;

unsigned long inputs = 0;    // inputs read
unsigned long accepted = 0;  // inputs read as replays
unsigned long reached = 0;   // starting states read whole from a file, which the picture check then saw
unsigned long passed = 0;    // of them, passed the check
unsigned long drawn = 0;     // of them, painted
unsigned long played = 0;    // frames played of the accepted replays

// The counts, printed once at exit.
void print_counts() {
  std::fprintf(stderr,
               "mrowlix-fuzz replay: %lu inputs, %lu accepted, %lu states reached the check, %lu passed, "
               "%lu drawn, %lu frames played\n",
               inputs, accepted, reached, passed, drawn, played);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_load_game();
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inputs++;
  replay_file r;
  std::string why;
  const bool read = parse_replay(std::string(reinterpret_cast<const char*>(data), size), MROWLIX_VERSION, &r, &why);
  if (!read && why.find(REPLAY_UNFIT_STATE) != std::string::npos) reached++;
  if (!read) return 0;
  accepted++;
  // Each replay is drawn from nothing kept, as a fresh game would draw it; the helpers now on, now off.
  const bool helpers = inputs % 2 == 0;
  sim_state s;
  if (r.from_menu) {
    sim_reset(s, r.rules, r.seed);
  } else {
    reached++;
    passed++;
    s = r.start;
    fuzz_paint(s, true, helpers);
    drawn++;
  }
  replay_cursor at = {};
  frame_input in;
  for (uint32_t f = 0; f < FRAMES_PLAYED && next_replay_input(r, &at, &in); f++) {
    cue_list cues{};
    sim_step(s, in, &cues);
    played++;
    // What the rules make from a state that passed, the check passes too: else a state the other
    // game sends in the middle of honest play would be refused.
    const char* problem = nullptr;
    if (!sim_check_pictures(s, &problem)) {
      std::fprintf(stderr, "mrowlix-fuzz: the rules made a state the check refuses: %s\n", problem);
      std::abort();
    }
    fuzz_paint(s, f == 0 && r.from_menu, helpers);
  }
  return 0;
}
