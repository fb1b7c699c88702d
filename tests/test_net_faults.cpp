// What goes wrong around an online fight, one case each, in one process: two sessions on the
// virtual clock over the fake link, and the network's ends over real sockets on 127.0.0.1 (and
// ::1 where the machine has it) on a made-up clock, or the steady clock where the system's own
// arrival stamps are the point. A joiner takes its host's answer from another address of the
// host; a host whose joiner was lost or left waits for the next; a join nobody answers ends; a
// lost connection is the same line on both sides, and packets that waited do not hide a silence;
// a side that stood still catches up at once; a fight decided before a leave says so; a damaged
// packet is dropped; the round trip leaves out the wait for the frame.
#include "app/wrap.h"
#include "fake_net.h"
#include "net/peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// A free UDP port of this machine: the one the system hands out, let go again.
int free_port() {
  udp_link probe;
  std::string why;
  if (!udp_listen(&probe, 0, &why)) return 0;
  sockaddr_storage own;
  socklen_t len = sizeof own;
  getsockname(probe.fd, reinterpret_cast<sockaddr*>(&own), &len);
  udp_close(&probe);
  return own.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(own).sin6_port)
                                   : ntohs(reinterpret_cast<sockaddr_in&>(own).sin_port);
}

net_identity the_game() {
  net_identity id = {};
  std::strcpy(id.version, "1.3.0");
  id.data_hash = 0xdada;
  return id;
}

// Milliseconds of the steady clock.
int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Ticks the given ends at 60 frames a second of a made-up clock from `from` until `done` or `to`;
// the time of the last tick.
int64_t tick_until(std::vector<net_peer*> ends, int64_t from, int64_t to, const std::function<bool()>& done) {
  int64_t last = from;
  for (int64_t t = from; t < to && !done(); t += 17) {
    for (net_peer* p : ends) {
      cue_list sounds{};
      peer_tick(p, t, 0, &sounds);
    }
    last = t;
    usleep(300);  // the loopback's own moment
  }
  return last;
}

// An address of the loopback, as a packet's sender, never sent to.
sockaddr_storage loopback(const char* text, int port, socklen_t* len) {
  sockaddr_storage a = {};
  sockaddr_in& four = reinterpret_cast<sockaddr_in&>(a);
  four.sin_family = AF_INET;
  four.sin_port = htons((uint16_t)port);
  inet_pton(AF_INET, text, &four.sin_addr);
  *len = sizeof four;
  return a;
}

std::vector<uint8_t> packet_of(const net_message& m) {
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(m, packet);
  return std::vector<uint8_t>(packet, packet + size);
}

// Every message that has come to a socket.
std::vector<net_message> arrived(udp_link* link) {
  std::vector<net_message> out;
  uint8_t buffer[NET_MOST_BYTES + 1];
  sockaddr_storage from;
  socklen_t from_len;
  for (long n; (n = udp_receive(link, buffer, sizeof buffer, &from, &from_len)) >= 0;) {
    net_message m;
    const char* why = nullptr;
    if (read_message(buffer, (size_t)n, &m, &why)) out.push_back(m);
  }
  return out;
}

// A host and a joiner of one game on 127.0.0.1, playing once the handshake is through.
struct pair_of_ends {
  std::unique_ptr<net_peer> host{new net_peer()};
  std::unique_ptr<net_peer> joiner{new net_peer()};
  int port = free_port();
  ~pair_of_ends() {
    peer_close(host.get());
    peer_close(joiner.get());
  }
};

bool start_pair(pair_of_ends* e, const session_config& config) {
  std::string why;
  EXPECT_TRUE(peer_host(e->host.get(), e->port, the_game(), {}, config, &why)) << why;
  EXPECT_TRUE(peer_join(e->joiner.get(), "127.0.0.1", e->port, the_game(), {}, config, &why)) << why;
  tick_until({e->host.get(), e->joiner.get()}, 0, 2000, [&] { return e->joiner->phase == PEER_PLAYING; });
  return e->joiner->phase == PEER_PLAYING && e->host->phase == PEER_PLAYING;
}

