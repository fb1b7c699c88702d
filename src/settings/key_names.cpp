// The keys the game starts with and the keys in use, and the names the settings file gives
// the keys.
#include <allegro.h>

#include "settings/settings.h"

#include <cctype>
#include <cstdio>

// The keys the game binds, as the game starts.
const key_bindings DEFAULT_BINDINGS = {
    {
        {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_RSHIFT},  // player 1, on the right: arrows and right shift
        {KEY_G, KEY_D, KEY_R, KEY_F, KEY_Q},                  // player 2, on the left
    },
    {KEY_UP, KEY_DOWN, KEY_ENTER},  // the menu
};

key_bindings bindings = DEFAULT_BINDINGS;

// ---------------------------------------------------------------------------
// Key names: the library's KEY_ constants without their prefix
// ---------------------------------------------------------------------------

namespace {

// A key's name in the settings file.
struct named_key {
  const char* name;  // upper case, as the settings file writes it
  int code;          // the library's key code
};

// Every key with a name besides the letters, digits, keypad digits and F1 to F12, which
// follow their own rule; keys of foreign layouts left out.
const named_key NAMED_KEYS[] = {
    {"ESC", KEY_ESC},             {"TILDE", KEY_TILDE},           {"MINUS", KEY_MINUS},
    {"EQUALS", KEY_EQUALS},       {"BACKSPACE", KEY_BACKSPACE},   {"TAB", KEY_TAB},
    {"OPENBRACE", KEY_OPENBRACE}, {"CLOSEBRACE", KEY_CLOSEBRACE}, {"ENTER", KEY_ENTER},
    {"COLON", KEY_COLON},         {"QUOTE", KEY_QUOTE},           {"BACKSLASH", KEY_BACKSLASH},
    {"BACKSLASH2", KEY_BACKSLASH2}, {"COMMA", KEY_COMMA},         {"STOP", KEY_STOP},
    {"SLASH", KEY_SLASH},         {"SPACE", KEY_SPACE},           {"INSERT", KEY_INSERT},
    {"DEL", KEY_DEL},             {"HOME", KEY_HOME},             {"END", KEY_END},
    {"PGUP", KEY_PGUP},           {"PGDN", KEY_PGDN},             {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},         {"UP", KEY_UP},                 {"DOWN", KEY_DOWN},
    {"SLASH_PAD", KEY_SLASH_PAD}, {"ASTERISK", KEY_ASTERISK},     {"MINUS_PAD", KEY_MINUS_PAD},
    {"PLUS_PAD", KEY_PLUS_PAD},   {"DEL_PAD", KEY_DEL_PAD},       {"ENTER_PAD", KEY_ENTER_PAD},
    {"PRTSCR", KEY_PRTSCR},       {"PAUSE", KEY_PAUSE},           {"LSHIFT", KEY_LSHIFT},
    {"RSHIFT", KEY_RSHIFT},       {"LCONTROL", KEY_LCONTROL},     {"RCONTROL", KEY_RCONTROL},
    {"ALT", KEY_ALT},             {"ALTGR", KEY_ALTGR},           {"LWIN", KEY_LWIN},
    {"RWIN", KEY_RWIN},           {"MENU", KEY_MENU},             {"SCRLOCK", KEY_SCRLOCK},
    {"NUMLOCK", KEY_NUMLOCK},     {"CAPSLOCK", KEY_CAPSLOCK},
};

const int LETTERS = 26;        // A to Z
const int DIGITS = 10;         // 0 to 9, and 0_PAD to 9_PAD
const int FUNCTION_KEYS = 12;  // F1 to F12
constexpr const char* PAD_SUFFIX = "_PAD";

// The names of the keys that follow a rule: "A".."Z", "0".."9", "0_PAD".., "F1"..
struct rule_name_table {
  char name[KEY_MAX][8];  // by key code; "" for a key named otherwise
};

// Writes words at the start of a name, after what it holds already.
constexpr void append(char* name, const char* words) {
  while (*name) name++;
  while (*words) *name++ = *words++;
}

// The table, made while compiling.
constexpr rule_name_table make_rule_names() {
  rule_name_table t{};
  for (int i = 0; i < LETTERS; i++) t.name[KEY_A + i][0] = (char)('A' + i);
  for (int i = 0; i < DIGITS; i++) {
    t.name[KEY_0 + i][0] = (char)('0' + i);
    t.name[KEY_0_PAD + i][0] = (char)('0' + i);
    append(t.name[KEY_0_PAD + i], PAD_SUFFIX);
  }
  for (int i = 0; i < FUNCTION_KEYS; i++) {
    char* n = t.name[KEY_F1 + i];
    n[0] = 'F';
    const int number = i + 1;
    if (number >= 10) {
      n[1] = (char)('0' + number / 10);
      n[2] = (char)('0' + number % 10);
    } else {
      n[1] = (char)('0' + number);
    }
  }
  return t;
}

constexpr rule_name_table RULE_NAMES = make_rule_names();
const auto& rule_names = RULE_NAMES.name;

// Two names alike but for the case of their letters.
bool same_name(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (std::toupper((unsigned char)*a) != std::toupper((unsigned char)*b)) return false;
  return *a == *b;
}

}  // namespace

const char* key_name(int code) {
  if (code > 0 && code < KEY_MAX && rule_names[code][0]) return rule_names[code];
  for (const named_key& k : NAMED_KEYS)
    if (k.code == code) return k.name;
  return "?";
}

int key_code_of(const char* name) {
  if (!name) return 0;
  for (int code = 1; code < KEY_MAX; code++)
    if (rule_names[code][0] && same_name(rule_names[code], name)) return code;
  for (const named_key& k : NAMED_KEYS)
    if (same_name(k.name, name)) return k.code;
  return 0;
}
