// The settings file: where it lives, reading it (a line scan that names every bad line, then
// the library's own config functions over the good ones), the warning for each bad entry, and
// the commented default file that --settings writes. The game never writes it otherwise.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "app/app.h"

#include "sim/escaped.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const game_settings DEFAULT_SETTINGS = {
    DEFAULT_BINDINGS,  // today's keys
    true,              // gamepads used when present
    1,                 // a single gamepad plays for player 1
    {0, 1, 2, 7},      // buttons 1, 2 and 3 claw, guard and growl; button 8, Start on the usual pads
    100,               // the library's full volume
    false,             // sound on
    true,              // every fight recorded as a replay
    7413,              // the port a host listens on and a joiner asks at
    1,                 // over the network a key counts in the very next frame
    3,                 // three seconds of silence and the connection is lost
    10,                // a joiner asks its host for ten seconds
    false,             // no helpers: the game as it always was, until the first-start screen asks
    false,             // no file read
};

std::vector<std::string> settings_problems;

game_settings settings = DEFAULT_SETTINGS;

namespace {

const off_t LARGEST_FILE = 64 * 1024;  // a settings file is a few dozen lines
const int MOST_WARNINGS = 20;          // then one line counts the rest
const int BUTTONS = MAX_JOYSTICK_BUTTONS;
const size_t LONGEST_NUMBER = 6;     // digits after any leading zeros; more is out of every range
const int TOO_LARGE = 1000000;       // what a longer number reads as
// The settings' scales and the display's switch words for them; "1" is the game without one.
struct scale_word {
  const char* value;  // as the settings file writes it
  const char* word;   // the switch word
};
const scale_word SCALE_WORDS[] = {{"2", "scale2"}, {"3", "scale3"}, {"fit", "fit"}, {"fit_any", "fit_any"}};
const char* const COMMAND_LINE_SCALES[] = {"scale1", "scale2", "scale3", "fit", "fit_any"};  // any of these wins

// What a setting's value is.
enum value_kind {
  VALUE_KEY,       // a key name
  VALUE_BUTTON,    // a gamepad button, 1 to 32
  VALUE_PERCENT,   // a whole number from 0 to 100
  VALUE_YES_NO,    // yes or no
  VALUE_PLAYER,    // 1 or 2
  VALUE_WORDS,     // switch words, applied at once
  VALUE_SCALE,     // 1, 2, 3 or fit: a switch word, applied at once
  VALUE_NO_FLASH,  // yes or no: the no_flash switch word, applied at once
  VALUE_PORT,      // a network port, 1 to 65535
  VALUE_DELAY,     // frames of input delay over the network, 0 to 4
  VALUE_SECONDS,   // a whole number of seconds from 1 to 60
  VALUE_HELPERS,   // yes or no: the helpers drawn over the game's screens
};

// Entries that must not share a key or a button: both players' fight controls, the menu's
// keys, the gamepad's buttons. The menu's keys may be fight keys: the two never act together.
enum clash_group {
  CLASH_NONE,     // a value of its own
  CLASH_FIGHT,    // a fight key of either player
  CLASH_MENU,     // a menu key
  CLASH_BUTTONS,  // a gamepad button
};

typedef int* (*number_field)(game_settings&);
typedef bool* (*flag_field)(game_settings&);

// One entry the file may hold.
struct setting {
  const char* section;  // its [section]
  const char* name;     // its name there
  value_kind kind;      // what its value is
  number_field number;  // where a number or key goes; null for the others
  flag_field flag;      // where yes or no goes; null for the others
  clash_group group;    // the entries it must not share its key or button with
  const char* meaning;  // what it does, for the default file
};

// Every entry, in the default file's order.
const setting SETTINGS[] = {
    {"player1", "forward", VALUE_KEY, [](game_settings& s) { return &s.keys.player[0].forward; }, nullptr,
     CLASH_FIGHT, "player 1's walk toward the other cat; the cursor left in the selection"},
    {"player1", "back", VALUE_KEY, [](game_settings& s) { return &s.keys.player[0].back; }, nullptr,
     CLASH_FIGHT, "player 1's walk away; the cursor right"},
    {"player1", "guard", VALUE_KEY, [](game_settings& s) { return &s.keys.player[0].guard; }, nullptr,
     CLASH_FIGHT, "player 1's guard, held to keep it"},
    {"player1", "growl", VALUE_KEY, [](game_settings& s) { return &s.keys.player[0].growl; }, nullptr,
     CLASH_FIGHT, "player 1's growl"},
    {"player1", "claw", VALUE_KEY, [](game_settings& s) { return &s.keys.player[0].claw; }, nullptr,
     CLASH_FIGHT, "player 1's claw; confirms in the selection"},
    {"player2", "forward", VALUE_KEY, [](game_settings& s) { return &s.keys.player[1].forward; }, nullptr,
     CLASH_FIGHT, "player 2's walk toward the other cat; the cursor right in the selection"},
    {"player2", "back", VALUE_KEY, [](game_settings& s) { return &s.keys.player[1].back; }, nullptr,
     CLASH_FIGHT, "player 2's walk away; the cursor left"},
    {"player2", "guard", VALUE_KEY, [](game_settings& s) { return &s.keys.player[1].guard; }, nullptr,
     CLASH_FIGHT, "player 2's guard, held to keep it"},
    {"player2", "growl", VALUE_KEY, [](game_settings& s) { return &s.keys.player[1].growl; }, nullptr,
     CLASH_FIGHT, "player 2's growl"},
    {"player2", "claw", VALUE_KEY, [](game_settings& s) { return &s.keys.player[1].claw; }, nullptr,
     CLASH_FIGHT, "player 2's claw; confirms in the selection"},
    {"menu", "up", VALUE_KEY, [](game_settings& s) { return &s.keys.menu.up; }, nullptr,
     CLASH_MENU, "the menu's highlight up"},
    {"menu", "down", VALUE_KEY, [](game_settings& s) { return &s.keys.menu.down; }, nullptr,
     CLASH_MENU, "the menu's highlight down"},
    {"menu", "choose", VALUE_KEY, [](game_settings& s) { return &s.keys.menu.choose; }, nullptr,
     CLASH_MENU, "the menu's choice of the highlighted button"},
    {"gamepad", "use", VALUE_YES_NO, nullptr, [](game_settings& s) { return &s.gamepads; },
     CLASH_NONE, "use the gamepads present when the game starts"},
    {"gamepad", "lone_gamepad_player", VALUE_PLAYER, [](game_settings& s) { return &s.lone_gamepad_player; },
     nullptr, CLASH_NONE, "the player a single gamepad plays for, 1 or 2"},
    {"gamepad", "claw", VALUE_BUTTON, [](game_settings& s) { return &s.buttons.claw; }, nullptr,
     CLASH_BUTTONS, "the gamepad button that claws and confirms"},
    {"gamepad", "guard", VALUE_BUTTON, [](game_settings& s) { return &s.buttons.guard; }, nullptr,
     CLASH_BUTTONS, "the gamepad button that guards"},
    {"gamepad", "growl", VALUE_BUTTON, [](game_settings& s) { return &s.buttons.growl; }, nullptr,
     CLASH_BUTTONS, "the gamepad button that growls"},
    {"gamepad", "start", VALUE_BUTTON, [](game_settings& s) { return &s.buttons.start; }, nullptr,
     CLASH_BUTTONS, "the gamepad button that chooses in the menu and pauses a fight"},
    {"sound", "volume", VALUE_PERCENT, [](game_settings& s) { return &s.volume; }, nullptr,
     CLASH_NONE, "the game's volume, 0 to 100"},
    {"sound", "mute", VALUE_YES_NO, nullptr, [](game_settings& s) { return &s.mute; },
     CLASH_NONE, "start with the sound muted (M mutes and unmutes in the menu and in a fight)"},
    {"game", "switches", VALUE_WORDS, nullptr, nullptr,
     CLASH_NONE, "switch words used at every start, as on the command line (windowed, low_fps, ...)"},
    {"game", "scale", VALUE_SCALE, nullptr, nullptr,
     CLASH_NONE, "the display: 1, 2 or 3 times 640x480 in a window, fit or fit_any to the whole screen"},
    {"game", "no_flash", VALUE_NO_FLASH, nullptr, nullptr, CLASH_NONE,
     "yes: the menu never flashes (its flashes fill the screen with flickering noise and a loud sound)"},
    {"game", "helpers", VALUE_HELPERS, nullptr, [](game_settings& s) { return &s.helpers; }, CLASH_NONE,
     "yes: P1, P2 and CPU over the fighters, a second coat in a mirror match, the keys on the selection "
     "screen, the winner by player"},
    {"replays", "record", VALUE_YES_NO, nullptr, [](game_settings& s) { return &s.record_replays; },
     CLASH_NONE, "record every fight as a replay (the newest 50 are kept); mrowlix replay FILE plays one"},
    {"network", "port", VALUE_PORT, [](game_settings& s) { return &s.net_port; }, nullptr,
     CLASH_NONE, "the port mrowlix host listens on, and mrowlix join asks at when none is given"},
    {"network", "input_delay", VALUE_DELAY, [](game_settings& s) { return &s.net_input_delay; }, nullptr,
     CLASH_NONE, "frames between a key and the frame it counts in over the network, 0 to 4"},
    {"network", "timeout", VALUE_SECONDS, [](game_settings& s) { return &s.net_timeout; }, nullptr,
     CLASH_NONE, "seconds without a word from the other game before it counts as gone, 1 to 60"},
    {"network", "join_timeout", VALUE_SECONDS, [](game_settings& s) { return &s.net_join_timeout; }, nullptr,
     CLASH_NONE, "seconds a joining game asks its host without an answer before it gives up, 1 to 60"},
};
const int SETTING_COUNT = sizeof SETTINGS / sizeof SETTINGS[0];

// Keys the game reads itself and no setting may take.
struct own_key {
  int code;         // the key
  const char* use;  // what the game does with it
};
const own_key OWN_KEYS[] = {
    {KEY_ESC, "back to the menu"},
    {KEY_F12, "ends the game"},
    {KEY_P, "pause"},
    {KEY_PAUSE, "pause"},
    {KEY_M, "mute"},
    {KEY_F1, "help and options"},
};

// A good line of the file: an entry with its value as written.
struct found_entry {
  int setting;        // index in SETTINGS
  std::string value;  // as written, spaces trimmed
  int line;           // 1 for the first line
  bool dropped;       // given twice: neither line counts
};

// What the file set, for the warnings about entries that clash.
struct origin {
  int line;           // the line that set it, 0 for the default
  std::string value;  // as written
};

// Warnings, counted so that a file of garbage does not flood the terminal.
struct warning_list {
  std::vector<std::string>* out;  // where they go
  std::string path;               // the file they are about
  int count;                      // warnings so far

