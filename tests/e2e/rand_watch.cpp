// Preloaded into the game by the rand_threads window test: every call of the C library's
// random-number functions made through their public names is passed on unchanged, and one
// made from any thread but the game's main thread is written to $RAND_WATCH_LOG, with the
// function's name. The first call from the main thread is written too, so the test knows
// the watch was in place.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> main_seen{false};

// Writes one line to the log: which function, on which thread.
void note(const char* what, bool main_thread) {
  const char* path = std::getenv("RAND_WATCH_LOG");
  if (!path) return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  char line[128];
  int n = std::snprintf(line, sizeof line, "%s %s thread %ld\n", main_thread ? "main" : "other", what,
                        (long)syscall(SYS_gettid));
  if (n > 0 && write(fd, line, (size_t)n) < 0) n = 0;
  close(fd);
}

// Records a call: always from another thread, once from the main one.
void seen(const char* what) {
  const bool main_thread = syscall(SYS_gettid) == getpid();
  if (!main_thread)
    note(what, false);
  else if (!main_seen.exchange(true))
    note(what, true);
}

// The library's own function of that name.
template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rand() {
  seen("rand");
  static auto f = real<int (*)()>("rand");
  return f();
}

long random() {
  seen("random");
  static auto f = real<long (*)()>("random");
  return f();
}

void srand(unsigned seed) {
  seen("srand");
  static auto f = real<void (*)(unsigned)>("srand");
  f(seed);
}

void srandom(unsigned seed) {
  seen("srandom");
  static auto f = real<void (*)(unsigned)>("srandom");
  f(seed);
}

char* setstate(char* state) {
  seen("setstate");
  static auto f = real<char* (*)(char*)>("setstate");
  return f(state);
}

char* initstate(unsigned seed, char* state, size_t n) {
  seen("initstate");
  static auto f = real<char* (*)(unsigned, char*, size_t)>("initstate");
  return f(seed, state, n);
}
}
