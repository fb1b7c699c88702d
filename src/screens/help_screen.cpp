// Help and options, the game's own screen: F1 opens it from the menu, the selection and a fight
// in progress, which stands still meanwhile (the game takes no step while it shows); Escape or
// F1 goes back. It shows how to play and both players' controls as they are bound now, and its
// options change at once and are saved into the settings file at once. Also the short notices
// the game gives over its screens, and the menu's notice of a settings file with problems.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cstdio>

namespace {

// The screen's rows the player can choose, top to bottom.
const int ROW_FIRST_KEY = 0;                                // player 1's five keys, then player 2's
const int ROW_RESET_KEYS = ROW_FIRST_KEY + PLAYERS * PAD_CONTROLS;
const int ROW_VOLUME = ROW_RESET_KEYS + 1;
const int ROW_SOUND = ROW_VOLUME + 1;
const int ROW_SCREEN = ROW_SOUND + 1;
const int ROW_PICTURE = ROW_SCREEN + 1;
const int ROW_FLASHES = ROW_PICTURE + 1;
const int ROW_HELPERS = ROW_FLASHES + 1;
const int ROW_REPLAYS = ROW_HELPERS + 1;
const int ROWS = ROW_REPLAYS + 1;

const int VOLUME_STEP = 10;      // Left and Right move the volume this far
const int FULL_VOLUME = 100;
const int PITCH = 10;            // between two lines
const int TITLE_TOP = 4;         // "HELP AND OPTIONS", twice the font's size
const int TITLE_SCALE = 2;
const int HOW_TO_Y = 26;         // the heading of how to play, its lines below
const int CONTROLS_Y = 124;      // the heading of the controls, the key rows below
const int OPTIONS_Y = 270;       // the heading of the options, their rows below
const int MESSAGE_Y = 356;       // what the last change did
const int PROBLEMS_Y = 372;      // the settings file's problems at start
const int MOST_PROBLEM_LINES = 5;
const int PROBLEM_WIDTH = 74;    // characters of a problem's line
const int FILE_Y = 446;          // where the settings are kept
const int KEYS_Y = 464;          // this screen's keys
const int LEFT_X = 8;            // a row's name, after the chosen row's mark
const int ROW_X = 24;            // every other line
const int VALUE_X = ROW_X + 8 * 26;   // its key or value
const int PAD_X = ROW_X + 8 * 42;     // a key row's gamepad control
const int NOTICE_FRAMES = 120;   // a notice shows two seconds
const size_t NOTICE_LONGEST = 76;  // characters of a notice, to stay on the screen
const int NOTICE_TOP = 388;      // inside the menu's window, which the menu repaints every frame
const int SETTINGS_NOTICE_FRAMES = 600;  // the notice of a bad settings file shows ten seconds

const char* const HOW_TO_PLAY[] = {
    "Claw the other cat until its health runs out, or push it off its side.",
    "Health: the red tint that fills a cat's portrait from the top as it is hurt.",
    "Rage: the green tint rising from the portrait's foot. Growl (hold) to build",
    "it: a raging cat walks and claws faster; rage drains when it stops growling.",
    "Guard (hold): claws do not land on you. From the guard, claw for a quick",
    "counter-claw, or walk away to hop back. A cat walking away slips claws too.",
    "Clawed while growling, a cat claws wildly until its rage is spent.",
    "A fight ends when a cat's health is gone or it leaves the screen.",
};

// The screen as it stands.
struct help_state {
  bool open;             // it shows
  int row;               // the chosen row
  bool awaiting_key;     // Enter on a key row: the next key pressed goes to it
  std::string message;   // what the last change did, or why it could not
  int message_tone;      // OWN_DONE or OWN_WARN
  std::vector<std::string> lines;  // every line of the last picture, top to bottom
};
help_state help = {};

int notice_frames = 0;         // frames the notice still shows
std::string notice_words;      // the notice
int settings_notice_frames = SETTINGS_NOTICE_FRAMES;  // frames left of the menu's notice of the settings' problems

// Whether F1 may open the screen now: in the menu, the selection and a fight in progress; never
// in a game over the network, which cannot stand still.
bool help_allowed() {
  if (game.rematch) return false;
  return game.room == ROOM_MENU || game.room == ROOM_SELECTION || sim_fighting(game);
}

// Whether a key went down in this frame, or one of the menu's keys for the same purpose.
bool pressed(int code, int menu_code = 0) { return key_pressed[code] || (menu_code > 0 && key_pressed[menu_code]); }

// The first key that went down in this frame, or 0.
int first_pressed_key() {
  for (int k = 1; k < KEY_MAX; k++)
    if (key_pressed[k]) return k;
  return 0;
}

// Says what a change did, or why it did not count.
void tell(const std::string& words, int tone) {
  help.message = words;
  help.message_tone = tone;
}

// Saves entries into the settings file and says so.
void save(const std::vector<settings_entry>& entries) {
  std::string why;
  if (save_settings(settings_path(), entries, &why)) {
    std::string what;
    for (const settings_entry& e : entries) {
      if (!what.empty()) what += ", ";
      what += e.window ? std::string(e.value == "yes" ? "window" : "full screen") : e.name + " = " + e.value;
    }
    tell("Saved: " + what, OWN_DONE);
    return;
  }
  std::fprintf(stderr, "mrowlix: not saved: %s\n", why.c_str());
  tell("Not saved (it counts until the game ends): " + why, OWN_WARN);
}

// A yes or no as the settings file writes it.
const char* yes_no(bool on) { return on ? "yes" : "no"; }

// The player and control of a key row.
int row_player(int row) { return (row - ROW_FIRST_KEY) / PAD_CONTROLS; }
int row_control(int row) { return (row - ROW_FIRST_KEY) % PAD_CONTROLS; }

// The key pressed for the awaited row: given to it, or refused with the reason.
void take_key(int code) {
  help.awaiting_key = false;
  const int p = row_player(help.row), c = row_control(help.row);
  const int old = pad_key(bindings.player[p], c);
  const std::string refusal = key_refusal(bindings, p, c, code);
  if (!refusal.empty()) {
    tell(refusal + ": " + key_name(old) + " kept", OWN_WARN);
    return;
  }
  const std::vector<settings_entry> entries = give_key(&bindings, p, c, code);
  settings.keys = bindings;
  save(entries);
}

// Every key of both players and the menu back to the defaults.
void reset_keys_to_defaults() {
  bindings = DEFAULT_BINDINGS;
  settings.keys = bindings;
  std::vector<settings_entry> entries;
  for (int p = 0; p < PLAYERS; p++)
    for (int c = 0; c < PAD_CONTROLS; c++)
      entries.push_back({"player" + std::to_string(p + 1), control_name(c), key_name(pad_key(bindings.player[p], c)), false});
  entries.push_back({"menu", "up", key_name(bindings.menu.up), false});
  entries.push_back({"menu", "down", key_name(bindings.menu.down), false});
  entries.push_back({"menu", "choose", key_name(bindings.menu.choose), false});
  save(entries);
  tell("Every key is back to its default" + std::string(help.message_tone == OWN_DONE ? ", and saved" : ": " + help.message),
       help.message_tone);
}

// An option changed one way (-1 or +1; Enter is +1).
void change_option(int row, int way) {
  switch (row) {
    case ROW_VOLUME: {
      int v = settings.volume + way * VOLUME_STEP;
      if (v > FULL_VOLUME) v = way > 0 && settings.volume == FULL_VOLUME ? 0 : FULL_VOLUME;
      if (v < 0) v = 0;
      settings.volume = v;
      sound_volume_changed();
      save({{"sound", "volume", std::to_string(v), false}});
      return;
    }
    case ROW_SOUND:
      set_muted(!sound_muted());
      settings.mute = sound_muted();
      save({{"sound", "mute", yes_no(settings.mute), false}});
      return;
    case ROW_SCREEN: {
      std::string problem;
      if (toggle_window(&problem))
        tell(std::string("Saved: ") + (showing_window() ? "window" : "full screen"), OWN_DONE);
      else
        tell(problem, OWN_WARN);
      return;
    }
    case ROW_PICTURE: {
      const bool fit = set_display == DISPLAY_PLAIN;
      std::string why;
      if (!switch_display(fit ? DISPLAY_FIT : DISPLAY_PLAIN, set_windowed, &why)) {
        tell(why, OWN_WARN);
        return;
      }
      save({{"game", "scale", fit ? "fit" : "1", false}});
      return;
    }
    case ROW_FLASHES:
      set_no_flash = !set_no_flash;
      save({{"game", "no_flash", yes_no(set_no_flash), false}});
      return;
    case ROW_HELPERS:
      settings.helpers = !settings.helpers;
      save({{"game", "helpers", yes_no(settings.helpers), false}});
      return;
    case ROW_REPLAYS:
      settings.record_replays = !settings.record_replays;
      // A fight being recorded is kept as far as it went.
      if (!settings.record_replays) finish_recording();
      recording_replays = settings.record_replays;
      save({{"replays", "record", yes_no(settings.record_replays), false}});
      return;
    default:
      return;
  }
}

// The gamepad's part in a control, for its row.
std::string pad_words(int control) {
  if (!settings.gamepads) return "";
  switch (control) {
    case CONTROL_FORWARD:
    case CONTROL_BACK:
      return "pad: stick";
    case CONTROL_GUARD:
      return "pad: button " + std::to_string(settings.buttons.guard + 1);
    case CONTROL_GROWL:
      return "pad: button " + std::to_string(settings.buttons.growl + 1);
    default:
      return "pad: button " + std::to_string(settings.buttons.claw + 1);
  }
}

// An option row's name and value.
void option_text(int row, std::string* name, std::string* value) {
  switch (row) {
    case ROW_RESET_KEYS: *name = "Reset every key to its default"; *value = ""; return;
    case ROW_VOLUME: *name = "Volume"; *value = std::to_string(settings.volume) + " %"; return;
    case ROW_SOUND: *name = "Sound (M)"; *value = sound_muted() ? "muted" : "on"; return;
    case ROW_SCREEN: *name = "Screen (Alt+Enter)"; *value = showing_window() ? "window" : "full screen"; return;
    case ROW_PICTURE: *name = "Picture"; *value = set_display == DISPLAY_PLAIN ? "original size" : "fit the screen"; return;
    case ROW_FLASHES: *name = "Menu flashes"; *value = set_no_flash ? "off" : "on"; return;
    case ROW_HELPERS: *name = "Helpers"; *value = settings.helpers ? "on" : "off"; return;
    default: *name = "Record replays"; *value = settings.record_replays ? "yes" : "no"; return;
  }
}

// The screen's y of a row.
int row_y(int row) {
  if (row < ROW_RESET_KEYS) return CONTROLS_Y + PITCH * (1 + row);
  if (row == ROW_RESET_KEYS) return CONTROLS_Y + PITCH * (1 + ROW_RESET_KEYS);
  return OPTIONS_Y + PITCH * (1 + row - ROW_VOLUME);
}

// The settings file's problems as the screen shows them: the file named by its name alone, each
// problem folded into lines of the screen's width, as many lines as there is room for.
std::vector<std::string> problem_lines() {
  const std::string path = settings_path();
  const std::string name = path.substr(path.rfind('/') + 1);
  std::vector<std::string> out;
  for (std::string p : settings_problems) {
    if (!path.empty() && p.compare(0, path.size(), path) == 0) p = name + p.substr(path.size());
    while (!p.empty() && (int)out.size() < MOST_PROBLEM_LINES) {
      size_t cut = p.size();
      if ((int)cut > PROBLEM_WIDTH) {
        cut = p.rfind(' ', PROBLEM_WIDTH);
        if (cut == std::string::npos || cut <= 2) cut = PROBLEM_WIDTH;
      }
      out.push_back(p.substr(0, cut));
      p = cut < p.size() ? "  " + p.substr(cut + (p[cut] == ' ' ? 1 : 0)) : "";
    }
  }
  return out;
}

// One line of the picture, kept in the list of lines too.
void line(BITMAP* page, const std::string& words, int x, int y, int tone) {
  own_text(page, words, x, y, tone);
  help.lines.push_back(words);
}

}  // namespace

