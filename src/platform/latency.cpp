// From a key to the picture that answers it (latency.h): the window's input taken in before the
// keys are read, the page sent at once, and the frame log.
#include "platform/latency.h"

#include "sim/escaped.h"

#include "mrowlix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <allegro/platform/aintunix.h>
// The X driver's own: sends what the library holds for the display and waits until it is done.
extern "C" void _xwin_flush_buffers(void);
#endif

namespace {

FILE* frame_log = nullptr;  // the log's file; null when not logging
long logged_frames = 0;     // frames written to the log since it opened
long long read_at_us = 0;   // when this frame's keys were read
bool scan_ran = false;      // the rules' key scan ran in this frame

// What a page shows, as the log says it: a page and the words its painting noted.
struct painted_page {
  BITMAP* page;      // the page; null for a free entry
  std::string look;  // " room=.. button=.. ..." of the state it was painted from, or ""
};
painted_page painted[2];  // the two pages that take turns

// The time now, in microseconds since the epoch: the clock a script beside the game reads too.
long long now_us() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// Whether the window is the X driver's, whose input and drawing the library holds for a while.
bool x_window() {
#ifdef ALLEGRO_WITH_XWINDOWS
  return system_driver && system_driver->id == SYSTEM_XWINDOWS && gfx_driver && screen;
#else
  return false;
#endif
}

// The library's key callback, on its background thread: every key event as it is heard.
void heard_key(int scancode) {
  FILE* f = frame_log;
  if (!f) return;
  std::fprintf(f, "key code=%d %s at=%lld\n", scancode & 0x7f, (scancode & 0x80) ? "up" : "down", now_us());
}

// Player 1's fighter in a fight, or null.
const obj_data* first_players_cat(const sim_state& s) {
  const int place = s.cp.p1_cat;
  if (s.room != ROOM_FIGHT || place < 0 || place >= FIGHTERS) return nullptr;
  return &s.fighters[place];
}

}  // namespace

void open_frame_log() {
  const char* path = std::getenv(FRAME_LOG_VARIABLE);
  if (!path || !path[0] || frame_log) return;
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

void close_frame_log() {
  if (!frame_log) return;
  keyboard_lowlevel_callback = nullptr;
  FILE* f = frame_log;
  frame_log = nullptr;
  std::fclose(f);
}

bool frame_log_open() { return frame_log != nullptr; }

void take_window_input() {
#ifdef ALLEGRO_WITH_XWINDOWS
  if (x_window()) _xwin_handle_input();
#endif
}

void send_page_now() {
#ifdef ALLEGRO_WITH_XWINDOWS
  if (x_window()) _xwin_flush_buffers();
#endif
}

void log_keys_read(bool scanned) {
  if (!frame_log) return;
  read_at_us = now_us();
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
                menu_highlight(), from->cp.p1_kind, cat ? cat->state : 0, cat ? cat->x : 0, from->paused ? 1 : 0,
                from->cp.fight_over ? 1 : 0);
  entry->look = look;
}

void log_page_shown(BITMAP* page) {
  if (!frame_log) return;
  const long long shown_at = now_us();
  std::string down;
  for (int k = 0; k < KEY_MAX; k++)
    if (key_pressed[k]) down += (down.empty() ? "" : ",") + std::to_string(k);
  const char* look = painted[0].page == page ? painted[0].look.c_str()
                     : painted[1].page == page ? painted[1].look.c_str() : "";
  std::fprintf(frame_log, "frame n=%ld read=%lld shown=%lld scan=%d down=%s%s\n", logged_frames++, read_at_us, shown_at,
               scan_ran ? 1 : 0, down.empty() ? "-" : down.c_str(), look);
}