  // One warning about a line of the file, whose bytes it quotes escaped.
  void line(int number, const std::string& what) {
    count++;
    if (count <= MOST_WARNINGS) out->push_back(escaped(path) + ":" + std::to_string(number) + ": " + escaped(what));
  }
  // One warning about the whole file.
  void file(const std::string& what) {
    count++;
    out->push_back(escaped(path) + ": " + escaped(what));
  }
  // The count of those not shown.
  void finish() {
    if (count > MOST_WARNINGS)
      out->push_back(escaped(path) + ": " + std::to_string(count - MOST_WARNINGS) + " more bad lines not shown");
  }
};

// A string without the spaces around it.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace((unsigned char)s[a])) a++;
  while (b > a && std::isspace((unsigned char)s[b - 1])) b--;
  return s.substr(a, b - a);
}

// Two names alike but for the case of their letters, as the library compares them.
bool same(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

// Whether a section name is one of the file's.
bool known_section(const std::string& name) {
  for (const setting& s : SETTINGS)
    if (same(name, s.section)) return true;
  return false;
}

// The entry of a section by name, or -1.
int find_setting(const std::string& section, const std::string& name) {
  for (int i = 0; i < SETTING_COUNT; i++)
    if (same(section, SETTINGS[i].section) && same(name, SETTINGS[i].name)) return i;
  return -1;
}

// A line the library's parser could take for something else: a control character anywhere,
// or any byte beyond plain ASCII outside a comment.
bool is_binary(const std::string& line) {
  const bool comment = trim(line).rfind('#', 0) == 0;
  for (unsigned char c : line) {
    if (c == '\t') continue;
    if (c < 0x20 || c == 0x7f) return true;
    if (c >= 0x80 && !comment) return true;
  }
  return false;
}

// A whole number written with digits alone, leading zeros and all; -1 for anything else.
// A number beyond any setting's range reads as TOO_LARGE.
int whole_number(const std::string& s) {
  if (s.empty()) return -1;
  for (char c : s)
    if (!std::isdigit((unsigned char)c)) return -1;
  const size_t first = s.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  if (s.size() - first > LONGEST_NUMBER) return TOO_LARGE;
  return std::atoi(s.c_str() + first);
}

// yes, on, true or 1; no, off, false or 0; anything else is -1.
int yes_no(const std::string& s) {
  for (const char* y : {"yes", "on", "true", "1"})
    if (same(s, y)) return 1;
  for (const char* n : {"no", "off", "false", "0"})
    if (same(s, n)) return 0;
  return -1;
}

// An entry as it is named in the warnings: "[sound] volume = 150".
std::string entry_text(int i, const std::string& value) {
  return std::string("[") + SETTINGS[i].section + "] " + SETTINGS[i].name + " = " + value;
}

// A number setting's value as the file writes it.
std::string shown_value(int i, int value) {
  switch (SETTINGS[i].kind) {
    case VALUE_KEY:
      return key_name(value);
    case VALUE_BUTTON:
      return std::to_string(value + 1);
    default:
      return std::to_string(value);
  }
}

// The value an entry keeps when the file's is bad, as the file would write it.
std::string kept_value(int i, game_settings& s) {
  const setting& e = SETTINGS[i];
  if (e.number) return shown_value(i, *e.number(s));
  if (e.flag) return *e.flag(s) ? "yes" : "no";
  return e.kind == VALUE_SCALE ? "1" : "no";
}

// The start of a line for a warning, which quotes it escaped.
std::string excerpt(const std::string& s) {
  const size_t LONGEST = 40;
  return s.size() > LONGEST ? s.substr(0, LONGEST) + "..." : s;
}

// Reads the whole file; false, with a warning unless the file simply is not there, when it
// cannot be had.
bool read_file(const std::string& path, std::string* text, warning_list* warn) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) warn->file(std::string("cannot read it (") + std::strerror(errno) + "); using the default settings");
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    warn->file("a folder, not a file; using the default settings");
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    warn->file("not a plain file; using the default settings");
    return false;
  }
  if (st.st_size > LARGEST_FILE) {
    warn->file(std::to_string((long long)st.st_size) + " bytes, more than a settings file holds (" +
               std::to_string((long long)LARGEST_FILE) + "); using the default settings");
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    warn->file(std::string("cannot read it (") + std::strerror(errno) + "); using the default settings");
    return false;
  }
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0 && (off_t)text->size() <= LARGEST_FILE) text->append(buf, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    warn->file("cannot read it; using the default settings");
    return false;
  }
  return true;
}

