// The generated samples: every file the game loads exists, is a 16-bit mono WAV of
// the right length, does not clip or click, the cave bed loops without a seam, and
// the generator makes the same bytes on every run.
#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const double CEILING_DB = -1.0;       // no sample may peak above this
const double MAX_DC = 0.002;          // largest mean allowed, as a fraction of full scale
const double FADE_MS = 5.0;           // both ends fade over at least this long
const double EDGE_QUIET = 0.5;        // an end's 5 ms carry at most this share of the loudest 5 ms
const int EDGE_SAMPLE_MAX = 328;      // first and last sample within 1% of full scale
const int AUDIBLE_PEAK = 32768 / 20;    // a sample peaking under -26 dBFS is as good as silent
const double CAVE_MAX_RMS_DB = -20;   // the cave bed stays this far under full scale
const double HISS_MIN_CROSSINGS = 0.2;  // zero crossings per sample of the dullest hiss
const double BRIGHTER = 2;            // how many times more crossings noise has than a growl
const double HISS_STRIKE_S = 0.15;    // a hiss is at its loudest within this long

// How long the samples of one family may be, in seconds.
struct length_rule {
  const char* stem;  // file name without ".wav", or its stem before "_NN"
  int count;         // numbered files stem_00 .. stem_{count-1}; 0 for a single file
  double min_s, max_s;
};

const length_rule RULES[] = {
    {"mrowlix", 0, 0.5, 2.5},    {"mrowlix_01", 0, 0.5, 2.5}, {"01", 0, 0.5, 2.5},
    {"02", 0, 0.5, 2.5},         {"03", 0, 0.5, 2.5},         {"04", 0, 0.5, 2.5},
    {"meowing", 0, 0.5, 2.5},    {"cave", 0, 6.0, 12.0},      {"brutal", 11, 0.5, 1.5},
    {"standoff", 1, 1.5, 3.0},   {"attack", 7, 0.3, 0.8},     {"gethit", 7, 0.3, 0.7},
    {"berserk", 3, 0.6, 1.2},    {"growl", 4, 0.8, 1.6},      {"hiss", 5, 0.5, 1.2},
    {"Vermisong", 0, 20.0, 60.0},
};

// One sample file as read from disk.
struct wav {
  bool ok = false;            // parsed as 16-bit PCM
  std::string error;          // why not
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int format = 0;
  std::vector<int16_t> pcm;   // the samples
  double seconds() const { return rate ? (double)pcm.size() / rate : 0; }
};

// Little-endian numbers inside a RIFF file.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }

// A whole file's bytes; empty when it cannot be read.
std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

// Reads a RIFF WAVE file chunk by chunk.
wav read_wav(const std::string& path) {
  wav w;
  std::vector<unsigned char> b = read_bytes(path);
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  bool have_fmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = le32(&b[at + 4]);
    const unsigned char* body = &b[at + 8];
    if (at + 8 + size > b.size()) {
      w.error = "truncated chunk";
      return w;
    }
    if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16) {
      w.format = le16(body);
      w.channels = le16(body + 2);
      w.rate = (int)le32(body + 4);
      w.bits = le16(body + 14);
      have_fmt = true;
    } else if (!std::memcmp(&b[at], "data", 4)) {
      if (!have_fmt) {
        w.error = "data before fmt";
        return w;
      }
      w.pcm.resize(size / 2);
      for (size_t i = 0; i < w.pcm.size(); i++) w.pcm[i] = (int16_t)le16(body + 2 * i);
      w.ok = w.format == 1 && w.bits == 16;
      if (!w.ok) w.error = "not 16-bit PCM";
      return w;
    }
    at += 8 + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

// Where the build put the samples.
std::string sfx_dir() { return std::string(MROWLIX_DATA_DIR) + "/Data/Sfx"; }

// Every sample name the game loads, with the length rule it follows.
std::vector<std::pair<std::string, const length_rule*>> all_samples() {
  std::vector<std::pair<std::string, const length_rule*>> out;
  for (const length_rule& r : RULES) {
    if (r.count == 0) {
      out.push_back({r.stem, &r});
      continue;
    }
    for (int i = 0; i < r.count; i++) {
      char name[40];
      std::snprintf(name, sizeof name, "%s_%02d", r.stem, i);
      out.push_back({name, &r});
    }
  }
  return out;
}

