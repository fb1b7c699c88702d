// The network's figures: for each kind of link and each input delay from 0 to 4 frames, seeded
// duels of two sessions in one process: rollbacks a second, the deepest rollback, the share of
// ticks that waited at the prediction limit, the sounds a correction added late, and the CPU a
// tick of the session takes (median and 99th percentile, rollbacks included). The input delay
// that the settings start with is chosen from this table.
// Usage: mrowlix_net_cases [seeds]   (4 seeds a case unless given)
#include "fake_net.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const link_conditions LINKS[] = {
    {"clean", 0, 0, 0.0, 0.0, -1, -1},
    {"30 +- 10 ms, 5 % lost", 30, 10, 0.05, 0.0, -1, -1},
    {"60 +- 20 ms, 10 % lost", 60, 20, 0.10, 0.0, -1, -1},
    {"120 ms, 20 % lost, reordered, doubled", 120, 30, 0.20, 0.10, -1, -1},
};
const int FRAMES = 3000;  // fifty seconds of play a duel

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, (size_t)(q * (double)(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 4;
  std::printf("%-40s %5s %11s %8s %8s %10s %8s %10s %10s\n", "link", "delay", "rollbacks/s", "deepest", "stalls",
              "late sounds", "ping ms", "tick med", "tick p99");
  for (const link_conditions& link : LINKS) {
    for (int delay = 0; delay <= MOST_INPUT_DELAY; delay++) {
      uint64_t rollbacks = 0, ticks = 0, stalls = 0, late = 0;
      uint32_t deepest = 0;
      int ping = 0;
      std::vector<double> tick_ms;
      for (int seed = 1; seed <= seeds; seed++) {
        duel_options o;
        o.seed = (uint32_t)seed;
        o.frames = FRAMES;
        o.config.input_delay = delay;
        o.tick_cpu_ms = &tick_ms;
        std::unique_ptr<duel_result> r(play_duel(link, o));
        for (const online_session* s : r->side) {
          rollbacks += s->stats.rollbacks;
          ticks += s->stats.ticks;
          stalls += s->stats.stalls;
          late += s->stats.sounds_late;
          deepest = std::max(deepest, s->stats.longest_rollback);
          ping = s->stats.ping_ms;
        }
      }
      const double seconds = ticks / 60.0;
      std::printf("%-40s %5d %11.2f %8u %7.2f%% %10llu %8d %9.4f %9.4f\n", link.name, delay, rollbacks / seconds,
                  deepest, 100.0 * stalls / (double)ticks, (unsigned long long)late, ping, quantile(tick_ms, 0.5),
                  quantile(tick_ms, 0.99));
    }
  }
  std::printf("(per side: %d duels of %d frames a case, both sides counted; ticks in ms of CPU)\n", seeds, FRAMES);
  return 0;
}
