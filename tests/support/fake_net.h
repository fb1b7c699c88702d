// A network of our own for two sessions in one process: a virtual clock in milliseconds, and a
// link that delays each packet by a base time and a random jitter (so that packets overtake one
// another), loses some, doubles some, and may go silent for a while. All its chances come from
// a seed, so a case plays the same every time.
#ifndef MROWLIX_TEST_FAKE_NET_H
#define MROWLIX_TEST_FAKE_NET_H

#include "session.h"

#include <cstdint>
#include <string>
#include <vector>

// What the link between the two sides does to packets, both ways alike.
struct link_conditions {
  const char* name;     // the case, for the messages
  int delay_ms;         // one way
  int jitter_ms;        // added or taken away at random, at most this much
  double loss;          // chance a packet is lost
  double duplicate;     // chance a packet arrives twice
  int outage_from_ms;   // from this time ...
  int outage_to_ms;     // ... to this one every packet is lost; -1 for no outage
  double flip = 0.0;    // chance a packet arrives with one bit flipped
};

// The link and the packets on it.
struct fake_net {
  struct in_flight {
    int64_t at;                  // when it arrives
    int to;                      // 0 or 1
    uint64_t order;              // packets arriving at the same moment keep their order
    std::vector<uint8_t> bytes;  // the packet
  };
  link_conditions link;
  uint32_t random;               // the link's own generator
  uint64_t sent_count;
  std::vector<in_flight> flying;
  uint64_t lost;                 // packets lost
  uint64_t doubled;              // packets sent twice
  uint64_t overtaken;            // packets that arrived after one sent later
  uint64_t flipped;              // packets damaged on the way
  int64_t last_arrival[2];       // for counting overtakes
};

fake_net make_net(const link_conditions& link, uint32_t seed);
// A packet from side `from` (0 or 1) at time now.
void net_send(fake_net* n, int from, const uint8_t* data, size_t size, int64_t now);
// The packets that have arrived for side `to` by time now, in the order they arrived; when
// given, the time each arrived at into *times.
std::vector<std::vector<uint8_t>> net_arrived(fake_net* n, int to, int64_t now, std::vector<int64_t>* times = nullptr);

// A fight of two sessions over a fake link, each side's player a bot.
struct duel_options {
  uint32_t seed = 1;            // the fight's random numbers, the bots' and the link's
  int frames = 3000;            // confirmed frames to play
  int start_gap_ms = 70;        // the joiner starts this much later than the host
  session_config config;        // both sides'
  int plant_fault_at = -1;      // at this frame of the host a fault is planted in its state
  int joiner_gone_at_ms = -1;   // from this time the joiner neither ticks nor answers
  int joiner_leaves_at_ms = -1; // at this time the joiner leaves, as escape does
  int host_leaves_at_ms = -1;   // at this time the host leaves
  std::vector<double>* tick_cpu_ms = nullptr;  // when given: the CPU each tick of either side took
  int after_end_ms = 0;         // both sides tick on this long after both have ended
  int freeze_side = -1;         // this side (0 host, 1 joiner) stands still for a while, as a stopped
  int freeze_from_ms = 0;       // process does: from this time, neither ticking nor taking
  int freeze_ms = 0;            // packets, for this long; then it takes them, each with its arrival
  int deep_rollback = 2;        // a rollback of more frames than this is deep
  bool joiner_leaves_at_overlay = false;  // the joiner leaves at the first fight's end it confirmed, as its overlay shows
};
struct duel_result {
  online_session* side[2];      // the host's and the joiner's sessions (owned by the result)
  std::vector<uint64_t> hashes[2];  // each side's hash after every confirmed frame
  std::vector<uint64_t> offline;    // the hashes of the same inputs played by the simulation alone
  bool same_inputs;             // both sides confirmed the same inputs
  int64_t ended_ms;             // the virtual time the duel stopped
  int interrupted_ticks[2];     // ticks in which a side showed the connection interrupted
  uint64_t plays[2];            // sounds each side started
  uint64_t offline_plays;       // sounds the same inputs start when played by the simulation alone
  int planted_frame;            // the host's frame when the fault was planted, -1 when none
  int64_t last_deep_rollback_ms[2];  // the last tick of each side that rolled back deep, -1 for none
  int64_t joiner_left_ms;       // when the joiner left at the overlay, -1 when it did not
  fake_net net;
  ~duel_result();
};
// Plays the duel; the result owns both sessions.
duel_result* play_duel(const link_conditions& link, const duel_options& options);

#endif
