// The generated samples: every file the game loads exists, is a 16-bit mono WAV of
// the right length at 44.1 kHz, does not clip or click, sits at its family's loudness in
// the mix, ends in silence; the fight cues are bright without fizz and a hit opens on its
// blow, the calls die away, the stand-off's hiss swells in, a busy fight peaks just under
// full scale; the meows move their vowel, the cave bed is long, has no drip period and
// loops without a seam, the tune has sections; and the generator makes the same bytes on
// every run.
#include <allegro.h>

#include "headless.h"
#include "../tools/fft.h"
#include "draw/draw.h"
#include "data_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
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

const int RATE = 44100;               // every sample's rate: nothing the ear hears is cut off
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
    {"meowing", 0, 0.5, 2.5},    {"cave", 0, 30.0, 60.0},      {"brutal", 11, 0.5, 2.0},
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
    EXPECT_EQ(w.rate, RATE);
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

// ---------------------------------------------------------------- the mix and its measures

// The loudness of each family of samples in the mix, as active RMS in dBFS: a blow that lands
// leads, the stingers and the menu's calls under it, growls and hisses further down, the
// cave far under all. A family is the samples whose names start with its stem.
struct family_level {
  const char* stem;  // the start of its samples' names
  double db;         // their active RMS
};
const family_level FAMILY_LEVELS[] = {
    {"attack_", -12}, {"gethit_", -12}, {"berserk_", -12},  // the blows
    {"brutal_", -14},                                       // the stingers
    {"mrowlix", -15}, {"0", -15},      {"meowing", -15},    // the menu's calls
    {"growl_", -17},  {"hiss_", -17},  {"standoff", -17},   // growls and hisses
    {"Vermisong", -16},                                     // the fight-end tune
    {"cave", -26},                                          // the cave bed
};
const double LOUDNESS_SLACK_DB = 1.5;   // how far a sample may sit from its family's level
const double BLOCK_S = 0.02;            // loudness is measured over blocks this long
const double ACTIVE_RANGE_DB = 20;      // blocks further than this under the loudest are pauses
const double HIGHS_FROM_HZ = 6000;      // the fizz that tires the ear in a fight
const double MIDS_FROM_HZ = 500, MIDS_TO_HZ = 3000;  // where a cat's cry carries
const double HIGHS_UNDER_MIDS_DB = 12;  // the fizz stays this far under the cry
const double TAIL_S = 0.05;             // the end of a one-shot that must be silent
const double TAIL_CEILING_DB = -40;     // how loud its loudest sample there may be
const double GATE_MIN_MS = 5;           // shortest ramp of a gate opening or closing
const double SILENT_SHARE = 0.01;       // a 1 ms window this far under the loudest is silent (-40 dB)
const double SILENCE_MIN_MS = 3;        // a gate is shut for at least this long
const double GATE_LEVEL_MIN = 0.1;      // a gate opens onto (closes from) at least this share of the loudest
const double GATE_SPAN_MS = 20;         // the sound a gate opens onto, or closes from
const double SPIKE_TIMES_MEDIAN = 6;    // a step this many times the local median magnitude is a spike...
const int SPIKE_FLOOR = 328;            // ...when it is also over 1 % of full scale
const double SPIKE_SPAN_MS = 10;        // the neighbourhood whose median magnitude a step is compared with
const double VOWEL_MOVE = 1.3;          // the strongest harmonic's rank rises and falls back by this ratio
const double CAVE_MIN_S = 30;           // the cave bed lasts at least this long...
const int CAVE_MIN_DRIPS = 6;           // ...with at least this many drips in it
const double DRIP_MIN_LAG_S = 0.3;      // shorter lags than this are one drip's own echo
const double DRIP_MATCH_S = 0.02;       // two drips this close are at the same place
const double TUNE_WINDOW_S = 4;         // the tune's loudness is compared over windows this long
const double TUNE_RANGE_DB = 4;         // between its loudest and quietest window
const double AIR_FROM_HZ = 6000;        // the air of a fight cue...
const double AIR_MIN_DB = -35;          // ...holds at least this share of its energy
const double TOP_BAND_FROM_HZ = 8000, TOP_BAND_TO_HZ = 10000;  // the top of a bright cue...
const double TOP_BAND_MIN_DB = -45;     // ...still carries this share
const double BLOW_REACHES_DB = -12;     // a hit's blow reaches this...
const double BLOW_WITHIN_MS = 5;        // ...this soon
const double BLOW_S = 0.025;            // the blow's first stretch, measured against...
const double CRY_FROM_S = 0.04;         // ...the cry from here on
const double BLOW_OVER_CRY_DB[2] = {0, 4};  // the blow over the cry, least and most
const double RELEASE_MS[2] = {150, 300};    // a call's dying away from -6 to -46 dB
const double HIGHS_GO_FIRST_DB = 3;     // the share above 2 kHz falls this far by -26 dB
const double DROOP[2] = {0.02, 0.2};    // the pitch sinks by this share as it dies
const double HISS_BAND_HZ = 4000;       // the stand-off's hiss, above its growl
const double SWELL_MIN_MS = 300;        // it swells in over at least this long...
const double SWELL_STEP_DB = 3;         // ...never rising faster than this per 10 ms
const double MIX_PEAK_DB[2] = {-3, -0.3};  // a busy fight's loudest moment

