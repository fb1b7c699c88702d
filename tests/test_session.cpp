// Fights over the network, two sessions in one process on a virtual clock and a seeded fake
// link: whatever the link does, both sides confirm the same inputs and the same states as the
// simulation alone playing those inputs, frame for frame; the prediction stays within its limit;
// a sound is never heard twice; a fault in one side is reported on both; a silent link shows as
// interrupted, then as the other player gone. And the packets: read only when whole and ours.
#include "fake_net.h"
#include "sim_bot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// The sounds a side still holds as heard for frames the other side's inputs have not confirmed.
uint64_t pending_plays(const online_session* s) {
  uint64_t n = 0;
  for (int32_t f = s->confirmed; f < s->frame; f++) {
    const cue_list& c = s->heard[f % SESSION_RING];
    for (int k = 0; k < c.count; k++) n += c.cue[k].what == CUE_PLAY;
  }
  return n;
}

// Writes a message and reads it back.
bool round_trip(const net_message& m, net_message* back) {
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(m, packet);
  const char* why = nullptr;
  return size > 0 && read_message(packet, size, back, &why);
}

}  // namespace

// ---------------------------------------------------------------------------
// Packets
// ---------------------------------------------------------------------------

// Every kind of message reads back as it was written.
TEST(Packets, EveryKindReadsBackAsWritten) {
  net_message hello = {};
  hello.kind = NET_HELLO;
  hello.sequence = 3;
  hello.nonce = 0xabcdef01;
  hello.cookie = 0x8899aabbccddeeffull;
  std::strcpy(hello.identity.version, "1.3.0");
  hello.identity.data_hash = 0x0123456789abcdefull;
  hello.identity.rules = RULE_LOW_FPS | RULE_MUTANT;
  net_message input = {};
  input.kind = NET_INPUT;
  input.sequence = 77;
  input.session = 9;
  input.frame = 1234;
  input.ack = -1;
  input.advantage = -3;
  input.ping = 99999;
  input.pong = 12;
  input.held = 7;
  input.hash_frame = 1200;
  input.hash = 0xfeedfacecafebeefull;
  input.first = 1200;
  input.count = NET_MOST_INPUTS;
  for (int i = 0; i < NET_MOST_INPUTS; i++) input.inputs[i] = (net_input)(i * 97 & NET_INPUT_MASK);
  net_message state = {};
  state.kind = NET_STATE;
  state.session = 9;
  state.frame = 30;
  state.count = NET_MOST_FIELDS;
  for (int i = 0; i < NET_MOST_FIELDS; i++) state.values[i] = 0x01010101u * (uint32_t)i;
  net_message leave = {};
  leave.kind = NET_LEAVE;
  leave.session = 9;
  leave.frame = 5000;
  leave.hash = 42;
  leave.first = 4990;
  leave.count = 3;
  leave.inputs[2] = NET_INPUT_MASK;
  net_message cookie = {};
  cookie.kind = NET_COOKIE;
  cookie.nonce = 0xabcdef01;
  cookie.cookie = 0x0102030405060708ull;
  net_message refuse = {};
  refuse.kind = NET_REFUSE;
  refuse.nonce = 5;
  refuse.refusal = REFUSE_RULES;
  std::strcpy(refuse.identity.version, "1.3.0");
  refuse.identity.rules = RULE_IMMORTALITY;
  for (const net_message* m : {&hello, &input, &state, &leave, &cookie, &refuse}) {
    SCOPED_TRACE((int)m->kind);
    net_message back;
    ASSERT_TRUE(round_trip(*m, &back));
    EXPECT_EQ(std::memcmp(&back, m, sizeof back), 0) << "every field as written";
  }
  // A refusal leaves out the host's data hash; the cookie is smaller than the hello it answers.
  refuse.identity.data_hash = 0x0123456789abcdefull;
  net_message back;
  ASSERT_TRUE(round_trip(refuse, &back));
  EXPECT_EQ(back.identity.data_hash, 0u);
  uint8_t packet[NET_MOST_BYTES];
  const size_t hello_size = write_message(hello, packet);
  EXPECT_LT(write_message(cookie, packet), hello_size);
}