bool help_open() { return help.open; }

bool help_frame() {
  if (!help.open) {
    if (!key_pressed[KEY_F1] || !help_allowed()) return false;
    help.open = true;
    help.awaiting_key = false;
    tell("", OWN_DONE);
    settings_notice_frames = 0;
    return true;
  }
  if (help.awaiting_key) {
    const int code = first_pressed_key();
    if (code) take_key(code);
    return true;
  }
  if (pressed(KEY_ESC) || pressed(KEY_F1)) {
    help.open = false;
    // The menu repaints its whole screen, which this one covered.
    if (game.room == ROOM_MENU) menu_restart(true);
    return true;
  }
  if (pressed(KEY_UP, bindings.menu.up)) help.row = (help.row + ROWS - 1) % ROWS;
  if (pressed(KEY_DOWN, bindings.menu.down)) help.row = (help.row + 1) % ROWS;
  const bool enter = pressed(KEY_ENTER, bindings.menu.choose) || pressed(KEY_ENTER_PAD) || pressed(KEY_SPACE);
  const int way = pressed(KEY_RIGHT) ? 1 : pressed(KEY_LEFT) ? -1 : enter ? 1 : 0;
  if (help.row < ROW_RESET_KEYS) {
    if (enter) {
      help.awaiting_key = true;
      const int p = row_player(help.row), c = row_control(help.row);
      tell("Press the new key for player " + std::to_string(p + 1) + "'s " + control_words(c) + " (Escape: keep " +
               key_name(pad_key(bindings.player[p], c)) + ")",
           OWN_GOLD);
    }
  } else if (help.row == ROW_RESET_KEYS) {
    if (enter) reset_keys_to_defaults();
  } else if (way != 0) {
    change_option(help.row, way);
  }
  return true;
}