// What a sample is to the mix: the game's two long sounds and its one-shots.
bool is_one_shot(const std::string& name) { return name != "cave" && name != "Vermisong"; }

// Loudness of a signal's samples in dB under full scale.
double db_of(double rms) { return 20 * std::log10(rms / 32768.0 + 1e-12); }

// Mean square of [from, to).
double mean_square(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to && i < pcm.size(); i++) sum += (double)pcm[i] * pcm[i];
  return to > from ? sum / (to - from) : 0;
}

// Active RMS, in dBFS: the sound is cut into 20 ms blocks (the last, shorter one dropped);
// the blocks within 20 dB of the loudest block are its active part, so pauses and the
// dying tail do not pull it down; the root of the mean square over those blocks.
double active_rms_db(const std::vector<int16_t>& pcm, int rate) {
  size_t block = (size_t)(rate * BLOCK_S);
  std::vector<double> squares;
  for (size_t at = 0; at + block <= pcm.size(); at += block) squares.push_back(mean_square(pcm, at, at + block));
  if (squares.empty()) return -200;
  double loudest = *std::max_element(squares.begin(), squares.end()), sum = 0;
  int active = 0;
  for (double sq : squares)
    if (sq >= loudest * std::pow(10.0, -ACTIVE_RANGE_DB / 10)) sum += sq, active++;
  return db_of(std::sqrt(sum / active));
}

// Power spectrum of a Hann-windowed stretch of `size` samples from `from` (zeros past the
// end), zero-padded to `padded`; bin k is k * rate / padded Hz.
std::vector<double> power_spectrum(const std::vector<int16_t>& pcm, size_t from, size_t size, size_t padded) {
  std::vector<std::complex<double>> buf(padded);
  for (size_t i = 0; i < size; i++) {
    double s = from + i < pcm.size() ? pcm[from + i] / 32768.0 : 0;
    buf[i] = s * (0.5 - 0.5 * std::cos(2 * M_PI * i / (size - 1)));
  }
  fft(buf);
  std::vector<double> power(padded / 2);
  for (size_t k = 0; k < power.size(); k++) power[k] = std::norm(buf[k]);
  return power;
}

// How far the fizz of a sound stands under its cry, in dB, at its worst moment: over its
// 1024-sample Hann windows, half overlapping, whose energy is within 20 dB of the loudest
// window's, the energy above 6 kHz against the energy from 500 Hz to 3 kHz; the largest.
double worst_highs_over_mids_db(const std::vector<int16_t>& pcm, int rate) {
  const size_t N = 1024;
  std::vector<double> highs, mids;
  for (size_t at = 0; at < pcm.size(); at += N / 2) {
    std::vector<double> p = power_spectrum(pcm, at, N, N);
    double h = 0, m = 0;
    for (size_t k = 0; k < p.size(); k++) {
      double hz = (double)k * rate / N;
      if (hz >= HIGHS_FROM_HZ) h += p[k];
      if (hz >= MIDS_FROM_HZ && hz < MIDS_TO_HZ) m += p[k];
    }
    highs.push_back(h);
    mids.push_back(m);
  }
  double loudest = 0;
  for (size_t i = 0; i < highs.size(); i++) loudest = std::max(loudest, highs[i] + mids[i]);
  double worst = -200;
  for (size_t i = 0; i < highs.size(); i++)
    if (highs[i] + mids[i] >= loudest * std::pow(10.0, -ACTIVE_RANGE_DB / 10))
      worst = std::max(worst, 10 * std::log10((highs[i] + 1e-12) / (mids[i] + 1e-12)));
  return worst;
}

// The 1 ms level at every sample: the RMS of the 1 ms centred on it (outside the file
// counts as silence), as a share of the loudest such level in the sound.
std::vector<double> level_1ms(const std::vector<int16_t>& pcm, int rate) {
  long half = rate / 2000, n = (long)pcm.size();
  std::vector<double> prefix(n + 1, 0.0), level(n);
  for (long i = 0; i < n; i++) prefix[i + 1] = prefix[i] + (double)pcm[i] * pcm[i];
  double loudest = 0;
  for (long i = 0; i < n; i++) {
    long a = std::max(0L, i - half), b = std::min(n, i + half + 1);
    level[i] = std::sqrt((prefix[b] - prefix[a]) / (2 * half + 1));
    loudest = std::max(loudest, level[i]);
  }
  for (double& l : level) l /= std::max(1.0, loudest);
  return level;
}

// One gate of a sound: where it is and how long its ramp is.
struct gate {
  double at_s;     // where the silence ends (an opening) or begins (a closing)
  double ramp_ms;  // the ramp's length, as measured below
};