// ---------------------------------------------------------------------------------------------
// The cases
// ---------------------------------------------------------------------------------------------

// A host on every address answers from another address than the one the joiner asked at (the
// system's pick): the joiner knows the answer by its hello's nonce, plays, and takes the
// session's packets from there, while it sends only where it asked.
void joiner_takes_an_answer_from_another_address() {
  udp_link host_side;
  std::string why;
  ASSERT_TRUE(udp_listen(&host_side, 0, &why)) << why;
  sockaddr_storage own;
  socklen_t own_len = sizeof own;
  getsockname(host_side.fd, reinterpret_cast<sockaddr*>(&own), &own_len);
  const int port = own.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(own).sin6_port)
                                             : ntohs(reinterpret_cast<sockaddr_in&>(own).sin_port);
  std::unique_ptr<net_peer> joiner(new net_peer());
  ASSERT_TRUE(peer_join(joiner.get(), "127.0.0.1", port, the_game(), {}, session_config{}, &why)) << why;
  socklen_t other_len = 0;
  const sockaddr_storage other = loopback("127.0.0.2", port, &other_len);
  cue_list sounds{};
  peer_tick(joiner.get(), 0, 0, &sounds);
  std::vector<net_message> got = arrived(&host_side);
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].kind, NET_HELLO);
  net_message cookie = {};
  cookie.kind = NET_COOKIE;
  cookie.nonce = got[0].nonce;
  cookie.cookie = 0x1234;
  std::vector<uint8_t> p = packet_of(cookie);
  peer_take_packet(joiner.get(), p.data(), p.size(), other, other_len);
  peer_tick(joiner.get(), 17, 0, &sounds);
  got = arrived(&host_side);
  ASSERT_EQ(got.size(), 1u) << "the hello again, where it was asked";
  EXPECT_EQ(got[0].cookie, 0x1234u);
  net_message welcome = {};
  welcome.kind = NET_WELCOME;
  welcome.nonce = got[0].nonce;
  welcome.session = 99;
  welcome.seed = 5;
  p = packet_of(welcome);
  peer_take_packet(joiner.get(), p.data(), p.size(), other, other_len);
  ASSERT_EQ(joiner->phase, PEER_PLAYING);
  net_message input = {};
  input.kind = NET_INPUT;
  input.sequence = 1;
  input.session = 99;
  input.frame = 1;
  input.ack = -1;
  input.hash_frame = -1;
  input.first = 0;
  input.count = 1;
  p = packet_of(input);
  peer_take_packet(joiner.get(), p.data(), p.size(), other, other_len);
  EXPECT_EQ(joiner->session->stats.received, 1u) << "the session's packets from the address that answered";
  EXPECT_EQ(joiner->dropped_strangers, 0u);
  peer_tick(joiner.get(), 34, 0, &sounds);
  got = arrived(&host_side);
  ASSERT_FALSE(got.empty()) << "the joiner's inputs go where it asked";
  EXPECT_EQ(got.back().kind, NET_INPUT);
  peer_close(joiner.get());
  udp_close(&host_side);
}