// The line scan: every line that is not a good entry gets its warning here; the good ones
// are returned in file order, an entry given twice marked dropped.
std::vector<found_entry> scan_lines(const std::string& text, warning_list* warn) {
  std::vector<found_entry> found;
  std::string section;
  bool section_known = false;
  bool in_section = false;
  size_t start = 0;
  // An editor's byte order mark is not part of the first line.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  for (int number = 1; start < text.size(); number++) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    if (line.size() > (size_t)SETTINGS_LONGEST_LINE) {
      warn->line(number, "a line of " + std::to_string(line.size()) + " characters, longer than " +
                             std::to_string(SETTINGS_LONGEST_LINE) + "; ignored");
      continue;
    }
    if (is_binary(line)) {
      warn->line(number, "binary data (\"" + excerpt(line) + "\"); ignored");
      continue;
    }
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    if (t[0] == '[') {
      in_section = true;
      section = t.back() == ']' ? trim(t.substr(1, t.size() - 2)) : "";
      section_known = known_section(section);
      if (!section_known) warn->line(number, "\"" + t + "\": no such section; its entries are ignored");
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) {
      warn->line(number, "\"" + t + "\": no \"=\" between a name and a value; ignored");
      continue;
    }
    if (!in_section) {
      warn->line(number, "\"" + t + "\": an entry before any [section]; ignored");
      continue;
    }
    if (!section_known) continue;
    const std::string name = trim(t.substr(0, eq));
    const std::string value = trim(t.substr(eq + 1));
    const int i = find_setting(section, name);
    if (i < 0) {
      warn->line(number, "\"" + t + "\": no such setting in [" + section + "]; ignored");
      continue;
    }
    bool twice = false;
    for (found_entry& f : found) {
      if (f.setting != i) continue;
      twice = true;
      f.dropped = true;
      warn->line(number, entry_text(i, value) + ": given again (first on line " + std::to_string(f.line) +
                             "); neither counts, the default stays");
      break;
    }
    found.push_back({i, value, number, twice});
  }
  return found;
}