// Every gate of a sound, opening and closing. A gate is shut where the 1 ms level stays
// silent (under 1 % of the loudest, -40 dB) for at least 3 ms; before the first sample and
// after the last count as shut, but for a loop, which runs on round its joint. It opens onto the loudest level of the 20 ms that follow
// the silence (closes from that of the 20 ms before it), counted only when that level is
// at least 10 % of the loudest. Its ramp is twice the time from the silence's edge to the
// first (last) sample at half that level: a straight ramp of T ms gets half way in T/2.
std::vector<gate> gates_of(const std::vector<int16_t>& pcm, int rate, bool looped) {
  std::vector<double> level = level_1ms(pcm, rate);
  long n = (long)level.size(), min_silence = (long)(rate * SILENCE_MIN_MS / 1000);
  long span = (long)(rate * GATE_SPAN_MS / 1000);
  std::vector<gate> out;
  // Silent stretches [a, b), the file's outside included.
  std::vector<std::pair<long, long>> silences;
  long start = -1;
  for (long i = 0; i <= n; i++) {
    bool silent = i < n && level[i] < SILENT_SHARE;
    if (silent && start < 0) start = i;
    if (!silent && start >= 0) {
      if ((!looped && (start == 0 || i == n)) || i - start >= min_silence) silences.push_back({start, i});
      start = -1;
    }
  }
  if (!looped && (silences.empty() || silences.front().first != 0)) silences.insert(silences.begin(), {0, 0});
  if (!looped && silences.back().second != n) silences.push_back({n, n});
  for (size_t k = 0; k < silences.size(); k++) {
    long edge = silences[k].second;  // an opening: the sound runs from here
    if (k + 1 < silences.size() && edge < n) {
      long end = std::min(silences[k + 1].first, edge + span);
      double top = *std::max_element(level.begin() + edge, level.begin() + std::max(end, edge + 1));
      if (top >= GATE_LEVEL_MIN) {
        long i = edge;
        while (level[i] < top / 2) i++;
        out.push_back({(double)edge / rate, 2000.0 * (i - edge) / rate});
      }
    }
    edge = silences[k].first;  // a closing: the sound ran up to here
    if (k > 0 && edge > 0) {
      long begin = std::max(silences[k - 1].second, edge - span);
      double top = *std::max_element(level.begin() + std::min(begin, edge - 1), level.begin() + edge);
      if (top >= GATE_LEVEL_MIN) {
        long i = edge - 1;
        while (level[i] < top / 2) i--;
        out.push_back({(double)edge / rate, 2000.0 * (edge - 1 - i) / rate});
      }
    }
  }
  return out;
}

// Where a sound jumps: the sample-to-sample steps larger than 6 times the median magnitude
// of the samples in the 10 ms around them, and than 1 % of full scale. A tone or a filtered
// noise never steps by more than a few times its own typical level from one sample to the
// next; a hard gate, a cut or a click does. Returns their positions in seconds.
std::vector<double> spikes_of(const std::vector<int16_t>& pcm, int rate) {
  long half = (long)(rate * SPIKE_SPAN_MS / 2000), n = (long)pcm.size();
  // A histogram of the window's magnitudes and a median that steps along with it: `below`
  // counts the magnitudes under `median`, which is the least value with half of them at or under it.
  std::vector<long> count(32769, 0);
  long in_window = 0, below = 0;
  int median = 0;
  auto add = [&](long i, int d) {
    if (i < 0 || i >= n) return;
    int m = std::abs((int)pcm[i]);
    count[m] += d;
    in_window += d;
    if (m < median) below += d;
  };
  auto settle = [&]() {
    while (median > 0 && below * 2 >= in_window) below -= count[--median];
    while ((below + count[median]) * 2 < in_window) below += count[median++];
  };
  for (long i = 0; i < half && i < n; i++) add(i, 1);
  std::vector<double> out;
  for (long i = 0; i < n; i++) {
    add(i + half, 1);
    add(i - half - 1, -1);
    settle();
    int step = i ? std::abs(pcm[i] - pcm[i - 1]) : std::abs((int)pcm[0]);
    if (step > SPIKE_FLOOR && step > SPIKE_TIMES_MEDIAN * median) out.push_back((double)i / rate);
  }
  return out;
}

// The pitch of a stretch of voice (YIN: the first lag whose cumulative-mean-normalised
// difference falls under 0.15, refined to its dip), between 150 and 1500 Hz; 0 when unvoiced.
double pitch_of(const std::vector<int16_t>& pcm, size_t from, size_t size, int rate) {
  int lo = rate / 1500, hi = rate / 150;
  if (from + size + hi > pcm.size()) return 0;
  std::vector<double> d(hi + 2, 0.0);
  for (int tau = 1; tau <= hi + 1; tau++)
    for (size_t i = 0; i < size; i++) {
      double e = (double)pcm[from + i] - pcm[from + i + tau];
      d[tau] += e * e;
    }
  double running = 0;
  std::vector<double> norm(hi + 2, 1.0);
  for (int tau = 1; tau <= hi + 1; tau++) {
    running += d[tau];
    norm[tau] = running > 0 ? d[tau] * tau / running : 1;
  }
  for (int tau = lo; tau <= hi; tau++)
    if (norm[tau] < 0.15) {
      while (tau < hi && norm[tau + 1] < norm[tau]) tau++;
      return (double)rate / tau;
    }
  return 0;
}