// Largest magnitude in [from, to).
int peak_of(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  int p = 0;
  for (size_t i = from; i < to && i < pcm.size(); i++) p = std::max(p, std::abs((int)pcm[i]));
  return p;
}

// Mean magnitude in [from, to).
double mean_abs(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; i++) sum += std::abs((int)pcm[i]);
  return to > from ? sum / (to - from) : 0;
}

// Loudness of a whole sound in dB under full scale.
double rms_db(const std::vector<int16_t>& pcm) {
  double sum = 0;
  for (int16_t s : pcm) sum += (double)s * s;
  return 20 * std::log10(std::sqrt(sum / std::max<size_t>(1, pcm.size())) / 32768.0 + 1e-12);
}

// Reads every sample once for the whole group of checks.
class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    files = new std::map<std::string, wav>;
    for (const auto& s : all_samples()) (*files)[s.first] = read_wav(sfx_dir() + "/" + s.first + ".wav");
  }
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  static std::map<std::string, wav>* files;
};

std::map<std::string, wav>* SoundFiles::files = nullptr;

TEST_F(SoundFiles, AllFortySevenAreMono16BitWavOfTheirLength) {
  auto samples = all_samples();
  ASSERT_EQ(samples.size(), (size_t)SOUND_COUNT);
  for (const auto& s : samples) {
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.channels, 1);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    EXPECT_GE(w.seconds(), s.second->min_s);
    EXPECT_LE(w.seconds(), s.second->max_s);
  }
}

TEST_F(SoundFiles, NoneClipsOrCarriesDc) {
  const int ceiling = (int)(32768 * std::pow(10.0, CEILING_DB / 20));
  for (const auto& s : all_samples()) {
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    ASSERT_FALSE(w.pcm.empty());
    int peak = peak_of(w.pcm, 0, w.pcm.size());
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, AUDIBLE_PEAK) << "practically silent";
    double mean = 0;
    for (int16_t v : w.pcm) mean += v;
    mean /= w.pcm.size();
    EXPECT_LE(std::fabs(mean), MAX_DC * 32768);
  }
}

TEST_F(SoundFiles, EveryOneShotFadesInAndOut) {
  for (const auto& s : all_samples()) {
    if (s.first == "cave") continue;  // the loop has no ends, only a joint
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    ASSERT_FALSE(w.pcm.empty());
    size_t edge = (size_t)(w.rate * FADE_MS / 1000), n = w.pcm.size();
    double loudest = 0;
    for (size_t at = 0; at + edge <= n; at += edge / 2) loudest = std::max(loudest, mean_abs(w.pcm, at, at + edge));
    EXPECT_LE(std::abs((int)w.pcm.front()), EDGE_SAMPLE_MAX);
    EXPECT_LE(std::abs((int)w.pcm.back()), EDGE_SAMPLE_MAX);
    EXPECT_LE(mean_abs(w.pcm, 0, edge), EDGE_QUIET * loudest);
    EXPECT_LE(mean_abs(w.pcm, n - edge, n), EDGE_QUIET * loudest);
  }
}

TEST_F(SoundFiles, CaveLoopsWithoutASeamAndStaysInTheBackground) {
  const wav& w = files->at("cave");
  ASSERT_TRUE(w.ok) << w.error;
  const std::vector<int16_t>& x = w.pcm;
  size_t n = x.size();
  ASSERT_GT(n, 3u);
  // Inside the file: how far one sample steps from the last, and how sharply the slope bends.
  std::vector<int> step, bend;
  for (size_t i = 1; i + 1 < n; i++) {
    step.push_back(std::abs(x[i] - x[i - 1]));
    bend.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
  }
  std::sort(step.begin(), step.end());
  std::sort(bend.begin(), bend.end());
  int step_limit = step.back();
  int bend_limit = bend[bend.size() * 995 / 1000] + 2;
  // Across the joint the last sample runs into the first as any sample runs into the next.
  EXPECT_LE(std::abs(x[0] - x[n - 1]), step_limit);
  EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), bend_limit);
  EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), bend_limit);
  // It plays at full volume under every screen: keep it well below the cries.
  EXPECT_LE(rms_db(x), CAVE_MAX_RMS_DB);
}