// A host on every address of this machine plays with a joiner that asks at 127.0.0.1 and with
// one that asks at ::1 (where the machine has IPv6), answering each from the address it asked at.
void host_on_every_address_answers_from_the_one_asked() {
  for (const char* where : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(where);
    udp_link probe;
    std::string why;
    if (!udp_open_to(&probe, where, 9, &why)) continue;
    udp_close(&probe);
    pair_of_ends e;
    ASSERT_TRUE(peer_host(e.host.get(), e.port, the_game(), {}, session_config{}, &why)) << why;
    ASSERT_TRUE(peer_join(e.joiner.get(), where, e.port, the_game(), {}, session_config{}, &why)) << why;
    tick_until({e.host.get(), e.joiner.get()}, 0, 2000, [&] { return e.joiner->phase == PEER_PLAYING; });
    ASSERT_EQ(e.joiner->phase, PEER_PLAYING);
    ASSERT_GT(e.host->link.from.len, 0u) << "the host knows the address it was asked at";
    socklen_t reached_len = e.host->link.from.len;
    socklen_t dialled_len = e.joiner->link.peer_len;
    sockaddr_storage reached = e.host->link.from.address;
    // The port is the host's own: compare the addresses alone.
    sockaddr_storage dialled = e.joiner->link.peer;
    if (dialled.ss_family == AF_INET)
      reinterpret_cast<sockaddr_in&>(dialled).sin_port = 0;
    else
      reinterpret_cast<sockaddr_in6&>(dialled).sin6_port = 0;
    EXPECT_TRUE(same_address(reached, reached_len, dialled, dialled_len))
        << address_text(reached, reached_len) << " against " << address_text(dialled, dialled_len);
    EXPECT_TRUE(same_address(e.joiner->answered, e.joiner->answered_len, e.joiner->link.peer, e.joiner->link.peer_len))
        << "the welcome came from the address asked at";
  }
}

// A host whose joiner was lost (a crash, a cut link) or left goes back to waiting, and the next
// joiner plays a session of its own.
void host_waits_again_after_a_drop() {
  for (const bool lost : {true, false}) {
    SCOPED_TRACE(lost ? "the joiner lost" : "the joiner left");
    session_config config;
    pair_of_ends e;
    ASSERT_TRUE(start_pair(&e, config));
    int64_t t = tick_until({e.host.get(), e.joiner.get()}, 0, 1000, [] { return false; });
    if (lost) {
      peer_close(e.joiner.get());  // gone without a word
    } else {
      peer_leave(e.joiner.get());
    }
    t = tick_until({e.host.get()}, t, t + config.timeout_ms + 500, [&] { return e.host->phase == PEER_WAITING; });
    ASSERT_EQ(e.host->phase, PEER_WAITING) << "the host waits for another player";
    ASSERT_NE(e.host->session, nullptr) << "the session ended stays to be read";
    EXPECT_EQ(e.host->session->end, lost ? SESSION_TIMED_OUT : SESSION_PEER_LEFT);
    std::unique_ptr<net_peer> next(new net_peer());
    std::string why;
    ASSERT_TRUE(peer_join(next.get(), "127.0.0.1", e.port, the_game(), {}, config, &why)) << why;
    const uint32_t first_id = e.host->session_id;
    tick_until({e.host.get(), next.get()}, t, t + 2000,
               [&] { return next->phase == PEER_PLAYING || next->phase == PEER_REFUSED; });
    EXPECT_EQ(next->phase, PEER_PLAYING) << next->problem;
    EXPECT_EQ(e.host->phase, PEER_PLAYING);
    EXPECT_EQ(e.host->sessions, 2u);
    EXPECT_NE(e.host->session_id, first_id) << "a session of its own";
    peer_close(next.get());
  }
}

// A join that hears nothing ends at its timeout (ten seconds, or the setting's), naming the host
// and port asked and what to check; a host that answers keeps it waiting.
void a_join_nobody_answers_ends() {
  for (const int timeout_ms : {JOIN_TIMEOUT_MS, 3000}) {
    SCOPED_TRACE(timeout_ms);
    const int port = free_port();
    std::unique_ptr<net_peer> joiner(new net_peer());
    std::string why;
    ASSERT_TRUE(peer_join(joiner.get(), "127.0.0.1", port, the_game(), {}, session_config{}, &why)) << why;
    joiner->join_timeout_ms = timeout_ms;
    const int64_t ended =
        tick_until({joiner.get()}, 0, 3 * JOIN_TIMEOUT_MS, [&] { return joiner->phase != PEER_CONNECTING; });
    EXPECT_EQ(joiner->phase, PEER_NO_ANSWER);
    EXPECT_GE(ended, timeout_ms);
    EXPECT_LE(ended, timeout_ms + 17);
    const std::string start =
        "no answer from 127.0.0.1:" + std::to_string(port) + " in " + std::to_string(timeout_ms / 1000) + " s: ";
    EXPECT_EQ(joiner->problem.rfind(start, 0), 0u) << joiner->problem;
    EXPECT_NE(joiner->problem.find("firewall"), std::string::npos) << joiner->problem;
    ASSERT_EQ(joiner->notes.size(), 1u) << "said once";
    peer_close(joiner.get());
  }
}