// Whether an entry is one of the choices "classic" leaves aside: the display, the flashes, the helpers.
bool set_aside_by_classic(int i) {
  const value_kind k = SETTINGS[i].kind;
  return k == VALUE_SCALE || k == VALUE_NO_FLASH || k == VALUE_HELPERS;
}

// A value the library's config functions read back, checked for its kind and put in place;
// a bad one gives its warning and leaves the default.
void take_value(int i, const std::string& value, int line, bool scale_on_command_line, game_settings* s,
                std::vector<origin>* origins, warning_list* warn) {
  const setting& e = SETTINGS[i];
  // Under "classic" the choices of the first-start and options screens stay out of the game.
  if (set_classic && set_aside_by_classic(i)) return;
  const std::string entry = entry_text(i, value);
  auto keep = [&](const std::string& why, const std::string& kept) { warn->line(line, entry + ": " + why + "; keeping " + kept); };
  // Only the switch words may be left empty: no words, none applied.
  if (value.empty() && e.kind != VALUE_WORDS) return keep("no value", kept_value(i, *s));
  switch (e.kind) {
    case VALUE_KEY: {
      const int code = key_code_of(value.c_str());
      const int old = *e.number(*s);
      if (!code) return keep("no key is called \"" + value + "\"", key_name(old));
      for (const own_key& k : OWN_KEYS)
        if (k.code == code) return keep(std::string(key_name(code)) + " is the game's own (" + k.use + ")", key_name(old));
      *e.number(*s) = code;
      (*origins)[i] = {line, value};
      return;
    }
    case VALUE_BUTTON: {
      const int b = whole_number(value);
      const int old = *e.number(*s);
      if (b < 1 || b > BUTTONS) return keep("not a button from 1 to " + std::to_string(BUTTONS), std::to_string(old + 1));
      *e.number(*s) = b - 1;
      (*origins)[i] = {line, value};
      return;
    }
    case VALUE_PERCENT: {
      const int v = whole_number(value);
      if (v < 0 || v > 100) return keep("not a whole number from 0 to 100", std::to_string(*e.number(*s)));
      *e.number(*s) = v;
      return;
    }
    case VALUE_PORT:
    case VALUE_DELAY:
    case VALUE_SECONDS: {
      const int lo = e.kind == VALUE_DELAY ? 0 : 1;
      const int hi = e.kind == VALUE_PORT ? 65535 : e.kind == VALUE_DELAY ? 4 : 60;
      const int v = whole_number(value);
      if (v < lo || v > hi)
        return keep("not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
                    std::to_string(*e.number(*s)));
      *e.number(*s) = v;
      return;
    }
    case VALUE_PLAYER: {
      const int p = whole_number(value);
      if (p != 1 && p != 2) return keep("not 1 or 2", std::to_string(*e.number(*s)));
      *e.number(*s) = p;
      return;
    }
    case VALUE_YES_NO:
    case VALUE_HELPERS: {
      const int y = yes_no(value);
      if (y < 0) return keep("not yes or no", *e.flag(*s) ? "yes" : "no");
      *e.flag(*s) = y == 1;
      return;
    }
    case VALUE_WORDS: {
      size_t p = 0;
      while (p < value.size()) {
        size_t q = value.find_first_of(" \t", p);
        if (q == std::string::npos) q = value.size();
        const std::string word = value.substr(p, q - p);
        if (!word.empty() && !apply_switch_word(word.c_str()))
          warn->line(line, entry + ": no switch word \"" + word + "\"; the others count");
        p = q + 1;
      }
      return;
    }
    case VALUE_SCALE: {
      if (value == "1") return;
      const char* word = nullptr;
      for (const scale_word& w : SCALE_WORDS)
        if (same(value, w.value)) word = w.word;
      if (!word) return keep("not 1, 2, 3, fit or fit_any", "1");
      // A scale on the command line wins over the file's.
      if (scale_on_command_line) return;
      if (!apply_switch_word(word)) keep(std::string("this game has no switch word ") + word, "1");
      return;
    }
    case VALUE_NO_FLASH: {
      const int y = yes_no(value);
      if (y < 0) return keep("not yes or no", "no");
      if (y == 1 && !apply_switch_word("no_flash")) keep("this game has no switch word no_flash", "no");
      return;
    }
  }
}

