// A headless player of fights over the network: the game's own handshake and session over a real
// UDP socket, a scripted bot at the keys, no window and no sound. It prints the session's lines
// (each fight's end, the leave) on its standard output, as the game does, and a summary on
// standard error. Its clock may run faster than the wall's, so that a long soak takes minutes;
// delay, jitter and loss can be added to its own packets on their way out.
//
// Usage: mrowlix_netbot host PORT | join HOST[:PORT]  [--seed N] [--fights N] [--frames N]
//        [--speed X] [--delay MS] [--jitter MS] [--loss PERCENT] [--input-delay N] [--timeout MS]
//        [--rules "low_fps immortality mutant"]
// It leaves once it has seen N fights end (1 by default) or N frames confirmed, and ends with 0
// when the session ended by a leave on either side, 1 otherwise (a disagreement, a timeout, a
// refusal), 2 for a bad command line.
#include "build_info.h"
#include "peer.h"
#include "sim_bot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

const uint64_t BOT_DATA_HASH = 0x6d726f776c6e6574ull;  // bots read no data: both say the same
const double FRAME_MS = 1000.0 / 60.0;
const int64_t GIVE_UP_MS = 120000;                     // a handshake that takes this long of its clock fails

struct options {
  bool host = false;
  std::string where;
  uint32_t seed = 1;
  int fights = 1;
  int frames = 0;
  double speed = 1.0;
  int delay_ms = 0;
  int jitter_ms = 0;
  double loss = 0.0;
  int input_delay = 2;
  int timeout_ms = 3000;
  sim_rules rules = {};
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "mrowlix_netbot: %s\nusage: mrowlix_netbot host PORT | join HOST[:PORT] [--seed N] "
               "[--fights N] [--frames N] [--speed X] [--delay MS] [--jitter MS] [--loss PERCENT] "
               "[--input-delay N] [--timeout MS] [--rules WORDS]\n", why);
  std::exit(2);
}