// How far a meow opens and closes its vowel apart from its pitch. Over its voiced 1024-sample
// windows (hop 256) within 12 dB of its loudest, the strongest harmonic's rank: the frequency
// of the loudest bin from 150 Hz to 5 kHz divided by the pitch (1 while the fundamental
// carries the voice, 2 when the second harmonic does...). "M-i-a-u" opens and closes: the
// figure is the largest rise of that rank, at one window, above both its lowest value before
// and its lowest value after; 1 when every harmonic moves with the pitch.
double vowel_swing(const std::vector<int16_t>& pcm, size_t from, size_t to, int rate) {
  const size_t N = 1024, HOP = 256, PADDED = 4096;
  double loudest = 0;
  for (size_t at = from; at + N <= to; at += HOP) loudest = std::max(loudest, mean_square(pcm, at, at + N));
  std::vector<double> rank;
  for (size_t at = from; at + N <= to; at += HOP) {
    if (mean_square(pcm, at, at + N) < loudest * std::pow(10.0, -12.0 / 10)) continue;
    double f0 = pitch_of(pcm, at, N / 2, rate);
    if (f0 <= 0) continue;
    std::vector<double> p = power_spectrum(pcm, at, N, PADDED);
    size_t best = 0;
    for (size_t k = (size_t)(150.0 * PADDED / rate); k < (size_t)(5000.0 * PADDED / rate); k++)
      if (p[k] > p[best]) best = k;
    rank.push_back((double)best * rate / PADDED / f0);
  }
  double swing = 0;
  for (size_t t = 0; t < rank.size(); t++) {
    double before = *std::min_element(rank.begin(), rank.begin() + t + 1);
    double after = *std::min_element(rank.begin() + t, rank.end());
    swing = std::max(swing, rank[t] / std::max(before, after));
  }
  return swing;
}

// The separate cries of a call: stretches of sound between pauses of at least 40 ms whose
// 20 ms blocks are all 40 dB or more under the loudest block.
std::vector<std::pair<size_t, size_t>> cries_of(const std::vector<int16_t>& pcm, int rate) {
  size_t block = (size_t)(rate * BLOCK_S);
  std::vector<double> sq;
  for (size_t at = 0; at + block <= pcm.size(); at += block) sq.push_back(mean_square(pcm, at, at + block));
  double loudest = *std::max_element(sq.begin(), sq.end());
  auto sounding = [&](size_t b) { return sq[b] > loudest * 1e-4; };
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t b = 0; b < sq.size();) {
    if (!sounding(b)) {
      b++;
      continue;
    }
    size_t last = b, c = b;
    for (; c < sq.size() && c - last <= 2; c++)
      if (sounding(c)) last = c;
    out.push_back({b * block, (last + 1) * block});
    b = c;
  }
  return out;
}

// The drips of the cave: places where the energy from 800 Hz to 4 kHz in 256-sample windows
// (hop 128) jumps over 10 times (10 dB) the median of the 2 s around it; a drip's echo
// within 60 ms counts with it. Positions in seconds.
std::vector<double> drips_of(const std::vector<int16_t>& pcm, int rate) {
  const size_t N = 256, HOP = 128;
  std::vector<double> band;
  for (size_t at = 0; at + N <= pcm.size(); at += HOP) {
    std::vector<double> p = power_spectrum(pcm, at, N, N);
    double sum = 0;
    for (size_t k = 0; k < p.size(); k++) {
      double hz = (double)k * rate / N;
      if (hz >= 800 && hz < 4000) sum += p[k];
    }
    band.push_back(sum);
  }
  long around = (long)(rate / HOP), n = (long)band.size();
  std::vector<double> out;
  bool was_over = false;
  for (long i = 0; i < n; i++) {
    std::vector<double> near;
    for (long j = i - around; j <= i + around; j += 4) near.push_back(band[((j % n) + n) % n]);
    std::nth_element(near.begin(), near.begin() + near.size() / 2, near.end());
    bool over = band[i] > 10 * near[near.size() / 2];
    double t = (double)i * HOP / rate;
    if (over && !was_over && (out.empty() || t - out.back() > 0.06)) out.push_back(t);
    was_over = over;
  }
  return out;
}