// Two entries of a group on one key or button: the one the file set last goes back to its
// default, again and again until no two share, since a default may clash anew.
void settle_clashes(clash_group group, game_settings* s, std::vector<origin>* origins, warning_list* warn) {
  for (;;) {
    int loser = -1, winner = -1;
    for (int a = 0; a < SETTING_COUNT; a++)
      for (int b = 0; b < SETTING_COUNT; b++) {
        if (a == b || SETTINGS[a].group != group || SETTINGS[b].group != group) continue;
        if (*SETTINGS[a].number(*s) != *SETTINGS[b].number(*s)) continue;
        if ((*origins)[a].line == 0) continue;
        // Of the two, the one set later in the file gives way.
        if (loser < 0 || (*origins)[a].line > (*origins)[loser].line) {
          loser = a;
          winner = b;
        }
      }
    if (loser < 0) return;
    game_settings d = DEFAULT_SETTINGS;
    const int value = *SETTINGS[loser].number(*s);
    const int fallback = *SETTINGS[loser].number(d);
    warn->line((*origins)[loser].line, entry_text(loser, (*origins)[loser].value) + ": " + shown_value(loser, value) +
                                           " is already [" + SETTINGS[winner].section + "] " +
                                           SETTINGS[winner].name + "; keeping " +
                                           shown_value(loser, fallback));
    *SETTINGS[loser].number(*s) = fallback;
    (*origins)[loser] = {0, ""};
  }
}

}  // namespace