void draw_help(BITMAP* page) {
  help.lines.clear();
  if (!page) return;
  own_clear(page);
  own_title(page, "HELP AND OPTIONS", TITLE_SCALE, TITLE_TOP);
  help.lines.push_back("HELP AND OPTIONS");
  line(page, "How to play", ROW_X, HOW_TO_Y, OWN_GOLD);
  int y = HOW_TO_Y + PITCH;
  for (const char* l : HOW_TO_PLAY) {
    line(page, l, ROW_X, y, OWN_TEXT);
    y += PITCH;
  }
  line(page, "Controls: Enter on one, then press its new key", ROW_X, CONTROLS_Y, OWN_GOLD);
  line(page, "Options: Left/Right or Enter to change, saved at once", ROW_X, OPTIONS_Y, OWN_GOLD);
  own_bar(page, row_y(help.row), 1, PITCH);
  for (int row = 0; row < ROWS; row++) {
    const int ry = row_y(row);
    std::string name, value;
    if (row < ROW_RESET_KEYS) {
      const int p = row_player(row), c = row_control(row);
      name = "Player " + std::to_string(p + 1) + "  " + control_words(c);
      value = help.awaiting_key && row == help.row ? "press a key..." : key_name(pad_key(bindings.player[p], c));
      line(page, pad_words(c), PAD_X, ry, OWN_DIM);
    } else {
      option_text(row, &name, &value);
    }
    // The chosen row is marked as well as lit.
    line(page, (row == help.row ? "> " : "  ") + name, LEFT_X, ry, OWN_TEXT);
    if (!value.empty()) line(page, value, VALUE_X, ry, OWN_GOLD);
  }
  line(page,
       "Menu: " + std::string(key_name(bindings.menu.up)) + "/" + key_name(bindings.menu.down) + " and " +
           key_name(bindings.menu.choose) + "   P: pause   M: mute   Esc: menu   F12: quit",
       ROW_X, row_y(ROW_RESET_KEYS) + PITCH + 2, OWN_DIM);
  if (!help.message.empty()) line(page, help.message, ROW_X, MESSAGE_Y, help.message_tone);
  if (!settings_problems.empty()) {
    line(page, "Problems in the settings file at start (their defaults were kept):", ROW_X, PROBLEMS_Y, OWN_WARN);
    const std::vector<std::string> lines = problem_lines();
    for (int i = 0; i < (int)lines.size(); i++) line(page, lines[i], ROW_X, PROBLEMS_Y + PITCH * (1 + i), OWN_WARN);
  }
  line(page, "Settings: " + shown_path(settings_path()), ROW_X, FILE_Y, OWN_DIM);
  line(page, "Up/Down: choose   Enter: change   Esc or F1: back to the game", ROW_X, KEYS_Y, OWN_TEXT);
}

