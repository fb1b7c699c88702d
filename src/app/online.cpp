// Fights over the network in the window: `mrowlix host [PORT]` waits for one player, `mrowlix
// join HOST[:PORT]` asks a host; then both play two-player fights, the host as player 1 (right),
// the joiner as player 2 (left), each with its own player-1 keys or gamepad, rematch after
// rematch, until one leaves with escape. Each frame the other side's input is predicted and
// corrected by rewinding (net/session.cpp); the picture is drawn once a frame from the state as
// corrected. In place of the frame rate the corner shows the round trip, the input delay and the
// deepest rollback of the last second; each fight's end is printed on standard output, the same
// line on both sides. When the two sides' states disagree, the session's replay and both states
// are written down so that the fault can be found.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include "build_info.h"
#include "net/peer.h"
#include "app/wrap.h"
#include "sim/escaped.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const int SIGN_TOP = 200;              // the signs of the online screens, over the middle
const int SIGN_GAP = 6;                // between two signs, one below the other
const int SIGN_BELOW_OVERLAY = 360;    // the signs over a fight's end, below the winner's caption
const int SIGN_MARGIN = 24;            // a sign's words keep this far from the screen's edges
const int INTERRUPTED_TOP = 168;       // "connection interrupted", over the fighters
const int64_t STATE_WAIT_MS = 2000;    // after a disagreement, how long the other side's state is waited for
const int64_t END_READ_MS = 1000;      // an end is on the screen this long before a key leaves it: keys
                                       // pressed in the fight do not skip it
const uint64_t HASH_START = 1469598103934665603ull;  // 64-bit FNV-1a
const uint64_t HASH_PRIME = 1099511628211ull;

// Milliseconds of the monotonic clock.
int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A hash of every data file the game loads, in its load order: two games must agree on it.
uint64_t data_hash() {
  uint64_t h = HASH_START;
  auto add_file = [&](const char* path) {
    std::ifstream in(path, std::ios::binary);
    char buffer[65536];
    while (in) {
      in.read(buffer, sizeof buffer);
      for (std::streamsize i = 0; i < in.gcount(); i++) h = (h ^ (uint8_t)buffer[i]) * HASH_PRIME;
    }
    h = (h ^ 0xff) * HASH_PRIME;  // a file's end, so that two files cannot run into one
  };
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++) add_file(gdata_table[g].path);
  for (const sample_entry& e : SAMPLE_FILES) add_file(e.path);
  return h;
}

// This game as a handshake tells it.
net_identity identity() {
  net_identity me = {};
  std::snprintf(me.version, sizeof me.version, "%s", MROWLIX_VERSION);
  me.data_hash = data_hash();
  return me;
}

// This side's input of the frame: its player-1 keys or gamepad, and any key. The joiner plays
// player 2, on the left: its keys keep their directions on the screen, so its walk toward the
// other cat is the key that points right.
net_input local_input(bool host) {
  aic_data held = current_input.held[0];
  aic_data pressed = current_input.pressed[0];
  if (!host) {
    std::swap(held.forward, held.back);
    std::swap(pressed.forward, pressed.back);
  }
  return input_of(held, pressed, current_input.any_key);
}

// After a disagreement: the session's replay and both sides' states at its frame, beside the
// replays folder; one line says where.
void write_desync_files(const net_peer& p) {
  const online_session& s = *p.session;
  const std::string replays = replays_folder();
  if (replays.empty()) return;
  const std::string folder = fs::path(replays).parent_path().string();
  make_private_folders(folder);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string prefix = "desync-" + std::string(stamp) + "-frame" + std::to_string(s.end_frame);
  std::string base, why;
  if (write_desync_files(&s, folder, prefix, MROWLIX_VERSION, p.seed, &base, &why))
    std::fprintf(stderr, "mrowlix: the session's replay and the states at frame %d are in %s*%s\n", s.end_frame,
                 escaped(base).c_str(), s.have_remote_state ? "" : " (the other side's state did not come)");
  else
    std::fprintf(stderr, "mrowlix: the out-of-sync session could not be written down: %s\n", why.c_str());
}

// Keeps a finished session among the replays, when recording is on.
void keep_session(const net_peer& p) {
  if (!settings.record_replays || !p.session || p.session->record.frames == 0) return;
  replay_file r = p.session->record;
  r.note = std::string("A session over the network, as ") + (p.host ? "the host (player 1)" : "the joiner (player 2)");
  r.game_version = MROWLIX_VERSION;
  r.seed = p.seed;
  const sim_state* last = session_state_at(p.session, p.session->confirmed);
  r.end_hash = last ? sim_hash(*last) : 0;
  keep_replay(r);
}

