// How the game ends when its display goes away or a signal ends it, and the one warning
// line about a display that cannot show the game as it is drawn. Nothing here runs the
// library's shutdown: it waits on locks that a thread cut off from the display never
// gives back, so each ending here says its one line and leaves at once.
#include <allegro.h>

#include "platform/platform.h"
#include "sim/sim.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace {

const int LOST_DISPLAY_STATUS = 255;  // the status of every other failed start or load
const int SIGNAL_STATUS_BASE = 128;   // a shell's status for a process a signal ended
const int PALETTE_DEPTH = 8;          // a depth whose colours come from a palette

// The signals that end the game: the library takes over the last three at start-up to
// shut itself down, and a closed terminal sends the first.
const int ENDING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
// The crash signals the library also takes over.
const int CRASH_SIGNALS[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV};

// Each signal's disposition when the program started, before the library changed it.
struct start_dispositions {
  struct sigaction ending[sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0]];  // by ENDING_SIGNALS' order
  struct sigaction crash[sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]];     // by CRASH_SIGNALS' order
  start_dispositions() {
    for (size_t i = 0; i < sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0]; i++)
      sigaction(ENDING_SIGNALS[i], nullptr, &ending[i]);
    for (size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; i++)
      sigaction(CRASH_SIGNALS[i], nullptr, &crash[i]);
  }
};

// Read while the program is being set up, before main and so before the library starts.
const start_dispositions at_start;

const int OTHER_ENDING_WAIT_MS = 1000;  // how long a second ending lets the first one finish

// Set by the first ending; any thread that comes later waits for it to finish.
std::atomic<bool> ending{false};

// Says `line` on stderr and ends the process with `status`, skipping every exit
// handler. No signal interrupts an ending thread; a second thread ending at the same
// time lets the first finish, and ends the process itself if the first never does.
[[noreturn]] void end_now(const char* line, int status) {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  if (ending.exchange(true)) {
    for (int ms = 0; ms < OTHER_ENDING_WAIT_MS; ms++) usleep(1000);
    _exit(status);
  }
  ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
  (void)written;
  _exit(status);
}

// Xlib calls this when the connection to the X server breaks; it must not return.
int on_display_lost(void*) { end_now("mrowlix: the display was lost (the X server went away)\n", LOST_DISPLAY_STATUS); }

// Xlib calls this for a request the X server refused; its own handler would exit through
// the library's shutdown.
int on_display_error(void*, void*) { end_now("mrowlix: the display refused a request\n", LOST_DISPLAY_STATUS); }

// Ends the game on SIGHUP, SIGINT, SIGQUIT or SIGTERM, naming the signal.
void on_ending_signal(int sig) {
  const char* line = sig == SIGHUP    ? "mrowlix: ended by SIGHUP\n"
                     : sig == SIGINT  ? "mrowlix: ended by SIGINT\n"
                     : sig == SIGQUIT ? "mrowlix: ended by SIGQUIT\n"
                                      : "mrowlix: ended by SIGTERM\n";
  end_now(line, SIGNAL_STATUS_BASE + sig);
}

// Xlib's handler types and their setters, with its Display and XErrorEvent left opaque.
typedef int (*x_io_handler)(void*);
typedef x_io_handler (*x_io_setter)(x_io_handler);
typedef int (*x_error_handler)(void*, void*);
typedef x_error_handler (*x_error_setter)(x_error_handler);

}  // namespace

void guard_the_endings() {
  // Xlib is already loaded with the library; its setters are looked up, not linked.
  if (void* set_io = dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"))
    reinterpret_cast<x_io_setter>(set_io)(on_display_lost);
  if (void* set_error = dlsym(RTLD_DEFAULT, "XSetErrorHandler"))
    reinterpret_cast<x_error_setter>(set_error)(on_display_error);

  // A signal ignored by whoever started the game stays ignored; the library's handler
  // would shut it down and carry on drawing.
  for (size_t i = 0; i < sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0]; i++) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    action.sa_handler = at_start.ending[i].sa_handler == SIG_IGN ? SIG_IGN : on_ending_signal;
    sigaction(ENDING_SIGNALS[i], &action, nullptr);
  }
  // A closed stderr fails a warning line instead of ending the game.
  signal(SIGPIPE, SIG_IGN);
  // A crash is left to whatever handled it before (the default, or a sanitizer).
  for (size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; i++)
    sigaction(CRASH_SIGNALS[i], &at_start.crash[i], nullptr);
}

bool odd_display_warning(const display_mode& mode, char* line, size_t size) {
  std::string reasons;
  if (mode.screen_w != SCREEN_WIDTH || mode.screen_h != SCREEN_HEIGHT)
    reasons += "; the screen mode is " + std::to_string(mode.screen_w) + "x" + std::to_string(mode.screen_h) +
               ", not the " + std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + " the game draws";
  // A window larger than the display shows only its top-left corner; a picture scaled down
  // to the display shows whole, smaller.
  const bool shrunk = mode.picture_w > 0 && mode.picture_h > 0 && mode.picture_w <= mode.desktop_w &&
                      mode.picture_h <= mode.desktop_h;
  const std::string desktop = std::to_string(mode.desktop_w) + "x" + std::to_string(mode.desktop_h);
  if (mode.desktop_w > 0 && mode.desktop_h > 0 && (mode.desktop_w < SCREEN_WIDTH || mode.desktop_h < SCREEN_HEIGHT))
    reasons += shrunk ? "; the display is " + desktop + ", smaller than the game's " + std::to_string(SCREEN_WIDTH) +
                            "x" + std::to_string(SCREEN_HEIGHT) + ": the picture is shrunk to " +
                            std::to_string(mode.picture_w) + "x" + std::to_string(mode.picture_h)
                      : "; the display is " + desktop + ", too small: only the top-left corner of the game shows";
  const int palette_depth = mode.screen_depth <= PALETTE_DEPTH ? mode.screen_depth : mode.desktop_depth;
  if (palette_depth > 0 && palette_depth <= PALETTE_DEPTH)
    reasons += "; the display has " + std::to_string(palette_depth) +
               "-bit colour from a palette: the game's true colours come out wrong";
  if (reasons.empty()) return false;
  std::snprintf(line, size, "mrowlix: odd display:%s; the game plays on\n", reasons.c_str() + 1);
  return true;
}

void warn_of_an_odd_display() {
  display_mode mode;
  mode.screen_w = SCREEN_W;
  mode.screen_h = SCREEN_H;
  // A scaled display that got the screen it asked for draws on 640x480 pages all the same.
  const display_plan& plan = scaled_display_plan();
  mode.picture_w = mode.picture_h = 0;
  if (scaled_display() && mode.screen_w == plan.screen_w && mode.screen_h == plan.screen_h) {
    mode.screen_w = SCREEN_WIDTH;
    mode.screen_h = SCREEN_HEIGHT;
    mode.picture_w = plan.picture_w;
    mode.picture_h = plan.picture_h;
  }
  mode.screen_depth = screen ? bitmap_color_depth(screen) : get_color_depth();
  mode.desktop_depth = desktop_color_depth();
  if (get_desktop_resolution(&mode.desktop_w, &mode.desktop_h) != 0) mode.desktop_w = mode.desktop_h = 0;
  char line[512];
  if (odd_display_warning(mode, line, sizeof line)) std::fputs(line, stderr);
}