// Where the settings file is, by the XDG rules.
std::string settings_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    base = std::string(home) + "/.config";
  }
  return base + "/mrowlix/settings.cfg";
}

// The line scan, then the library's config functions over the good lines, pushed and popped
// so that the library's own config is as it was; then the clashes settled.
game_settings read_settings(const std::string& path, bool scale_on_command_line, std::vector<std::string>* warnings) {
  game_settings s = DEFAULT_SETTINGS;
  warning_list warn = {warnings, path, 0};
  std::string text;
  if (path.empty() || !read_file(path, &text, &warn)) return s;
  s.from_file = true;
  std::vector<found_entry> found = scan_lines(text, &warn);

  // The good lines, and only those, go to the library's parser: what it reads back is what
  // the scan checked.
  std::string good;
  for (const found_entry& f : found)
    if (!f.dropped) good += std::string("[") + SETTINGS[f.setting].section + "]\n" + SETTINGS[f.setting].name + " = " + f.value + "\n";
  std::vector<origin> origins(SETTING_COUNT, origin{0, ""});
  push_config_state();
  set_config_data(good.c_str(), (int)good.size());
  for (const found_entry& f : found) {
    if (f.dropped) continue;
    const setting& e = SETTINGS[f.setting];
    // The library gives no value for an entry left empty: it gets its warning all the same.
    const char* value = get_config_string(e.section, e.name, nullptr);
    take_value(f.setting, value ? value : "", f.line, scale_on_command_line, &s, &origins, &warn);
  }
  pop_config_state();

  for (clash_group g : {CLASH_FIGHT, CLASH_MENU, CLASH_BUTTONS}) settle_clashes(g, &s, &origins, &warn);
  warn.finish();
  return s;
}

