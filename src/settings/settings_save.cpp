// Saving a change into the settings file: the file is read anew, the changed entries' lines are
// rewritten (every other line and comment kept as the player wrote it), and the new text is
// written beside the file and renamed over it, so that a failed write never leaves a broken or
// half-written file; and the rule for giving a control a new key.
#include <allegro.h>

#include "input/input.h"
#include "settings/settings.h"

#include "sim/escaped.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const off_t LARGEST_SAVED_FILE = 64 * 1024;  // as large as the game reads; a larger file is not the game's to change
const char* const TEMP_PREFIX = ".settings.cfg.";  // a settings file being written, beside the one it replaces
const size_t TEMP_LETTERS = 6;                      // the letters mkstemp puts after it
const time_t STALE_TEMP_SECONDS = 10 * 60;          // a save takes a moment; a temporary file this old was left by a kill
const char* const WINDOW_WORDS[] = {"windowed", "-w", "--windowed", "fullscreen", "--fullscreen"};  // words of the window choice

// A string without the spaces around it.
std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace((unsigned char)s[a])) a++;
  while (b > a && std::isspace((unsigned char)s[b - 1])) b--;
  return s.substr(a, b - a);
}

// Two names alike but for the case of their letters, as the library compares them.
bool same_words(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

// One line of the file as the editor sees it.
struct file_line {
  std::string text;     // the line without its end
  std::string ending;   // "\n", "\r\n", or "" for a last line without one
  std::string section;  // the section it lies in, "" before the first
  bool header;          // a [section] line
  std::string name;     // an entry's name, "" for any other line
  std::string value;    // an entry's value
};

// The file cut into lines, each with its section and, for an entry, its name and value.
std::vector<file_line> cut_lines(const std::string& text) {
  std::vector<file_line> lines;
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    file_line l{};
    l.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    l.ending = end == std::string::npos ? "" : "\n";
    if (!l.text.empty() && l.text.back() == '\r') {
      l.text.pop_back();
      l.ending = "\r" + l.ending;
    }
    start = end == std::string::npos ? text.size() : end + 1;
    const std::string t = trimmed(l.text);
    if (!t.empty() && t[0] == '[') {
      section = t.back() == ']' ? trimmed(t.substr(1, t.size() - 2)) : "";
      l.header = true;
    } else if (!t.empty() && t[0] != '#') {
      const size_t eq = t.find('=');
      if (eq != std::string::npos) {
        l.name = trimmed(t.substr(0, eq));
        l.value = trimmed(t.substr(eq + 1));
      }
    }
    l.section = section;
    lines.push_back(l);
  }
  return lines;
}

// An entry's line as the game writes it.
std::string entry_line(const settings_entry& e, const std::string& value) { return e.name + " = " + value; }

// The switch words of a [game] switches value with the window choice made: every word of the
// window taken out, then "windowed" added when a window is chosen.
std::string window_switches(const std::string& words, bool windowed) {
  std::string out;
  size_t p = 0;
  while (p < words.size()) {
    size_t q = words.find_first_of(" \t", p);
    if (q == std::string::npos) q = words.size();
    const std::string word = words.substr(p, q - p);
    bool of_window = false;
    for (const char* w : WINDOW_WORDS) of_window |= word == w;
    if (!word.empty() && !of_window) out += (out.empty() ? "" : " ") + word;
    p = q + 1;
  }
  if (windowed) out += std::string(out.empty() ? "" : " ") + "windowed";
  return out;
}

// The value an entry is given, from the value its first line holds now ("" when none).
std::string new_value(const settings_entry& e, const std::string& old) {
  return e.window ? window_switches(old, e.value == "yes") : e.value;
}

// The whole of a file into text; false with why when it cannot be read whole.
bool read_whole(const std::string& path, std::string* text, std::string* why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *why = std::string("cannot read it: ") + std::strerror(errno);
    return false;
  }
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) *why = "cannot read it";
  return !failed;
}

// Whether a name is one the game gives a settings file it is writing: TEMP_PREFIX and six
// letters or digits, as mkstemp makes them.
bool temp_name(const std::string& name) {
  const size_t prefix = std::strlen(TEMP_PREFIX);
  if (name.size() != prefix + TEMP_LETTERS || name.compare(0, prefix, TEMP_PREFIX) != 0) return false;
  for (size_t i = prefix; i < name.size(); i++)
    if (!std::isalnum((unsigned char)name[i])) return false;
  return true;
}

