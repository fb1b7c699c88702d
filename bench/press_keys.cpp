// Presses keys on the X display for a benchmark, on command and at once: reads lines
// "down KEYSYM" and "up KEYSYM" (X's key names: Down, Return, Shift_R, p) from stdin, sends each
// as the X server's own key event (XTEST) and prints, a line each, the moment it was sent in
// microseconds since the epoch. A program run for each key takes tens of milliseconds to start,
// far too long to tell when its key went in; this one is started once.
// Usage: mrowlix_press_keys (DISPLAY names the display)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The time now in microseconds since the epoch.
long long now_us() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "press_keys: no display to press keys on\n");
    return 1;
  }
  char line[256];
  while (std::fgets(line, sizeof line, stdin)) {
    char what[16], name[128];
    if (std::sscanf(line, "%15s %127s", what, name) != 2 ||
        (std::strcmp(what, "down") != 0 && std::strcmp(what, "up") != 0)) {
      std::printf("error: not \"down KEYSYM\" or \"up KEYSYM\"\n");
      std::fflush(stdout);
      continue;
    }
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (!code) {
      std::printf("error: no key %s on this display\n", name);
      std::fflush(stdout);
      continue;
    }
    const long long at = now_us();
    XTestFakeKeyEvent(d, code, std::strcmp(what, "down") == 0, CurrentTime);
    XSync(d, False);
    std::printf("%lld\n", at);
    std::fflush(stdout);
  }
  XCloseDisplay(d);
  return 0;
}