// The settings in use, and their keys the game's.
void use_settings(const game_settings& s) {
  settings = s;
  bindings = s.keys;
}

// Reads the user's file at start; its warnings go to stderr, one line each.
void load_settings(int argc, char** argv) {
  bool scale_on_command_line = false;
  for (int i = 1; i < argc; i++) {
    if (!argv[i]) continue;
    // A word may be written with two dashes before it.
    const char* word = std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] ? argv[i] + 2 : argv[i];
    for (const char* w : COMMAND_LINE_SCALES)
      if (std::strcmp(word, w) == 0) scale_on_command_line = true;
    if (std::strcmp(word, "classic") == 0) set_classic = true;
  }
  std::vector<std::string> warnings;
  const game_settings s = read_settings(settings_path(), scale_on_command_line, &warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "mrowlix: %s\n", w.c_str());
  settings_problems = warnings;
  use_settings(s);
}

// Whether the command line asks for the settings file rather than the game.
bool asks_for_settings(int argc, char** argv) {
  for (int i = 1; i < argc; i++)
    if (argv[i] && std::strcmp(argv[i], "--settings") == 0) return true;
  return false;
}

// The default file, made from the table of entries, so it always lists every one.
std::string default_settings_text() {
  std::string t =
      "# Mrowlix settings, read when the game starts. The game's own screens (the first start,\n"
      "# F1's options) write their changes into it, keeping every other line and comment.\n"
      "# The Allegro library's config format: a [section] line, then name = value lines.\n"
      "# A comment is a line of its own starting with #; after a value, # is part of it.\n"
      "# A bad line is named on stderr when the game starts and its entry keeps the default.\n"
      "#\n"
      "# Keys by their Allegro names, in any case: A to Z, 0 to 9, 0_PAD to 9_PAD, F1 to F11,\n"
      "# LEFT RIGHT UP DOWN, LSHIFT RSHIFT LCONTROL RCONTROL ALT ALTGR LWIN RWIN MENU,\n"
      "# SPACE ENTER TAB BACKSPACE INSERT DEL HOME END PGUP PGDN, TILDE MINUS EQUALS\n"
      "# OPENBRACE CLOSEBRACE COLON QUOTE BACKSLASH BACKSLASH2 COMMA STOP SLASH,\n"
      "# SLASH_PAD ASTERISK MINUS_PAD PLUS_PAD DEL_PAD ENTER_PAD, PRTSCR SCRLOCK NUMLOCK CAPSLOCK.\n"
      "# ESC, F12, F1, P, PAUSE and M are the game's own. No two fight keys of the two players may\n"
      "# be the same key; the menu's keys may be fight keys.\n"
      "# Gamepad buttons count from 1 (jstest counts from 0).\n";
  const char* section = "";
  for (int i = 0; i < SETTING_COUNT; i++) {
    const setting& e = SETTINGS[i];
    if (std::strcmp(section, e.section) != 0) {
      section = e.section;
      t += std::string("\n[") + section + "]\n";
    }
    game_settings d = DEFAULT_SETTINGS;
    std::string value;
    if (e.number)
      value = shown_value(i, *e.number(d));
    else if (e.flag)
      value = *e.flag(d) ? "yes" : "no";
    else if (e.kind == VALUE_SCALE)
      value = "1";
    else if (e.kind == VALUE_NO_FLASH)
      value = "no";
    t += std::string("# ") + e.meaning + "\n" + e.name + " =" + (value.empty() ? "" : " " + value) + "\n";
  }
  return t;
}