// The readout in place of the frame rate: the round trip, the input delay, the deepest rollback.
std::string readout_of(const net_peer& p) {
  if (!p.session) return "";
  char text[80];
  std::snprintf(text, sizeof text, "ping %d ms \xc2\xb7 delay %d \xc2\xb7 rollback %d", p.session->stats.ping_ms,
                p.session->config.input_delay, session_recent_rollback(p.session));
  return text;
}

// A line's width in the game's font, an ellipsis as the signs draw it.
int text_width(const std::string& line) {
  std::string plain = line;
  for (size_t at; (at = plain.find("\xe2\x80\xa6")) != std::string::npos;) plain.replace(at, 3, "...");
  return text_length(font, plain.c_str());
}

// Framed lines one below the other, from the top given, each broken to fit the screen.
void draw_lines(BITMAP* page, const std::vector<std::string>& lines, int top) {
  for (const std::string& line : lines)
    for (const std::string& part : wrap_words(line, SCREEN_WIDTH - 2 * SIGN_MARGIN, text_width))
      top = draw_sign(page, part.c_str(), 1, top) + SIGN_GAP;
}

// What the screen says when the session is over (a host then waits for the next joiner).
std::vector<std::string> end_lines(const online_session& s, bool host) {
  const std::string after = host ? "waiting for another player\xe2\x80\xa6 (Escape leaves)" : "any key: the menu";
  switch (s.end) {
    case SESSION_DESYNC:
      return {"out of sync at frame " + std::to_string(s.end_frame), "any key: the menu"};
    case SESSION_PEER_LEFT:
      return {"the other player left", after};
    case SESSION_TIMED_OUT:
      return {"the connection was lost", after};
    default:
      return {};
  }
}

}  // namespace

