// The game's own endings: a lost display and SIGHUP, SIGINT, SIGQUIT, SIGTERM end it at once
// with one line and a telling status instead of running the library's shutdown; a signal
// ignored by whoever started the game stays ignored; crashes go back to whoever handled
// them before the library. And the warning about a display the game cannot show right.
// The window tests do the same to the real game; here a handler stands in for the
// library's, installed over the start-up dispositions as allegro_init does.
#include "headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

// Stands in for the library's handler: shuts down and carries on.
void library_handler(int) {}

// Installs library_handler for a signal, as allegro_init does for seven of them.
void take_over(int sig) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = library_handler;
  sigaction(sig, &action, nullptr);
}

typedef int (*x_io_handler)(void*);
typedef x_io_handler (*x_io_setter)(x_io_handler);
typedef int (*x_error_handler)(void*, void*);
typedef x_error_handler (*x_error_setter)(x_error_handler);

}  // namespace

TEST(Safeguards, EndingSignalsEndAtOnceWithOneLineAndTheShellsStatus) {
  struct signal_case {
    int sig;
    const char* line;
  } cases[] = {{SIGHUP, "^mrowlix: ended by SIGHUP\n$"},
               {SIGINT, "^mrowlix: ended by SIGINT\n$"},
               {SIGQUIT, "^mrowlix: ended by SIGQUIT\n$"},
               {SIGTERM, "^mrowlix: ended by SIGTERM\n$"}};
  for (const signal_case& c : cases) {
    SCOPED_TRACE(c.sig);
    EXPECT_EXIT(
        {
          take_over(c.sig);
          guard_the_endings();
          raise(c.sig);
          std::exit(0);  // carried on: fails the status check
        },
        testing::ExitedWithCode(128 + c.sig), c.line);
  }
}

TEST(Safeguards, SignalsIgnoredAtStartStayIgnored) {
  // The child is started afresh, so it begins with these signals ignored, as under
  // `nohup` or a launcher; the library would take them over at start-up.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  EXPECT_EXIT(
      {
        take_over(SIGINT);
        take_over(SIGQUIT);
        take_over(SIGTERM);
        guard_the_endings();
        raise(SIGINT);
        raise(SIGQUIT);
        std::fputs("carried on\n", stderr);
        raise(SIGTERM);  // not ignored at start: still ends the game
      },
      testing::ExitedWithCode(128 + SIGTERM), "^carried on\nmrowlix: ended by SIGTERM\n$");
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
}

TEST(Safeguards, AClosedStderrDoesNotEndTheGame) {
  EXPECT_EXIT(
      {
        guard_the_endings();
        raise(SIGPIPE);
        std::fputs("carried on\n", stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^carried on\n$");
}

TEST(Safeguards, CrashSignalsGoBackToTheirStartHandlers) {
  // Whatever handles a crash here (the default, or a sanitizer) was in place at start.
  const int crashes[] = {SIGABRT, SIGFPE, SIGILL, SIGSEGV};
  struct sigaction before[4];
  for (int i = 0; i < 4; i++) {
    sigaction(crashes[i], nullptr, &before[i]);
    take_over(crashes[i]);
  }
  guard_the_endings();
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(crashes[i]);
    struct sigaction now;
    sigaction(crashes[i], nullptr, &now);
    EXPECT_NE(now.sa_handler, library_handler);
    EXPECT_EQ(now.sa_handler, before[i].sa_handler);
  }
}

TEST(Safeguards, ALostOrRefusingDisplayEndsAtOnceWithOneLine) {
  guard_the_endings();
  // The handlers Xlib now holds, read back through its own setters.
  x_io_setter set_io = reinterpret_cast<x_io_setter>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
  x_error_setter set_error = reinterpret_cast<x_error_setter>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"));
  ASSERT_NE(set_io, nullptr);
  ASSERT_NE(set_error, nullptr);
  x_io_handler lost = set_io(nullptr);
  x_error_handler refused = set_error(nullptr);
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(refused, nullptr);
  EXPECT_EXIT(lost(nullptr), testing::ExitedWithCode(255), "^mrowlix: the display was lost \\(the X server went away\\)\n$");
  EXPECT_EXIT(refused(nullptr, nullptr), testing::ExitedWithCode(255), "^mrowlix: the display refused a request\n$");
}

TEST(Safeguards, AnOddDisplayGetsOneLineNamingWhatIsWrong) {
  struct display_case {
    display_mode mode;
    const char* line;  // null: no warning
  } cases[] = {
      {{640, 480, 32, 1920, 1080, 32, 0, 0}, nullptr},
      {{640, 480, 16, 640, 480, 16, 0, 0}, nullptr},
      {{640, 480, 32, 0, 0, 0, 0, 0}, nullptr},  // the display's size and depth unknown
      {{640, 480, 32, 640, 480, 8, 0, 0},
       "mrowlix: odd display: the display has 8-bit colour from a palette: the game's true colours come out "
       "wrong; the game plays on\n"},
      {{640, 480, 32, 320, 240, 32, 0, 0},
       "mrowlix: odd display: the display is 320x240, too small: only the top-left corner of the game shows; "
       "the game plays on\n"},
      {{640, 480, 32, 640, 400, 32, 0, 0},
       "mrowlix: odd display: the display is 640x400, too small: only the top-left corner of the game shows; "
       "the game plays on\n"},
      {{320, 200, 8, 320, 200, 8, 0, 0},
       "mrowlix: odd display: the screen mode is 320x200, not the 640x480 the game draws; the display is "
       "320x200, too small: only the top-left corner of the game shows; the display has 8-bit colour from a "
       "palette: the game's true colours come out wrong; the game plays on\n"},
      // A display word that scales the picture to the display: whole, only smaller or larger.
      {{640, 480, 32, 320, 240, 32, 320, 240},
       "mrowlix: odd display: the display is 320x240, smaller than the game's 640x480: the picture is shrunk to "
       "320x240; the game plays on\n"},
      {{640, 480, 32, 600, 480, 32, 600, 450},
       "mrowlix: odd display: the display is 600x480, smaller than the game's 640x480: the picture is shrunk to "
       "600x450; the game plays on\n"},
      {{640, 480, 32, 1920, 1080, 32, 1280, 960}, nullptr},
      // A window of a whole scale larger than the display shows its top left corner only.
      {{640, 480, 32, 320, 240, 32, 1280, 960},
       "mrowlix: odd display: the display is 320x240, too small: only the top-left corner of the game shows; "
       "the game plays on\n"},
  };
  for (const display_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode.screen_w) + "x" + std::to_string(c.mode.screen_h) + " on " +
                 std::to_string(c.mode.desktop_w) + "x" + std::to_string(c.mode.desktop_h) + "x" +
                 std::to_string(c.mode.desktop_depth));
    char line[512];
    const bool warned = odd_display_warning(c.mode, line, sizeof line);
    EXPECT_EQ(warned, c.line != nullptr);
    if (warned && c.line) {
      EXPECT_STREQ(line, c.line);
    }
  }
}