TEST_F(SoundFiles, EachSitsAtItsFamilysLoudnessInTheMix) {
  std::map<std::string, std::pair<double, double>> range;  // by family: quietest, loudest
  for (const auto& s : all_samples()) {
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    ASSERT_TRUE(w.ok) << w.error;
    const family_level* family = nullptr;
    for (const family_level& f : FAMILY_LEVELS)
      if (!family && s.first.rfind(f.stem, 0) == 0) family = &f;
    ASSERT_NE(family, nullptr) << "no family";
    double level = active_rms_db(w.pcm, w.rate);
    EXPECT_NEAR(level, family->db, LOUDNESS_SLACK_DB);
    auto& r = range.emplace(family->stem, std::make_pair(1e9, -1e9)).first->second;
    r.first = std::min(r.first, level), r.second = std::max(r.second, level);
  }
  for (const auto& r : range)
    std::printf("%s*: active RMS from %.1f to %.1f dBFS\n", r.first.c_str(), r.second.first, r.second.second);
}

TEST_F(SoundFiles, ClawHitAndBerserkCuesKeepTheirHighsDown) {
  int cues = 0;
  for (const auto& s : all_samples()) {
    if (s.first.rfind("attack_", 0) && s.first.rfind("gethit_", 0) && s.first.rfind("berserk_", 0)) continue;
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    double worst = worst_highs_over_mids_db(w.pcm, w.rate);
    std::printf("%s: fizz %.1f dB under the cry at worst\n", s.first.c_str(), -worst);
    EXPECT_LE(worst, -HIGHS_UNDER_MIDS_DB);
    cues++;
  }
  EXPECT_EQ(cues, ATTACK_SAMPLES + GETHIT_SAMPLES + BERSERK_SAMPLES);
}

// Energy of a whole sound in [from_hz, to_hz), as a share of its whole energy, in dB: the
// power of its 2048-sample Hann windows, half overlapping, added up.
double band_share_db(const std::vector<int16_t>& pcm, int rate, double from_hz, double to_hz) {
  const size_t N = 2048;
  double band = 0, all = 0;
  for (size_t at = 0; at < pcm.size(); at += N / 2) {
    std::vector<double> p = power_spectrum(pcm, at, N, N);
    for (size_t k = 1; k < p.size(); k++) {
      double hz = (double)k * rate / N;
      all += p[k];
      if (hz >= from_hz && hz < to_hz) band += p[k];
    }
  }
  return 10 * std::log10((band + 1e-20) / (all + 1e-20));
}

// The names of the fight's cues: the claws', the hits' and the berserk screams'.
bool is_fight_cue(const std::string& name) {
  return !name.rfind("attack_", 0) || !name.rfind("gethit_", 0) || !name.rfind("berserk_", 0);
}

TEST_F(SoundFiles, FightCuesKeepTheirBrightnessUpToTenKilohertz) {
  // A cue low-passed at 4.5 kHz keeps a trace above 6 kHz (under -48 dB of its energy,
  // nothing left from 8 to 10 kHz); ours carry their air to 10 kHz, eased by a shelf rather
  // than cut off, while the fizz stays under the cry (the test above).
  int cues = 0;
  for (const auto& s : all_samples()) {
    if (!is_fight_cue(s.first)) continue;
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    double air = band_share_db(w.pcm, w.rate, AIR_FROM_HZ, w.rate / 2.0);
    double top = band_share_db(w.pcm, w.rate, TOP_BAND_FROM_HZ, TOP_BAND_TO_HZ);
    std::printf("%s: %.1f dB of its energy above 6 kHz, %.1f dB from 8 to 10 kHz\n", s.first.c_str(), air, top);
    EXPECT_GE(air, AIR_MIN_DB);
    EXPECT_GE(top, TOP_BAND_MIN_DB);
    cues++;
  }
  EXPECT_EQ(cues, ATTACK_SAMPLES + GETHIT_SAMPLES + BERSERK_SAMPLES);
}

TEST_F(SoundFiles, AHitOpensOnItsBlow) {
  // The blow is what the player hears first, at once and at full weight: the first sample
  // over -12 dBFS comes within 5 ms of the start, and the blow's first 25 ms stand 0 to 4 dB
  // over the cry after it (the active RMS of the cue from 40 ms on).
  for (int i = 0; i < GETHIT_SAMPLES; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "gethit_%02d", i);
    SCOPED_TRACE(name);
    const wav& w = files->at(name);
    ASSERT_TRUE(w.ok) << w.error;
    const int threshold = (int)(32768 * std::pow(10.0, BLOW_REACHES_DB / 20));
    size_t first = 0;
    while (first < w.pcm.size() && std::abs((int)w.pcm[first]) < threshold) first++;
    double at_ms = 1000.0 * first / w.rate;
    size_t blow_end = (size_t)(w.rate * BLOW_S), cry_from = (size_t)(w.rate * CRY_FROM_S);
    double blow = db_of(std::sqrt(mean_square(w.pcm, 0, blow_end)));
    std::vector<int16_t> cry(w.pcm.begin() + cry_from, w.pcm.end());
    double over = blow - active_rms_db(cry, w.rate);
    std::printf("%s: over -12 dBFS at %.1f ms, the blow %+.1f dB against the cry\n", name, at_ms, over);
    EXPECT_LE(at_ms, BLOW_WITHIN_MS);
    EXPECT_GE(over, BLOW_OVER_CRY_DB[0]);
    EXPECT_LE(over, BLOW_OVER_CRY_DB[1]);
  }
}