// A packet that is not one whole message of ours is refused with its reason.
TEST(Packets, DamagedForeignAndOutOfRangePacketsAreRefused) {
  net_message m = {};
  m.kind = NET_INPUT;
  m.session = 1;
  m.frame = 10;
  m.ack = 5;
  m.hash_frame = -1;
  m.first = 6;
  m.count = 4;
  uint8_t good[NET_MOST_BYTES];
  const size_t size = write_message(m, good);
  ASSERT_GT(size, 0u);
  // The message's own bytes end where the checksum begins. Every case but the flipped bit is
  // sealed again after its change, as a sender that wrote it so would: the reader's checks past
  // the checksum are what it shows.
  const size_t body = size - NET_CHECKSUM_BYTES;
  struct damage {
    const char* name;
    size_t offset;   // the byte changed, or the new size
    int value;       // what it becomes; -1 for a size change, -2 for its lowest bit flipped on the way
    const char* why;
  } cases[] = {
      {"empty", 0, -1, "too short"},
      {"cut short", size - 1, -1, "cut short"},
      {"a byte too many", size + 1, -1, "longer than its message"},
      {"oversized", NET_MOST_BYTES + 1, -1, "oversized"},
      {"another magic", 0, 'X', "not ours"},
      {"another version", 4, 9, "another protocol version"},
      {"an unknown kind", 5, 99, "of an unknown kind"},
      {"a negative frame", 17, 0xff, "a value out of its range"},
      {"more inputs than a packet carries", body - 4 * 2 - 1, NET_MOST_INPUTS + 1, "a value out of its range"},
      {"an input beyond its bits", body - 1, 0xff, "a value out of its range"},
      {"a bit of an input flipped on the way", body - 2, -2, NET_DAMAGED},
      {"a bit of the checksum flipped on the way", size - 1, -2, NET_DAMAGED},
  };
  for (const damage& d : cases) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> p(good, good + size);
    if (d.value == -1)
      p.resize(d.offset);
    else if (d.value == -2)
      p[d.offset] ^= 1;
    else
      p[d.offset] = (uint8_t)d.value;
    if (d.value != -2 && p.size() >= NET_CHECKSUM_BYTES && p.size() <= NET_MOST_BYTES) seal_packet(p.data(), p.size());
    net_message out;
    const char* why = nullptr;
    EXPECT_FALSE(read_message(p.data(), p.size(), &out, &why));
    EXPECT_STREQ(why, d.why);
  }
  // A hello whose version is not plain text.
  net_message hello = {};
  hello.kind = NET_HELLO;
  std::strcpy(hello.identity.version, "1.3\x01");
  uint8_t packet[NET_MOST_BYTES];
  const size_t hello_size = write_message(hello, packet);
  net_message out;
  const char* why = nullptr;
  EXPECT_FALSE(read_message(packet, hello_size, &out, &why));
}

// ---------------------------------------------------------------------------
// Two sessions
// ---------------------------------------------------------------------------

// A link, and the bounds a duel over it keeps.
struct duel_case {
  link_conditions link;
  uint32_t most_rollback;   // the deepest rollback allowed
  double most_stall_share;  // the share of ticks that may wait at the prediction limit
};

void PrintTo(const duel_case& c, std::ostream* os) { *os << c.link.name; }

class Duel : public ::testing::TestWithParam<duel_case> {};

