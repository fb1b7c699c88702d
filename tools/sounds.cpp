// Plain placeholder samples: a short tone for every file the game loads.
#include "generator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int RATE = 22050;

bool write_wav(const std::string& path, const std::vector<int16_t>& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t bytes = (uint32_t)s.size() * 2;
  auto put32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto put16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  std::fwrite("RIFF", 1, 4, f); put32(36 + bytes); std::fwrite("WAVEfmt ", 1, 8, f);
  put32(16); put16(1); put16(1); put32(RATE); put32(RATE * 2); put16(2); put16(16);
  std::fwrite("data", 1, 4, f); put32(bytes);
  std::fwrite(s.data(), 2, s.size(), f);
  return std::fclose(f) == 0;
}

std::vector<int16_t> tone(double seconds, double hz) {
  std::vector<int16_t> s((size_t)(seconds * RATE));
  for (size_t i = 0; i < s.size(); i++) {
    double t = (double)i / RATE;
    double env = std::min(1.0, std::min(t, seconds - t) / 0.01);
    s[i] = (int16_t)(8000 * env * std::sin(2 * M_PI * hz * t));
  }
  return s;
}

}  // namespace

bool make_sounds(const std::string& data, const std::string&) {
  const char* names[] = {"mrowlix", "mrowlix_01", "01", "02", "03", "04", "meowing", "standoff_00", "Vermisong"};
  bool ok = true;
  int n = 0;
  auto out = [&](const std::string& name, double sec) {
    ok &= write_wav(data + "/Sfx/" + name + ".wav", tone(sec, 220 + 20 * n++));
  };
  for (const char* name : names) out(name, 0.6);
  out("cave", 8.0);
  char buf[32];
  for (int i = 0; i <= 10; i++) { std::snprintf(buf, sizeof buf, "brutal_%02d", i); out(buf, 0.5); }
  for (int i = 0; i <= 6; i++) { std::snprintf(buf, sizeof buf, "attack_%02d", i); out(buf, 0.4); }
  for (int i = 0; i <= 6; i++) { std::snprintf(buf, sizeof buf, "gethit_%02d", i); out(buf, 0.4); }
  for (int i = 0; i <= 2; i++) { std::snprintf(buf, sizeof buf, "berserk_%02d", i); out(buf, 0.7); }
  for (int i = 0; i <= 3; i++) { std::snprintf(buf, sizeof buf, "growl_%02d", i); out(buf, 0.9); }
  for (int i = 0; i <= 4; i++) { std::snprintf(buf, sizeof buf, "hiss_%02d", i); out(buf, 0.6); }
  return ok;
}