bool write_whole(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += (size_t)n;
  }
  return true;
}

std::string make_private_folders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string above = folder.substr(0, slash);
    if (!above.empty() && mkdir(above.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot make the folder " + escaped(above) + " (" + std::strerror(errno) + ")";
    if (slash == std::string::npos) return "";
  }
}

namespace {

// Says on stderr why the settings file could not be written; the exit status for it.
int cannot_write(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "mrowlix: cannot write %s: %s\n", escaped(path).c_str(), why.c_str());
  return 1;
}

// What a path that stat cannot follow holds: a symbolic link to a missing file or a loop of links.
std::string unfollowable(const std::string& path, int stat_error) {
  if (stat_error == ELOOP) return "a loop of symbolic links";
  char target[4096];
  const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  if (n < 0) return std::strerror(stat_error);
  target[n] = 0;
  return std::string("a symbolic link to ") + escaped(target) + ", which is not there";
}

}  // namespace

// --settings: writes the default file where none is, prints the path; the exit status.
int write_default_settings(const std::string& path) {
  if (path.empty()) {
    std::fprintf(stderr, "mrowlix: neither XDG_CONFIG_HOME nor HOME names a folder: nowhere to keep the settings\n");
    return 1;
  }
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    std::printf("%s\n", path.c_str());
    if (!output_written()) return 1;
    if (S_ISREG(st.st_mode)) return 0;
    std::fprintf(stderr, "mrowlix: %s: not a plain file; the game uses the default settings\n", escaped(path).c_str());
    return 1;
  }
  const int stat_error = errno;
  struct stat link_st;
  // A symbolic link that leads nowhere is there all the same: nothing could be linked in its place.
  // A missing folder, or a file where a folder should be, is named by the folders' loop below.
  if ((stat_error != ENOENT && stat_error != ENOTDIR) || lstat(path.c_str(), &link_st) == 0)
    return cannot_write(path, unfollowable(path, stat_error));
  // The folders as the XDG rules ask for them: private to the user.
  const std::string folders = make_private_folders(path.substr(0, path.rfind('/')));
  if (!folders.empty()) return cannot_write(path, folders);
  // Written aside and linked into place, so that no half-written file is ever read and no
  // file that appeared meanwhile is overwritten.
  std::string temp;
  const int fd = open_settings_temp(path.substr(0, path.rfind('/')), &temp);
  if (fd < 0) return cannot_write(path, std::strerror(errno));
  const bool written = write_whole(fd, default_settings_text()) && fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && written) {
    saved = errno;
    unlink(temp.c_str());
    return cannot_write(path, std::strerror(saved));
  }
  if (!written) {
    unlink(temp.c_str());
    return cannot_write(path, std::strerror(saved));
  }
  const bool linked = link(temp.c_str(), path.c_str()) == 0;
  saved = errno;
  unlink(temp.c_str());
  if (!linked && saved != EEXIST) return cannot_write(path, std::strerror(saved));
  // What appeared meanwhile is kept, as a file already there is; anything else is no settings file.
  if (stat(path.c_str(), &st) != 0) return cannot_write(path, unfollowable(path, errno));
  std::printf("%s\n", path.c_str());
  if (!output_written()) return 1;
  if (S_ISREG(st.st_mode)) return 0;
  std::fprintf(stderr, "mrowlix: %s: not a plain file; the game uses the default settings\n", escaped(path).c_str());
  return 1;
}
