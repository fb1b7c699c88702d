// libFuzzer harness: one input is one sheet (FUZZ_BMP) or one sample (FUZZ_WAV)
// file, loaded the way the game loads its data. With FUZZ_RAW the file goes
// straight to Allegro's loader instead, without the game's checks.
//
// Allegro picks its decoder by the file name's extension, so the input is reached
// through a link named input.bmp or input.wav. At exit the harness prints how many
// inputs passed the check and how many Allegro decoded: every input the check passes
// must be decoded, exactly as the check read it, or the harness stops on it.
#include <allegro.h>

#include "draw/draw.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

#if defined(FUZZ_BMP)
const char* const EXTENSION = "bmp";  // what makes load_bitmap choose its BMP decoder
#else
const char* const EXTENSION = "wav";  // load_wav reads any name; kept like the game's samples
#endif

int file_fd = -1;      // an in-memory file that holds the current input
char folder[64];       // a folder of the harness's own, for the link
char file_path[128];   // the link: folder/input.bmp or folder/input.wav
char target[64];       // where it points: /proc/self/fd/N

unsigned long inputs = 0;   // inputs run
unsigned long passed = 0;   // inputs the check passed (FUZZ_RAW: every input)
unsigned long decoded = 0;  // inputs Allegro's decoder turned into a picture or a sample

// The counts, printed once at exit.
void print_counts() {
  std::fprintf(stderr, "mrowlix-fuzz %s: %lu inputs, %lu passed the check, %lu decoded by Allegro\n", EXTENSION,
               inputs, passed, decoded);
  unlink(file_path);
  rmdir(folder);
}

// Stops the run on an input the check passed but the game did not load.
[[noreturn]] void disagreement(const std::string& why) {
  std::fprintf(stderr, "mrowlix-fuzz: the check passed an input the game then refused: %s\n", why.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  file_fd = memfd_create("mrowlix-fuzz", 0);
  const char* tmp = std::getenv("TMPDIR");
  std::snprintf(folder, sizeof folder, "%s/mrowlix-fuzz.XXXXXX", tmp && *tmp ? tmp : "/tmp");
  if (file_fd < 0 || !mkdtemp(folder)) {
    std::perror("mrowlix-fuzz: set-up");
    std::abort();
  }
  std::snprintf(target, sizeof target, "/proc/self/fd/%d", file_fd);
  std::snprintf(file_path, sizeof file_path, "%s/input.%s", folder, EXTENSION);
  if (symlink(target, file_path) != 0) {
    std::perror("mrowlix-fuzz: link");
    std::abort();
  }
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ftruncate(file_fd, 0) != 0 || pwrite(file_fd, data, size, 0) != (ssize_t)size) std::abort();
  inputs++;
#if defined(FUZZ_BMP)
#if defined(FUZZ_RAW)
  // The check's verdict is ignored; running it only gives the fuzzer coverage to steer by.
  (void)bmp_file_ok(file_path);
  passed++;
  BITMAP* loaded = load_bitmap(file_path, nullptr);
#else
  const bool ok = bmp_file_ok(file_path);
  std::string why;
  BITMAP* loaded = load_gdata(file_path, &why);
  if (ok) passed++;
  if (ok && !loaded) disagreement(why);
#endif
  if (loaded) {
    decoded++;
    destroy_bitmap(loaded);
  }
#elif defined(FUZZ_WAV)
#if defined(FUZZ_RAW)
  (void)wav_file_ok(file_path);
  passed++;
  SAMPLE* loaded = load_wav(file_path);
#else
  const bool ok = wav_file_ok(file_path);
  std::string why;
  SAMPLE* loaded = load_checked_wav(file_path, &why);
  if (ok) passed++;
  if (ok && !loaded) disagreement(why);
#endif
  if (loaded) {
    decoded++;
    destroy_sample(loaded);
  }
#endif
  return 0;
}
