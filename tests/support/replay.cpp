// Recorded replays: reading and writing their files, the controls to and from Allegro's key
// array, and playing one headless in a child process.
#include "replay.h"

#include "match.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const MAGIC = "mrowlix replay 1";  // the first line that is not a comment
const uint64_t HASH_START = 1469598103934665603ull;  // 64-bit FNV-1a
const uint64_t HASH_PRIME = 1099511628211ull;
const int OTHER_KEY = KEY_SPACE;  // bound to nothing: what "any key" is pressed with

// The key behind each control bit, through the bindings in use.
int key_of(int bit) {
  const key_bindings& b = bindings;
  if (bit >= CTRL_P1_FIRST && bit < CTRL_P2_FIRST + 5) {
    const pad_keys& k = b.player[bit < CTRL_P2_FIRST ? 0 : 1];
    const int keys[5] = {k.forward, k.back, k.guard, k.growl, k.claw};
    return keys[(bit - CTRL_P1_FIRST) % 5];
  }
  switch (bit) {
    case CTRL_MENU_UP:
      return b.menu.up;
    case CTRL_MENU_DOWN:
      return b.menu.down;
    case CTRL_MENU_CHOOSE:
      return b.menu.choose;
    case CTRL_ESCAPE:
      return KEY_ESC;
    case CTRL_PAUSE:
      return KEY_P;
    default:
      return OTHER_KEY;
  }
}

// "-" for a fighter field that does not exist at the end.
std::string field(bool present, int value) { return present ? std::to_string(value) : "-"; }

// Reads a fighter field written by field(); "-" reads as 0.
int read_field(std::istringstream& in) {
  std::string s;
  in >> s;
  return s == "-" ? 0 : std::atoi(s.c_str());
}

}  // namespace

uint16_t controls_held() {
  uint16_t c = 0;
  for (int bit = 0; bit < CTRL_BITS; bit++)
    if (key[key_of(bit)]) c |= 1u << bit;
  return c;
}

void hold_controls(uint16_t controls) {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
  for (int bit = 0; bit < CTRL_BITS; bit++)
    if (controls & (1u << bit)) key[key_of(bit)] = 1;
}

replay_end end_state() {
  replay_end e = {room, cpu_level, false, 0, 0, 0, 0, HASH_START};
  const obj_data* p1 = player_cat(1);
  const obj_data* p2 = player_cat(2);
  if (room == ROOM_FIGHT && p1 && p2) {
    e.fighters = true;
    e.p1_x = p1->x;
    e.p1_health = p1->health;
    e.p2_x = p2->x;
    e.p2_health = p2->health;
  }
  BITMAP* page = match_page();
  for (int y = 0; page && y < page->h; y++)
    for (int x = 0; x < page->w; x++) {
      int c = getpixel(page, x, y);
      e.page = (e.page ^ (uint64_t)((getr(c) << 16) | (getg(c) << 8) | getb(c))) * HASH_PRIME;
    }
  return e;
}

bool same_end(const replay_end& a, const replay_end& b, std::string* difference) {
  std::ostringstream d;
  if (a.room != b.room) d << " room " << a.room << " != " << b.room;
  if (a.level != b.level) d << " level " << a.level << " != " << b.level;
  if (a.fighters != b.fighters) d << " fighters " << a.fighters << " != " << b.fighters;
  if (a.fighters && b.fighters) {
    if (a.p1_x != b.p1_x) d << " p1 x " << a.p1_x << " != " << b.p1_x;
    if (a.p1_health != b.p1_health) d << " p1 health " << a.p1_health << " != " << b.p1_health;
    if (a.p2_x != b.p2_x) d << " p2 x " << a.p2_x << " != " << b.p2_x;
    if (a.p2_health != b.p2_health) d << " p2 health " << a.p2_health << " != " << b.p2_health;
  }
  if (a.page != b.page) d << " the last page differs";
  if (difference) *difference = d.str();
  return d.str().empty();
}