void reset_help() {
  help = help_state{};
  notice_frames = 0;
  notice_words.clear();
  settings_notice_frames = SETTINGS_NOTICE_FRAMES;
}

const std::vector<std::string>& help_lines() { return help.lines; }

void show_notice(const std::string& words) {
  notice_words = words;
  notice_frames = set_low_fps ? NOTICE_FRAMES / 2 : NOTICE_FRAMES;
}

void draw_notice(const sim_state& shown, BITMAP* page) {
  if (notice_frames <= 0 || !page) return;
  notice_frames--;
  std::string words = notice_words;
  if (words.size() > NOTICE_LONGEST) words = words.substr(0, NOTICE_LONGEST - 3) + "...";
  draw_sign(page, words.c_str(), 1, NOTICE_TOP);
  // The menu repaints only its window: once a notice wider than it is gone, the whole screen.
  if (notice_frames == 0 && shown.shown_room == ROOM_MENU) menu_restart(true);
}

void reset_notice() { notice_frames = 0; }

void draw_settings_notice(const sim_state& shown, BITMAP* page) {
  if (settings_problems.empty() || set_classic || settings_notice_frames <= 0 || !page) return;
  if (shown.shown_room != ROOM_MENU) return;
  settings_notice_frames--;
  const int n = (int)settings_problems.size();
  const std::string words = "Settings: " + std::to_string(n) + (n == 1 ? " problem" : " problems") + ", F1 shows";
  draw_sign(page, words.c_str(), 1, NOTICE_TOP);
}