// The link cut for good at several moments: both sides end, each prints the same line, naming
// the connection lost (not a player who left), the newest frame both confirmed and its hash.
void a_lost_connection_is_one_line_on_both_sides() {
  for (const link_conditions& base : {link_conditions{"clean", 0, 0, 0.0, 0.0, -1, -1},
                                      link_conditions{"40 ms, jitter, 5 % lost", 40, 15, 0.05, 0.0, -1, -1}}) {
    for (int cut : {9000, 12345, 15008, 20500}) {
      link_conditions link = base;
      link.outage_from_ms = cut;
      link.outage_to_ms = 10000000;
      SCOPED_TRACE(std::string(link.name) + ", cut at " + std::to_string(cut) + " ms");
      duel_options o;
      o.frames = 1000000;
      std::unique_ptr<duel_result> r(play_duel(link, o));
      for (int side = 0; side < 2; side++) {
        ASSERT_EQ(r->side[side]->end, SESSION_TIMED_OUT);
        ASSERT_FALSE(r->side[side]->lines.empty());
      }
      const std::string& host = r->side[0]->lines.back();
      EXPECT_EQ(host, r->side[1]->lines.back());
      EXPECT_EQ(host.rfind("mrowlix: the connection was lost after ", 0), 0u) << host;
      // The frame named is one both confirmed, and its hash the simulation's for those inputs.
      const int32_t frame = r->side[0]->end_frame;
      ASSERT_GT(frame, 0);
      ASSERT_LE((size_t)frame, r->offline.size());
      char hash[32];
      std::snprintf(hash, sizeof hash, "%016llx", (unsigned long long)r->offline[frame - 1]);
      EXPECT_NE(host.find(hash), std::string::npos) << host;
    }
  }
}

// A game stopped for a while (as by SIGSTOP) finds, when it wakes, the other side's packets
// waiting in its socket: they tell it when the other side last spoke, not that it speaks now.
// The other side gave up on it at its timeout; the woken side follows within what remains of
// its own, not a whole timeout later. On the steady clock: the system stamps each arrival.
void waiting_packets_do_not_hide_a_silence() {
  session_config config;
  config.timeout_ms = 600;
  config.interrupt_ms = 200;
  pair_of_ends e;
  std::string why;
  ASSERT_TRUE(peer_host(e.host.get(), e.port, the_game(), {}, config, &why)) << why;
  ASSERT_TRUE(peer_join(e.joiner.get(), "127.0.0.1", e.port, the_game(), {}, config, &why)) << why;
  const int64_t start = steady_ms();
  int64_t woke = -1, joiner_ended = -1;
  for (int64_t now = start; now - start < 4000 && joiner_ended < 0; now = steady_ms()) {
    const bool stopped = e.joiner->phase == PEER_PLAYING && now - start >= 500 && now - start < 1500;
    cue_list sounds{};
    peer_tick(e.host.get(), now, 0, &sounds);
    if (!stopped) {
      if (woke < 0 && now - start >= 1500) woke = now;
      peer_tick(e.joiner.get(), now, 0, &sounds);
      if (e.joiner->session && e.joiner->session->end != SESSION_ON) joiner_ended = now;
    }
    usleep(16000);
  }
  ASSERT_EQ(e.host->session->end, SESSION_TIMED_OUT) << "the host gave up on the stopped joiner";
  ASSERT_GE(joiner_ended, 0);
  EXPECT_EQ(e.joiner->session->end, SESSION_TIMED_OUT);
  EXPECT_LT(joiner_ended - woke, 450) << "the host fell silent 400 ms before the joiner woke";
}

