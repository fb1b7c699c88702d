// Before the library starts: the command line's words (the switch words, --help and
// --version), the folder that holds Data/, and the window's name, class and icon; and the
// window's close button, which ends the game like the menu's exit button.
#include <allegro.h>

#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "data_ids.h"

#include "build_info.h"
#include "sim/escaped.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef ALLEGRO_WITH_XWINDOWS
// Allegro's X11 port; xalleg.h declares these but would bring all of Xlib's headers along.
extern "C" {
extern void* allegro_icon;  // XPM lines for the window's icon, read when allegro_init makes the window
void xwin_set_window_name(const char* name, const char* group);  // the window's WM_CLASS
}
#endif

namespace fs = std::filesystem;

namespace {

const char* const DATA_ENV = "MROWLIX_DATA";  // names the folder that holds Data/; nothing else is tried
const char* const WINDOW_NAME = "mrowlix";    // WM_CLASS: the program's name ...
const char* const WINDOW_CLASS = "Mrowlix";   // ... and its class, the desktop entry's StartupWMClass

// How to play, the controls and the other keys, as --help prints them.
const char* const CONTROLS_HELP =
    "How to play\n"
    "  Claw the other cat until its health runs out, or push it off its side of the\n"
    "  screen. Health is the red tint filling a cat's portrait from the top as it is\n"
    "  hurt; rage is the green tint rising from its foot. Growl (hold) to build rage:\n"
    "  a raging cat walks and claws faster, and rage drains when it stops growling.\n"
    "  Guard (hold) and claws do not land; claw from the guard for a quick\n"
    "  counter-claw, or walk away to hop back. A cat walking away slips claws too.\n"
    "  A fight ends when a cat has no health left or leaves the screen.\n"
    "\n"
    "Controls                            player 1 (right)   player 2 (left)\n"
    "  walk toward the other cat         Left               G\n"
    "  walk away                         Right              D\n"
    "  guard (hold to keep it)           Up                 R\n"
    "  growl (builds rage)               Down               F\n"
    "  claw (from the guard: counter)    Right Shift        Q\n"
    "  selection: previous / next cat    Left / Right       D / G\n"
    "  selection: choose / take back     Right Shift        Q\n"
    "\n"
    "F1 shows help and options at any time in the menu, the selection and a fight (which\n"
    "stands still meanwhile): the keys as they are now, and options that are saved at once.\n"
    "In the menu Up and Down move the highlight and Enter chooses. Escape returns to\n"
    "the menu from any screen; F12 ends the game at once. Any key leaves the credits,\n"
    "the ending and the end of a fight. Alt+Enter switches between full screen and a\n"
    "window.\n"
    "\n"
    "During a fight P or Pause pauses and goes on; M mutes and unmutes in the menu and\n"
    "in a fight. Gamepads present at start play too: the stick or d-pad walks, buttons\n"
    "1, 2 and 3 claw, guard and growl, button 8 (Start) chooses and pauses.\n"
    "The first start without a settings file asks about the menu's flashes, the picture's\n"
    "size and the helpers, and writes the settings file; the options screen (F1) and the\n"
    "file itself change every key, the gamepad buttons, the volume and the rest.\n"
    "mrowlix --settings writes a commented file if there is none and prints its path.\n"
    "\n"
    "Over the network the host plays player 1, the joiner player 2, each with its own\n"
    "player-1 keys; Escape leaves the session, P and F1 do nothing. The [network]\n"
    "settings set the port (7413), the input delay and the timeout. Replays and\n"
    "network games skip the first-start screen.\n"
    "\n"
    "Every fight is recorded as a replay in $XDG_DATA_HOME/mrowlix/replays (or\n"
    "~/.local/share/mrowlix/replays); mrowlix replay FILE plays one in the window, four\n"
    "times as fast while a key is held; Escape or F12 leaves.\n";

// Usage, every switch word, the controls and where the data is looked for.
void print_help(const char* program) {
  std::printf("Usage: %s [SWITCH-WORD...]\n       %s --help | --version | --settings\n"
              "       %s replay FILE [SWITCH-WORD...]\n"
              "       %s host [PORT] [SWITCH-WORD...]      wait for a player over the network\n"
              "       %s join HOST[:PORT] [SWITCH-WORD...] join a host over the network\n\n",
              program, program, program, program, program);
  std::printf("Mrowlix %s: a side-view fighting game of two street cats.\n\n", MROWLIX_VERSION);
  std::printf("Switch words, exactly as written, in any order:\n");
  for (const switch_word& s : SWITCH_WORDS) std::printf("  %-18s %s\n", s.word, s.help);
  std::printf("\nDisplay words; of several, the last one given counts:\n");
  for (const display_word& d : DISPLAY_WORDS) std::printf("  %-18s %s\n", d.word, d.help);
  std::printf("  %-18s %s\n", FULL_SCREEN_WORD, "full screen, over a window the settings file asks for");
  std::printf("\nEvery word may be written with two dashes before it (--windowed); -w is windowed.\n\n");
  std::printf("  %-18s %s\n  %-18s %s\n  %-18s %s\n\n", "--help", "print this and end", "--version",
              "print the version and end", "--settings", "write the settings file if there is none, print its path, end");
  std::printf("%s\n", CONTROLS_HELP);
  std::printf("The data is read from the first folder holding Data/ of: the game's own folder,\n"
              "the installed data folder, the current folder when its Data/ is the game's own\n"
              "(it holds %s); %s names another.\n",
              DATA_MARK_NAME, DATA_ENV);
}

// The folder of the running executable, "" when it cannot be told.
std::string executable_folder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 && std::strchr(argv0, '/')) self = fs::absolute(argv0, ec);
  if (ec || self.empty()) return "";
  return self.parent_path().string();
}