// The level of a sound over 10 ms windows every 5 ms, in dB under its loudest window.
std::vector<double> envelope_db(const std::vector<int16_t>& pcm, int rate) {
  size_t n = (size_t)(rate * 0.01), hop = n / 2;
  std::vector<double> out;
  for (size_t at = 0; at + n <= pcm.size(); at += hop)
    out.push_back(10 * std::log10(mean_square(pcm, at, at + n) + 1e-9));
  double top = *std::max_element(out.begin(), out.end());
  for (double& v : out) v -= top;
  return out;
}

// Energy above 2 kHz against the whole, in dB, of the 1024 samples centred on `at`.
double upper_share_db(const std::vector<int16_t>& pcm, size_t at, int rate) {
  const size_t N = 1024;
  std::vector<double> p = power_spectrum(pcm, at > N / 2 ? at - N / 2 : 0, N, N);
  double up = 0, all = 0;
  for (size_t k = 1; k < p.size(); k++) {
    all += p[k];
    if ((double)k * rate / N >= 2000) up += p[k];
  }
  return 10 * std::log10((up + 1e-20) / (all + 1e-20));
}

TEST_F(SoundFiles, CallsDieAwayInsteadOfStopping) {
  // The last release of each menu call: from the last 10 ms at -6 dB of its loudest to the
  // first after it at -46 dB. Over it the upper partials go first (the share of energy above
  // 2 kHz falls between the -6 dB and the -26 dB points) and the pitch sinks a little.
  // The harness sees a cut: a tone stopped dead has no release.
  std::vector<int16_t> cut(RATE / 2, 0);
  for (size_t i = 0; i < cut.size() / 2; i++) cut[i] = (int16_t)(8000 * std::sin(i * 0.08));
  std::vector<double> cut_env = envelope_db(cut, RATE);
  size_t cut_loud = 0;
  for (size_t i = 0; i < cut_env.size(); i++)
    if (cut_env[i] >= -6) cut_loud = i;
  ASSERT_LT(cut_loud + 2, cut_env.size());
  EXPECT_LE(cut_env[cut_loud + 2], -46);
  for (const char* name : {"01", "02", "03", "04", "meowing"}) {
    SCOPED_TRACE(name);
    const wav& w = files->at(name);
    ASSERT_TRUE(w.ok) << w.error;
    std::vector<double> env = envelope_db(w.pcm, w.rate);
    size_t loud = 0;
    for (size_t i = 0; i < env.size(); i++)
      if (env[i] >= -6) loud = i;
    size_t quiet = loud, middle = loud;
    while (quiet < env.size() && env[quiet] > -46) quiet++;
    while (middle < env.size() && env[middle] > -26) middle++;
    ASSERT_LT(quiet, env.size()) << "the call never dies away";
    size_t hop = (size_t)(w.rate * 0.005);
    double release_ms = 5.0 * (quiet - loud);
    size_t at_loud = loud * hop + hop, at_middle = middle * hop + hop;
    double dulled = upper_share_db(w.pcm, at_loud, w.rate) - upper_share_db(w.pcm, at_middle, w.rate);
    double f_loud = pitch_of(w.pcm, at_loud - 256, 512, w.rate);
    double f_middle = pitch_of(w.pcm, at_middle - 256, 512, w.rate);
    ASSERT_GT(f_loud, 0);
    ASSERT_GT(f_middle, 0);
    double droop = 1 - f_middle / f_loud;
    std::printf("%s: release %.0f ms, highs %.1f dB down by -26 dB, pitch %.0f -> %.0f Hz (%.1f %% down)\n", name,
                release_ms, dulled, f_loud, f_middle, 100 * droop);
    EXPECT_GE(release_ms, RELEASE_MS[0]);
    EXPECT_LE(release_ms, RELEASE_MS[1]);
    EXPECT_GE(dulled, HIGHS_GO_FIRST_DB);
    EXPECT_GE(droop, DROOP[0]);
    EXPECT_LE(droop, DROOP[1]);
  }
}