bool write_replay(const std::string& path, const replay& r) {
  std::ofstream out(path);
  if (!out) return false;
  std::istringstream note(r.note);
  for (std::string line; std::getline(note, line);) out << "# " << line << "\n";
  out << MAGIC << "\n";
  out << "seed " << r.seed << "\n";
  if (r.from_fight)
    out << "start fight " << (r.two_players ? 2 : 1) << " " << r.p1_kind << " " << r.p2_kind << "\n";
  else
    out << "start menu\n";
  const replay_end& e = r.end;
  char page[20];
  std::snprintf(page, sizeof page, "%016llx", (unsigned long long)e.page);
  out << "end room " << e.room << " level " << e.level << " p1 " << field(e.fighters, e.p1_x) << " "
      << field(e.fighters, e.p1_health) << " p2 " << field(e.fighters, e.p2_x) << " "
      << field(e.fighters, e.p2_health) << " page " << page << "\n";
  out << "frames " << r.frames.size() << "\n";
  // One line per run of frames with the same controls: the run's length and the controls in hex.
  for (size_t i = 0; i < r.frames.size();) {
    size_t run = 1;
    while (i + run < r.frames.size() && r.frames[i + run] == r.frames[i]) run++;
    char line[32];
    std::snprintf(line, sizeof line, "%zu %04x\n", run, r.frames[i]);
    out << line;
    i += run;
  }
  return (bool)out;
}

bool read_replay(const std::string& path, replay* r, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  *r = replay{};
  std::string line;
  bool magic = false;
  long frames = -1;
  while (std::getline(in, line)) {
    if (line.rfind("# ", 0) == 0) {
      r->note += line.substr(2) + "\n";
      continue;
    }
    if (!magic) {
      magic = line == MAGIC;
      if (!magic) break;
      continue;
    }
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "seed") {
      words >> r->seed;
    } else if (word == "start") {
      std::string where;
      int players = 0;
      words >> where;
      r->from_fight = where == "fight";
      if (r->from_fight) words >> players >> r->p1_kind >> r->p2_kind;
      r->two_players = players == 2;
    } else if (word == "end") {
      std::string name, hex;
      replay_end& e = r->end;
      words >> name >> e.room >> name >> e.level >> name;
      std::string p1x;
      words >> p1x;
      e.fighters = p1x != "-";
      e.p1_x = e.fighters ? std::atoi(p1x.c_str()) : 0;
      e.p1_health = read_field(words);
      words >> name;
      e.p2_x = read_field(words);
      e.p2_health = read_field(words);
      words >> name >> hex;
      e.page = std::strtoull(hex.c_str(), nullptr, 16);
    } else if (word == "frames") {
      words >> frames;
      break;
    }
  }
  if (!magic) {
    *error = path + " is not a replay";
    return false;
  }
  if (frames < 0) {
    *error = path + " has no frames line";
    return false;
  }
  unsigned long run = 0;
  unsigned controls = 0;
  while (std::getline(in, line)) {
    if (std::sscanf(line.c_str(), "%lu %x", &run, &controls) != 2 || controls >= (1u << CTRL_BITS)) {
      *error = path + ": bad frame line \"" + line + "\"";
      return false;
    }
    r->frames.insert(r->frames.end(), run, (uint16_t)controls);
  }
  if ((long)r->frames.size() != frames) {
    *error = path + ": " + std::to_string(r->frames.size()) + " frames, the file says " + std::to_string(frames);
    return false;
  }
  return true;
}

bool play_replay(const replay& r, replay_end* end, std::vector<bool>* paused) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(fd[0]);
    bool started = match_start(r.seed, MROWLIX_DATA_DIR);
    if (started && r.from_fight) started = match_begin_fight(r.seed, r.two_players, r.p1_kind, r.p2_kind);
    if (!started) _exit(1);
    std::vector<char> paused_in(r.frames.size());
    for (size_t i = 0; i < r.frames.size(); i++) {
      hold_controls(r.frames[i]);
      match_step();
      paused_in[i] = fight_paused();
    }
    replay_end e = end_state();
    bool sent = write(fd[1], &e, sizeof e) == (ssize_t)sizeof e;
    if (sent && paused) sent = write(fd[1], paused_in.data(), paused_in.size()) == (ssize_t)paused_in.size();
    _exit(sent ? 0 : 1);
  }
  close(fd[1]);
  // The pipe may deliver the answer in pieces.
  auto read_all = [&](void* into, size_t size) {
    size_t done = 0;
    while (done < size) {
      ssize_t got = read(fd[0], (char*)into + done, size - done);
      if (got <= 0) return false;
      done += (size_t)got;
    }
    return true;
  };
  bool ok = read_all(end, sizeof *end);
  if (ok && paused) {
    std::vector<char> paused_in(r.frames.size());
    ok = read_all(paused_in.data(), paused_in.size());
    paused->assign(paused_in.begin(), paused_in.end());
  }
  close(fd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
