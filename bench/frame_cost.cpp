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
// a rollback costs: a state saved and restored and 8 frames run again.
// Usage: mrowlix_frame_cost [json-file]
#include <allegro.h>

#include "match.h"
#include "sim_bot.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

typedef std::chrono::steady_clock clock_type;

const double FRAME_BUDGET_MS = 1000.0 / 60.0;
const unsigned SEED = 20261216;
const int LOAD_RUNS = 5;             // start-up loads, each in a fresh process
const int BLIT_RUNS = 3000;
const int MENU_FLASHES_WANTED = 24;  // flashes to sample; one may start every 1000 menu frames at most
const long MENU_FRAME_CAP = 60000;
const int SELECTION_FRAMES = 3000;
const int FIGHT_FRAMES = 6000;
const int FIGHT_ENDS = 6;
const int TEXT_SCREEN_FRAMES = 2000;
const int CPU_LEVEL_ORDINARY = 5;    // below the mutant's level: an ordinary CPU cat
const int CPU_LEVEL_MUTANT = 10;
const int ROLLBACK_FRAMES = 8;       // frames run again after a restore, the most online play predicts
const int SIM_FIGHT_MOST = 20000;    // frames a bot's fight ends within
const int DESKTOP_W = 1920;          // the desktop "fit" is measured on
const int DESKTOP_H = 1080;

// The frame costs of one situation, in milliseconds.
struct situation {
  std::string name;
  std::vector<double> ms;       // CPU time of the thread
  std::vector<double> wall_ms;  // wall-clock time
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

// One frame, timed: returns its CPU time, keeps its wall-clock time in last_wall_ms.
double timed_frame() {
  clock_type::time_point t0 = clock_type::now();
  double c0 = cpu_now_ms();
  match_frame();
  if (scaled_screen) scale_page(match_page(), scaled_screen, scaled_plan, previous_page);
  double cpu = cpu_now_ms() - c0;
  last_wall_ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
  // The driver draws every frame on one page; the game's other page is kept here, untimed.
  if (scaled_screen) blit(match_page(), previous_page, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  return cpu;
}

// Times one frame into a situation.
void time_into(situation& s) {
  s.ms.push_back(timed_frame());
  s.wall_ms.push_back(last_wall_ms);
}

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
  spr_data* backdrop = find_sprite(4, spr_list);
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
    kind->ms.push_back(ms);
    kind->wall_ms.push_back(last_wall_ms);
    if (kind == &noise || kind == &flash) {
      if (after_flash != 0) flashes++;
      after_flash = 0;
    } else if (after_flash >= 0) {
      after_flash++;
    }
  }
}

// Fight frames against the CPU at `level` until `frames` frames of fighting are
// timed; the human mashes and cannot be hurt, a fight that ends is started anew.
void measure_fight(situation& s, int level, int frames) {
  set_immortality = true;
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
  set_immortality = false;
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
  for (int n = 0; n < BLIT_RUNS; n++) {
    clock_type::time_point t0 = clock_type::now();
    double c0 = cpu_now_ms();
    scale_page(match_page(), target, plan);
    s.ms.push_back(cpu_now_ms() - c0);
    s.wall_ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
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

// The simulation alone: fights of a bot against the CPU stepped with no picture, each step
// timed into `step`; and at each frame a rollback timed into `rollback`: the state saved,
// restored, and the next 8 frames run again.
void measure_simulation(situation& step, situation& rollback, int frames) {
  for (uint32_t seed = 1; (int)step.ms.size() < frames; seed++) {
    const sim_state start = one_player_fight(seed, 1 + (int)(seed % TOP_LEVEL), KIND_YELLOW, (int)(seed % 3));
    const std::vector<frame_input> inputs = bot_fight(start, seed, SIM_FIGHT_MOST);
    sim_state s = start;
    for (size_t f = 0; f < inputs.size() && (int)step.ms.size() < frames; f++) {
      clock_type::time_point t0 = clock_type::now();
      double c0 = cpu_now_ms();
      sim_state saved = s;
      for (int k = 0; k < ROLLBACK_FRAMES && f + k < inputs.size(); k++) sim_step(s, inputs[f + k], nullptr);
      s = saved;
      rollback.ms.push_back(cpu_now_ms() - c0);
      rollback.wall_ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());

      t0 = clock_type::now();
      c0 = cpu_now_ms();
      sim_step(s, inputs[f], nullptr);
      step.ms.push_back(cpu_now_ms() - c0);
      step.wall_ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    }
  }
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
    std::printf("%-48s %7zu %8.3f %8.3f %8.3f %8.1f %8.1f %7.1f%% %9.3f\n", s.name.c_str(), s.ms.size(), med, p99,
                max, med / blit_ms, p99 / blit_ms, 100.0 * p99 / FRAME_BUDGET_MS, wall99);
    if (json)
      std::fprintf(json,
                   "    {\"name\": \"%s\", \"frames\": %zu, \"median_ms\": %.4f, \"p99_ms\": %.4f, \"max_ms\": %.4f, "
                   "\"median_blits\": %.2f, \"p99_blits\": %.2f, \"wall_p99_ms\": %.4f}%s\n",
                   s.name.c_str(), s.ms.size(), med, p99, max, med / blit_ms, p99 / blit_ms, wall99,
                   i + 1 < all.size() ? "," : "");
  }
  if (json) {
    std::fprintf(json, "  ]\n}\n");
    std::fclose(json);
    std::printf("\nwritten to %s\n", json_path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string json_path = argc > 1 ? argv[1] : "bench.json";
  // Relative paths are taken from where the command was started, before the data folder is entered.
  if (json_path[0] != '/') {
    char here[4096];
    if (getcwd(here, sizeof here)) json_path = std::string(here) + "/" + json_path;
  }
  std::vector<double> load_cpu;
  std::vector<double> load = measure_loading(load_cpu);
  if (!match_start(SEED, MROWLIX_DATA_DIR)) {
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

  measure_menu(all[0], all[1], all[2], all[3], all[4]);
  match_to_menu();
  match_to_selection(true);
  for (int n = 0; n < SELECTION_FRAMES && room == ROOM_SELECTION; n++) time_into(all[5]);
  measure_fight(all[6], CPU_LEVEL_ORDINARY, FIGHT_FRAMES);
  measure_fight(all[7], CPU_LEVEL_MUTANT, FIGHT_FRAMES);
  measure_fight_end(all[8]);
  match_to_credits();
  measure_text_screen(all[9], ROOM_CREDITS);
  // The ending: win at the last level.
  cpu_level = CPU_LEVEL_MUTANT;
  if (match_to_fight(false, KIND_BLACK, KIND_BLACK)) {
    match_knock_out(2);
    if (match_run_to_fight_end(5000)) match_tap(KEY_SPACE);
  }
  measure_text_screen(all[10], ROOM_ENDING);
  for (int i = 0; i < 4; i++) measure_scaled_fight(all[11 + i], plan_for(SCALED_DISPLAYS[i]));
  for (int i = 0; i < 4; i++) measure_scaled_copy(all[15 + i], plan_for(SCALED_DISPLAYS[i]));
  measure_simulation(all[19], all[20], FIGHT_FRAMES);

  print_and_save(all, blit_ms, load, load_cpu, json_path.c_str());
  std::printf("the state record: %zu bytes\n", sizeof(sim_state));
  return 0;
}
