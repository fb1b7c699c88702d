// One game's end of a fight over the network: the handshake, then the session.
#include "peer.h"

#include "sim/escaped.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>

namespace {

// A random 32-bit number that is never 0, from the system's own source.
uint32_t fresh_number() {
  std::random_device source;
  uint32_t n = 0;
  while (n == 0) n = source();
  return n;
}

// The outgoing delay's own random numbers.
uint32_t next_delay_random(outgoing_delay* d) {
  d->random ^= d->random << 13;
  d->random ^= d->random >> 17;
  d->random ^= d->random << 5;
  return d->random;
}

// Sends a packet now, or after the outgoing delay when one is set; a share may be lost.
void put_out(net_peer* p, const uint8_t* data, size_t size) {
  if (p->delay.loss > 0 && next_delay_random(&p->delay) % 1000000 < (uint32_t)(p->delay.loss * 1000000)) return;
  if (p->delay.delay_ms <= 0 && p->delay.jitter_ms <= 0) {
    udp_send(&p->link, data, size);
    return;
  }
  const uint32_t r = next_delay_random(&p->delay);
  const int extra = p->delay.jitter_ms > 0 ? (int)(r % (uint32_t)(p->delay.jitter_ms + 1)) : 0;
  p->held.push_back({p->now_ms + p->delay.delay_ms + extra, std::vector<uint8_t>(data, data + size)});
}

// The session's way out: through the delay to the other side.
void session_out(void* to, const uint8_t* data, size_t size) { put_out(static_cast<net_peer*>(to), data, size); }

// Packets whose delay has run out leave, in the order they are due.
void release_held(net_peer* p) {
  if (p->held.empty()) return;
  std::stable_sort(p->held.begin(), p->held.end(),
                   [](const net_peer::held_packet& a, const net_peer::held_packet& b) { return a.at < b.at; });
  size_t n = 0;
  while (n < p->held.size() && p->held[n].at <= p->now_ms) {
    udp_send(&p->link, p->held[n].bytes.data(), p->held[n].bytes.size());
    n++;
  }
  p->held.erase(p->held.begin(), p->held.begin() + (long)n);
}

// Writes a handshake message and sends it to an address, from the address of this machine it
// asked at when known.
void send_to(net_peer* p, net_message& m, const sockaddr_storage& to, socklen_t to_len,
             const udp_local* from = nullptr) {
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(m, packet);
  if (size > 0) udp_send_to(&p->link, to, to_len, packet, size, from);
}

// Why a joiner's game cannot play with this host's, or 0 when it can.
uint8_t mismatch(const net_identity& host, const net_identity& joiner) {
  if (std::strcmp(host.version, joiner.version) != 0) return REFUSE_VERSION;
  if (host.data_hash != joiner.data_hash) return REFUSE_DATA;
  if (host.rules != joiner.rules) return REFUSE_RULES;
  return 0;
}

// Starts the session, the same on both sides.
void start_session(net_peer* p) {
  if (!p->session) p->session = new online_session();
  sim_state start;
  sim_start_session(start, p->rules, p->seed);
  session_start(p->session, p->host, p->session_id, start, p->config);
  p->session->last_heard_ms = p->now_ms;
  p->phase = PEER_PLAYING;
  p->sessions++;
}

// A line about a refused game, for standard error and the host's screen, at most once a second.
void note(net_peer* p, const std::string& line) {
  if (!note_due(&p->said, p->now_ms, line)) return;
  p->notes.push_back(line);
  p->problem = line;
}

// A host's answer to a hello. An address that has not yet sent back the cookie of its hello may
// be anyone's, written on a packet by someone else: it gets the cookie, in an answer smaller than
// the hello, and nothing more. One that has: the welcome again to the host's own joiner, a
// refusal to anyone else, and the session to a game like the host's while the host waits.
void answer_hello(net_peer* p, const net_message& hello, const sockaddr_storage& from, socklen_t from_len,
                  const udp_local& reached) {
  net_message answer = {};
  answer.nonce = hello.nonce;
  if (!cookie_holds(p->secret, from, from_len, hello.nonce, hello.cookie, p->now_ms)) {
    answer.kind = NET_COOKIE;
    answer.cookie = make_cookie(p->secret, from, from_len, hello.nonce, p->now_ms);
    send_to(p, answer, from, from_len, &reached);
    return;
  }
  if (p->phase == PEER_PLAYING) {
    if (same_address(from, from_len, p->link.peer, p->link.peer_len) && hello.nonce == p->nonce) {
      answer.kind = NET_WELCOME;
      answer.session = p->session_id;
      answer.seed = p->seed;
    } else {
      answer.kind = NET_REFUSE;
      answer.refusal = REFUSE_BUSY;
      answer.identity = p->me;
    }
    send_to(p, answer, from, from_len, &reached);
    return;
  }
  const uint8_t why = mismatch(p->me, hello.identity);
  if (why != 0) {
    answer.kind = NET_REFUSE;
    answer.refusal = why;
    answer.identity = p->me;
    send_to(p, answer, from, from_len, &reached);
    note(p, "refused a game from " + address_text(from, from_len) + ": " +
                refusal_text(why, p->me, hello.identity, true));
    return;
  }
  p->link.peer = from;
  p->link.peer_len = from_len;
  p->link.from = reached;
  p->nonce = hello.nonce;
  p->session_id = fresh_number();
  p->seed = fresh_number();
  answer.kind = NET_WELCOME;
  answer.session = p->session_id;
  answer.seed = p->seed;
  send_to(p, answer, from, from_len, &reached);
  p->problem.clear();
  start_session(p);
}

// A joiner's lookup, once done: the socket to the address found, and the asking begins; or why
// not. One that takes longer than the join's timeout is given up.
void looked_up(net_peer* p, int64_t now_ms) {
  if (p->asked_since_ms < 0) p->asked_since_ms = now_ms;
  bool done = false, ok = false;
  std::vector<found_address> found;
  std::string why;
  {
    std::lock_guard<std::mutex> hold(p->lookup->lock);
    done = p->lookup->done;
    ok = p->lookup->ok;
    found = p->lookup->found;
    why = p->lookup->why;
  }
  if (done && ok && udp_open_found(&p->link, found, p->host_name, &why)) {
    p->lookup.reset();
    p->phase = PEER_CONNECTING;
    p->asked_since_ms = now_ms;
    return;
  }
  if (done) {
    p->problem = "cannot join " + why;
  } else if (now_ms - p->asked_since_ms >= p->join_timeout_ms) {
    p->problem = "cannot find " + escaped(p->host_name) + " in " + std::to_string(p->join_timeout_ms / 1000) +
                 " s: is the name right, and does this machine reach its name servers?";
  } else {
    return;
  }
  p->lookup.reset();
  p->phase = PEER_NO_ANSWER;
  p->notes.push_back(p->problem);
}

}  // namespace

