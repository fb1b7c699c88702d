// Replays: packing the input record, and the replay file's text, read back with every line
// checked, so that a damaged, cut or foreign file is refused with one line before any frame
// of it is played.
#include "replay_file.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const MAGIC = "mrowlix replay";  // the first line that is not a comment, with the format after it
const int PLAYER_BITS = 12;                  // six held controls, then six pressed
const int FLOW_SHIFT = PLAYERS * PLAYER_BITS;
const uint32_t INPUT_MASK = (1u << (FLOW_SHIFT + 6)) - 1;
const size_t LONGEST_LINE = 256;             // no line of a replay comes near this

// A whole number of the file, all of the word; false for anything else.
bool whole_number(const std::string& word, unsigned long long most, unsigned long long* out) {
  if (word.empty() || word.size() > 20) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  errno = 0;
  const unsigned long long v = std::strtoull(word.c_str(), nullptr, 10);
  if (errno != 0 || v > most) return false;
  *out = v;
  return true;
}

// A hexadecimal number of up to `digits` digits, all of the word.
bool hex_number(const std::string& word, size_t digits, uint64_t* out) {
  if (word.empty() || word.size() > digits) return false;
  uint64_t v = 0;
  for (char c : word) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * 16 + (uint64_t)d;
  }
  *out = v;
  return true;
}

// The words of a line.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string word; in >> word;) w.push_back(word);
  return w;
}

// A 0 or a 1.
bool flag_word(const std::string& word, bool* out) {
  if (word != "0" && word != "1") return false;
  *out = word == "1";
  return true;
}

// The lines of a text; false when one is longer than any replay line can be.
bool split_lines(const std::string& text, std::vector<std::string>* lines) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > LONGEST_LINE) return false;
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
    start = end + 1;
  }
  return true;
}

// A line of a state's fields into the text.
void field_line(const char* text, void* to) {
  std::string* out = static_cast<std::string*>(to);
  *out += "field ";
  *out += text;
  *out += "\n";
}