// The window icon's XPM lines, kept for as long as the window lives: the library takes
// the pointers when allegro_init makes the window.
std::vector<std::string> icon_lines;      // the strings of the XPM file
std::vector<const char*> icon_pointers;   // one pointer to each, as allegro_icon wants them

}  // namespace

// Answers --help and --version (true: the program ends with 0); otherwise applies the switch
// words after the program's name and names on stderr every other word, which the game ignores.
bool answer_command_line(int argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "mrowlix";
  for (int i = 1; i < argc; i++)
    if (argv[i] && std::strcmp(argv[i], "--help") == 0) {
      print_help(program);
      return true;
    }
  for (int i = 1; i < argc; i++)
    if (argv[i] && std::strcmp(argv[i], "--version") == 0) {
      std::printf("Mrowlix %s\n", MROWLIX_VERSION);
      return true;
    }
  for (int i = 1; i < argc; i++)
    if (argv[i] && !apply_switch_word(argv[i]))
      std::fprintf(stderr, "mrowlix: ignoring \"%s\": not a switch word (--help lists them)\n", escaped(argv[i]).c_str());
  return false;
}

// The first folder holding Data/: the one env_folder names when given, otherwise the
// executable's folder and the installed data folder, in that order, and last the current
// folder, but only when its Data/ is the game's own (it holds the generator's mark): a stray
// Data/ in the folder the game was started from is never taken. "" when none does; `tried`
// then lists every Data/ that was looked for.
std::string find_data_folder(const std::string& exe_folder, const char* env_folder, std::string* tried) {
  // A place, and whether its Data/ must carry the mark.
  struct place {
    std::string folder;
    bool marked;
  };
  std::vector<place> places;
  if (env_folder && *env_folder) {
    places.push_back({env_folder, false});
  } else {
    if (!exe_folder.empty()) {
      places.push_back({exe_folder, false});
      fs::path installed = MROWLIX_INSTALLED_DATA;
      if (installed.is_relative()) installed = fs::path(exe_folder) / installed;
      places.push_back({installed.lexically_normal().string(), false});
    }
    places.push_back({".", true});
  }
  tried->clear();
  for (const place& p : places) {
    const fs::path data = fs::path(p.folder) / "Data";
    std::error_code ec;
    const bool found = p.marked ? fs::is_regular_file(data / DATA_MARK_NAME, ec) : fs::is_directory(data, ec);
    if (found) return p.folder;
    if (!tried->empty()) *tried += ", ";
    *tried += data.string();
    if (p.marked) *tried += std::string(" (with its ") + DATA_MARK_NAME + ")";
  }
  return "";
}

// Finds the data folder and makes it the working directory, where the game loads ./Data/
// names from; false after one stderr line naming every place that was tried.
bool enter_data_folder(const char* argv0) {
  const char* env_folder = std::getenv(DATA_ENV);
  std::string tried;
  const std::string folder = find_data_folder(executable_folder(argv0), env_folder, &tried);
  if (folder.empty()) {
    if (env_folder && *env_folder)
      std::fprintf(stderr, "mrowlix: no game data: %s names a folder without Data/ (%s)\n", DATA_ENV,
                   escaped(tried).c_str());
    else
      std::fprintf(stderr, "mrowlix: no game data in any of %s; set %s to the folder that holds Data/\n",
                   escaped(tried).c_str(), DATA_ENV);
    return false;
  }
  std::error_code ec;
  if (folder != ".") fs::current_path(folder, ec);
  if (ec) {
    std::fprintf(stderr, "mrowlix: cannot enter the data folder %s: %s\n", escaped(folder).c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Gives the window, before allegro_init makes it, the game's name and class and its icon;
// an icon file that fails its check is named on stderr, and the game plays without the icon.
void name_the_window() {
#ifdef ALLEGRO_WITH_XWINDOWS
  xwin_set_window_name(WINDOW_NAME, WINDOW_CLASS);
#ifdef ALLEGRO_XWINDOWS_WITH_XPM
  if (const char* why = icon_problem(ICON_FILE, &icon_lines)) {
    std::fprintf(stderr, "mrowlix: cannot load %s: %s; the window has no icon\n", full_data_path(ICON_FILE).c_str(), why);
    // Not even the library's own, which a window of this game would wrongly carry.
    allegro_icon = nullptr;
    return;
  }
  icon_pointers.clear();
  for (const std::string& l : icon_lines) icon_pointers.push_back(l.c_str());
  allegro_icon = (void*)icon_pointers.data();
#endif
#endif
}

// The icon the library showed only through the old hints, also as today's desktops read it.
void give_window_its_icon() { give_window_net_icon(icon_lines); }