void peer_take_packet(net_peer* p, const uint8_t* data, size_t size, const sockaddr_storage& from, socklen_t from_len,
                      const udp_arrival* how) {
  net_message m;
  const char* why = nullptr;
  const bool readable = read_message(data, size, &m, &why);
  const bool from_peer = (p->link.peer_len > 0 && same_address(from, from_len, p->link.peer, p->link.peer_len)) ||
                         (p->answered_len > 0 && same_address(from, from_len, p->answered, p->answered_len));
  if (p->host && readable && m.kind == NET_HELLO && p->phase != PEER_REFUSED) {
    answer_hello(p, m, from, from_len, how ? how->to : udp_local{});
    return;
  }
  // A host on every address may answer from another of its addresses than the one asked: the
  // answer to this joiner's hello is known by the hello's nonce, from wherever it comes. The
  // joiner goes on sending where it asked, the one address known to reach the host.
  const bool answer = p->phase == PEER_CONNECTING && readable && m.nonce == p->nonce &&
                      (m.kind == NET_COOKIE || m.kind == NET_WELCOME || m.kind == NET_REFUSE);
  if (!from_peer && !answer) {
    p->dropped_strangers++;
    return;
  }
  if (p->phase == PEER_CONNECTING) {
    if (!answer) return;
    p->asked_since_ms = p->now_ms;  // the host answers: it is there
    if (m.kind == NET_COOKIE) {
      // The host's cookie: the hello goes again at once, with it.
      p->cookie = m.cookie;
      p->last_hello_ms = p->now_ms - HELLO_EVERY_MS;
    } else if (m.kind == NET_WELCOME) {
      p->session_id = m.session;
      p->seed = m.seed;
      p->answered = from;
      p->answered_len = from_len;
      start_session(p);
    } else if (m.kind == NET_REFUSE) {
      p->phase = PEER_REFUSED;
      const std::string line = "the host refused: " + refusal_text(m.refusal, p->me, m.identity, false);
      note(p, line);
      p->problem = line;
    }
    return;
  }
  if (p->phase == PEER_PLAYING && p->session) {
    if (readable && (m.kind == NET_WELCOME || m.kind == NET_HELLO || m.kind == NET_REFUSE || m.kind == NET_COOKIE))
      return;
    // A packet that waited in the socket counts from when it came, not from when it was taken.
    const int64_t arrived = how ? p->now_ms - how->waited_us / 1000 : p->now_ms;
    session_receive(p->session, data, size, arrived);
  }
}

