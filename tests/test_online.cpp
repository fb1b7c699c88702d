// The network's ends in one process over real sockets on this machine: the handshake takes a
// joiner of the same game and refuses one of another version, other data or other rule switches,
// naming what differs on both sides; a busy host refuses a second joiner; a hello that has not
// sent back its cookie (one forged with another's address) gets one small answer and nothing
// more; a storm of refused games is said once a second, a peer's bytes escaped; the command
// line's network words.
#include "headless.h"
#include "net/peer.h"
#include "sim/escaped.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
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

net_identity game_of(const char* version, uint64_t data) {
  net_identity id = {};
  std::snprintf(id.version, sizeof id.version, "%s", version);
  id.data_hash = data;
  return id;
}

// Ticks both ends at 60 frames a second of a made-up clock until `done` or two seconds of it.
template <typename Done>
void tick_until(net_peer* a, net_peer* b, Done done) {
  for (int64_t t = 0; t < 2000 && !done(); t += 17) {
    cue_list sounds{};
    peer_tick(a, t, 0, &sounds);
    peer_tick(b, t, 0, &sounds);
    usleep(1000);  // the loopback's own moment
  }
}

// A message as the packet that carries it.
std::vector<uint8_t> packet_of(const net_message& m) {
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(m, packet);
  return std::vector<uint8_t>(packet, packet + size);
}

net_message hello_of(const net_identity& game, uint32_t nonce, uint64_t cookie) {
  net_message m = {};
  m.kind = NET_HELLO;
  m.nonce = nonce;
  m.cookie = cookie;
  m.identity = game;
  return m;
}

// A socket of this machine that sends to the host on a port, as a stranger or a joiner would.
struct stranger {
  udp_link link;
  explicit stranger(int port) {
    std::string why;
    EXPECT_TRUE(udp_open_to(&link, "127.0.0.1", port, &why)) << why;
  }
  ~stranger() { udp_close(&link); }
  void send(const net_message& m) {
    const std::vector<uint8_t> p = packet_of(m);
    udp_send(&link, p.data(), p.size());
  }
  // Every packet that has come (a packet over the loopback is there once its sending returned).
  std::vector<std::vector<uint8_t>> arrived() {
    std::vector<std::vector<uint8_t>> out;
    uint8_t buffer[NET_MOST_BYTES + 1];
    sockaddr_storage from;
    socklen_t from_len;
    for (long n; (n = udp_receive(&link, buffer, sizeof buffer, &from, &from_len)) >= 0;)
      out.emplace_back(buffer, buffer + std::min<long>(n, (long)sizeof buffer));
    return out;
  }
};

// Ticks a host alone on its made-up clock, every 17 ms from `from` to `to`.
void tick_host(net_peer* host, int64_t from, int64_t to) {
  for (int64_t t = from; t < to; t += 17) {
    cue_list sounds{};
    peer_tick(host, t, 0, &sounds);
  }
}

net_message read_back(const std::vector<uint8_t>& p) {
  net_message m = {};
  const char* why = nullptr;
  EXPECT_TRUE(read_message(p.data(), p.size(), &m, &why)) << why;
  return m;
}

struct handshake_case {
  const char* name;
  net_identity joiner;
  sim_rules joiner_rules;
  const char* joiner_says;  // the joiner's refusal line, "" when it is taken
  const char* host_says;    // the host's note about it
};

}  // namespace