TEST_F(SoundFiles, TheStandOffsHissSwellsIn) {
  // The hiss's band (4 kHz up) over 1024-sample windows every 10 ms: from the last window at
  // -30 dB of the band's loudest before it, to the first window at -3 dB, takes 300 ms or
  // more, and no window rises by more than 3 dB over the one before.
  const wav& w = files->at("standoff_00");
  ASSERT_TRUE(w.ok) << w.error;
  const size_t N = 1024, HOP = (size_t)(w.rate * 0.01);
  std::vector<double> band;
  for (size_t at = 0; at + N <= w.pcm.size(); at += HOP) {
    std::vector<double> p = power_spectrum(w.pcm, at, N, N);
    double sum = 0;
    for (size_t k = 0; k < p.size(); k++)
      if ((double)k * w.rate / N >= HISS_BAND_HZ) sum += p[k];
    band.push_back(10 * std::log10(sum + 1e-20));
  }
  size_t top = std::max_element(band.begin(), band.end()) - band.begin();
  size_t near = 0;
  while (band[near] < band[top] - 3) near++;
  size_t far = near;
  while (far > 0 && band[far] > band[top] - 30) far--;
  double swell_ms = 10.0 * (near - far), steepest = -100;
  for (size_t i = far + 1; i <= near; i++) steepest = std::max(steepest, band[i] - band[i - 1]);
  std::printf("standoff: the hiss swells from -30 to -3 dB over %.0f ms, at most %.1f dB a window\n", swell_ms,
              steepest);
  EXPECT_GE(swell_ms, SWELL_MIN_MS);
  EXPECT_LE(steepest, SWELL_STEP_DB);
}

TEST_F(SoundFiles, ABusyFightPeaksJustUnderFullScale) {
  // As the game mixes a fight: the cave bed centred (half volume on each side), player 1's
  // claw from the right and player 2's hit from the left, each at 228/255 on its own side
  // and 27/255 on the other, the hit landing 0 to 300 ms after the claw starts. The loudest
  // moment of all those pairs peaks near -1 dBFS and never clips.
  const double NEAR = 228 / 255.0, FAR = 27 / 255.0, CENTRE = 0.5;
  const wav& cave = files->at("cave");
  ASSERT_TRUE(cave.ok) << cave.error;
  double loudest = 0;
  for (int a = 0; a < ATTACK_SAMPLES; a++)
    for (int h = 0; h < GETHIT_SAMPLES; h++) {
      char an[16], hn[16];
      std::snprintf(an, sizeof an, "attack_%02d", a);
      std::snprintf(hn, sizeof hn, "gethit_%02d", h);
      const wav& claw = files->at(an);
      const wav& hit = files->at(hn);
      for (int lag_ms = 0; lag_ms <= 300; lag_ms += 50) {
        size_t lag = (size_t)(claw.rate * lag_ms / 1000);
        size_t n = std::max(claw.pcm.size(), hit.pcm.size() + lag);
        for (size_t i = 0; i < n; i++) {
          double c = i < claw.pcm.size() ? claw.pcm[i] : 0;
          double g = i >= lag && i - lag < hit.pcm.size() ? hit.pcm[i - lag] : 0;
          double bed = CENTRE * cave.pcm[i % cave.pcm.size()];
          loudest = std::max({loudest, std::fabs(NEAR * c + FAR * g + bed), std::fabs(FAR * c + NEAR * g + bed)});
        }
      }
    }
  double peak_db = db_of(loudest);
  std::printf("a busy fight peaks at %.1f dBFS\n", peak_db);
  EXPECT_GE(peak_db, MIX_PEAK_DB[0]);
  EXPECT_LE(peak_db, MIX_PEAK_DB[1]);
}

TEST_F(SoundFiles, EveryOneShotEndsInSilence) {
  for (const auto& s : all_samples()) {
    if (!is_one_shot(s.first)) continue;
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    size_t n = w.pcm.size(), tail = (size_t)(w.rate * TAIL_S);
    ASSERT_GT(n, tail);
    EXPECT_LE(db_of(peak_of(w.pcm, n - tail, n)), TAIL_CEILING_DB);
  }
}

TEST_F(SoundFiles, GatesRampInsteadOfClicking) {
  // The harness sees gates: a hard gate cut into a tone is found and measured as one.
  std::vector<int16_t> gated(22050, 0);
  for (size_t i = 5000; i < 12000; i++) gated[i] = (int16_t)(12000 * std::sin(i * 0.13));
  std::vector<gate> found = gates_of(gated, 22050, false);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_LT(found[0].ramp_ms, GATE_MIN_MS);
  EXPECT_LT(found[1].ramp_ms, GATE_MIN_MS);
  for (const auto& s : all_samples()) {
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    for (const gate& g : gates_of(w.pcm, w.rate, s.first == "cave"))
      EXPECT_GE(g.ramp_ms, GATE_MIN_MS) << "a gate at " << g.at_s << " s";
  }
}

TEST_F(SoundFiles, NoSampleJumpsOutOfItsNeighbourhood) {
  // The harness sees a click: one sample knocked out of a quiet tone, and a tone cut in hard.
  std::vector<int16_t> clicked(22050), cut(22050, 0);
  for (size_t i = 0; i < clicked.size(); i++) clicked[i] = (int16_t)(3000 * std::sin(i * 0.1));
  clicked[10000] += 20000;
  EXPECT_EQ(spikes_of(clicked, 22050).size(), 2u);
  for (size_t i = 10000; i < cut.size(); i++) cut[i] = (int16_t)(3000 * std::cos(i * 0.1));
  EXPECT_EQ(spikes_of(cut, 22050).size(), 1u);
  for (const auto& s : all_samples()) {
    SCOPED_TRACE(s.first);
    const wav& w = files->at(s.first);
    std::vector<double> spikes = spikes_of(w.pcm, w.rate);
    EXPECT_TRUE(spikes.empty()) << spikes.size() << " spikes, the first at " << spikes.front() << " s";
  }
}

