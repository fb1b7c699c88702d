// Frame cost of every room and situation of the game, headless: one frame is one
// step and one drawing pass onto a 640x480 memory page. Each frame is timed on
// its own, so the table gives the median and the 99th percentile, also as a
// multiple of one full-screen blit measured in the same run, and the cost of
// loading all sheets and samples at start-up. Costs are the thread's own CPU
// time, so that other programs on a busy machine do not count as the game's;
// the wall-clock 99th percentile is given beside it. On a scaled display a frame also
// copies its page onto the screen, scaled (the rows that changed): rows per display word time
// the fight against the mutant with that copy (onto a memory screen of the display's size),
// and the copy of a whole page alone.
// The simulation alone is timed too: one fight frame of the rules with no picture, and what
// a rollback costs: a state restored, 8 frames run again and the new state saved. A step takes
// well under a microsecond, near what a clock read costs, so these are timed in batches of
// many between two clock reads and given per step or per rollback.
// Every page a timed frame drew is fingerprinted, untimed, into <json-file>.pages (situation,
// frame, fingerprint): two builds measured the same frames only when these files are equal.
// With --instructions the work is a tenth as long and, run under callgrind (started with
// --collect-atstart=no), only the measured frames are counted, one dump a row of frames.
// Usage: mrowlix_frame_cost [--instructions] [json-file]
#include <allegro.h>

#include "match.h"
#include "sim_bot.h"
// An earlier tree, which this benchmark is built on too (scripts/bench --against), declares
// the whole program in one header.
#if __has_include("mrowlix.h")
#include "mrowlix.h"
#else
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

namespace {

typedef std::chrono::steady_clock clock_type;

const double FRAME_BUDGET_MS = 1000.0 / 60.0;
const unsigned SEED = 20261216;
const int LOAD_RUNS = 5;             // start-up loads, each in a fresh process
const int BLIT_RUNS = 3000;
// The amounts of work, divided by WORK_SHARE with --instructions (callgrind runs some 50 times slower).
const int INSTRUCTIONS_SHARE = 10;
int work_share = 1;
int MENU_FLASHES_WANTED = 24;  // flashes to sample; one may start every 1000 menu frames at most
long MENU_FRAME_CAP = 60000;
int SELECTION_FRAMES = 3000;
int FIGHT_FRAMES = 6000;
int FIGHT_ENDS = 6;
int TEXT_SCREEN_FRAMES = 2000;
int SIM_FRAMES = 60000;              // simulation steps, and as many rollbacks
// Ends a row of callgrind's counts: what was counted since the last dump goes out under `name`.
void end_row(const char* name) {
  if (work_share > 1) CALLGRIND_DUMP_STATS_AT(name);
}

const int STEP_BATCH = 1000;         // simulation steps between two clock reads
const int ROLLBACK_BATCH = 100;      // rollbacks between two clock reads
const int CPU_LEVEL_ORDINARY = 5;    // below the mutant's level: an ordinary CPU cat
const int CPU_LEVEL_MUTANT = 10;
const int ROLLBACK_FRAMES = 8;       // frames run again after a restore, the most online play predicts
const int SIM_FIGHT_MOST = 20000;    // frames a bot's fight ends within
const int DESKTOP_W = 1920;          // the desktop "fit" is measured on
const int DESKTOP_H = 1080;

// The frame costs of one situation, in milliseconds.
struct situation {
  std::string name;
  std::vector<double> ms;       // CPU time of the thread, per frame (or per step of a batch)
  std::vector<double> wall_ms;  // wall-clock time, the same way
  std::vector<uint64_t> pages;  // the fingerprint of each timed frame's page
  long frames = 0;              // frames (steps, rollbacks) measured: ms.size() times the batch
  int batch = 1;                // frames timed between two clock reads
};

// CPU time used by this thread so far, in milliseconds.
double cpu_now_ms() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The wall-clock time of the last timed frame.
double last_wall_ms;

// While measuring a scaled display: the screen each frame's page is copied to, where, and
// the page before it (in the game the other page), whose unchanged rows are not copied again.
BITMAP* scaled_screen = nullptr;
display_plan scaled_plan;
BITMAP* previous_page = nullptr;

// A value at quantile q (0..1) of sorted samples, nearest rank.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  size_t i = (size_t)(q * (double)(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// FNV-1a over every pixel of the page, a pixel a word.
uint64_t page_print() {
  BITMAP* page = match_page();
  const int bytes = (bitmap_color_depth(page) + 7) / 8;
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < page->h; y++) {
    const unsigned char* row = page->line[y];
    for (int x = 0; x < page->w * bytes; x += bytes) {
      uint32_t v = 0;
      for (int b = 0; b < bytes; b++) v |= (uint32_t)row[x + b] << (8 * b);
      h = (h ^ v) * 1099511628211ull;
    }
  }
  return h;
}