options read_options(int argc, char** argv) {
  options o;
  if (argc < 3) usage("a role and a place are needed");
  if (std::strcmp(argv[1], "host") == 0)
    o.host = true;
  else if (std::strcmp(argv[1], "join") != 0)
    usage("the role is host or join");
  o.where = argv[2];
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) usage("a word without its value");
    const std::string w = argv[i];
    const char* v = argv[i + 1];
    if (w == "--seed") o.seed = (uint32_t)std::strtoul(v, nullptr, 10);
    else if (w == "--fights") o.fights = std::atoi(v);
    else if (w == "--frames") o.frames = std::atoi(v);
    else if (w == "--speed") o.speed = std::atof(v);
    else if (w == "--delay") o.delay_ms = std::atoi(v);
    else if (w == "--jitter") o.jitter_ms = std::atoi(v);
    else if (w == "--loss") o.loss = std::atof(v) / 100.0;
    else if (w == "--input-delay") o.input_delay = std::atoi(v);
    else if (w == "--timeout") o.timeout_ms = std::atoi(v);
    else if (w == "--rules") {
      const std::string words = v;
      o.rules.low_fps = words.find("low_fps") != std::string::npos;
      o.rules.immortality = words.find("immortality") != std::string::npos;
      o.rules.mutant = words.find("mutant") != std::string::npos;
    }
    else usage(("an unknown word: " + w).c_str());
  }
  if (o.speed <= 0) usage("the speed must be above 0");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const options o = read_options(argc, argv);
  // The peer is closed and freed on every way out, a refusal included.
  struct peer_owner {
    net_peer* p = new net_peer();
    ~peer_owner() {
      peer_close(p);
      delete p;
    }
  } owner;
  net_peer* peer = owner.p;
  net_identity me = {};
  std::snprintf(me.version, sizeof me.version, "%s", MROWLIX_VERSION);
  me.data_hash = BOT_DATA_HASH;
  session_config config;
  config.input_delay = o.input_delay;
  config.timeout_ms = o.timeout_ms;
  peer->delay.delay_ms = o.delay_ms;
  peer->delay.jitter_ms = o.jitter_ms;
  peer->delay.random = o.seed * 2654435761u + (o.host ? 1 : 2);
  std::string why;
  bool opened;
  if (o.host) {
    int port = 0;
    if (!parse_port(o.where, &port)) usage("the port is a number from 1 to 65535");
    opened = peer_host(peer, port, me, o.rules, config, &why);
  } else {
    std::string host;
    int port = 0;
    if (!parse_host_port(o.where, DEFAULT_PORT, &host, &port, &why)) usage(why.c_str());
    opened = peer_join(peer, host, port, me, o.rules, config, &why);
  }
  if (!opened) {
    std::fprintf(stderr, "mrowlix_netbot: %s\n", why.c_str());
    return 1;
  }
  peer->delay.loss = o.loss;

  sim_bot bot = make_bot(o.host ? 1 : 2, o.seed * 7 + (o.host ? 1 : 2));
  const auto began = std::chrono::steady_clock::now();
  auto clock_ms = [&] {
    const double real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return (int64_t)(real * o.speed);
  };
  size_t printed = 0;
  int fights_seen = 0;
  bool left = false;
  for (int64_t tick = 0;; tick++) {
    // Each tick at its time on the bot's clock.
    const int64_t due = (int64_t)(tick * FRAME_MS);
    while (clock_ms() < due) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const int64_t now = clock_ms();
    net_input local = 0;
    if (peer->session) {
      frame_input in = {};
      const int p = o.host ? 0 : 1;
      bot_input(&bot, peer->session->current, &in);
      local = input_of(in.held[p], in.pressed[p], in.any_key);
    }
    cue_list sounds{};
    peer_tick(peer, now, local, &sounds);
    for (const std::string& n : peer->notes) std::fprintf(stderr, "mrowlix_netbot: %s\n", n.c_str());
    peer->notes.clear();
    if (peer->phase == PEER_REFUSED) return 1;
    if (peer->phase != PEER_PLAYING && now > GIVE_UP_MS) {
      std::fprintf(stderr, "mrowlix_netbot: no session after %lld ms\n", (long long)now);
      return 1;
    }
    if (!peer->session) continue;
    online_session* s = peer->session;
    // After its own leave the bot waits for a crossing one, which may change the leave line.
    if (s->end == SESSION_LEFT) {
      if (session_lingering(s, now)) continue;
      break;
    }
    for (; printed < s->lines.size(); printed++) {
      std::printf("%s\n", s->lines[printed].c_str());
      if (s->lines[printed].find(" over after ") != std::string::npos) fights_seen++;
    }
    std::fflush(stdout);
    if (s->end != SESSION_ON) break;
    if (!left && ((o.fights > 0 && fights_seen >= o.fights) || (o.frames > 0 && s->confirmed >= o.frames))) {
      left = true;
      peer_leave(peer);
    }
  }
  online_session* s = peer->session;
  for (; printed < s->lines.size(); printed++) std::printf("%s\n", s->lines[printed].c_str());
  std::fflush(stdout);
  const session_stats& st = s->stats;
  std::fprintf(stderr,
               "mrowlix_netbot %s: %d frames confirmed, %u ticks, %u stalls, %u waits, %u rollbacks (deepest %u), "
               "ping %d ms, %u sent, %u received, %u stale, %u malformed, %u foreign\n",
               o.host ? "host" : "joiner", s->confirmed, st.ticks, st.stalls, st.sync_waits, st.rollbacks,
               st.longest_rollback, st.ping_ms, st.sent, st.received, st.dropped_stale, st.dropped_malformed,
               st.dropped_foreign);
  const bool ended_well = s->end == SESSION_LEFT || s->end == SESSION_PEER_LEFT;
  return ended_well ? 0 : 1;
}