TEST(Handshake, AJoinerOfTheSameGameIsTakenAndAnyOtherIsRefusedNamingWhy) {
  const net_identity host_game = game_of("1.3.0", 0xdada);
  const handshake_case cases[] = {
      {"the same game", game_of("1.3.0", 0xdada), {}, "", ""},
      {"another version", game_of("1.4.0", 0xdada), {}, "the host refused: the host plays Mrowlix 1.3.0, this is Mrowlix 1.4.0",
       "the joining game plays Mrowlix 1.4.0, this is Mrowlix 1.3.0"},
      {"other data", game_of("1.3.0", 0xbeef), {}, "the host refused: the host has other pictures and sounds (data here 000000000000beef)",
       "the joining game has other pictures and sounds (data 000000000000beef, here 000000000000dada)"},
      {"other rules", game_of("1.3.0", 0xdada), {true, false, true},
       "the host refused: the host plays with the switch words none, this game with low_fps mutant",
       "the joining game plays with the switch words low_fps mutant, this game with none"},
  };
  for (const handshake_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int port = free_port();
    ASSERT_GT(port, 0);
    std::unique_ptr<net_peer> host(new net_peer()), joiner(new net_peer());
    std::string why;
    ASSERT_TRUE(peer_host(host.get(), port, host_game, {}, session_config{}, &why)) << why;
    ASSERT_TRUE(peer_join(joiner.get(), "127.0.0.1", port, c.joiner, c.joiner_rules, session_config{}, &why)) << why;
    tick_until(host.get(), joiner.get(), [&] { return joiner->phase == PEER_PLAYING || joiner->phase == PEER_REFUSED; });
    if (c.joiner_says[0] == '\0') {
      ASSERT_EQ(joiner->phase, PEER_PLAYING);
      ASSERT_EQ(host->phase, PEER_PLAYING);
      EXPECT_EQ(joiner->session_id, host->session_id);
      EXPECT_EQ(joiner->seed, host->seed);
      EXPECT_TRUE(sim_same(joiner->session->start, host->session->start)) << "both start from one state";
      EXPECT_EQ(host->session->start.room, ROOM_SELECTION);
      EXPECT_TRUE(host->session->start.rematch);
    } else {
      ASSERT_EQ(joiner->phase, PEER_REFUSED);
      EXPECT_EQ(joiner->problem, c.joiner_says);
      EXPECT_EQ(host->phase, PEER_WAITING) << "the host waits on for another";
      EXPECT_NE(host->problem.find(c.host_says), std::string::npos) << host->problem;
      EXPECT_EQ(host->problem.rfind("refused a game from 127.0.0.1:", 0), 0u) << host->problem;
    }
    peer_close(host.get());
    peer_close(joiner.get());
  }
}

// A host already playing refuses a second joiner; a lost welcome is answered again.
TEST(Handshake, ABusyHostRefusesASecondJoiner) {
  const int port = free_port();
  const net_identity g = game_of("1.3.0", 1);
  std::unique_ptr<net_peer> host(new net_peer()), first(new net_peer()), second(new net_peer());
  std::string why;
  ASSERT_TRUE(peer_host(host.get(), port, g, {}, session_config{}, &why)) << why;
  ASSERT_TRUE(peer_join(first.get(), "127.0.0.1", port, g, {}, session_config{}, &why)) << why;
  tick_until(host.get(), first.get(), [&] { return first->phase == PEER_PLAYING; });
  ASSERT_EQ(first->phase, PEER_PLAYING);
  ASSERT_TRUE(peer_join(second.get(), "127.0.0.1", port, g, {}, session_config{}, &why)) << why;
  tick_until(host.get(), second.get(), [&] { return second->phase == PEER_REFUSED; });
  EXPECT_EQ(second->problem, "the host refused: the host already plays with someone");
  EXPECT_EQ(host->phase, PEER_PLAYING);
  for (net_peer* p : {host.get(), first.get(), second.get()}) peer_close(p);
}