// "16 hex digits".
std::string hex64(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

uint32_t pack_input(const frame_input& in) {
  uint32_t bits = 0;
  for (int p = 0; p < PLAYERS; p++)
    bits |= (pad_to_bits(in.held[p]) | pad_to_bits(in.pressed[p]) << 6) << (PLAYER_BITS * p);
  const uint32_t flow = (in.escape ? 1u : 0) | (in.pause ? 2u : 0) | (in.menu_up ? 4u : 0) |
                        (in.menu_down ? 8u : 0) | (in.menu_choose ? 16u : 0) | (in.any_key ? 32u : 0);
  return bits | flow << FLOW_SHIFT;
}

frame_input unpack_input(uint32_t packed) {
  frame_input in = {};
  for (int p = 0; p < PLAYERS; p++) {
    const uint32_t bits = packed >> (PLAYER_BITS * p);
    in.held[p] = pad_from_bits(bits & 63u);
    in.pressed[p] = pad_from_bits(bits >> 6 & 63u);
  }
  const uint32_t flow = packed >> FLOW_SHIFT;
  in.escape = flow & 1u;
  in.pause = flow & 2u;
  in.menu_up = flow & 4u;
  in.menu_down = flow & 8u;
  in.menu_choose = flow & 16u;
  in.any_key = flow & 32u;
  return in;
}

void add_replay_frame(replay_file* r, const frame_input& in) {
  const uint32_t packed = pack_input(in);
  if (!r->runs.empty() && r->runs.back().input == packed)
    r->runs.back().count++;
  else
    r->runs.push_back({1, packed});
  r->frames++;
}

bool next_replay_input(const replay_file& r, replay_cursor* at, frame_input* in) {
  while (at->run < r.runs.size() && at->used >= r.runs[at->run].count) {
    at->run++;
    at->used = 0;
  }
  if (at->run >= r.runs.size()) return false;
  *in = unpack_input(r.runs[at->run].input);
  at->used++;
  return true;
}

std::string replay_text(const replay_file& r) {
  std::string out;
  std::istringstream note(r.note);
  for (std::string line; std::getline(note, line);) out += "# " + line + "\n";
  out += std::string(MAGIC) + " " + std::to_string(REPLAY_FORMAT) + "\n";
  out += "game " + r.game_version + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += std::string("rules low_fps ") + (r.rules.low_fps ? "1" : "0") + " immortality " +
         (r.rules.immortality ? "1" : "0") + " mutant " + (r.rules.mutant ? "1" : "0") + "\n";
  if (r.from_menu) {
    out += "start menu\n";
  } else {
    out += "start state\n";
    sim_write_fields(r.start, field_line, &out);
  }
  out += "frames " + std::to_string(r.frames) + "\n";
  for (const input_run& run : r.runs) {
    char line[32];
    std::snprintf(line, sizeof line, "%" PRIu32 " %08" PRIx32 "\n", run.count, run.input);
    out += line;
  }
  out += "end hash " + hex64(r.end_hash);
  if (r.has_page) out += " page " + hex64(r.end_page);
  out += "\n";
  return out;
}

bool parse_replay(const std::string& text, const std::string& game_version, replay_file* r, std::string* why) {
  *r = replay_file{};
  std::vector<std::string> lines;
  if (!split_lines(text, &lines)) {
    *why = "a line longer than " + std::to_string(LONGEST_LINE) + " characters";
    return false;
  }
  size_t n = 0;
  auto fail = [&](const std::string& what) {
    *why = "line " + std::to_string(n + 1) + ": " + what;
    return false;
  };
  // Comment lines first: the note.
  while (n < lines.size() && !lines[n].empty() && lines[n][0] == '#') {
    const std::string& c = lines[n];
    r->note += (c.size() > 2 ? c.substr(2) : std::string()) + "\n";
    n++;
  }
  if (n >= lines.size()) {
    *why = "empty: not a Mrowlix replay";
    return false;
  }
  std::vector<std::string> w = words_of(lines[n]);
  if (w.size() != 3 || w[0] + " " + w[1] != MAGIC) return fail("not a Mrowlix replay");
  unsigned long long number = 0;
  if (!whole_number(w[2], INT_MAX, &number) || (int)number != REPLAY_FORMAT)
    return fail("replay format " + w[2] + "; this game reads format " + std::to_string(REPLAY_FORMAT));
  n++;

  // The header, in its order.
  auto next_words = [&](const char* first, size_t count) {
    if (n >= lines.size()) return false;
    w = words_of(lines[n]);
    return w.size() == count && w[0] == first;
  };
  if (!next_words("game", 2)) return fail("no \"game VERSION\" line");
  r->game_version = w[1];
  if (r->game_version != game_version)
    return fail("recorded by Mrowlix " + r->game_version + "; this is Mrowlix " + game_version);
  n++;
  if (!next_words("seed", 2)) return fail("no \"seed NUMBER\" line");
  if (!whole_number(w[1], UINT_MAX, &number))
    return fail("a seed that is not a whole number from 0 to " + std::to_string(UINT_MAX) + ": \"" + w[1] + "\"");
  r->seed = (unsigned)number;
  n++;
  if (!next_words("rules", 7) || w[1] != "low_fps" || w[3] != "immortality" || w[5] != "mutant" ||
      !flag_word(w[2], &r->rules.low_fps) || !flag_word(w[4], &r->rules.immortality) ||
      !flag_word(w[6], &r->rules.mutant))
    return fail("no \"rules low_fps 0|1 immortality 0|1 mutant 0|1\" line");
  n++;
  if (!next_words("start", 2) || (w[1] != "menu" && w[1] != "state"))
    return fail("no \"start menu\" or \"start state\" line");
  r->from_menu = w[1] == "menu";
  n++;

  if (!r->from_menu) {
    // Every field of the state, each once.
    std::vector<std::string> seen;
    int fields = 0;
    while (n < lines.size() && (w = words_of(lines[n]), !w.empty() && w[0] == "field")) {
      if (w.size() != 3) return fail("a field line that is not \"field NAME VALUE\"");
      for (const std::string& s : seen)
        if (s == w[1]) return fail("the field " + w[1] + " a second time");
      const char* problem = nullptr;
      if (!sim_read_field(r->start, w[1].c_str(), w[2].c_str(), &problem))
        return fail("the field " + w[1] + " " + problem);
      seen.push_back(w[1]);
      fields++;
      n++;
    }
    if (fields != sim_field_count())
      return fail("the starting state has " + std::to_string(fields) + " of its " +
                  std::to_string(sim_field_count()) + " fields");
    const sim_rules& s = r->start.rules;
    if (s.low_fps != r->rules.low_fps || s.immortality != r->rules.immortality || s.mutant != r->rules.mutant)
      return fail("the starting state's rules are not the header's");
  }

  if (!next_words("frames", 2)) return fail("no \"frames COUNT\" line");
  if (!whole_number(w[1], ULLONG_MAX, &number) || number > REPLAY_MOST_FRAMES)
    return fail(w[1] + " frames; a replay holds at most " + std::to_string(REPLAY_MOST_FRAMES));
  const uint32_t said = (uint32_t)number;
  n++;

  uint64_t counted = 0;
  while (n < lines.size() && (w = words_of(lines[n]), w.empty() || w[0] != "end")) {
    uint64_t input = 0;
    if (w.size() != 2 || !whole_number(w[0], REPLAY_MOST_FRAMES, &number) || number == 0 ||
        !hex_number(w[1], 8, &input) || (input & ~(uint64_t)INPUT_MASK) != 0)
      return fail("a frame line that is not \"COUNT INPUT\"");
    counted += number;
    if (counted > said) return fail("more frames than the " + std::to_string(said) + " said");
    r->runs.push_back({(uint32_t)number, (uint32_t)input});
    n++;
  }
  if (counted != said) {
    *why = "cut short: " + std::to_string(counted) + " of its " + std::to_string(said) + " frames";
    return false;
  }
  r->frames = said;

  if (n >= lines.size()) {
    *why = "cut short: no \"end\" line";
    return false;
  }
  uint64_t hash = 0;
  if (!((w.size() == 3 || w.size() == 5) && w[1] == "hash" && hex_number(w[2], 16, &hash)))
    return fail("an end line that is not \"end hash HASH\"");
  r->end_hash = hash;
  if (w.size() == 5) {
    if (w[3] != "page" || !hex_number(w[4], 16, &r->end_page)) return fail("an end line with a bad page hash");
    r->has_page = true;
  }
  n++;
  for (; n < lines.size(); n++)
    if (!words_of(lines[n]).empty()) return fail("more after the end line");
  return true;
}

bool read_replay_file(const std::string& path, const std::string& game_version, replay_file* r, std::string* why) {
  auto fail = [&](const std::string& what) {
    *why = path + ": " + what;
    return false;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("a folder, not a replay");
  if (!S_ISREG(st.st_mode)) return fail("not a plain file");
  if (st.st_size > REPLAY_MOST_BYTES) return fail("larger than any replay");
  // Not blocking: a pipe put in its place since the look above must not hang the game.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > REPLAY_MOST_BYTES) {
    close(fd);
    return fail("not a plain file");
  }
  std::string text;
  text.resize((size_t)opened.st_size);
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd, &text[got], text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(fd);
  if (got != text.size()) return fail("could not be read whole");
  if (!parse_replay(text, game_version, r, why)) return fail(*why);
  return true;
}

bool write_replay_file(const std::string& path, const replay_file& r, std::string* why) {
  const std::string text = replay_text(r);
  const std::string fresh = path + ".new";
  FILE* f = std::fopen(fresh.c_str(), "wb");
  if (!f) {
    *why = fresh + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int write_errno = errno;
  const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const int flush_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    *why = fresh + ": " + std::strerror(!written ? write_errno : flush_errno);
    std::remove(fresh.c_str());
    return false;
  }
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    *why = path + ": " + std::strerror(errno);
    std::remove(fresh.c_str());
    return false;
  }
  return true;
}