// A bit flipped on the way in some packets: each damaged one is dropped and counted, and the
// fight plays on in step, the same on both sides.
void a_damaged_packet_is_dropped() {
  link_conditions link = {"30 ms, 3 % damaged", 30, 5, 0.0, 0.0, -1, -1};
  link.flip = 0.03;
  duel_options o;
  o.frames = 3000;
  std::unique_ptr<duel_result> r(play_duel(link, o));
  EXPECT_GT(r->net.flipped, 20u);
  EXPECT_TRUE(r->same_inputs);
  uint64_t damaged = 0, refused = 0;
  for (int side = 0; side < 2; side++) {
    EXPECT_EQ(r->side[side]->end, SESSION_ON) << (r->side[side]->lines.empty() ? "" : r->side[side]->lines.back());
    EXPECT_GE(r->side[side]->confirmed, o.frames);
    damaged += r->side[side]->stats.dropped_damaged;
    refused += r->side[side]->stats.dropped_malformed;
  }
  // A bit flipped in the magic or the version makes a packet no longer ours: refused as such.
  EXPECT_GT(damaged, refused);
  EXPECT_LE(damaged + refused, r->net.flipped) << "every damaged packet that came was dropped";
  EXPECT_GE(damaged + refused + 2, r->net.flipped) << "(a packet or two still on the way at the end)";
}

// The round trip over the loopback is the packets' own, near nothing: not the wait of a packet
// in its socket until the frame comes round (up to a frame on each side). On the steady clock.
void the_ping_leaves_out_the_wait_for_the_frame() {
  pair_of_ends e;
  session_config config;
  std::string why;
  ASSERT_TRUE(peer_host(e.host.get(), e.port, the_game(), {}, config, &why)) << why;
  ASSERT_TRUE(peer_join(e.joiner.get(), "127.0.0.1", e.port, the_game(), {}, config, &why)) << why;
  const int64_t start = steady_ms();
  for (int64_t now = start; now - start < 1500; now = steady_ms()) {
    cue_list sounds{};
    peer_tick(e.host.get(), now, 0, &sounds);
    usleep(8000);  // half a frame apart: each side's packets wait for the other's frame
    peer_tick(e.joiner.get(), steady_ms(), 0, &sounds);
    usleep(8000);
  }
  ASSERT_EQ(e.joiner->phase, PEER_PLAYING);
  for (const net_peer* p : {e.host.get(), e.joiner.get()}) {
    EXPECT_TRUE(p->session->pinged);
    EXPECT_LT(p->session->stats.ping_ms, 5) << "a loopback's round trip";
  }
}

// One side stands still for a while (0.3, 1.5 or 5 seconds): when it wakes it runs the frames it
// missed at once, and the two sides are level again within a second: no rollback of more than
// two frames after that, on either side; both still confirm the simulation's states.
void a_side_that_stood_still_catches_up() {
  for (const int side : {0, 1}) {
    for (const int freeze : {300, 1500, 2500}) {
      SCOPED_TRACE(std::string(side == 0 ? "the host" : "the joiner") + " still for " + std::to_string(freeze) + " ms");
      duel_options o;
      o.frames = 1500;
      o.freeze_side = side;
      o.freeze_from_ms = 10000;
      o.freeze_ms = freeze;
      std::unique_ptr<duel_result> r(play_duel({"20 ms", 20, 3, 0.0, 0.0, -1, -1}, o));
      const int64_t woke = o.freeze_from_ms + freeze;
      for (int s = 0; s < 2; s++) {
        EXPECT_EQ(r->side[s]->end, SESSION_ON) << (r->side[s]->lines.empty() ? "" : r->side[s]->lines.back());
        EXPECT_LT(r->last_deep_rollback_ms[s], woke + 1000) << (s == 0 ? "host" : "joiner");
      }
      EXPECT_TRUE(r->same_inputs);
      const size_t common = std::min(r->hashes[0].size(), r->offline.size());
      for (size_t f = 0; f < common; f++) ASSERT_EQ(r->hashes[0][f], r->offline[f]) << "confirmed frame " << f + 1;
    }
  }
}

