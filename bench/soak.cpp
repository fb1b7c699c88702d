// The soak: many frames through every room with random keys, headless, watching
// the resident memory. It fails when memory keeps growing after the first
// minute of play; a crash or a sanitizer report fails it by itself. Memory
// swings by tens of megabytes as screen-sized bitmaps come and go (more so under
// AddressSanitizer, which holds freed blocks back for a while), so growth is the
// median of the last third of the samples against the median of the first third.
// Under AddressSanitizer the resident memory also holds the freed blocks the sanitizer keeps
// back (up to its quarantine's size, which fills the slower the fewer bitmaps come and go),
// so there the growth judged is that of the memory the game holds allocated, as the
// sanitizer counts it; the resident memory is printed beside it.
// Usage: mrowlix_soak [frames] [tolerance-kB] [seed]
// An interrupt (Ctrl-C) or a TERM signal ends the play early and still judges the memory.
#include <allegro.h>

#include "match.h"
#include "app/app.h"
#include "sim/sim.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer's own count of the bytes allocated and not yet freed (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define SOAK_COUNTS_ALLOCATIONS 1
#endif

namespace {

const long DEFAULT_FRAMES = 1000000;
const long DEFAULT_TOLERANCE_KB = 16 * 1024;
const long FIRST_MINUTE = 60 * 60;    // frames of the first minute at 60 a second
const long SAMPLE_EVERY = 5000;       // frames between two memory samples
const long SEGMENT_FRAMES = 3000;     // frames of one stretch of random play
const int CPU_LEVELS = 10;

// The stretches of play the soak goes through in turn.
enum segment {
  SEG_MENU_MASH,        // random keys of every room, starting in the menu
  SEG_TWO_PLAYER_FIGHT, // two mashing players
  SEG_ONE_PLAYER_FIGHT, // a mashing human against the CPU at a random level
  SEG_FIGHT_END,        // a fight knocked out, its slide and the key after it
  SEG_CREDITS,          // the credits with random keys
  SEG_ENDING,           // a won last level, the ending with random keys
  SEG_COUNT
};

volatile std::sig_atomic_t stop_asked;  // set by an interrupt: finish and judge what ran

// Asks the soak to stop after the current frame.
void ask_to_stop(int) { stop_asked = 1; }

long frames_total;
long frames_left;
int rooms_seen;          // a bit for every room a random-play frame was drawn in
std::vector<long> later_kb;  // resident memory samples from the end of the first minute on
long next_sample;            // frame count of the next memory sample

// The median of samples [from, to).
long median_of(size_t from, size_t to) {
  std::vector<long> part(later_kb.begin() + from, later_kb.begin() + to);
  std::sort(part.begin(), part.end());
  return part.empty() ? 0 : part[part.size() / 2];
}

// The memory judged, in kB: what the game holds allocated under AddressSanitizer, else resident memory.
#ifdef SOAK_COUNTS_ALLOCATIONS
const char* const JUDGED = "the memory allocated (as AddressSanitizer counts it)";
#else
const char* const JUDGED = "resident memory";
#endif
long judged_kb() {
#ifdef SOAK_COUNTS_ALLOCATIONS
  return (long)(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return match_rss_kb();
#endif
}

// Samples the memory when it is due, printing one line of the curve.
void sample_memory() {
  long done = frames_total - frames_left;
  if (done < next_sample) return;
  long judged = judged_kb();
  std::printf("%10ld %10ld %10ld %6d\n", done, match_rss_kb(), judged, room);
  std::fflush(stdout);
  if (done >= FIRST_MINUTE) later_kb.push_back(judged);
  next_sample = done < FIRST_MINUTE && done + SAMPLE_EVERY > FIRST_MINUTE ? FIRST_MINUTE : done + SAMPLE_EVERY;
}

// Runs up to `n` frames, fewer when the soak's frames run out.
void run(long n) {
  for (; n > 0 && frames_left > 0; n--, frames_left--) {
    if (stop_asked) {
      frames_left = 0;
      break;
    }
    match_frame();
    if (room >= ROOM_MENU && room <= ROOM_ENDING) rooms_seen |= 1 << room;
    sample_memory();
  }
}

// Runs one stretch of play; the room helpers' own frames count too.
void play_segment(int which) {
  long before = match_frames();
  match_set_plan(1, PLAN_IDLE);
  match_set_plan(2, PLAN_IDLE);
  switch (which) {
    case SEG_MENU_MASH:
      match_to_menu();
      match_set_plan(1, PLAN_MASH_ALL);
      break;
    case SEG_TWO_PLAYER_FIGHT:
      if (match_to_fight(true, rand() % 3, rand() % 3)) {
        match_set_plan(1, PLAN_MASH);
        match_set_plan(2, PLAN_MASH);
      }
      break;
    case SEG_ONE_PLAYER_FIGHT:
      cpu_level = 1 + rand() % CPU_LEVELS;
      if (match_to_fight(false, rand() % 3, 0)) match_set_plan(1, PLAN_MASH);
      break;
    case SEG_FIGHT_END:
      if (match_to_fight(true, rand() % 3, rand() % 3)) {
        match_knock_out(1 + rand() % 2);
        match_run_to_fight_end(SEGMENT_FRAMES);
        match_tap(KEY_SPACE);
      }
      match_set_plan(1, PLAN_MASH_ALL);
      break;
    case SEG_CREDITS:
      match_to_credits();
      match_set_plan(1, PLAN_MASH_ALL);
      break;
    case SEG_ENDING:
      cpu_level = CPU_LEVELS;
      if (match_to_fight(false, rand() % 3, 0)) {
        match_knock_out(2);
        if (match_run_to_fight_end(SEGMENT_FRAMES)) match_tap(KEY_SPACE);
      }
      match_set_plan(1, PLAN_MASH_ALL);
      break;
  }
  frames_left -= match_frames() - before;
  run(SEGMENT_FRAMES);
}

}  // namespace

int main(int argc, char** argv) {
  long frames = argc > 1 ? std::atol(argv[1]) : DEFAULT_FRAMES;
  long tolerance_kb = argc > 2 ? std::atol(argv[2]) : DEFAULT_TOLERANCE_KB;
  unsigned seed = argc > 3 ? (unsigned)std::strtoul(argv[3], nullptr, 10) : 1u;
  if (!match_start(seed, MROWLIX_DATA_DIR)) {
    std::fprintf(stderr, "soak: the game did not start\n");
    return 1;
  }
  std::printf("soak: %ld frames, seed %u, tolerance %ld kB after the first minute\n", frames, seed, tolerance_kb);
  std::printf("soak: the memory judged is %s\n", JUDGED);
  std::printf("%10s %10s %10s %6s\n", "frame", "VmRSS kB", "judged kB", "room");
  std::signal(SIGINT, ask_to_stop);
  std::signal(SIGTERM, ask_to_stop);
  frames_total = frames_left = frames;
  for (int which = 0; frames_left > 0; which = (which + 1) % SEG_COUNT) {
    play_segment(which);
    sample_memory();
  }
  later_kb.push_back(judged_kb());
  const size_t third = later_kb.size() / 3 > 0 ? later_kb.size() / 3 : 1;
  const long early = median_of(0, std::min(third, later_kb.size()));
  const long late = median_of(later_kb.size() - std::min(third, later_kb.size()), later_kb.size());
  const long growth = late - early;
  if (stop_asked) std::printf("soak: stopped early, as asked\n");
  std::printf("soak: %ld frames run; %s after the first minute: median of the first third of the "
              "samples %ld kB, of the last third %ld kB, highest %ld kB\n",
              match_frames(), JUDGED, early, late, *std::max_element(later_kb.begin(), later_kb.end()));
  std::printf("soak: rooms drawn during random play:");
  for (int r = ROOM_MENU; r <= ROOM_ENDING; r++)
    if (rooms_seen & (1 << r)) std::printf(" %d", r);
  std::printf("\n");
  if (growth > tolerance_kb) {
    std::printf("soak: FAILED, %s grew by %ld kB (tolerance %ld kB)\n", JUDGED, growth, tolerance_kb);
    return 1;
  }
  std::printf("soak: passed, growth %ld kB\n", growth);
  return 0;
}
