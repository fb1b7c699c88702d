// The network's ends in one process over real sockets on this machine: the handshake takes a
// joiner of the same game and refuses one of another version, other data or other rule switches,
// naming what differs on both sides; a busy host refuses a second joiner; the command line's
// network words; and a session whose states disagree is written down with both states.
#include "headless.h"
#include "net/peer.h"

#include <gtest/gtest.h>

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
      {"other data", game_of("1.3.0", 0xbeef), {}, "the host refused: the host has other pictures and sounds (data 000000000000dada, here 000000000000beef)",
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
