// Replays: packing the input record, and the replay file's text, read back with every line
// checked, so that a damaged, cut or foreign file is refused with one line before any frame
// of it is played.
#include "replay_file.h"

#include "escaped.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <sstream>
#include <string_view>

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
bool whole_number(std::string_view word, unsigned long long most, unsigned long long* out) {
  if (word.empty() || word.size() > 20) return false;
  unsigned long long v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    const unsigned digit = (unsigned)(c - '0');
    if (v > (ULLONG_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  if (v > most) return false;
  *out = v;
  return true;
}

// A hexadecimal number of up to `digits` digits, all of the word.
bool hex_number(std::string_view word, size_t digits, uint64_t* out) {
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

const int MOST_WORDS = 8;  // more than any line of a replay has

// The words of a line, seen in place: reading one makes no copy of it.
struct line_words {
  size_t count;                       // words of the line; a line with more counts MOST_WORDS + 1
  std::string_view word[MOST_WORDS];  // the first of them
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  std::string_view operator[](size_t i) const { return word[i]; }
};

// Whether a character separates words, as the blanks of a line do.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

// The words of a line.
line_words words_of(std::string_view line) {
  line_words w = {};
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) i++;
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !blank(line[i])) i++;
    if (w.count == (size_t)MOST_WORDS) {
      w.count++;
      break;
    }
    w.word[w.count++] = line.substr(start, i - start);
  }
  return w;
}

// A 0 or a 1.
bool flag_word(std::string_view word, bool* out) {
  if (word != "0" && word != "1") return false;
  *out = word == "1";
  return true;
}

const size_t PIECE = 1 << 16;         // bytes of a file read at a time
const size_t SHORTEST_RUN_LINE = 4;   // "1 0" and its line end

// A replay's lines one at a time, from a text held whole or from a file read a piece at a
// time, so that the longest replay is never held whole in memory, and no line is copied.
struct line_reader {
  const char* text = nullptr;  // the bytes at hand
  size_t size = 0;             // how many
  size_t at = 0;               // where the next line starts in them
  uint64_t before = 0;         // bytes of the file before those at hand
  uint64_t total = 0;          // bytes of the whole text or file
  int fd = -1;                 // the file read on from; -1 for a text held whole
  std::vector<char> piece;     // the file's bytes at hand
  bool failed = false;         // a read of the file failed
  const read_progress* progress = nullptr;  // told how far the file's reading has come
};

