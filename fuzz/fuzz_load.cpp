// libFuzzer harness: one input is one sheet (FUZZ_BMP) or one sample (FUZZ_WAV)
// file, loaded the way the game loads its data. With FUZZ_RAW the file goes
// straight to Allegro's loader instead, without the game's checks.
#include "mrowlix.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int file_fd = -1;     // an in-memory file that holds the current input
char file_path[64];   // its name as a path Allegro can open

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  file_fd = memfd_create("mrowlix-fuzz", 0);
  if (file_fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  std::snprintf(file_path, sizeof file_path, "/proc/self/fd/%d", file_fd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ftruncate(file_fd, 0) != 0 || pwrite(file_fd, data, size, 0) != (ssize_t)size) std::abort();
#if defined(FUZZ_BMP)
#if defined(FUZZ_RAW)
  // The check's verdict is ignored; running it only gives the fuzzer coverage to steer by.
  (void)bmp_file_ok(file_path);
  BITMAP* loaded = load_bitmap(file_path, nullptr);
#else
  BITMAP* loaded = load_gdata(file_path);
#endif
  if (loaded) destroy_bitmap(loaded);
#elif defined(FUZZ_WAV)
#if defined(FUZZ_RAW)
  (void)wav_file_ok(file_path);
  SAMPLE* loaded = load_wav(file_path);
#else
  SAMPLE* loaded = load_checked_wav(file_path);
#endif
  if (loaded) destroy_sample(loaded);
#endif
  return 0;
}