// A fight one side leaves at its end, while "WINS THE FIGHT!" shows: both sides print the fight's
// result first, then the leave, the same lines on both.
void a_decided_fight_says_so_before_the_leave() {
  duel_options o;
  o.frames = 100000;
  o.seed = 3;
  o.joiner_leaves_at_overlay = true;
  o.after_end_ms = 500;
  std::unique_ptr<duel_result> r(play_duel({"30 ms", 30, 5, 0.0, 0.0, -1, -1}, o));
  ASSERT_GE(r->joiner_left_ms, 0) << "a fight was decided";
  for (int side = 0; side < 2; side++) {
    SCOPED_TRACE(side == 0 ? "host" : "joiner");
    const std::vector<std::string>& lines = r->side[side]->lines;
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines.back());
    EXPECT_NE(lines[0].find("fight 1 over after "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" won, hash "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("mrowlix: left by player 2 after ", 0), 0u) << lines[1];
  }
  EXPECT_EQ(r->side[0]->lines, r->side[1]->lines);
}

// A name server that answers when the test lets it: "slow.test" stands for 127.0.0.1, any other
// name is not found.
std::atomic<bool> answer_now{false};
std::atomic<int> lookups{0};

bool slow_resolver(const std::string& host, int port, std::vector<found_address>* found, std::string* why) {
  lookups++;
  while (!answer_now) usleep(1000);
  if (host != "slow.test") {
    *why = host + ": Name or service not known";
    return false;
  }
  return resolve_name("127.0.0.1", port, found, why);
}

// A name looked up takes the system its time, off the frame: the ticks go on at once while it
// is looked up (the window draws, Escape leaves), then the join goes on; a name not found ends
// the join saying so; a join left during its lookup lets the lookup finish on its own.
void a_name_is_looked_up_off_the_frame() {
  for (const char* name : {"slow.test", "nowhere.test"}) {
    SCOPED_TRACE(name);
    answer_now = false;
    lookups = 0;
    pair_of_ends e;
    std::string why;
    ASSERT_TRUE(peer_host(e.host.get(), e.port, the_game(), {}, session_config{}, &why)) << why;
    e.joiner->resolve = slow_resolver;
    ASSERT_TRUE(peer_join(e.joiner.get(), name, e.port, the_game(), {}, session_config{}, &why)) << why;
    EXPECT_EQ(e.joiner->phase, PEER_LOOKING_UP);
    const int64_t before = steady_ms();
    tick_until({e.host.get(), e.joiner.get()}, 0, 30 * 17, [] { return false; });
    EXPECT_EQ(e.joiner->phase, PEER_LOOKING_UP) << "thirty frames ticked while the name server is silent";
    EXPECT_LT(steady_ms() - before, 1000) << "no tick waited for it";
    EXPECT_EQ(lookups, 1);
    answer_now = true;
    tick_until({e.host.get(), e.joiner.get()}, 30 * 17, 3000,
               [&] { return e.joiner->phase == PEER_PLAYING || e.joiner->phase == PEER_NO_ANSWER; });
    if (std::string(name) == "slow.test") {
      EXPECT_EQ(e.joiner->phase, PEER_PLAYING) << e.joiner->problem;
      EXPECT_EQ(e.joiner->dialled, "slow.test:" + std::to_string(e.port));
    } else {
      EXPECT_EQ(e.joiner->phase, PEER_NO_ANSWER);
      EXPECT_EQ(e.joiner->problem, "cannot join nowhere.test: Name or service not known");
    }
  }
  // Left while its lookup is under way: nothing waits, nothing breaks when the answer comes.
  answer_now = false;
  {
    std::unique_ptr<net_peer> joiner(new net_peer());
    joiner->resolve = slow_resolver;
    std::string why;
    ASSERT_TRUE(peer_join(joiner.get(), "slow.test", 9, the_game(), {}, session_config{}, &why)) << why;
    peer_leave(joiner.get());
    peer_close(joiner.get());
  }
  answer_now = true;
  usleep(20000);
}