uint8_t rule_bits(const sim_rules& rules) {
  return (uint8_t)((rules.low_fps ? RULE_LOW_FPS : 0) | (rules.immortality ? RULE_IMMORTALITY : 0) |
                   (rules.mutant ? RULE_MUTANT : 0));
}

std::string rule_words(uint8_t bits) {
  std::string out;
  if (bits & RULE_LOW_FPS) out += " low_fps";
  if (bits & RULE_IMMORTALITY) out += " immortality";
  if (bits & RULE_MUTANT) out += " mutant";
  return out.empty() ? "none" : out.substr(1);
}

std::string refusal_text(uint8_t refusal, const net_identity& mine, const net_identity& theirs, bool i_am_host) {
  const std::string other = i_am_host ? "the joining game" : "the host";
  char hashes[64];
  switch (refusal) {
    case REFUSE_VERSION:
      return other + " plays Mrowlix " + escaped(std::string(theirs.version, strnlen(theirs.version, NET_VERSION_TEXT))) +
             ", this is Mrowlix " + escaped(std::string(mine.version, strnlen(mine.version, NET_VERSION_TEXT)));
    case REFUSE_DATA:
      // A host keeps its data's hash to itself: the joiner names its own alone.
      if (i_am_host)
        std::snprintf(hashes, sizeof hashes, "data %016llx, here %016llx", (unsigned long long)theirs.data_hash,
                      (unsigned long long)mine.data_hash);
      else
        std::snprintf(hashes, sizeof hashes, "data here %016llx", (unsigned long long)mine.data_hash);
      return other + " has other pictures and sounds (" + hashes + ")";
    case REFUSE_RULES:
      return other + " plays with the switch words " + rule_words(theirs.rules) + ", this game with " +
             rule_words(mine.rules);
    case REFUSE_BUSY:
      return other + " already plays with someone";
    default:
      return "refused";
  }
}

bool peer_host(net_peer* p, int port, const net_identity& me, const sim_rules& rules, const session_config& config,
               std::string* why) {
  p->host = true;
  p->me = me;
  p->me.rules = rule_bits(rules);
  p->rules = rules;
  p->config = config;
  p->phase = PEER_WAITING;
  p->secret = fresh_cookie_key();
  return udp_listen(&p->link, port, why);
}