TEST_F(SoundFiles, MeowsMoveTheirVowelApartFromTheirPitch) {
  // The harness tells a vowel from a pitch: a tone whose loudest harmonic goes from the
  // first to the third and back while its pitch holds swings; one whose harmonics rise with
  // its pitch, or whose vowel opens and stays open, does not.
  std::vector<int16_t> swinging(22050), gliding(22050), opening(22050);
  for (size_t i = 0; i < swinging.size(); i++) {
    double t = (double)i / 22050, f = 2 * M_PI * 500 * t, open = std::sin(M_PI * t);
    swinging[i] = (int16_t)(6000 * ((1 - open) * std::sin(f) + 0.4 * std::sin(2 * f) + open * std::sin(3 * f)));
    gliding[i] = (int16_t)(6000 * (std::sin(f * (1 + t)) + 0.4 * std::sin(2 * f * (1 + t))));
    opening[i] = (int16_t)(6000 * ((1 - t) * std::sin(f) + 0.4 * std::sin(2 * f) + t * std::sin(3 * f)));
  }
  EXPECT_GE(vowel_swing(swinging, 0, swinging.size(), 22050), VOWEL_MOVE);
  EXPECT_LT(vowel_swing(gliding, 0, gliding.size(), 22050), 1.1);
  EXPECT_LT(vowel_swing(opening, 0, opening.size(), 22050), 1.1);
  struct meow_file {
    const char* name;  // the call
    size_t meows;      // how many meows it holds
  };
  const meow_file MEOWS[] = {{"02", 1}, {"03", 1}, {"meowing", 3}};
  for (const meow_file& m : MEOWS) {
    SCOPED_TRACE(m.name);
    const wav& w = files->at(m.name);
    auto cries = cries_of(w.pcm, w.rate);
    ASSERT_EQ(cries.size(), m.meows);
    for (const auto& c : cries) {
      double swing = vowel_swing(w.pcm, c.first, c.second, w.rate);
      std::printf("%s, the meow at %.2f s: the strongest harmonic's rank swings by %.2f\n", m.name,
                  (double)c.first / w.rate, swing);
      EXPECT_GE(swing, VOWEL_MOVE);
    }
  }
}

TEST_F(SoundFiles, CaveIsLongAndItsDripsHaveNoPeriod) {
  const wav& w = files->at("cave");
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_GE(w.seconds(), CAVE_MIN_S);
  std::vector<double> drips = drips_of(w.pcm, w.rate);
  ASSERT_GE((int)drips.size(), CAVE_MIN_DRIPS) << "the harness finds too few drips to judge";
  // The loop plays round and round: a drip period is a lag, up to 30 s, at which at least
  // half of the drips meet another drip (within 20 ms), counting round the loop.
  double loop = w.seconds(), worst_lag = 0;
  size_t worst = 0;
  for (double lag = DRIP_MIN_LAG_S; lag < CAVE_MIN_S; lag += DRIP_MATCH_S / 2) {
    size_t met = 0;
    for (double a : drips)
      for (double b : drips) {
        double gap = std::fmod(b - a - lag + 2 * loop, loop);
        if (gap <= DRIP_MATCH_S || loop - gap <= DRIP_MATCH_S) {
          met++;
          break;
        }
      }
    if (met > worst) worst = met, worst_lag = lag;
  }
  std::printf("cave: %.1f s, %zu drips; at most %zu meet again, at a lag of %.2f s\n", loop, drips.size(), worst,
              worst_lag);
  EXPECT_LT(2 * worst, drips.size()) << "the drips repeat every " << worst_lag << " s";
}

TEST_F(SoundFiles, TuneBuildsAndBreaksDown) {
  // The RMS of the tune's 4-second windows, from 4 s on, leaving out its last 4 s (the
  // opening and the dying last chord are no sections).
  const wav& w = files->at("Vermisong");
  ASSERT_TRUE(w.ok) << w.error;
  size_t window = (size_t)(w.rate * TUNE_WINDOW_S);
  std::vector<double> levels;
  for (size_t at = window; at + 2 * window <= w.pcm.size(); at += window)
    levels.push_back(db_of(std::sqrt(mean_square(w.pcm, at, at + window))));
  ASSERT_GE(levels.size(), 3u);
  double low = *std::min_element(levels.begin(), levels.end());
  double high = *std::max_element(levels.begin(), levels.end());
  std::printf("tune: 4-second windows from %.1f to %.1f dBFS\n", low, high);
  EXPECT_GE(high - low, TUNE_RANGE_DB);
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
