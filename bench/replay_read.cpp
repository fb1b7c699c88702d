// How long a replay at the frame limit takes to read, and the memory it takes: writes a replay of
// a day's frames, each frame a run of its own (the longest file a replay can be), then reads it
// as `mrowlix replay` does and prints the wall time and the process's peak memory.
// Usage: mrowlix_replay_read [FILE]   (default: a file in $TMPDIR, removed after)
#include "build_info.h"
#include "replay_file.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The process's peak resident memory so far, in MB.
double peak_mb() {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

// Writes the replay a line at a time, holding none of it in memory.
bool write_longest(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "mrowlix replay %d\ngame %s\nseed 1\nrules low_fps 0 immortality 0 mutant 0\nstart menu\n",
               REPLAY_FORMAT, MROWLIX_VERSION);
  std::fprintf(f, "frames %" PRIu32 "\n", REPLAY_MOST_FRAMES);
  for (uint32_t i = 0; i < REPLAY_MOST_FRAMES; i++) std::fprintf(f, "1 %08" PRIx32 "\n", i % 2 ? 0x1041u : 0u);
  std::fprintf(f, "end hash 0000000000000000\n");
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = argc > 1 ? argv[1] : std::string(tmp && *tmp ? tmp : "/tmp") + "/mrowlix-longest.replay";
  if (!write_longest(path)) {
    std::perror(path.c_str());
    return 1;
  }
  struct stat st;
  stat(path.c_str(), &st);
  const double before = peak_mb();
  const auto start = std::chrono::steady_clock::now();
  replay_file r;
  std::string why;
  const bool ok = read_replay_file(path, MROWLIX_VERSION, &r, &why);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %.1f MB, %" PRIu32 " frames in %zu runs: %s in %.2f s, peak memory %.0f MB (%.0f MB before reading)\n",
              path.c_str(), st.st_size / 1e6, r.frames, r.runs.size(), ok ? "read" : why.c_str(), seconds,
              peak_mb(), before);
  if (argc < 2) std::remove(path.c_str());
  return ok ? 0 : 1;
}