bool peer_join(net_peer* p, const std::string& host, int port, const net_identity& me, const sim_rules& rules,
               const session_config& config, std::string* why) {
  p->host = false;
  p->me = me;
  p->me.rules = rule_bits(rules);
  p->rules = rules;
  p->config = config;
  p->phase = PEER_CONNECTING;
  p->nonce = fresh_number();
  p->asked_since_ms = -1;
  p->host_name = host;
  p->dialled = (host.find(':') != std::string::npos ? "[" + escaped(host) + "]" : escaped(host)) + ":" +
               std::to_string(port);
  if (numeric_host(host)) return udp_open_to(&p->link, host, port, why);
  // A name may take the system seconds to find: on a thread of its own, the frames go on.
  std::shared_ptr<name_lookup> lookup = std::make_shared<name_lookup>();
  const name_resolver resolve = p->resolve;
  try {
    std::thread([lookup, resolve, host, port] {
      std::vector<found_address> found;
      std::string problem;
      const bool ok = resolve(host, port, &found, &problem);
      std::lock_guard<std::mutex> hold(lookup->lock);
      lookup->found = found;
      lookup->why = problem;
      lookup->ok = ok;
      lookup->done = true;
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the lookup here and now.
    std::vector<found_address> found;
    return resolve(host, port, &found, why) && udp_open_found(&p->link, found, host, why);
  }
  p->lookup = lookup;
  p->phase = PEER_LOOKING_UP;
  return true;
}

void peer_tick(net_peer* p, int64_t now_ms, net_input local, cue_list* sounds) {
  p->now_ms = now_ms;
  release_held(p);
  uint8_t packet[NET_MOST_BYTES + 1];
  sockaddr_storage from;
  socklen_t from_len = 0;
  for (;;) {
    udp_arrival how;
    const long size = udp_receive(&p->link, packet, sizeof packet, &from, &from_len, &how);
    if (size < 0) break;
    // A packet larger than any of ours is refused by its size, whatever it holds.
    peer_take_packet(p, packet, (size_t)std::min<long>(size, (long)sizeof packet), from, from_len, &how);
  }
  std::string held_back;
  if (held_note_due(&p->said, now_ms, &held_back)) {
    p->notes.push_back(held_back);
    p->problem = held_back;
  }
  if (p->phase == PEER_LOOKING_UP) looked_up(p, now_ms);
  if (p->phase == PEER_CONNECTING) {
    if (p->asked_since_ms < 0) p->asked_since_ms = now_ms;
    if (now_ms - p->asked_since_ms >= p->join_timeout_ms) {
      p->phase = PEER_NO_ANSWER;
      p->problem = "no answer from " + p->dialled + " in " + std::to_string(p->join_timeout_ms / 1000) +
                   " s: is a game hosting there (mrowlix host) on that port, and does its firewall let UDP through?";
      p->notes.push_back(p->problem);
    }
  }
  if (p->phase == PEER_CONNECTING && now_ms - p->last_hello_ms >= HELLO_EVERY_MS) {
    p->last_hello_ms = now_ms;
    net_message hello = {};
    hello.kind = NET_HELLO;
    hello.nonce = p->nonce;
    hello.cookie = p->cookie;
    hello.identity = p->me;
    send_to(p, hello, p->link.peer, p->link.peer_len);
  }
  if (p->phase == PEER_PLAYING && p->session) session_tick(p->session, now_ms, local, sounds, {session_out, p});
  // A host whose joiner left or was lost waits for the next one; the session ended stays to be
  // read until another starts.
  if (p->host && p->phase == PEER_PLAYING && p->session &&
      (p->session->end == SESSION_TIMED_OUT || p->session->end == SESSION_PEER_LEFT)) {
    p->phase = PEER_WAITING;
    p->link.peer_len = 0;
    p->link.from = udp_local{};
    p->nonce = 0;
  }
}

void peer_leave(net_peer* p) {
  if (p->phase == PEER_PLAYING && p->session) session_leave(p->session, {session_out, p});
  // The leave goes out at once, whatever delay the packets are given.
  p->now_ms += 1000000;
  release_held(p);
}

void peer_close(net_peer* p) {
  udp_close(&p->link);
  delete p->session;
  p->session = nullptr;
}