// Reads on from the file, keeping the bytes not yet given out; false when nothing more came.
// No more is read than the file held when it was opened.
bool read_more(line_reader& r) {
  if (r.fd < 0 || r.failed || r.before + r.size >= r.total) return false;
  const size_t kept = r.size - r.at;
  std::memmove(r.piece.data(), r.piece.data() + r.at, kept);
  r.before += r.at;
  r.at = 0;
  r.size = kept;
  r.text = r.piece.data();
  for (;;) {
    const size_t room = r.piece.size() - r.size;
    const uint64_t unread = r.total - (r.before + r.size);
    const ssize_t n = read(r.fd, r.piece.data() + r.size, unread < room ? (size_t)unread : room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r.failed = true;
    if (n <= 0) return false;
    r.size += (size_t)n;
    if (r.progress) r.progress->told(r.before + r.size, r.total, r.progress->to);
    return true;
  }
}

enum line_result { LINE_READ, LINE_NONE, LINE_TOO_LONG };

// The next line without its end (a carriage return before it taken off too).
line_result next_line(line_reader& r, std::string_view* line) {
  bool more = true;  // the file may have more to read
  for (;;) {
    const char* from = r.text + r.at;
    const size_t left = r.size - r.at;
    const size_t look = left < LONGEST_LINE + 1 ? left : LONGEST_LINE + 1;
    const char* end = look ? static_cast<const char*>(std::memchr(from, '\n', look)) : nullptr;
    size_t length = end ? (size_t)(end - from) : left;
    if (!end) {
      if (left > LONGEST_LINE) return LINE_TOO_LONG;
      if (more) {
        more = read_more(r);
        continue;
      }
      if (left == 0) return LINE_NONE;
    }
    r.at += end ? length + 1 : length;
    if (length > 0 && from[length - 1] == '\r') length--;
    *line = std::string_view(from, length);
    return LINE_READ;
  }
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

namespace {

const char* const BYTE_ORDER_MARK = "\xEF\xBB\xBF";  // an editor's mark before the text, skipped

// Reads a replay line by line from the reader; false with one line of why.
bool parse_lines(line_reader& in, const std::string& game_version, replay_file* r, std::string* why) {
  *r = replay_file{};
  uint64_t n = 0;  // the line being read, from 0
  // What a line says is quoted escaped: a damaged or hostile file's bytes never reach the terminal.
  auto fail = [&](const std::string& what) {
    *why = "line " + std::to_string(n + 1) + ": " + escaped(what);
    return false;
  };
  std::string_view line;
  line_result got = LINE_NONE;
  // The next line, its number counted; a line too long for a replay ends the reading.
  auto next = [&]() {
    if (got != LINE_NONE) n++;
    got = next_line(in, &line);
    return got == LINE_READ;
  };
  auto too_long = [&]() {
    *why = "a line longer than " + std::to_string(LONGEST_LINE) + " characters";
    return false;
  };
  if (in.size - in.at < 3) read_more(in);
  if (in.size - in.at >= 3 && std::memcmp(in.text + in.at, BYTE_ORDER_MARK, 3) == 0) in.at += 3;

  // Comment lines first: the note.
  next();
  while (got == LINE_READ && !line.empty() && line[0] == '#') {
    r->note += std::string(line.size() > 2 ? line.substr(2) : std::string_view()) + "\n";
    next();
  }
  if (got == LINE_TOO_LONG) return too_long();
  if (got == LINE_NONE) {
    *why = "empty: not a Mrowlix replay";
    return false;
  }
  line_words w = words_of(line);
  if (w.size() != 3 || std::string(w[0]) + " " + std::string(w[1]) != MAGIC) return fail("not a Mrowlix replay");
  unsigned long long number = 0;
  if (!whole_number(w[2], INT_MAX, &number) || (int)number != REPLAY_FORMAT)
    return fail("replay format " + std::string(w[2]) + "; this game reads format " + std::to_string(REPLAY_FORMAT));

  // The header, in its order.
  auto next_words = [&](const char* first, size_t count) {
    if (!next()) return false;
    w = words_of(line);
    return w.size() == count && w[0] == first;
  };
  if (!next_words("game", 2)) return got == LINE_TOO_LONG ? too_long() : fail("no \"game VERSION\" line");
  r->game_version = std::string(w[1]);
  if (r->game_version != game_version)
    return fail("recorded by Mrowlix " + r->game_version + "; this is Mrowlix " + game_version);
  if (!next_words("seed", 2)) return got == LINE_TOO_LONG ? too_long() : fail("no \"seed NUMBER\" line");
  if (!whole_number(w[1], UINT_MAX, &number))
    return fail("a seed that is not a whole number from 0 to " + std::to_string(UINT_MAX) + ": \"" +
                std::string(w[1]) + "\"");
  r->seed = (unsigned)number;
  if (!next_words("rules", 7) || w[1] != "low_fps" || w[3] != "immortality" || w[5] != "mutant" ||
      !flag_word(w[2], &r->rules.low_fps) || !flag_word(w[4], &r->rules.immortality) ||
      !flag_word(w[6], &r->rules.mutant))
    return got == LINE_TOO_LONG ? too_long() : fail("no \"rules low_fps 0|1 immortality 0|1 mutant 0|1\" line");
  if (!next_words("start", 2) || (w[1] != "menu" && w[1] != "state"))
    return got == LINE_TOO_LONG ? too_long() : fail("no \"start menu\" or \"start state\" line");
  r->from_menu = w[1] == "menu";
  next();

  if (!r->from_menu) {
    // Every field of the state, each once.
    std::vector<std::string> seen;
    const uint64_t first_field = n;  // the line of the first field
    int fields = 0;
    while (got == LINE_READ && (w = words_of(line), !w.empty() && w[0] == "field")) {
      if (w.size() != 3) return fail("a field line that is not \"field NAME VALUE\"");
      const std::string name(w[1]), value(w[2]);
      for (const std::string& s : seen)
        if (s == name) return fail("the field " + name + " a second time");
      const char* problem = nullptr;
      if (!sim_read_field(r->start, name.c_str(), value.c_str(), &problem))
        return fail("the field " + name + " " + problem);
      seen.push_back(name);
      fields++;
      next();
    }
    if (got == LINE_TOO_LONG) return too_long();
    if (fields != sim_field_count())
      return fail("the starting state has " + std::to_string(fields) + " of its " +
                  std::to_string(sim_field_count()) + " fields");
    const sim_rules& s = r->start.rules;
    if (s.low_fps != r->rules.low_fps || s.immortality != r->rules.immortality || s.mutant != r->rules.mutant)
      return fail("the starting state's rules are not the header's");
    // Each field within its range may still name a picture unfit for its use: the reason names
    // the field, and the line is that field's.
    const char* problem = nullptr;
    if (!sim_check_pictures(r->start, &problem)) {
      const std::string named(problem, std::strcspn(problem, " "));
      for (size_t i = 0; i < seen.size(); i++)
        if (seen[i] == named) n = first_field + i;
      return fail(std::string(REPLAY_UNFIT_STATE) + problem);
    }
  }

  if (got == LINE_READ) w = words_of(line);
  if (got != LINE_READ || w.size() != 2 || w[0] != "frames")
    return got == LINE_TOO_LONG ? too_long() : fail("no \"frames COUNT\" line");
  if (!whole_number(w[1], ULLONG_MAX, &number) || number > REPLAY_MOST_FRAMES)
    return fail(std::string(w[1]) + " frames; a replay holds at most " + std::to_string(REPLAY_MOST_FRAMES));
  const uint32_t said = (uint32_t)number;
  // Room for the runs the rest of the text can hold, and no more: kept in one block, never moved.
  const uint64_t left = in.total - (in.before + in.at);
  r->runs.reserve((size_t)std::min<uint64_t>(said, left / SHORTEST_RUN_LINE));

  uint64_t counted = 0;
  while (next() && (w = words_of(line), w.empty() || w[0] != "end")) {
    uint64_t input = 0;
    if (w.size() != 2 || !whole_number(w[0], REPLAY_MOST_FRAMES, &number) || number == 0 ||
        !hex_number(w[1], 8, &input) || (input & ~(uint64_t)INPUT_MASK) != 0)
      return fail("a frame line that is not \"COUNT INPUT\"");
    counted += number;
    if (counted > said) return fail("more frames than the " + std::to_string(said) + " said");
    r->runs.push_back({(uint32_t)number, (uint32_t)input});
  }
  if (got == LINE_TOO_LONG) return too_long();
  if (counted != said) {
    *why = "cut short: " + std::to_string(counted) + " of its " + std::to_string(said) + " frames";
    return false;
  }
  r->frames = said;

  if (got != LINE_READ) {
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
  while (next())
    if (!words_of(line).empty()) return fail("more after the end line");
  if (got == LINE_TOO_LONG) return too_long();
  return true;
}

}  // namespace

bool parse_replay(const std::string& text, const std::string& game_version, replay_file* r, std::string* why) {
  line_reader in;
  in.text = text.data();
  in.size = text.size();
  in.total = text.size();
  return parse_lines(in, game_version, r, why);
}

bool read_replay_file(const std::string& path, const std::string& game_version, replay_file* r, std::string* why,
                      const read_progress* progress) {
  auto fail = [&](const std::string& what) {
    *why = escaped(path) + ": " + what;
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
  // Read a piece at a time: the text of a long replay is never held whole.
  line_reader in;
  in.fd = fd;
  in.total = (uint64_t)opened.st_size;
  in.piece.resize(PIECE);
  in.text = in.piece.data();
  in.progress = progress;
  const bool read = parse_lines(in, game_version, r, why);
  close(fd);
  if (in.failed) return fail("could not be read whole");
  if (!read) return fail(*why);
  return true;
}

bool write_replay_file(const std::string& path, const replay_file& r, std::string* why) {
  const std::string text = replay_text(r);
  const std::string fresh = path + ".new";
  FILE* f = std::fopen(fresh.c_str(), "wb");
  if (!f) {
    *why = escaped(fresh) + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int write_errno = errno;
  const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const int flush_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    *why = escaped(fresh) + ": " + std::strerror(!written ? write_errno : flush_errno);
    std::remove(fresh.c_str());
    return false;
  }
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    *why = escaped(path) + ": " + std::strerror(errno);
    std::remove(fresh.c_str());
    return false;
  }
  return true;
}
