// The page trace: a fixed tour of every room, headless, printing one line per frame with
// the room and a fingerprint of the whole page, then the next values of the game's random
// numbers (the program's own stream, or rand() in a game that still draws from it). Two builds
// whose traces are equal drew the same pages from the same random numbers, frame for
// frame: scripts/same-pictures compares this tree with an earlier commit this way.
// Usage: mrowlix_page_trace [seed [WORD...]]: the words are switch words, given as on the
// command line; the word "with-helpers" reads, after them, a settings file that turns the
// helpers on (a game that knows no helpers names its line on stderr and plays on).
#include <allegro.h>

#include "match.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// A game that holds its random numbers itself has this; an older one draws them from rand().
int next_random() __attribute__((weak));

namespace {

const int MENU_VISITS = 6;          // each visit makes the flash's noise anew
const int MENU_VISIT_FRAMES = 2500; // long enough for a flash or two, one a thousand frames at most
const int FIGHT_FRAMES = 1500;
const int TEXT_FRAMES = 600;
const int CPU_LEVELS = 10;
const int RAND_VALUES_AFTER = 1000;

// The next number of a game that holds its random numbers itself, or rand()'s in one that does not.
int next_game_random() { return next_random ? next_random() : rand(); }

// FNV-1a over every pixel of the page.
unsigned long page_print() {
  BITMAP* page = match_page();
  unsigned long h = 1469598103934665603ul;
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++) h = (h ^ (unsigned long)getpixel(page, x, y)) * 1099511628211ul;
  return h;
}

long traced = 0;  // frames printed

// Runs n frames, printing each one's room and page.
void run(int n) {
  for (int i = 0; i < n; i++) {
    match_frame();
    std::printf("%ld %d %016lx\n", traced++, room, page_print());
  }
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = argc > 1 ? (unsigned)std::strtoul(argv[1], nullptr, 10) : 1u;
  if (!match_start(seed, MROWLIX_DATA_DIR)) {
    std::fprintf(stderr, "page_trace: the game did not start\n");
    return 1;
  }
  bool with_helpers = false;
  for (int i = 2; i < argc; i++) {
    if (std::strcmp(argv[i], "with-helpers") == 0)
      with_helpers = true;
    else if (!apply_switch_word(argv[i]))
      std::fprintf(stderr, "page_trace: %s is no switch word of this game\n", argv[i]);
  }
  if (with_helpers) {
    char name[] = "/tmp/mrowlix-trace-XXXXXX";
    const int fd = mkstemp(name);
    FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!f) {
      std::fprintf(stderr, "page_trace: no settings file could be written\n");
      return 1;
    }
    std::fputs("[game]\nhelpers = yes\n", f);
    std::fclose(f);
    std::vector<std::string> warnings;
    use_settings(read_settings(name, false, &warnings));
    for (const std::string& w : warnings) std::fprintf(stderr, "page_trace: %s\n", w.c_str());
    std::remove(name);
  }
  for (int visit = 0; visit < MENU_VISITS; visit++) {
    match_to_menu();
    match_set_plan(1, visit % 2 ? PLAN_IDLE : PLAN_MASH_ALL);
    run(MENU_VISIT_FRAMES);
    match_set_plan(1, PLAN_IDLE);
    match_to_credits();
    run(TEXT_FRAMES);
  }
  for (int level = 1; level <= CPU_LEVELS; level++) {
    cpu_level = level;
    if (match_to_fight(false, level % 3, 0)) match_set_plan(1, PLAN_MASH);
    run(FIGHT_FRAMES);
    match_set_plan(1, PLAN_IDLE);
  }
  if (match_to_fight(true, 0, 0)) {
    match_set_plan(1, PLAN_MASH);
    match_set_plan(2, PLAN_MASH);
  }
  run(FIGHT_FRAMES);
  match_set_plan(1, PLAN_IDLE);
  match_set_plan(2, PLAN_IDLE);
  if (match_to_fight(true, 1, 2)) {
    match_knock_out(1);
    run(FIGHT_FRAMES);
    match_tap(KEY_SPACE);
  }
  cpu_level = CPU_LEVELS;
  if (match_to_fight(false, 2, 0)) {
    match_knock_out(2);
    if (match_run_to_fight_end(5000)) match_tap(KEY_SPACE);
    run(TEXT_FRAMES);
  }
  std::printf("rand after the tour:");
  for (int i = 0; i < RAND_VALUES_AFTER; i++) std::printf(" %d", next_game_random());
  std::printf("\n");
  return 0;
}