// Both sides confirm the same inputs, and every confirmed state is the one the simulation alone
// reaches with those inputs; predictions stay within their limit; rollbacks and stalls within the
// case's bounds; every sound started is either still believed or was cut when a correction came.
TEST_P(Duel, BothSidesConfirmTheStatesTheSimulationReaches) {
  const duel_case c = GetParam();
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    duel_options o;
    o.seed = seed;
    o.frames = 3000;
    std::unique_ptr<duel_result> r(play_duel(c.link, o));
    EXPECT_TRUE(r->same_inputs);
    for (int side = 0; side < 2; side++) {
      SCOPED_TRACE(side == 0 ? "host" : "joiner");
      const online_session* s = r->side[side];
      EXPECT_EQ(s->end, SESSION_ON) << (s->lines.empty() ? "" : s->lines.back());
      EXPECT_GE(s->confirmed, o.frames);
      ASSERT_GE(r->offline.size(), (size_t)std::min(s->confirmed, (int32_t)r->side[0]->record.frames));
      const size_t common = std::min(r->hashes[side].size(), r->offline.size());
      for (size_t f = 0; f < common; f++)
        ASSERT_EQ(r->hashes[side][f], r->offline[f]) << "confirmed frame " << f + 1;
      EXPECT_LE(s->stats.most_predicted, (uint32_t)MOST_PREDICTION) << "the prediction limit";
      EXPECT_LE(s->stats.longest_rollback, c.most_rollback);
      EXPECT_LE(s->stats.stalls, c.most_stall_share * s->stats.ticks) << s->stats.stalls << " of " << s->stats.ticks;
      // Sounds: the side's own confirmed frames, played once each, plus what it believes of the rest.
      const uint64_t confirmed_plays = side == 0 ? r->offline_plays : r->offline_plays;
      if (s->confirmed == (int32_t)r->side[0]->record.frames) {
        EXPECT_EQ(r->plays[side] - s->stats.sounds_cut, confirmed_plays + pending_plays(s));
      }
      std::printf("%s, seed %u, %s: %u ticks, %u stalls, %u waits, %u rollbacks (deepest %u, %u frames), "
                  "%u late and %u cut sounds, ping %d ms, %u packets sent, %u stale, %u malformed\n",
                  c.link.name, seed, side == 0 ? "host" : "joiner", s->stats.ticks, s->stats.stalls,
                  s->stats.sync_waits, s->stats.rollbacks, s->stats.longest_rollback, s->stats.frames_rolled_back,
                  s->stats.sounds_late, s->stats.sounds_cut, s->stats.ping_ms, s->stats.sent, s->stats.dropped_stale,
                  s->stats.dropped_malformed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, Duel,
    ::testing::Values(duel_case{{"clean", 0, 0, 0.0, 0.0, -1, -1}, 5, 0.0},
                      duel_case{{"30 ms, 5 % lost", 30, 10, 0.05, 0.0, -1, -1}, 7, 0.01},
                      duel_case{{"60 ms, 10 % lost", 60, 20, 0.10, 0.0, -1, -1}, 8, 0.02},
                      duel_case{{"120 ms, 20 % lost, reordered, doubled", 120, 30, 0.20, 0.10, -1, -1}, 8, 0.10},
                      duel_case{{"a 1 s outage", 30, 5, 0.0, 0.0, 20000, 21000}, 8, 0.03}),
    [](const ::testing::TestParamInfo<duel_case>& info) {
      std::string name = info.param.link.name;
      std::string out;
      for (char ch : name)
        if (std::isalnum((unsigned char)ch)) out += ch;
      return out;
    });

// A second without a packet shows on both sides as an interrupted connection, and the fight goes
// on afterwards where it was.
TEST(DuelFaults, AnOutageIsShownAndThenPassed) {
  duel_options o;
  o.frames = 2000;
  std::unique_ptr<duel_result> r(play_duel({"outage", 30, 5, 0.0, 0.0, 10000, 11000}, o));
  for (int side = 0; side < 2; side++) {
    EXPECT_GT(r->interrupted_ticks[side], 20) << "shown for most of the second";
    EXPECT_LT(r->interrupted_ticks[side], 60);
    EXPECT_EQ(r->side[side]->end, SESSION_ON);
    EXPECT_GE(r->side[side]->confirmed, o.frames);
  }
}

// A joiner that goes silent: the host shows the connection interrupted after half a second and
// ends the session at the timeout, saying so in its line.
TEST(DuelFaults, APeerGoneEndsTheSessionAtTheTimeout) {
  duel_options o;
  o.frames = 100000;
  o.joiner_gone_at_ms = 15000;
  std::unique_ptr<duel_result> r(play_duel({"peer gone", 20, 0, 0.0, 0.0, -1, -1}, o));
  const online_session* host = r->side[0];
  EXPECT_EQ(host->end, SESSION_TIMED_OUT);
  EXPECT_GE(r->ended_ms, 15000 + o.config.timeout_ms);
  EXPECT_LE(r->ended_ms, 15000 + o.config.timeout_ms + 100);
  EXPECT_GE(r->interrupted_ticks[0], (o.config.timeout_ms - o.config.interrupt_ms) / 17 - 2);
  ASSERT_FALSE(host->lines.empty());
  EXPECT_NE(host->lines.back().find("the connection was lost"), std::string::npos) << host->lines.back();
}

// A fault planted in the host's state alone is reported by both sides as out of sync, at the
// first hash after it: within 30 frames.
TEST(DuelFaults, AFaultInOneSideIsReportedOnBoth) {
  for (const link_conditions& link : {link_conditions{"clean", 0, 0, 0.0, 0.0, -1, -1},
                                      link_conditions{"60 ms, 10 % lost", 60, 20, 0.10, 0.0, -1, -1}}) {
    SCOPED_TRACE(link.name);
    duel_options o;
    o.frames = 3000;
    o.plant_fault_at = 700;
    std::unique_ptr<duel_result> r(play_duel(link, o));
    ASSERT_GE(r->planted_frame, 0);
    for (int side = 0; side < 2; side++) {
      SCOPED_TRACE(side == 0 ? "host" : "joiner");
      const online_session* s = r->side[side];
      ASSERT_EQ(s->end, SESSION_DESYNC);
      EXPECT_GT(s->end_frame, r->planted_frame);
      EXPECT_LE(s->end_frame, r->planted_frame + o.config.hash_every);
      ASSERT_FALSE(s->lines.empty());
      EXPECT_EQ(s->lines.back(), "mrowlix: out of sync at frame " + std::to_string(s->end_frame));
    }
  }
}

// Escape on one side ends the session on both: each prints the same line, naming who left, the
// frame both confirmed and the state's hash there.
TEST(DuelFaults, ALeaveIsTheSameLineOnBothSides) {
  for (const link_conditions& link : {link_conditions{"clean", 0, 0, 0.0, 0.0, -1, -1},
                                      link_conditions{"60 ms, 10 % lost", 60, 20, 0.10, 0.0, -1, -1}}) {
    SCOPED_TRACE(link.name);
    duel_options o;
    o.frames = 100000;
    o.joiner_leaves_at_ms = 20000;
    std::unique_ptr<duel_result> r(play_duel(link, o));
    EXPECT_EQ(r->side[1]->end, SESSION_LEFT);
    EXPECT_EQ(r->side[0]->end, SESSION_PEER_LEFT);
    ASSERT_FALSE(r->side[0]->lines.empty());
    ASSERT_FALSE(r->side[1]->lines.empty());
    EXPECT_EQ(r->side[0]->lines.back(), r->side[1]->lines.back());
    EXPECT_EQ(r->side[1]->lines.back().rfind("mrowlix: left by player 2 after ", 0), 0u) << r->side[1]->lines.back();
    EXPECT_LE(r->ended_ms, 20000 + 500) << "the host learns of it within the link's delay";
  }
}

// Both sides leave before either hears of the other's leave (the two escapes cross on the link):
// both settle on the same leave, the one at the earlier frame, at the same frame player 1's, and
// stop waiting for the other's leave once it came.
TEST(DuelFaults, TwoLeavesThatCrossAreOneLineOnBothSides) {
  const link_conditions link = {"60 ms", 60, 0, 0.0, 0.0, -1, -1};
  const struct {
    int host_ms, joiner_ms;
  } cases[] = {{20000, 20000}, {20000, 20030}, {20030, 20000}, {20000, 20017}};
  for (const auto& c : cases) {
    SCOPED_TRACE("host leaves at " + std::to_string(c.host_ms) + " ms, joiner at " + std::to_string(c.joiner_ms));
    duel_options o;
    o.frames = 100000;
    o.host_leaves_at_ms = c.host_ms;
    o.joiner_leaves_at_ms = c.joiner_ms;
    o.after_end_ms = 1000;
    std::unique_ptr<duel_result> r(play_duel(link, o));
    const online_session* host = r->side[0];
    const online_session* joiner = r->side[1];
    ASSERT_EQ(host->end, SESSION_LEFT) << "the joiner's leave came before the host left: no crossing";
    ASSERT_EQ(joiner->end, SESSION_LEFT) << "the host's leave came before the joiner left: no crossing";
    ASSERT_FALSE(host->lines.empty());
    ASSERT_FALSE(joiner->lines.empty());
    EXPECT_EQ(host->lines.back(), joiner->lines.back());
    EXPECT_EQ(host->end_frame, joiner->end_frame);
    const std::string leaver = host->lines.back().substr(0, std::strlen("mrowlix: left by player 1"));
    if (c.host_ms <= c.joiner_ms)
      EXPECT_EQ(leaver, "mrowlix: left by player 1") << "the earlier leave, or player 1's at the same time";
    else
      EXPECT_EQ(leaver, "mrowlix: left by player 2");
    EXPECT_FALSE(session_lingering(host, r->ended_ms));
    EXPECT_FALSE(session_lingering(joiner, r->ended_ms));
  }
}

// A side that left waits a little for a crossing leave, and not for ever when none comes.
TEST(DuelFaults, ALeavingSideLingersAtMostASecond) {
  sim_state start;
  sim_start_session(start, sim_rules{}, 3);
  std::unique_ptr<online_session> s(new online_session());
  session_start(s.get(), true, 5, start, session_config{});
  const net_sender nowhere = {[](void*, const uint8_t*, size_t) {}, nullptr};
  for (int f = 0; f < 10; f++) {
    cue_list sounds{};
    session_tick(s.get(), f * 17, 0, &sounds, nowhere);
  }
  EXPECT_FALSE(session_lingering(s.get(), 170)) << "a session still on does not linger";
  session_leave(s.get(), nowhere);
  const int64_t left = 9 * 17;
  EXPECT_TRUE(session_lingering(s.get(), left + 99)) << "two round trips of 0 ms and the slack";
  EXPECT_FALSE(session_lingering(s.get(), left + 100));
  s->stats.ping_ms = 2000;
  EXPECT_TRUE(session_lingering(s.get(), left + 999));
  EXPECT_FALSE(session_lingering(s.get(), left + 1000)) << "a slow link does not hold a leaving game long";
}

// Packets of the session that are whole but cannot be honest are dropped and counted, and the
// session plays on: a frame far ahead of anything this side sent for, a repeated or older
// number, another session's.
TEST(Packets, ImpossibleRepeatedAndForeignPacketsAreDroppedAndCounted) {
  sim_state start;
  sim_start_session(start, sim_rules{}, 3);
  std::unique_ptr<online_session> s(new online_session());
  session_start(s.get(), true, 77, start, session_config{});
  std::vector<std::vector<uint8_t>> sent;
  const net_sender out = {[](void* to, const uint8_t* d, size_t n) {
                            static_cast<std::vector<std::vector<uint8_t>>*>(to)->emplace_back(d, d + n);
                          },
                          &sent};
  for (int f = 0; f < 20; f++) {
    cue_list sounds{};
    session_tick(s.get(), f * 17, 0, &sounds, out);
  }
  auto deliver = [&](int32_t frame, uint32_t sequence, uint32_t session) {
    net_message m = {};
    m.kind = NET_INPUT;
    m.sequence = sequence;
    m.session = session;
    m.frame = frame;
    m.ack = -1;
    m.hash_frame = -1;
    m.first = 0;
    m.count = 1;
    uint8_t packet[NET_MOST_BYTES];
    const size_t size = write_message(m, packet);
    session_receive(s.get(), packet, size, 400);
  };
  deliver(NET_MOST_FRAME, 1, 77);
  EXPECT_EQ(s->stats.dropped_far, 1u) << "a frame no honest side reaches";
  EXPECT_EQ(s->remote_next, 0);
  deliver(5, 2, 77);
  EXPECT_EQ(s->stats.received, 1u);
  EXPECT_EQ(s->remote_next, 1) << "a good packet is taken";
  deliver(6, 2, 77);
  deliver(6, 1, 77);
  EXPECT_EQ(s->stats.dropped_stale, 2u) << "a repeated number and an older one";
  deliver(6, 3, 78);
  EXPECT_EQ(s->stats.dropped_foreign, 1u);
  for (int f = 20; f < 30; f++) {
    cue_list sounds{};
    session_tick(s.get(), f * 17, 0, &sounds, out);
  }
  EXPECT_EQ(s->end, SESSION_ON);
}

// A peer that sends only states that are not states (too few fields, a field out of its range,
// none at all) is not heard from: each counts as a damaged packet, none holds off the timeout,
// and the session ends at it as with a silent peer.
TEST(Packets, JunkStatesAreNoWordAndThePeerIsLostAtTheTimeout) {
  sim_state start;
  sim_start_session(start, sim_rules{}, 3);
  std::vector<uint32_t> good(sim_field_count());
  sim_pack(start, good.data());
  struct junk_case {
    const char* name;
    int count;       // values carried
    int spoil;       // the value made out of range, -1 for none
  } cases[] = {
      {"no values", 0, -1},
      {"a value short", sim_field_count() - 1, -1},
      {"every value out of its range", sim_field_count(), -2},
      {"one value out of its range", sim_field_count(), 0},
  };
  for (const junk_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<online_session> s(new online_session());
    session_config config;
    session_start(s.get(), true, 77, start, config);
    const net_sender nowhere = {[](void*, const uint8_t*, size_t) {}, nullptr};
    net_message junk = {};
    junk.kind = NET_STATE;
    junk.session = 77;
    junk.frame = 0;
    junk.count = (uint16_t)c.count;
    for (int i = 0; i < c.count; i++) junk.values[i] = c.spoil == -2 ? 0x80000000u : good[i];
    const char* why = nullptr;
    sim_state probe;
    // One value out of range: the first field whose range a large number leaves.
    for (int i = 0; c.spoil >= 0 && i < c.count; i++) {
      junk.values[i] = 0x7fffffffu;
      if (!sim_unpack(probe, junk.values, junk.count, &why)) break;
      junk.values[i] = good[i];
    }
    ASSERT_FALSE(sim_unpack(probe, junk.values, junk.count, &why)) << "the case must be junk";
    int64_t now = 0, ended_at = -1;
    uint32_t sent = 0;
    for (; now < 2 * config.timeout_ms && ended_at < 0; now += 17) {
      junk.sequence = ++sent;
      uint8_t packet[NET_MOST_BYTES];
      const size_t size = write_message(junk, packet);
      ASSERT_GT(size, 0u);
      session_receive(s.get(), packet, size, now);
      cue_list sounds{};
      session_tick(s.get(), now, 0, &sounds, nowhere);
      if (s->end != SESSION_ON) ended_at = now;
    }
    EXPECT_EQ(s->end, SESSION_TIMED_OUT);
    EXPECT_GE(ended_at, config.timeout_ms);
    EXPECT_LT(ended_at, config.timeout_ms + 17) << "lost at the timeout, as a silent peer is";
    EXPECT_EQ(s->stats.received, 0u);
    EXPECT_EQ(s->stats.dropped_malformed, sent);
    EXPECT_FALSE(s->heard_from);
  }
}

// After a disagreement both sides write down the session: its replay, which the simulation plays
// to the honest side's state at the frame of the disagreement, and both sides' states there.
TEST(DuelFaults, ADisagreementIsWrittenDownWithBothStates) {
  duel_options o;
  o.frames = 3000;
  o.plant_fault_at = 600;
  o.after_end_ms = 1000;
  std::unique_ptr<duel_result> r(play_duel({"30 ms", 30, 5, 0.0, 0.0, -1, -1}, o));
  const std::string folder = testing::TempDir();
  for (int side = 0; side < 2; side++) {
    SCOPED_TRACE(side == 0 ? "host (the faulty side)" : "joiner");
    const online_session* s = r->side[side];
    ASSERT_EQ(s->end, SESSION_DESYNC);
    ASSERT_TRUE(s->have_remote_state) << "the other side's state came";
    std::string base, why;
    ASSERT_TRUE(write_desync_files(s, folder, "desync-test-" + std::to_string(side), "9.9.9", 5, &base, &why)) << why;
    replay_file replay;
    ASSERT_TRUE(read_replay_file(base + ".replay", "9.9.9", &replay, &why)) << why;
    // The replay from the start to the disagreement gives the honest side's state.
    sim_state state = replay.start;
    replay_cursor at = {};
    frame_input in;
    for (int32_t f = 0; f < s->end_frame && next_replay_input(replay, &at, &in); f++) sim_step(state, in, nullptr);
    const kept_hash* honest = nullptr;
    for (const kept_hash& k : r->side[1]->local_hashes)
      if (k.frame == s->end_frame) honest = &k;
    ASSERT_NE(honest, nullptr);
    EXPECT_EQ(sim_hash(state), honest->hash);
    // Both states, read back field by field, are the two sides' own.
    for (const char* which : {"-this-side.state", "-other-side.state"}) {
      std::ifstream in_file(base + which);
      sim_state back = {};
      std::string name, value;
      int fields = 0;
      while (in_file >> name >> value) {
        const char* problem = nullptr;
        ASSERT_TRUE(sim_read_field(back, name.c_str(), value.c_str(), &problem)) << name << " " << problem;
        fields++;
      }
      EXPECT_EQ(fields, sim_field_count()) << which;
      const bool mine = std::string(which) == "-this-side.state";
      const online_session* owner = mine ? s : r->side[1 - side];
      for (const kept_hash& k : owner->local_hashes) {
        if (k.frame != s->end_frame) continue;
        EXPECT_TRUE(sim_same(back, k.state)) << which << ": " << sim_first_difference(back, k.state);
      }
    }
    for (const char* which : {".replay", "-this-side.state", "-other-side.state"}) std::remove((base + which).c_str());
  }
}