// A hello whose source was forged takes nothing: the address written on it, whoever it is, gets
// one answer no larger than the hello (the cookie) and nothing else, the host starts no session,
// keeps waiting, says nothing about it and tells nobody its data's hash.
TEST(Handshake, AForgedHelloGetsOneSmallAnswerAndNoSession) {
  const net_identity host_game = game_of("1.3.0", 0x1122334455667788ull);
  const struct {
    const char* name;
    net_message hello;
  } cases[] = {
      {"the host's own game", hello_of(host_game, 7, 0)},
      {"another version", hello_of(game_of("1.4.0", 0x1122334455667788ull), 7, 0)},
      {"other data", hello_of(game_of("1.3.0", 5), 7, 0)},
      {"a cookie made up", hello_of(host_game, 7, 0x0123456789abcdefull)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int port = free_port();
    std::unique_ptr<net_peer> host(new net_peer());
    std::string why;
    ASSERT_TRUE(peer_host(host.get(), port, host_game, {}, session_config{}, &why)) << why;
    stranger victim(port);
    victim.send(c.hello);
    tick_host(host.get(), 0, 3000);
    const std::vector<std::vector<uint8_t>> got = victim.arrived();
    ASSERT_LE(got.size(), 1u) << "one answer at most";
    for (const std::vector<uint8_t>& p : got) {
      EXPECT_LE(p.size(), packet_of(c.hello).size()) << "no larger than the hello";
      EXPECT_EQ(read_back(p).kind, NET_COOKIE);
      const uint64_t hash = host_game.data_hash;
      EXPECT_EQ(std::search(p.begin(), p.end(), (const uint8_t*)&hash, (const uint8_t*)&hash + 8), p.end())
          << "the host's data hash";
    }
    EXPECT_EQ(host->phase, PEER_WAITING);
    EXPECT_EQ(host->session, nullptr);
    EXPECT_TRUE(host->notes.empty());
    EXPECT_EQ(host->problem, "");
    peer_close(host.get());
  }
}

// A hello is looked at only with the cookie the host made for its address and nonce, sent back in
// time (the slot it was made in, or the next): anything else gets a fresh cookie, one answer no
// larger than the hello, and no session.
TEST(Handshake, OnlyTheCookieOfTheSameAddressHelloAndTimeIsTaken) {
  const net_identity g = game_of("1.3.0", 9);
  const struct {
    const char* name;
    int64_t at_ms;        // when the hello with a cookie comes back
    uint32_t nonce;       // its nonce (the first hello's is 41)
    uint64_t flip;        // bits changed in the cookie
    bool zero;            // no cookie at all
    bool other_port;      // from another port of the same machine
    bool taken;
  } cases[] = {
      {"its cookie at once", 17, 41, 0, false, false, true},
      {"its cookie in the next slot of time", COOKIE_SLOT_MS + COOKIE_SLOT_MS / 2, 41, 0, false, false, true},
      {"a stale cookie", 2 * COOKIE_SLOT_MS + 17, 41, 0, false, false, false},
      {"a wrong cookie", 17, 41, 1, false, false, false},
      {"another hello's cookie", 17, 42, 0, false, false, false},
      {"no cookie", 17, 41, 0, true, false, false},
      {"the cookie from another port", 17, 41, 0, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int port = free_port();
    std::unique_ptr<net_peer> host(new net_peer());
    std::string why;
    ASSERT_TRUE(peer_host(host.get(), port, g, {}, session_config{}, &why)) << why;
    stranger first(port), second(port);
    first.send(hello_of(g, 41, 0));
    tick_host(host.get(), 0, 1);
    const std::vector<std::vector<uint8_t>> cookie = first.arrived();
    ASSERT_EQ(cookie.size(), 1u);
    const net_message m = read_back(cookie[0]);
    ASSERT_EQ(m.kind, NET_COOKIE);
    ASSERT_EQ(m.nonce, 41u);
    stranger& sender = c.other_port ? second : first;
    const net_message echo = hello_of(g, c.nonce, c.zero ? 0 : m.cookie ^ c.flip);
    sender.send(echo);
    tick_host(host.get(), c.at_ms, c.at_ms + 1);
    const std::vector<std::vector<uint8_t>> answer = sender.arrived();
    ASSERT_GE(answer.size(), 1u);
    const net_message a = read_back(answer[0]);
    if (c.taken) {
      EXPECT_EQ(a.kind, NET_WELCOME) << "then the session's first inputs";
      EXPECT_EQ(host->phase, PEER_PLAYING);
    } else {
      ASSERT_EQ(answer.size(), 1u);
      EXPECT_EQ(a.kind, NET_COOKIE);
      EXPECT_LE(answer[0].size(), packet_of(echo).size());
      EXPECT_EQ(host->phase, PEER_WAITING);
      EXPECT_EQ(host->session, nullptr);
    }
    peer_close(host.get());
  }
}

// Games that each show they receive and are refused, hundreds in a moment: the host says one line
// a second, the first refusal, then the newest with how many were left unsaid; the screen shows
// no more. Every line is printable text.
TEST(Handshake, AStormOfRefusedGamesIsSaidOnceASecond) {
  const int port = free_port();
  std::unique_ptr<net_peer> host(new net_peer());
  std::string why;
  ASSERT_TRUE(peer_host(host.get(), port, game_of("1.3.0", 9), {}, session_config{}, &why)) << why;
  stranger storm(port);
  const int BATCHES = 4;
  const int EACH = 50;  // hellos a batch: the loopback's buffer holds their answers
  std::vector<std::string> lines;
  int refused = 0;
  for (int b = 0; b < BATCHES; b++) {
    for (int i = 0; i < EACH; i++) storm.send(hello_of(game_of("6.6.6", 9), (uint32_t)(b * EACH + i + 1), 0));
    tick_host(host.get(), b * 100, b * 100 + 1);
    for (const std::vector<uint8_t>& p : storm.arrived()) {
      const net_message m = read_back(p);
      ASSERT_EQ(m.kind, NET_COOKIE);
      storm.send(hello_of(game_of("6.6.6", 9), m.nonce, m.cookie));
    }
    tick_host(host.get(), b * 100 + 50, b * 100 + 51);
    for (const std::vector<uint8_t>& p : storm.arrived()) refused += read_back(p).kind == NET_REFUSE;
    lines.insert(lines.end(), host->notes.begin(), host->notes.end());
    host->notes.clear();
  }
  EXPECT_EQ(refused, BATCHES * EACH) << "each game that showed it receives hears why";
  ASSERT_EQ(lines.size(), 1u) << "one line in the first second";
  EXPECT_EQ(lines[0].rfind("refused a game from 127.0.0.1:", 0), 0u) << lines[0];
  const std::string first_screen = host->problem;
  EXPECT_EQ(first_screen, lines[0]) << "the screen shows what was said";
  tick_host(host.get(), 1049, 1050);
  EXPECT_TRUE(host->notes.empty()) << "not within a second of the first line";
  tick_host(host.get(), 1050, 1051);
  ASSERT_EQ(host->notes.size(), 1u) << "a second after the first line, the newest held back";
  EXPECT_NE(host->notes[0].find("(and " + std::to_string(BATCHES * EACH - 2) + " more like it left unsaid)"),
            std::string::npos)
      << host->notes[0];
  EXPECT_EQ(host->problem, host->notes[0]);
  lines.push_back(host->notes[0]);
  host->notes.clear();
  tick_host(host.get(), 2000, 5000);
  EXPECT_TRUE(host->notes.empty()) << "nothing more once all is said";
  for (const std::string& line : lines)
    for (char ch : line) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << line;
  peer_close(host.get());
}

// A peer's bytes in a line: printable ASCII as it is, anything else as \xNN, so that a line
// neither moves the terminal nor stops at a NUL.
TEST(PeerText, APeersBytesAreEscapedInEveryLine) {
  const struct {
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"1.3.0", "1.3.0"},
      {"\x1b[2J\x1b]0;pwned\x07", "\\x1b[2J\\x1b]0;pwned\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\r\n\t\x7f", "\\x0d\\x0a\\x09\\x7f"},
      {"caf\xc3\xa9", "caf\\xc3\\xa9"},
      {"\xff\x80", "\\xff\\x80"},
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(escaped(c.bytes), c.shown);
  }
  // A version with a terminal's escape in a refusal, on either side.
  const net_identity mine = game_of("1.3.0", 1);
  const net_identity theirs = game_of("\x1b[31m1.4\x07", 1);
  EXPECT_EQ(refusal_text(REFUSE_VERSION, mine, theirs, true),
            "the joining game plays Mrowlix \\x1b[31m1.4\\x07, this is Mrowlix 1.3.0");
  EXPECT_EQ(refusal_text(REFUSE_VERSION, mine, theirs, false),
            "the host plays Mrowlix \\x1b[31m1.4\\x07, this is Mrowlix 1.3.0");
}

// Over IPv6 too, where this machine has it.
TEST(Handshake, AJoinerFindsItsHostOverIpv6) {
  udp_link probe;
  std::string why;
  if (!udp_open_to(&probe, "::1", 9, &why)) GTEST_SKIP() << "no IPv6 here: " << why;
  udp_close(&probe);
  const int port = free_port();
  const net_identity g = game_of("1.3.0", 1);
  std::unique_ptr<net_peer> host(new net_peer()), joiner(new net_peer());
  ASSERT_TRUE(peer_host(host.get(), port, g, {}, session_config{}, &why)) << why;
  ASSERT_TRUE(peer_join(joiner.get(), "::1", port, g, {}, session_config{}, &why)) << why;
  tick_until(host.get(), joiner.get(), [&] { return joiner->phase == PEER_PLAYING; });
  EXPECT_EQ(joiner->phase, PEER_PLAYING);
  peer_close(host.get());
  peer_close(joiner.get());
}

// The words of `mrowlix host` and `mrowlix join`: a table of good and bad ones.
TEST(NetworkWords, HostAndJoinTakeTheirPlaces) {
  headless_fresh_game();
  settings.net_port = 7413;
  struct words_case {
    std::vector<const char*> argv;  // after the program's name
    bool ok;
    bool host;
    const char* where;
    int port;
    const char* why;  // part of the reason for a bad one
  } cases[] = {
      {{"host"}, true, true, "", 7413, ""},
      {{"host", "8000"}, true, true, "", 8000, ""},
      {{"host", "1"}, true, true, "", 1, ""},
      {{"host", "65535"}, true, true, "", 65535, ""},
      {{"host", "windowed"}, true, true, "", 7413, ""},
      {{"host", "--low_fps"}, true, true, "", 7413, ""},
      {{"host", "-w"}, true, true, "", 7413, ""},
      {{"host", "0"}, false, true, "", 0, "the port \"0\" is not a number from 1 to 65535"},
      {{"host", "65536"}, false, true, "", 0, "\"65536\" is not a number from 1 to 65535"},
      {{"host", "-1"}, false, true, "", 0, "\"-1\" is not a number"},
      {{"host", "99999999999"}, false, true, "", 0, "\"99999999999\" is not a number"},
      {{"host", " 7413"}, false, true, "", 0, "\" 7413\" is not a number"},
      {{"host", "7413 "}, false, true, "", 0, "\"7413 \" is not a number"},
      {{"host", "+7413"}, false, true, "", 0, "\"+7413\" is not a number"},
      {{"host", "1e3"}, false, true, "", 0, "\"1e3\" is not a number"},
      {{"host", "0x1d0"}, false, true, "", 0, "\"0x1d0\" is not a number"},
      {{"host", ""}, false, true, "", 0, "\"\" is not a number"},
      {{"host", "bogus"}, false, true, "", 0, "\"bogus\" is not a number"},
      {{"host", "74\x1b[2J13"}, false, true, "", 0, "\"74\\x1b[2J13\" is not a number"},
      {{"join", "example.org"}, true, false, "example.org", 7413, ""},
      {{"join", "192.0.2.7:9000"}, true, false, "192.0.2.7", 9000, ""},
      {{"join", "[2001:db8::1]:9000"}, true, false, "2001:db8::1", 9000, ""},
      {{"join", "2001:db8::1"}, true, false, "2001:db8::1", 7413, ""},
      {{"join"}, false, false, "", 0, "join needs a host"},
      {{"join", "host:0"}, false, false, "", 0, "not a number from 1 to 65535"},
      {{"join", "host:99999"}, false, false, "", 0, "not a number from 1 to 65535"},
      {{"join", "host:"}, false, false, "", 0, "without a port"},
      {{"join", ":9000"}, false, false, "", 0, "no host"},
      {{"join", "[::1"}, false, false, "", 0, "not closed"},
  };
  for (const words_case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("mrowlix")};
    for (const char* w : c.argv) argv.push_back(const_cast<char*>(w));
    SCOPED_TRACE(std::string(c.argv[0]) + " [" + (c.argv.size() > 1 ? c.argv[1] : "") + "]");
    online_request req;
    std::string why;
    EXPECT_EQ(parse_online_words((int)argv.size(), argv.data(), &req, &why), c.ok) << why;
    if (c.ok) {
      EXPECT_TRUE(req.wanted);
      EXPECT_EQ(req.host, c.host);
      EXPECT_EQ(req.where, c.where);
      EXPECT_EQ(req.port, c.port);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A switch word after host stays on the command line for the switches; a port goes with host.
    if (c.ok && c.host && c.argv.size() > 1) {
      EXPECT_EQ(req.words_used, is_switch_word(c.argv[1]) ? 1 : 2);
    }
  }
}
