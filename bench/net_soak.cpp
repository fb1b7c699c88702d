// The network soak: many seeded fights of two sessions in one process over fake links of every
// kind the tests know, each checked against the simulation alone playing the inputs both sides
// confirmed: a single disagreement fails the soak. Not part of the tests: it takes minutes.
// Usage: mrowlix_net_soak [fights] [first-seed]   (1000 fights unless given)
#include "fake_net.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const link_conditions LINKS[] = {
    {"clean", 0, 0, 0.0, 0.0, -1, -1},
    {"30 ms, 5 % lost", 30, 10, 0.05, 0.0, -1, -1},
    {"60 ms, 10 % lost", 60, 20, 0.10, 0.0, -1, -1},
    {"120 ms, 20 % lost, reordered, doubled", 120, 30, 0.20, 0.10, -1, -1},
    {"a 1 s outage", 30, 5, 0.0, 0.0, 15000, 16000},
};
const int FRAMES = 2500;  // about one fight with its end, at 60 frames a second

}  // namespace

int main(int argc, char** argv) {
  const int fights = argc > 1 ? std::atoi(argv[1]) : 1000;
  const uint32_t first = argc > 2 ? (uint32_t)std::strtoul(argv[2], nullptr, 10) : 1;
  int desyncs = 0, ended = 0, fight_ends = 0;
  uint64_t frames = 0, rollbacks = 0, rolled = 0, stalls = 0;
  uint32_t deepest = 0;
  for (int i = 0; i < fights; i++) {
    const uint32_t seed = first + (uint32_t)i;
    const link_conditions& link = LINKS[i % (int)(sizeof LINKS / sizeof LINKS[0])];
    duel_options o;
    o.seed = seed;
    o.frames = FRAMES;
    std::unique_ptr<duel_result> r(play_duel(link, o));
    bool agree = r->same_inputs;
    for (int side = 0; side < 2; side++) {
      const online_session* s = r->side[side];
      if (s->end != SESSION_ON) {
        ended++;
        agree = false;
      }
      const size_t n = std::min(r->hashes[side].size(), r->offline.size());
      for (size_t f = 0; f < n && agree; f++) agree = r->hashes[side][f] == r->offline[f];
      rollbacks += s->stats.rollbacks;
      rolled += s->stats.frames_rolled_back;
      stalls += s->stats.stalls;
      deepest = std::max(deepest, s->stats.longest_rollback);
      for (const std::string& line : s->lines) fight_ends += line.find(" over after ") != std::string::npos;
    }
    frames += (uint64_t)r->side[0]->confirmed;
    if (!agree) {
      desyncs++;
      std::printf("DISAGREEMENT: seed %u over \"%s\"\n", seed, link.name);
    }
    if ((i + 1) % 100 == 0) std::printf("%d fights, %d disagreements\n", i + 1, desyncs);
  }
  std::printf("net soak: %d sessions (seeds %u to %u), %llu confirmed frames, %d fight ends seen by both sides, "
              "%d disagreements, %d sessions ended early, %llu rollbacks (%llu frames, deepest %u), %llu stalls\n",
              fights, first, first + (uint32_t)fights - 1, (unsigned long long)frames, fight_ends / 2, desyncs, ended,
              (unsigned long long)rollbacks, (unsigned long long)rolled, deepest, (unsigned long long)stalls);
  return desyncs == 0 && ended == 0 ? 0 : 1;
}
