// From a key to the picture that answers it, the window's part (latency.h).
#include <allegro.h>

#include "platform/latency.h"

#include <ctime>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <allegro/platform/aintunix.h>
// The X driver's own: sends what the library holds for the display and waits until it is done.
extern "C" void _xwin_flush_buffers(void);
#endif

BITMAP* last_shown_page = nullptr;
long long last_shown_at_us = 0;

namespace {

// Whether the window is the X driver's, whose input and drawing the library holds for a while.
bool x_window() {
#ifdef ALLEGRO_WITH_XWINDOWS
  return system_driver && system_driver->id == SYSTEM_XWINDOWS && gfx_driver && screen;
#else
  return false;
#endif
}

}  // namespace

long long clock_us() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

void take_window_input() {
#ifdef ALLEGRO_WITH_XWINDOWS
  if (x_window()) _xwin_handle_input();
#endif
}

void send_page_now(BITMAP* page) {
#ifdef ALLEGRO_WITH_XWINDOWS
  if (x_window()) _xwin_flush_buffers();
#endif
  last_shown_page = page;
  last_shown_at_us = clock_us();
}