// Removes what a save cut short by a kill left in the folder: the game's own temporary
// files, plain files only, and only those old enough that no save can still be writing them.
void remove_stale_temps(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t now = time(nullptr);
  while (const dirent* e = readdir(dir)) {
    if (!temp_name(e->d_name)) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < STALE_TEMP_SECONDS) continue;
    unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace

int open_settings_temp(const std::string& folder, std::string* temp) {
  remove_stale_temps(folder);
  *temp = folder + "/" + TEMP_PREFIX + std::string(TEMP_LETTERS, 'X');
  return mkstemp(&(*temp)[0]);
}

std::string settings_text_with(const std::string& text, const std::vector<settings_entry>& entries) {
  // An editor's byte order mark stays in front of the first line.
  const bool mark = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::vector<file_line> lines = cut_lines(mark ? text.substr(3) : text);
  const std::string ending = lines.empty() || lines[0].ending.empty() ? "\n" : lines[0].ending;
  for (const settings_entry& e : entries) {
    // The entry's lines in its section, wherever the section is given.
    int first = -1;
    for (size_t i = 0; i < lines.size(); i++) {
      if (lines[i].header || !same_words(lines[i].section, e.section) || !same_words(lines[i].name, e.name)) continue;
      if (first < 0) {
        first = (int)i;
        const std::string value = new_value(e, lines[i].value);
        lines[i].text = entry_line(e, value);
        lines[i].value = value;
      } else {
        // Two lines make neither count: the second becomes a comment, so the value saved counts.
        lines[i].text = "# " + lines[i].text + "   (given again above: with both lines neither counts)";
        lines[i].name.clear();
      }
    }
    if (first >= 0) continue;
    // Not there: after the last entry of the section's first block, or in a new section at the end.
    int block = -1, last_entry = -1;
    for (size_t i = 0; i < lines.size(); i++) {
      if (lines[i].header && same_words(lines[i].section, e.section)) {
        if (block >= 0) break;
        block = (int)i;
        last_entry = (int)i;
        continue;
      }
      if (block < 0) continue;
      if (lines[i].header) break;
      if (!lines[i].name.empty()) last_entry = (int)i;
    }
    file_line added{};
    added.section = e.section;
    added.name = e.name;
    added.value = new_value(e, "");
    added.text = entry_line(e, added.value);
    added.ending = ending;
    if (block >= 0) {
      if (lines[last_entry].ending.empty()) lines[last_entry].ending = ending;
      lines.insert(lines.begin() + last_entry + 1, added);
      continue;
    }
    if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = ending;
    file_line blank{};
    blank.ending = ending;
    blank.section = e.section;
    file_line header = blank;
    header.header = true;
    header.text = "[" + e.section + "]";
    if (!lines.empty() && !trimmed(lines.back().text).empty()) lines.push_back(blank);
    lines.push_back(header);
    lines.push_back(added);
  }
  std::string out = mark ? "\xEF\xBB\xBF" : "";
  for (const file_line& l : lines) out += l.text + l.ending;
  return out;
}

bool save_settings(const std::string& path, const std::vector<settings_entry>& entries, std::string* why) {
  if (path.empty()) {
    *why = "neither XDG_CONFIG_HOME nor HOME names a folder: nowhere to keep the settings";
    return false;
  }
  // A link is followed: the file it names is the one changed, and the link stays.
  std::string target = path;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) {
      *why = escaped(path) + ": a link to nothing (" + std::strerror(errno) + ")";
      return false;
    }
    target = real;
    std::free(real);
  }
  std::string text;
  mode_t mode = 0600;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      *why = escaped(target) + ": not a plain file; it is left as it is";
      return false;
    }
    // A file its owner made read-only is the player's word that it stays as it is; one this
    // user may not write is not replaced from beside it either.
    if ((st.st_mode & S_IWUSR) == 0) {
      *why = escaped(target) + ": read-only; it is left as it is";
      return false;
    }
    if (access(target.c_str(), W_OK) != 0) {
      *why = escaped(target) + ": " + std::strerror(errno) + "; it is left as it is";
      return false;
    }
    if (st.st_size > LARGEST_SAVED_FILE) {
      *why = escaped(target) + ": larger than a settings file; it is left as it is";
      return false;
    }
    std::string reason;
    if (!read_whole(target, &text, &reason)) {
      *why = escaped(target) + ": " + reason + "; it is left as it is";
      return false;
    }
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    *why = escaped(target) + ": " + std::strerror(errno);
    return false;
  } else {
    text = default_settings_text();
  }
  const std::string changed = settings_text_with(text, entries);
  if (changed == text && !text.empty() && access(target.c_str(), F_OK) == 0) return true;

  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  make_private_folders(folder);
  std::string temp;
  const int fd = open_settings_temp(folder, &temp);
  if (fd < 0) {
    *why = "cannot write in " + escaped(folder) + ": " + std::strerror(errno);
    return false;
  }
  bool ok = write_whole(fd, changed);
  int failure = errno;
  if (ok && fchmod(fd, mode) != 0) ok = false, failure = errno;
  if (ok && fsync(fd) != 0) ok = false, failure = errno;
  if (close(fd) != 0 && ok) ok = false, failure = errno;
  if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false, failure = errno;
  if (!ok) {
    unlink(temp.c_str());
    *why = "cannot write " + escaped(target) + ": " + std::strerror(failure) + "; the file is left as it was";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// A new key for a control
// ---------------------------------------------------------------------------

// The keys the game keeps for itself, and what it does with each.
namespace {
struct kept_key {
  int code;         // the key
  const char* use;  // what the game does with it
};
const kept_key GAME_KEYS[] = {
    {KEY_F1, "help and options"}, {KEY_F12, "ends the game"}, {KEY_ESC, "back to the menu"},
    {KEY_P, "pause"},             {KEY_PAUSE, "pause"},       {KEY_M, "mute"},
};
const char* const CONTROL_NAMES[PAD_CONTROLS] = {"forward", "back", "guard", "growl", "claw"};
const char* const CONTROL_WORDS[PAD_CONTROLS] = {"walk toward", "walk away", "guard", "growl", "claw"};
}  // namespace

int& pad_key(pad_keys& k, int control) {
  switch (control) {
    case CONTROL_FORWARD: return k.forward;
    case CONTROL_BACK: return k.back;
    case CONTROL_GUARD: return k.guard;
    case CONTROL_GROWL: return k.growl;
    default: return k.claw;
  }
}

int pad_key(const pad_keys& k, int control) { return pad_key(const_cast<pad_keys&>(k), control); }

const char* control_name(int control) { return CONTROL_NAMES[control < 0 || control >= PAD_CONTROLS ? 0 : control]; }

const char* control_words(int control) { return CONTROL_WORDS[control < 0 || control >= PAD_CONTROLS ? 0 : control]; }

std::string key_refusal(const key_bindings& b, int player, int control, int code) {
  if (code <= 0 || code >= KEY_MAX || std::strcmp(key_name(code), "?") == 0)
    return "that key has no name the settings file could keep";
  for (const kept_key& k : GAME_KEYS)
    if (k.code == code) return std::string(key_name(code)) + " is the game's own (" + k.use + ")";
  const int other = 1 - player;
  for (int c = 0; c < PAD_CONTROLS; c++)
    if (pad_key(b.player[other], c) == code)
      return std::string(key_name(code)) + " is player " + std::to_string(other + 1) + "'s " + control_words(c);
  (void)control;
  return "";
}

std::vector<settings_entry> give_key(key_bindings* b, int player, int control, int code) {
  std::vector<settings_entry> changed;
  pad_keys& mine = b->player[player];
  const int old = pad_key(mine, control);
  const std::string section = "player" + std::to_string(player + 1);
  // A key of the player's own other control: the two controls trade keys.
  for (int c = 0; c < PAD_CONTROLS; c++) {
    if (c == control || pad_key(mine, c) != code) continue;
    pad_key(mine, c) = old;
    changed.push_back({section, CONTROL_NAMES[c], key_name(old), false});
  }
  pad_key(mine, control) = code;
  changed.push_back({section, CONTROL_NAMES[control], key_name(code), false});
  return changed;
}