// One frame, timed: returns its CPU time, keeps its wall-clock time in last_wall_ms.
double timed_frame() {
  clock_type::time_point t0 = clock_type::now();
  double c0 = cpu_now_ms();
  CALLGRIND_TOGGLE_COLLECT;
  match_frame();
  if (scaled_screen) scale_page(match_page(), scaled_screen, scaled_plan, previous_page);
  CALLGRIND_TOGGLE_COLLECT;
  double cpu = cpu_now_ms() - c0;
  last_wall_ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
  // The driver draws every frame on one page; the game's other page is kept here, untimed.
  if (scaled_screen) blit(match_page(), previous_page, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  return cpu;
}

// Notes a timed frame in a situation: its times and its page.
void note_frame(situation& s, double cpu_ms) {
  s.ms.push_back(cpu_ms);
  s.wall_ms.push_back(last_wall_ms);
  s.pages.push_back(page_print());
  s.frames++;
}

// Times one frame into a situation.
void time_into(situation& s) { note_frame(s, timed_frame()); }

// Start-up loading in fresh processes: each child starts the game and times the
// load, in wall-clock and CPU time. Returns the wall times; the CPU times go to `cpu`.
std::vector<double> measure_loading(std::vector<double>& cpu) {
  std::vector<double> out;
  for (int run = 0; run < LOAD_RUNS; run++) {
    int fd[2];
    if (pipe(fd) != 0) break;
    pid_t child = fork();
    if (child == 0) {
      close(fd[0]);
      clock_type::time_point t0 = clock_type::now();
      double c0 = cpu_now_ms();
      bool ok = match_start(SEED, MROWLIX_DATA_DIR);
      double ms[2] = {std::chrono::duration<double, std::milli>(clock_type::now() - t0).count(), cpu_now_ms() - c0};
      if (!ok) ms[0] = -1.0;
      if (write(fd[1], ms, sizeof ms) != (ssize_t)sizeof ms) _exit(1);
      _exit(0);
    }
    close(fd[1]);
    double ms[2] = {-1.0, -1.0};
    if (read(fd[0], ms, sizeof ms) != (ssize_t)sizeof ms) ms[0] = -1.0;
    close(fd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (ms[0] >= 0.0) {
      out.push_back(ms[0]);
      cpu.push_back(ms[1]);
    }
  }
  return out;
}

// One full-screen blit from a memory bitmap onto the page, the reference cost.
std::vector<double> measure_blit() {
  BITMAP* from = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  clear_to_color(from, makecol(40, 80, 120));
  std::vector<double> out;
  for (int n = 0; n < BLIT_RUNS; n++) {
    double c0 = cpu_now_ms();
    blit(from, match_page(), 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    out.push_back(cpu_now_ms() - c0);
  }
  destroy_bitmap(from);
  return out;
}

// A cheap fingerprint of the menu's window on the page, to see a rotation step.
unsigned long window_print() {
  const int X0 = SCREEN_WIDTH / 2 - 160, Y0 = SCREEN_HEIGHT / 2 - 160 + 48, SIDE = 320;
  unsigned long h = 1469598103934665603ul;
  for (int y = Y0; y < Y0 + SIDE; y += 2)
    for (int x = X0; x < X0 + SIDE; x += 3) h = (h ^ (unsigned long)getpixel(match_page(), x, y)) * 1099511628211ul;
  return h;
}

// Whether a row of the page outside the window shows the menu backdrop.
bool row_is_backdrop(int y) {
  spr_data* backdrop = find_sprite(4, assets.spr_list);
  if (!backdrop) return false;
  for (int x = 0; x < SCREEN_WIDTH; x += 7)
    if (getpixel(match_page(), x, y) != getpixel(backdrop->bmp, x, y)) return false;
  return true;
}

// Menu frames, sorted by what the page shows afterwards: marks are set on the
// page outside and inside the window before each frame, and the frame's kind
// follows from which marks it painted over.
void measure_menu(situation& normal, situation& rotation, situation& flash, situation& noise,
                  situation& repaint) {
  const int OUT_X = 4, OUT_Y = SCREEN_HEIGHT - 10;    // outside the window, clear of the readout
  const int IN_X = SCREEN_WIDTH / 2, IN_Y = 288;      // the window's middle
  const int MARK_OUT = makecol(1, 2, 3), MARK_IN = makecol(3, 2, 1);
  match_to_menu();
  for (int n = 0; n < 30; n++) match_frame();  // let the buttons settle
  unsigned long last_window = window_print();
  int flashes = 0;
  int after_flash = -1;  // frames since the last flash ended; -1 outside that stretch
  const int REPAINTS = 2;
  for (long n = 0; n < MENU_FRAME_CAP && flashes < MENU_FLASHES_WANTED; n++) {
    if (room != ROOM_MENU) match_to_menu();
    if (after_flash > REPAINTS) {
      // The two full repaints after the flash are done: leave the menu and come
      // back, so that the next flash makes its noise anew.
      after_flash = -1;
      match_to_credits();
      match_to_menu();
      for (int k = 0; k < 30; k++) match_frame();
      last_window = window_print();
    }
    putpixel(match_page(), OUT_X, OUT_Y, MARK_OUT);
    putpixel(match_page(), IN_X, IN_Y, MARK_IN);
    double ms = timed_frame();
    bool outside = getpixel(match_page(), OUT_X, OUT_Y) != MARK_OUT;
    bool inside = getpixel(match_page(), IN_X, IN_Y) != MARK_IN;
    situation* kind;
    if (!outside && !inside) {
      kind = &noise;  // nothing drawn: the first frame of a flash makes its noise images
    } else if (outside && !row_is_backdrop(OUT_Y)) {
      kind = &flash;
    } else {
      unsigned long now = window_print();
      if (outside) kind = &repaint;
      else if (now != last_window) kind = &rotation;
      else kind = &normal;
      last_window = now;
    }
    note_frame(*kind, ms);
    if (kind == &noise || kind == &flash) {
      if (after_flash != 0) flashes++;
      after_flash = 0;
    } else if (after_flash >= 0) {
      after_flash++;
    }
  }
}

// Humans take no damage, or do again: the rule is the fight's own, read by its steps from the
// state; the switch is set too, for the next start-up of the rooms.
void make_immortal(bool on) {
  switches.set_immortality = on;
  game.rules.immortality = on;
}

// Fight frames against the CPU at `level` until `frames` frames of fighting are
// timed; the human mashes and cannot be hurt, a fight that ends is started anew.
void measure_fight(situation& s, int level, int frames) {
  make_immortal(true);
  while ((int)s.ms.size() < frames) {
    cpu_level = level;
    if (!match_to_fight(false, KIND_YELLOW, KIND_BLACK)) {
      std::fprintf(stderr, "frame_cost: could not start a fight\n");
      return;
    }
    match_set_plan(1, PLAN_MASH);
    while ((int)s.ms.size() < frames && room == ROOM_FIGHT && !cp->fight_over) time_into(s);
    match_set_plan(1, PLAN_IDLE);
  }
  make_immortal(false);
}

// A display word's plan on a 1920x1080 desktop, as the game would open it.
display_plan plan_for(int display) {
  display_plan tries[MOST_DISPLAY_ATTEMPTS];
  display_attempts(display, DESKTOP_W, DESKTOP_H, tries);
  return tries[0];
}

// The fight against the mutant with each frame's page copied, scaled, to a screen of the plan's
// size, as the game's redraw does: the rows that changed since the frame before.
void measure_scaled_fight(situation& s, const display_plan& plan) {
  scaled_plan = plan;
  scaled_screen = create_bitmap(plan.screen_w, plan.screen_h);
  previous_page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  clear_bitmap(scaled_screen);
  clear_bitmap(previous_page);
  measure_fight(s, CPU_LEVEL_MUTANT, FIGHT_FRAMES);
  destroy_bitmap(scaled_screen);
  destroy_bitmap(previous_page);
  scaled_screen = previous_page = nullptr;
}

// The scaled copy alone, of the last page drawn, onto a screen of the plan's size: every row,
// as in a frame that changes all of them (a flash, a new room).
void measure_scaled_copy(situation& s, const display_plan& plan) {
  BITMAP* target = create_bitmap(plan.screen_w, plan.screen_h);
  clear_bitmap(target);
  for (int n = 0; n < BLIT_RUNS / work_share; n++) {
    clock_type::time_point t0 = clock_type::now();
    double c0 = cpu_now_ms();
    CALLGRIND_TOGGLE_COLLECT;
    scale_page(match_page(), target, plan);
    CALLGRIND_TOGGLE_COLLECT;
    s.ms.push_back(cpu_now_ms() - c0);
    s.wall_ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    s.frames++;
  }
  destroy_bitmap(target);
}

// The fight-end slide: a knocked-out CPU cat, then the 480 frames of the overlay.
void measure_fight_end(situation& s) {
  const int SLIDE = 481;
  for (int fight = 0; fight < FIGHT_ENDS; fight++) {
    cpu_level = CPU_LEVEL_ORDINARY;
    if (!match_to_fight(false, KIND_GREY, KIND_BLACK)) return;
    match_knock_out(2);
    int n = 0;
    while (room == ROOM_FIGHT && n < 4000 && !cp->fight_over) {
      match_frame();
      n++;
    }
    for (int k = 0; k < SLIDE && room == ROOM_FIGHT; k++) time_into(s);
    match_tap(KEY_SPACE);
  }
}

// The states of bot fights against the CPU, frame by frame, and the input of each frame: at
// least `frames` of them, the first fight from seed 1. states[f] is the state before inputs[f];
// starts[f] says a fight begins there.
void bot_fights(std::vector<sim_state>& states, std::vector<frame_input>& inputs, std::vector<char>& starts,
                int frames) {
  for (uint32_t seed = 1; (int)inputs.size() < frames; seed++) {
    const sim_state start = one_player_fight(seed, 1 + (int)(seed % TOP_LEVEL), KIND_YELLOW, (int)(seed % 3));
    const std::vector<frame_input> fight = bot_fight(start, seed, SIM_FIGHT_MOST);
    sim_state s = start;
    for (size_t f = 0; f < fight.size() && (int)inputs.size() < frames; f++) {
      states.push_back(s);
      inputs.push_back(fight[f]);
      starts.push_back(f == 0);
      sim_step(s, fight[f], nullptr);
    }
  }
}

sim_state rollback_slot;  // where each rollback saves the state it ends on, as a session would

// Times batches of `batch` pieces of work, each piece work(i) for i from 0 to `count`, and notes each
// batch's cost per piece in `s`.
template <typename piece>
void time_batches(situation& s, int count, int batch, piece work) {
  for (int first = 0; first + batch <= count; first += batch) {
    clock_type::time_point t0 = clock_type::now();
    double c0 = cpu_now_ms();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = first; i < first + batch; i++) work(i);
    CALLGRIND_TOGGLE_COLLECT;
    s.ms.push_back((cpu_now_ms() - c0) / batch);
    s.wall_ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count() / batch);
    s.frames += batch;
    s.batch = batch;
  }
}

// The simulation alone, with no picture, on bot fights against the CPU: steps one after another
// into `step`, and rollbacks into `rollback`: at each frame the state restored from the one saved
// there, 8 frames run again and the state they end on saved.
void measure_simulation(situation& step, situation& rollback, int frames) {
  std::vector<sim_state> states;
  std::vector<frame_input> inputs;
  std::vector<char> starts;
  bot_fights(states, inputs, starts, frames + ROLLBACK_FRAMES);
  sim_state s = states[0];
  time_batches(step, frames, STEP_BATCH, [&](int f) {
    if (starts[f]) s = states[f];
    sim_step(s, inputs[f], nullptr);
  });
  end_row(step.name.c_str());
  time_batches(rollback, frames, ROLLBACK_BATCH, [&](int f) {
    sim_state again = states[f];
    for (int k = 0; k < ROLLBACK_FRAMES; k++) sim_step(again, inputs[f + k], nullptr);
    rollback_slot = again;
  });
  end_row(rollback.name.c_str());
}

// Frames of a text screen already entered.
void measure_text_screen(situation& s, int wanted_room) {
  for (int n = 0; n < TEXT_SCREEN_FRAMES && room == wanted_room; n++) time_into(s);
}

void print_and_save(const std::vector<situation>& all, double blit_ms, const std::vector<double>& load,
                    const std::vector<double>& load_cpu, const char* json_path) {
  std::printf("\nreference: one 640x480 blit, median %.4f ms of CPU\n", blit_ms);
  std::printf("start-up load of 17 sheets and 47 samples: median %.1f ms (%.1f ms of CPU), max %.1f ms (%zu runs)\n\n",
              quantile(load, 0.5), quantile(load_cpu, 0.5), quantile(load, 1.0), load.size());
  std::printf("%-48s %7s %8s %8s %8s %8s %8s %8s %9s\n", "situation", "frames", "median", "p99", "max",
              "med/blit", "p99/blit", "p99 of", "wall p99");
  std::printf("%-48s %7s %8s %8s %8s %8s %8s %8s %9s\n", "", "", "ms cpu", "ms cpu", "ms cpu", "", "",
              "16.7 ms", "ms");
  FILE* json = json_path ? std::fopen(json_path, "w") : nullptr;
  if (json) {
    std::fprintf(json, "{\n  \"blit_640x480_ms\": %.4f,\n", blit_ms);
    std::fprintf(json, "  \"startup_load_ms\": {\"median\": %.2f, \"median_cpu\": %.2f, \"max\": %.2f, \"runs\": %zu},\n",
                 quantile(load, 0.5), quantile(load_cpu, 0.5), quantile(load, 1.0), load.size());
    std::fprintf(json, "  \"frame_budget_ms\": %.3f,\n  \"situations\": [\n", FRAME_BUDGET_MS);
  }
  for (size_t i = 0; i < all.size(); i++) {
    const situation& s = all[i];
    double med = quantile(s.ms, 0.5), p99 = quantile(s.ms, 0.99), max = quantile(s.ms, 1.0);
    double wall99 = quantile(s.wall_ms, 0.99);
    std::printf("%-48s %7ld %8.4f %8.4f %8.4f %8.1f %8.1f %7.1f%% %9.4f\n", s.name.c_str(), s.frames, med, p99,
                max, med / blit_ms, p99 / blit_ms, 100.0 * p99 / FRAME_BUDGET_MS, wall99);
    if (json)
      std::fprintf(json,
                   "    {\"name\": \"%s\", \"frames\": %ld, \"median_ms\": %.6f, \"p99_ms\": %.6f, \"max_ms\": %.6f, "
                   "\"median_blits\": %.3f, \"p99_blits\": %.3f, \"wall_p99_ms\": %.6f}%s\n",
                   s.name.c_str(), s.frames, med, p99, max, med / blit_ms, p99 / blit_ms, wall99,
                   i + 1 < all.size() ? "," : "");
  }
  for (const situation& s : all)
    if (s.batch > 1)
      std::printf("%s: median %.0f ns, p99 %.0f ns of CPU each (batches of %d)\n", s.name.c_str(),
                  1e6 * quantile(s.ms, 0.5), 1e6 * quantile(s.ms, 0.99), s.batch);
  if (json) {
    std::fprintf(json, "  ]\n}\n");
    std::fclose(json);
    std::printf("\nwritten to %s\n", json_path);
  }
}

// Writes every timed page's fingerprint, a line each: situation, frame, fingerprint.
bool save_pages(const std::vector<situation>& all, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  for (const situation& s : all)
    for (size_t n = 0; n < s.pages.size(); n++)
      std::fprintf(f, "%s\t%zu\t%016llx\n", s.name.c_str(), n, (unsigned long long)s.pages[n]);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  if (arg < argc && std::string(argv[arg]) == "--instructions") {
    work_share = INSTRUCTIONS_SHARE;
    arg++;
  }
  std::string json_path = arg < argc ? argv[arg] : "bench.json";
  MENU_FLASHES_WANTED /= work_share;
  MENU_FRAME_CAP /= work_share;
  SELECTION_FRAMES /= work_share;
  FIGHT_FRAMES /= work_share;
  TEXT_SCREEN_FRAMES /= work_share;
  SIM_FRAMES /= work_share;
  if (work_share > 1) FIGHT_ENDS = 1;
  // Relative paths are taken from where the command was started, before the data folder is entered.
  if (json_path[0] != '/') {
    char here[4096];
    if (getcwd(here, sizeof here)) json_path = std::string(here) + "/" + json_path;
  }
  std::vector<double> load_cpu;
  // Under callgrind the loads in children are not counted; the game's own start-up is.
  std::vector<double> load = work_share > 1 ? std::vector<double>() : measure_loading(load_cpu);
  if (work_share > 1) CALLGRIND_TOGGLE_COLLECT;
  const bool started = match_start(SEED, MROWLIX_DATA_DIR);
  if (work_share > 1) CALLGRIND_TOGGLE_COLLECT;
  end_row("start-up load");
  if (!started) {
    std::fprintf(stderr, "frame_cost: the game did not start\n");
    return 1;
  }
  double blit_ms = quantile(measure_blit(), 0.5);

  std::vector<situation> all(21);
  all[0].name = "menu, normal frame";
  all[1].name = "menu, rotation-step frame";
  all[2].name = "menu, flash frame";
  all[3].name = "menu, flash's first (makes noise)";
  all[4].name = "menu, full repaint frame";
  all[5].name = "selection";
  all[6].name = "fight, two ordinary cats";
  all[7].name = "fight, against the mutant";
  all[8].name = "fight-end slide";
  all[9].name = "credits";
  all[10].name = "ending";
  // The display words, each against the unscaled fight above measured in the same run.
  const int SCALED_DISPLAYS[] = {DISPLAY_SCALE_2, DISPLAY_SCALE_3, DISPLAY_FIT, DISPLAY_FIT_ANY};
  const char* const SCALED_NAMES[] = {"scale2 1280x960", "scale3 1920x1440", "fit 1920x1080 (x2)",
                                      "fit_any 1920x1080 (x2.25)"};
  for (int i = 0; i < 4; i++) {
    all[11 + i].name = std::string("mutant fight + copy, ") + SCALED_NAMES[i];
    all[15 + i].name = std::string("copy alone, ") + SCALED_NAMES[i];
  }
  all[19].name = "simulation alone, a fight frame";
  all[20].name = "save + restore + 8 frames run again";

  // Under callgrind the menu's kinds of frame are counted together, as one row.
  measure_menu(all[0], all[1], all[2], all[3], all[4]);
  end_row("menu, every frame");
  match_to_menu();
  match_to_selection(true);
  for (int n = 0; n < SELECTION_FRAMES && room == ROOM_SELECTION; n++) time_into(all[5]);
  end_row(all[5].name.c_str());
  measure_fight(all[6], CPU_LEVEL_ORDINARY, FIGHT_FRAMES);
  end_row(all[6].name.c_str());
  measure_fight(all[7], CPU_LEVEL_MUTANT, FIGHT_FRAMES);
  end_row(all[7].name.c_str());
  measure_fight_end(all[8]);
  end_row(all[8].name.c_str());
  match_to_credits();
  measure_text_screen(all[9], ROOM_CREDITS);
  end_row(all[9].name.c_str());
  // The ending: win at the last level.
  cpu_level = CPU_LEVEL_MUTANT;
  if (match_to_fight(false, KIND_BLACK, KIND_BLACK)) {
    match_knock_out(2);
    if (match_run_to_fight_end(5000)) match_tap(KEY_SPACE);
  }
  measure_text_screen(all[10], ROOM_ENDING);
  end_row(all[10].name.c_str());
  for (int i = 0; i < 4; i++) {
    measure_scaled_fight(all[11 + i], plan_for(SCALED_DISPLAYS[i]));
    end_row(all[11 + i].name.c_str());
  }
  for (int i = 0; i < 4; i++) {
    measure_scaled_copy(all[15 + i], plan_for(SCALED_DISPLAYS[i]));
    end_row(all[15 + i].name.c_str());
  }
  measure_simulation(all[19], all[20], SIM_FRAMES);

  print_and_save(all, blit_ms, load, load_cpu, json_path.c_str());
  if (!save_pages(all, json_path + ".pages")) {
    std::fprintf(stderr, "frame_cost: cannot write %s.pages\n", json_path.c_str());
    return 1;
  }
  std::printf("the state record: %zu bytes\n", sizeof(sim_state));
  return 0;
}
