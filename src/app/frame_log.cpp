// The frame log (frame_log.h).
#include <allegro.h>

#include "app/frame_log.h"
#include "app/program.h"
#include "input/input.h"
#include "input/input_devices.h"
#include "platform/latency.h"
#include "screens/screens.h"
#include "sim/escaped.h"
#include "sim/sim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

FILE* frame_log = nullptr;  // the log's file; null when not logging
bool log_looked_for = false; // the environment was read for a log
long logged_frames = 0;     // frames written to the log since it opened
long long read_at_us = 0;   // when this frame's keys were read
bool scan_ran = false;      // the rules' key scan ran in this frame

// What a page shows, as the log says it: a page and the words its painting noted.
struct painted_page {
  BITMAP* page;      // the page; null for a free entry
  std::string look;  // " room=.. button=.. ..." of the state it was painted from, or ""
};
painted_page painted[2];  // the two pages that take turns

// The library's key callback, on its background thread or the frame's: every key event as heard.
void heard_key(int scancode) {
  FILE* f = frame_log;
  if (!f) return;
  std::fprintf(f, "key code=%d %s at=%lld\n", scancode & 0x7f, (scancode & 0x80) ? "up" : "down", clock_us());
}

// Player 1's fighter in a fight, or null.
const obj_data* first_players_cat(const sim_state& s) {
  const int place = s.cp.p1_cat;
  if (s.room != ROOM_FIGHT || place < 0 || place >= FIGHTERS) return nullptr;
  return &s.fighters[place];
}

// The log's last lines written and the file closed, as the program ends.
void close_frame_log() {
  if (!frame_log) return;
  keyboard_lowlevel_callback = nullptr;
  FILE* f = frame_log;
  frame_log = nullptr;
  std::fclose(f);
}

// Opens the frame log the environment asks for, once, and starts noting the keys the library hears.
void open_frame_log() {
  log_looked_for = true;
  const char* path = std::getenv(FRAME_LOG_VARIABLE);
  if (!path || !path[0]) return;
  frame_log = std::fopen(path, "w");
  if (!frame_log) {
    std::fprintf(stderr, "mrowlix: %s: the frame log %s cannot be written (%s): no log\n", FRAME_LOG_VARIABLE,
                 escaped(path).c_str(), std::strerror(errno));
    return;
  }
  // A line at a time, so that a game that ends abruptly leaves whole lines.
  setvbuf(frame_log, nullptr, _IOLBF, 0);
  std::fprintf(frame_log, "log mrowlix frames, times in microseconds since the epoch\n");
  keyboard_lowlevel_callback = heard_key;
  std::atexit(close_frame_log);
}

}  // namespace

void log_keys_read(bool scanned) {
  if (!log_looked_for) open_frame_log();
  if (!frame_log) return;
  read_at_us = clock_us();
  scan_ran = scanned;
}

void log_page_painted(BITMAP* page, const sim_state* from) {
  if (!frame_log) return;
  painted_page* entry = painted[0].page == page ? &painted[0] : painted[1].page == page ? &painted[1] : nullptr;
  if (!entry) {
    // A page not seen before takes the place of the one painted longer ago.
    painted[1] = painted[0];
    entry = &painted[0];
  }
  entry->page = page;
  entry->look.clear();
  if (!from) return;
  const obj_data* cat = first_players_cat(*from);
  char look[160];
  std::snprintf(look, sizeof look, " room=%d button=%d cursor=%d cat=%d x=%d paused=%d over=%d", from->room,
                menu_highlight(program.menu), from->cp.p1_kind, cat ? cat->state : 0, cat ? cat->x : 0, from->paused ? 1 : 0,
                from->cp.fight_over ? 1 : 0);
  entry->look = look;
}

void log_frame_shown() {
  if (!frame_log) return;
  std::string down;
  for (int k = 0; k < KEY_MAX; k++)
    if (devices.key_pressed[k]) down += (down.empty() ? "" : ",") + std::to_string(k);
  const BITMAP* page = last_shown_page;
  const char* look = painted[0].page == page ? painted[0].look.c_str()
                     : painted[1].page == page ? painted[1].look.c_str() : "";
  std::fprintf(frame_log, "frame n=%ld read=%lld shown=%lld scan=%d down=%s%s\n", logged_frames++, read_at_us,
               last_shown_at_us, scan_ran ? 1 : 0, down.empty() ? "-" : down.c_str(), look);
}
