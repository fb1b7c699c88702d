// Preloaded into the game by the rand_threads window test: every call of the C library's
// random-number functions made through their public names is passed on unchanged and written
// to $RAND_WATCH_LOG, with the function's name and whether the main thread made it. A line
// "loaded" is written as the watch is loaded, so the test knows it was in place.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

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

// Records a call, from whichever thread.
void seen(const char* what) { note(what, syscall(SYS_gettid) == getpid()); }

// The first line of the log: the watch is in place.
__attribute__((constructor)) void loaded() {
  const char* path = std::getenv("RAND_WATCH_LOG");
  if (!path) return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  const ssize_t written = write(fd, "loaded\n", 7);
  (void)written;
  close(fd);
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