std::vector<std::string> wrap_words(const std::string& text, int width, int (*measure)(const std::string&)) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (measure(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // A word wider than a whole line is broken where it must be, a byte at least a line.
    while (measure(word) > width && word.size() > 1) {
      size_t fit = 1;
      while (fit < word.size() && measure(word.substr(0, fit + 1)) <= width) fit++;
      lines.push_back(word.substr(0, fit));
      word = word.substr(fit);
    }
    line = word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

bool host_port_word(const char* word) {
  return word && !(word[0] == '-' && word[1] == '-') && !is_switch_word(word);
}

bool parse_online_words(int argc, char** argv, online_request* req, std::string* why) {
  *req = online_request{};
  if (argc < 2) return true;
  const std::string word = argv[1];
  if (word != "host" && word != "join") return true;
  req->wanted = true;
  req->host = word == "host";
  req->port = settings.net_port;
  req->words_used = 1;
  if (req->host) {
    if (argc < 3 || !host_port_word(argv[2])) return true;
    req->words_used = 2;
    if (parse_port(argv[2], &req->port)) return true;
    *why = "the port \"" + escaped(argv[2]) + "\" is not a number from 1 to 65535: mrowlix host [PORT]";
    return false;
  }
  if (argc < 3) {
    *why = "join needs a host: mrowlix join HOST[:PORT]";
    return false;
  }
  req->words_used = 2;
  return parse_host_port(argv[2], settings.net_port, &req->where, &req->port, why);
}

int play_online(const online_request& req) {
  net_peer* p = new net_peer();
  session_config config;
  config.input_delay = settings.net_input_delay;
  config.timeout_ms = settings.net_timeout * 1000;
  config.frame_ms = set_low_fps ? 33 : 17;
  const net_identity me = identity();
  std::string why;
  const bool opened = req.host ? peer_host(p, req.port, me, rules_of_switches(), config, &why)
                               : peer_join(p, req.where, req.port, me, rules_of_switches(), config, &why);
  std::vector<std::string> failure;
  if (!opened) {
    const std::string line = req.host ? "cannot host on port " + std::to_string(req.port) + ": " + why
                                      : "cannot join " + escaped(req.where) + ": " + why;
    std::fprintf(stderr, "mrowlix: %s\n", line.c_str());
    failure = {line, "any key: the menu"};
  }
  p->join_timeout_ms = settings.net_join_timeout * 1000;
  reset_game();
  size_t printed = 0;
  uint32_t session_printed = 0;  // the session whose lines `printed` counts
  uint32_t session_kept = 0;     // the last session kept among the replays
  bool desync_written = false;
  int64_t ended_at = -1;
  int result = ONLINE_TO_MENU;
  frame_mode online;
  // Help would stop this side while the other plays on: F1 opens nothing here.
  online.display_keys = true;
  online.pads = true;
  online.toggle_keys = true;
  online.leave = [&] {
    const bool playing = p->phase == PEER_PLAYING && p->session && p->session->end == SESSION_ON;
    if (key[KEY_F12] || window_closed || shut_down) {
      peer_leave(p);
      result = ONLINE_QUIT;
      return true;
    }
    // Escape leaves the session and tells the other side; anywhere else it goes to the menu.
    if (key_pressed[KEY_ESC] && playing) peer_leave(p);
    return key_pressed[KEY_ESC];
  };
  online.step = [&](cue_list* sounds) {
    const int64_t now = now_ms();
    if (opened) peer_tick(p, now, local_input(p->host), sounds);
    for (const std::string& n : p->notes) std::fprintf(stderr, "mrowlix: %s\n", n.c_str());
    p->notes.clear();
    const online_session* s = p->session;
    if (s) {
      if (session_printed != p->sessions) {
        // A host's next session: its lines are counted anew.
        session_printed = p->sessions;
        printed = 0;
        ended_at = -1;
      }
      for (; printed < s->lines.size(); printed++) std::printf("%s\n", s->lines[printed].c_str());
      std::fflush(stdout);
      // A host back to waiting keeps the session ended among the replays before the next starts.
      if (p->phase == PEER_WAITING && session_kept != p->sessions) {
        session_kept = p->sessions;
        keep_session(*p);
      }
    }
    const bool over = !opened || p->phase == PEER_REFUSED || p->phase == PEER_NO_ANSWER ||
                      (s && p->phase == PEER_PLAYING && s->end != SESSION_ON);
    if (over && ended_at < 0) ended_at = now;
    if (s && s->end == SESSION_DESYNC && !desync_written && (s->have_remote_state || now - ended_at >= STATE_WAIT_MS)) {
      desync_written = true;
      write_desync_files(*p);
    }
    // A key pressed once the end has been read leaves a finished session; a disagreement first
    // waits for the other side's state.
    const bool may_leave = over && now - ended_at >= END_READ_MS && (!s || s->end != SESSION_DESYNC || desync_written);
    return !(may_leave && current_input.any_key);
  };
  // The session's own state is painted while the fight is on; its signs and lines over it.
  online.shown = [&]() -> const sim_state* {
    return p->session && p->phase == PEER_PLAYING ? &p->session->current : nullptr;
  };
  online.draw_over = [&](BITMAP* page) {
    const online_session* s = p->session;
    if (s && p->phase == PEER_PLAYING) {
      if (session_interrupted(s, now_ms())) draw_sign(page, "connection interrupted", 2, INTERRUPTED_TOP);
      // Below the fight's end and its winner's caption, when they show.
      const bool overlay = s->current.room == ROOM_FIGHT && s->current.cp.fight_over;
      draw_lines(page, end_lines(*s, false), overlay ? SIGN_BELOW_OVERLAY : SIGN_TOP);
      return;
    }
    clear_to_color(page, 0);
    std::vector<std::string> lines = failure;
    if (lines.empty() && p->phase == PEER_WAITING && s && s->end != SESSION_ON) lines = end_lines(*s, true);
    if (lines.empty() && p->phase == PEER_WAITING)
      lines = {"waiting on port " + std::to_string(req.port) + "\xe2\x80\xa6 (Escape leaves)"};
    if (lines.empty() && (p->phase == PEER_LOOKING_UP || p->phase == PEER_CONNECTING))
      lines = {"connecting to " + p->dialled + "\xe2\x80\xa6 (Escape leaves)"};
    if (p->phase == PEER_REFUSED || p->phase == PEER_NO_ANSWER) lines = {p->problem, "any key: the menu"};
    if (p->phase == PEER_WAITING && !p->problem.empty()) lines.push_back(p->problem);
    draw_lines(page, lines, SIGN_TOP);
  };
  online.readout = [&] { return p->session && p->phase == PEER_PLAYING ? readout_of(*p) : std::string(); };
  while (run_frame(online)) {
  }
  // A side that left takes packets a little longer: if the other side left at the same moment,
  // both settle on one leave before the line is printed.
  while (p->session && session_lingering(p->session, now_ms())) {
    cue_list unheard{};
    peer_tick(p, now_ms(), 0, &unheard);
    rest(1);
  }
  if (p->session) {
    for (; printed < p->session->lines.size(); printed++) std::printf("%s\n", p->session->lines[printed].c_str());
    std::fflush(stdout);
    if (p->session->end == SESSION_DESYNC && !desync_written) write_desync_files(*p);
    if (session_kept != p->sessions) keep_session(*p);
  }
  peer_close(p);
  delete p;
  return result;
}