// The online screens' messages, however long, are shown whole: broken at spaces into lines that
// fit the screen, a word wider than a line broken where it must be, nothing lost.
void every_message_fits_the_screen() {
  const int width = SCREEN_WIDTH - 48;
  auto measure = [](const std::string& t) { return (int)t.size() * 8; };  // the game's font: 8 pixels a byte
  const std::string refusal =
      "the host refused: the host plays with the switch words mutant, this game with none low_fps immortality";
  const struct {
    const char* name;
    std::string text;
    size_t lines;
    bool spaces;  // broken at spaces: the lines joined by spaces are the text
  } cases[] = {
      {"a short line", "the other player left", 1, true},
      {"a refusal wider than the screen", refusal, 2, true},
      {"a join nobody answered", "no answer from [2001:db8::1]:7413 in 10 s: is a game hosting there (mrowlix host) "
                                 "on that port, and does its firewall let UDP through?", 2, true},
      {"one word of 200 bytes", std::string(200, 'x'), 3, false},
      {"nothing", "", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = wrap_words(c.text, width, measure);
    EXPECT_EQ(lines.size(), c.lines);
    std::string back;
    for (const std::string& l : lines) {
      EXPECT_LE(measure(l), width) << l;
      back += (back.empty() || !c.spaces ? "" : " ") + l;
    }
    EXPECT_EQ(back, c.text) << "nothing cut";
  }
}

struct fault_case {
  const char* name;
  void (*check)();
};

void PrintTo(const fault_case& c, std::ostream* os) { *os << c.name; }

class NetFault : public ::testing::TestWithParam<fault_case> {};

}  // namespace

TEST_P(NetFault, IsMended) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NetFault,
    ::testing::Values(fault_case{"JoinerTakesAnAnswerFromAnotherAddress", joiner_takes_an_answer_from_another_address},
                      fault_case{"HostAnswersFromTheAddressAsked", host_on_every_address_answers_from_the_one_asked},
                      fault_case{"HostWaitsAgainAfterADrop", host_waits_again_after_a_drop},
                      fault_case{"AJoinNobodyAnswersEnds", a_join_nobody_answers_ends},
                      fault_case{"ALostConnectionIsOneLineOnBothSides", a_lost_connection_is_one_line_on_both_sides},
                      fault_case{"WaitingPacketsDoNotHideASilence", waiting_packets_do_not_hide_a_silence},
                      fault_case{"ASideThatStoodStillCatchesUp", a_side_that_stood_still_catches_up},
                      fault_case{"ADecidedFightSaysSoBeforeTheLeave", a_decided_fight_says_so_before_the_leave},
                      fault_case{"ADamagedPacketIsDropped", a_damaged_packet_is_dropped},
                      fault_case{"EveryMessageFitsTheScreen", every_message_fits_the_screen},
                      fault_case{"ANameIsLookedUpOffTheFrame", a_name_is_looked_up_off_the_frame},
                      fault_case{"ThePingLeavesOutTheWaitForTheFrame", the_ping_leaves_out_the_wait_for_the_frame}),
    [](const ::testing::TestParamInfo<fault_case>& info) { return std::string(info.param.name); });