TEST_F(SoundFiles, AllAreDifferent) {
  auto samples = all_samples();
  for (size_t i = 0; i < samples.size(); i++)
    for (size_t j = i + 1; j < samples.size(); j++)
      EXPECT_NE(files->at(samples[i].first).pcm, files->at(samples[j].first).pcm)
          << samples[i].first << " and " << samples[j].first << " are the same sound";
}

// Zero crossings per sample over part of a sound: high for hissing noise, low for a growl.
double crossings(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  size_t c = 0;
  to = std::min(to, pcm.size());
  for (size_t i = from + 1; i < to; i++) c += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return to > from ? (double)c / (to - from) : 0;
}

TEST_F(SoundFiles, HissesAreBrightNoiseAndGrowlsAreLow) {
  double lowest_hiss = 1, highest_growl = 0;
  for (int i = 0; i < 5; i++) {
    const wav& w = files->at("hiss_0" + std::to_string(i));
    lowest_hiss = std::min(lowest_hiss, crossings(w.pcm, 0, w.pcm.size()));
    // A hiss strikes at once: its loudest moment comes in its first 150 ms.
    size_t window = w.rate / 50, loudest_at = 0;
    double loudest = 0;
    for (size_t at = 0; at + window <= w.pcm.size(); at += window / 2) {
      double m = mean_abs(w.pcm, at, at + window);
      if (m > loudest) loudest = m, loudest_at = at;
    }
    EXPECT_LT(loudest_at, (size_t)(w.rate * HISS_STRIKE_S)) << "hiss_0" << i << " swells instead of striking";
  }
  for (int i = 0; i < 4; i++) {
    const wav& w = files->at("growl_0" + std::to_string(i));
    highest_growl = std::max(highest_growl, crossings(w.pcm, 0, w.pcm.size()));
  }
  EXPECT_GT(lowest_hiss, HISS_MIN_CROSSINGS);
  EXPECT_GT(lowest_hiss, BRIGHTER * highest_growl);
  // The standoff starts as a growl and breaks into a hiss at its end.
  const wav& s = files->at("standoff_00");
  size_t n = s.pcm.size();
  EXPECT_GT(crossings(s.pcm, n - s.rate / 2, n), BRIGHTER * crossings(s.pcm, 0, s.rate));
}

TEST(SoundLoading, TheGameLoadsEverySampleAsWritten) {
  headless_start();
  for (const auto& s : all_samples()) {
    SCOPED_TRACE(s.first);
    std::string path = sfx_dir() + "/" + s.first + ".wav";
    wav w = read_wav(path);
    // The game looks a file over before Allegro reads it; ours must pass that look.
    SAMPLE* smp = load_checked_wav(path.c_str());
    ASSERT_NE(smp, nullptr);
    EXPECT_EQ(smp->bits, 16);
    EXPECT_FALSE(smp->stereo);
    EXPECT_EQ(smp->freq, w.rate);
    EXPECT_EQ(smp->len, w.pcm.size());
    destroy_sample(smp);
  }
}

// Runs the generator into a fresh folder; the folder's path, or empty on failure.
std::string generate_into(const std::string& generator, const std::string& name) {
  std::string root = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::string cmd = "'" + generator + "' '" + root + "/Data' '" + root + "/review' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  return root;
}

TEST(SoundGenerator, MakesTheSameBytesOnEveryRun) {
  std::string generator = std::string(MROWLIX_DATA_DIR) + "/mrowlix_assets";
  if (!std::filesystem::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
  std::string tag = "mrowlix_snd_" + std::to_string(::getpid());
  std::string a = generate_into(generator, tag + "_a");
  std::string b = generate_into(generator, tag + "_b");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  for (const auto& s : all_samples()) {
    std::string file = "/Data/Sfx/" + s.first + ".wav";
    std::vector<unsigned char> first = read_bytes(a + file);
    EXPECT_FALSE(first.empty()) << s.first;
    EXPECT_TRUE(first == read_bytes(b + file)) << s.first << " differs between runs";
  }
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

TEST(SoundGenerator, FailsWithAnErrorWhenItCannotWrite) {
  std::string generator = std::string(MROWLIX_DATA_DIR) + "/mrowlix_assets";
  if (!std::filesystem::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
  // A folder inside a plain file can never be made.
  std::string cmd = "'" + generator + "' /dev/null/Data /dev/null/review > /dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the generator crashed";
  EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
