// Building blocks of the game's sounds: noise, contours, oscillators, filters,
// finishing, WAV writing (libsndfile) and the review spectrograms (cairo).
#include "snd_dsp.h"
#include "fft.h"

#include <cairo.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

namespace snd {

// Xorshift can never leave a zero state, so the one seed that would land there gets 1 instead. The
// multiplication sets neighbouring seeds apart, and eight discarded draws stir them further.
rng::rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  if (state == 0) state = 1;
  for (int i = 0; i < 8; i++) next();
}

// Only the upper half of the state is returned. Changing a shift or the order of the three lines
// changes every sequence, and with it every sound built on this noise.
uint32_t rng::next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return (uint32_t)(state >> 32);
}

// Divides by 2^32, so 0 can occur but 1 cannot; bipolar() therefore includes -1 and stops short of
// 1.
double rng::uniform() { return next() / 4294967296.0; }
double rng::bipolar() { return 2.0 * uniform() - 1.0; }
double rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// Points must be in rising order of time. Outside them the nearest end value holds, and no points
// give 0. From 100 at 0 to 200 at 1, t = 0.25 gives an ease of 0.146 and a value of 114.6. Two
// points at the same time make a jump, the first one's value still holding at that instant.
double contour_at(const contour& c, double t) {
  if (c.empty()) return 0;
  if (t <= c.front().at) return c.front().value;
  for (size_t i = 1; i < c.size(); i++) {
    if (t <= c[i].at) {
      double span = c[i].at - c[i - 1].at;
      double f = span > 0 ? (t - c[i - 1].at) / span : 1;
      double ease = 0.5 - 0.5 * std::cos(PI * f);
      return c[i - 1].value + (c[i].value - c[i - 1].value) * ease;
    }
  }
  return c.back().value;
}

wander::wander(uint64_t seed, double hz) : gen(seed), value(0) {
  // One-pole smoothing with its cutoff at `hz`: 5 Hz gives about 0.0007. `hz` must be above 0,
  // because tick() divides by this coefficient.
  coeff = 1.0 - std::exp(-2 * PI * hz / RATE);
}

double wander::tick() {
  // Smoothed white noise; the gains keep the result near -1..1 whatever the rate.
  double target = gen.bipolar() * std::sqrt(3.0 / coeff);
  value += coeff * (target - value);
  // The raised noise has a mean square of 1 / coeff, and the smoothing brings that to about 0.5,
  // an RMS of 0.71, which 1.4 lifts to about 1. Only the output is clamped; the stored value runs
  // on freely.
  return std::max(-1.5, std::min(1.5, value * 1.4));
}

// Corrects the jump of a sawtooth around a wrap (PolyBLEP residual).
static double blep(double t, double dt) {
  // Within one step after the wrap the residual climbs from -1 to 0, and within one step before it
  // (below) from 0 to 1. Subtracted from the saw, both sides meet at 0 instead of jumping from 1
  // to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

double saw_osc::tick(double hz) {
  // The upper limit keeps the two corrected zones of blep() from overlapping and lets a single
  // subtraction wrap the phase. The lower one keeps blep() from dividing by zero when `hz` is 0 or
  // negative.
  double dt = std::min(0.45, std::max(1e-6, hz / RATE));
  double out = 2.0 * phase - 1.0 - blep(phase, dt);
  phase += dt;
  if (phase >= 1.0) phase -= 1.0;
  return out;
}

// With all coefficients at zero tick() returns silence, so set() has to come first.
resonance::resonance() : b0(0), a1(0), a2(0), x1(0), x2(0), y1(0), y2(0) {}

// Replaces the coefficients but leaves the filter memory alone, so the centre can glide without
// restarting the sound. The bandwidth floor keeps the pole radius r below 1, without which the
// ringing would not die away. A width of 100 Hz gives r = 0.9929 and b0 = 0.0071.
void resonance::set(double hz, double bandwidth) {
  hz = std::max(20.0, std::min(RATE * 0.45, hz));
  double r = std::exp(-PI * std::max(10.0, bandwidth) / RATE);
  a2 = r * r;
  a1 = -2.0 * r * std::cos(2 * PI * hz / RATE);
  b0 = 0.5 - 0.5 * a2;  // unity gain at the centre
}

double resonance::tick(double in) {
  double out = b0 * (in - x2) - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = in;
  y2 = y1;
  y1 = out;
  return out;
}

// Coefficients are worked out anew on each call while the memory holds only past input and output,
// which is what lets the cutoff move. Steady input passes at gain 1, and a q of 0.5, the least
// accepted, adds no resonance.
double lowpass::tick(double in, double hz, double q) {
  double w0 = 2 * PI * std::max(10.0, std::min(hz, RATE * 0.45)) / RATE;
  double c = std::cos(w0), alpha = std::sin(w0) / (2 * std::max(0.5, q));
  double a0 = 1 + alpha;
  double b1 = (1 - c) / a0, b0 = b1 / 2;
  double out = b0 * (in + x2) + b1 * x1 + (2 * c * y1 - (1 - alpha) * y2) / a0;
  x2 = x1;
  x1 = in;
  y2 = y1;
  y1 = out;
  return out;
}

// Only changes in the input feed the output; for a steady input it shrinks by the factor `a` per
// sample, about 0.9964 at 25 Hz.
double highpass::tick(double in, double hz) {
  double a = std::exp(-2 * PI * hz / RATE);
  double out = a * (y1 + in - x1);
  x1 = in;
  y1 = out;
  return out;
}

double note_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// A gain for amplitude, not power: 20 dB is a factor of 10, -6 dB about 0.5.
double db(double decibels) { return std::pow(10.0, decibels / 20.0); }
int samples_of(double seconds) { return (int)std::lround(seconds * RATE); }

// A negative start is moved to 0, so the part is shifted whole and not cut at its front.
void mix_in(wave& into, const wave& part, int at, double gain) {
  if (at < 0) at = 0;
  if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0);
  for (size_t i = 0; i < part.size(); i++) into[at + i] += gain * part[i];
}

// The fades come last because subtracting the mean after them would lift the silent ends off zero
// again.
void finish(wave& w, double fade_in_ms, double fade_out_ms) {
  if (w.empty()) return;
  highpass hp;
  for (double& s : w) s = hp.tick(s, 25.0);
  double mean = 0;
  for (double s : w) mean += s;
  mean /= w.size();
  for (double& s : w) s -= mean;
  int n = (int)w.size();
  // Each fade takes at most half the sound, so the two cannot overlap: 10 ms is 441 samples, but a
  // sound of 100 samples gets 50.
  int fin = std::min(n / 2, (int)(fade_in_ms * RATE / 1000));
  int fout = std::min(n / 2, (int)(fade_out_ms * RATE / 1000));
  ramp_gain(w, 0, fin, 0, 1);
  ramp_gain(w, n - fout, n, 1, 0);
}

double active_rms_db(const wave& w) {
  // 882 samples. A remainder shorter than a block is not measured.
  const size_t BLOCK = (size_t)(RATE * 0.02);
  const double RANGE = std::pow(10.0, -20.0 / 10);  // 20 dB, as a ratio of mean squares
  std::vector<double> squares;
  for (size_t at = 0; at + BLOCK <= w.size(); at += BLOCK) {
    double sum = 0;
    for (size_t i = at; i < at + BLOCK; i++) sum += w[i] * w[i];
    squares.push_back(sum / BLOCK);
  }
  // A sound shorter than one block has nothing to measure and reports -200 dB.
  if (squares.empty()) return -200;
  double loudest = *std::max_element(squares.begin(), squares.end()), sum = 0;
  int active = 0;
  // The loudest block passes its own test, so `active` is at least 1 even in silence. Mean squares
  // of 0.04, 0.01 and 0.0001 set the threshold at 0.0004; the first two average 0.025, or -16 dB.
  for (double sq : squares)
    if (sq >= loudest * RANGE) sum += sq, active++;
  return 20 * std::log10(std::sqrt(sum / active) + 1e-12);
}

// Holds every sample under `ceiling`: the gain each sample needs, the least of it over the
// few milliseconds around, smoothed by a raised-cosine average no wider than that span, so
// the gain never rises above what any sample needs and never jumps.
static void limit_peaks(wave& w, double ceiling) {
  const int SPAN = samples_of(0.003);
  int n = (int)w.size();
  std::vector<double> need(n), least(n);
  bool any = false;
  for (int i = 0; i < n; i++) {
    double a = std::fabs(w[i]);
    // With a ceiling of 0.5, a sample of 0.8 needs a gain of 0.625.
    need[i] = a > ceiling ? ceiling / a : 1.0;
    any |= a > ceiling;
  }
  if (!any) return;
  for (int i = 0; i < n; i++) {
    double m = 1.0;
    for (int j = std::max(0, i - SPAN); j <= std::min(n - 1, i + SPAN); j++) m = std::min(m, need[j]);
    least[i] = m;
  }
  std::vector<double> weight(2 * SPAN + 1);
  double total = 0;
  for (int k = 0; k <= 2 * SPAN; k++) total += weight[k] = 0.5 - 0.5 * std::cos(2 * PI * (k + 1) / (2 * SPAN + 2));
  for (int i = 0; i < n; i++) {
    double g = 0, used = 0;
    for (int k = 0; k <= 2 * SPAN; k++) {
      int j = i - SPAN + k;
      if (j < 0 || j >= n) continue;
      g += weight[k] * least[j];
      used += weight[k];
    }
    // Near the ends part of the window falls outside the sound, so the sum is divided by the
    // weights really used; otherwise the gain would sink there.
    w[i] *= g / used;
  }
}

void set_loudness(wave& w, double target_db, double ceiling_db) {
  // Each round lifts the level the limiter took away in the round before.
  for (int round = 0; round < 4; round++) {
    double gain = db(target_db - active_rms_db(w));
    for (double& s : w) s *= gain;
    // Limiting ends each round, so the ceiling holds even when the target loudness is not reached.
    limit_peaks(w, db(ceiling_db));
  }
}

void tame_peaks(wave& w) {
  // The RMS of the 10 ms around each sample, so a burst is held to its own level.
  const long HALF = samples_of(0.005);
  long n = (long)w.size();
  // Running sums of squares give any window's energy as one difference. They are complete before
  // the first sample changes, so writing in place does not affect later limits.
  std::vector<double> prefix(n + 1, 0.0);
  for (long i = 0; i < n; i++) prefix[i + 1] = prefix[i] + w[i] * w[i];
  for (long i = 0; i < n; i++) {
    long a = std::max(0L, i - HALF), b = std::min(n, i + HALF + 1);
    double limit = 1.5 * std::sqrt((prefix[b] - prefix[a]) / (b - a)) + 1e-12;
    // Near the limit tanh flattens, well below it the sample barely changes: at an RMS of 0.1 the
    // limit is 0.15, so 0.4 becomes 0.149 and 0.05 becomes 0.048. The tiny term added to the limit
    // avoids 0 / 0 in silence.
    w[i] = limit * std::tanh(w[i] / limit);
  }
}

void ramp_gain(wave& w, int from, int to, double a, double b) {
  from = std::max(0, from);
  to = std::min((int)w.size(), to);
  for (int i = from; i < to; i++) {
    // Measured at the middle of each sample, so the ramp is symmetric: two samples from 0 to 1 get
    // 0.146 and 0.854. An empty range never gets here to divide by zero.
    double f = 0.5 - 0.5 * std::cos(PI * (i - from + 0.5) / (to - from));
    w[i] *= a + (b - a) * f;
  }
}

namespace {

// The classic comb and all-pass lengths of a small hall, in samples at 44.1 kHz.
const int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int ALLPASS_LENGTHS[] = {556, 441, 341, 225};
const double HALL_RATE = 44100;      // the rate those lengths are written for
const double INPUT_GAIN = 0.03;      // into the combs: eight of them add up
const double OUTPUT_GAIN = 3.0;      // back to the level of the dry sound
const double ROOM_SCALE = 0.28;      // room 0..1 to comb feedback 0.7..0.98
const double ROOM_OFFSET = 0.7;
const double DAMP_SCALE = 0.4;       // damping 0..1 to the combs' low-pass pole
const double ALLPASS_FEEDBACK = 0.5;

// A delay line of a fixed length: what went in `length` samples ago comes out.
struct delay_line {
  std::vector<double> buf;             // the samples in flight
  size_t at = 0;                       // where the next one is written
  explicit delay_line(int length) : buf(std::max(1, length), 0.0) {}
  // The slot about to be overwritten holds the oldest sample, so each step must call out() before
  // in().
  double out() const { return buf[at]; }
  void in(double s) {
    buf[at] = s;
    at = (at + 1) % buf.size();
  }
};

// A length of the hall at our rate.
int at_our_rate(int length) { return (int)std::lround(length * RATE / HALL_RATE); }

}  // namespace

void add_reverb(wave& w, double room, double damping, double mix) {
  std::vector<delay_line> combs, passes;
  for (int len : COMB_LENGTHS) combs.emplace_back(at_our_rate(len));
  for (int len : ALLPASS_LENGTHS) passes.emplace_back(at_our_rate(len));
  std::vector<double> damped(combs.size(), 0.0);
  double feedback = room * ROOM_SCALE + ROOM_OFFSET, damp = damping * DAMP_SCALE;
  for (double& s : w) {
    double in = INPUT_GAIN * 2 * s, wet = 0;
    for (size_t k = 0; k < combs.size(); k++) {
      // A low-pass inside each comb's loop, so high frequencies fade faster with every pass. The
      // combs run side by side on the same input and are summed; the all-passes then follow one
      // after another.
      damped[k] = (1 - damp) * combs[k].out() + damp * damped[k];
      double y = in + feedback * damped[k];
      combs[k].in(y);
      wet += y;
    }
    for (delay_line& p : passes) {
      double back = p.out(), v = wet + ALLPASS_FEEDBACK * back;
      p.in(v);
      // Worked out, this is `back` minus the incoming `wet`.
      wet = -v + (1 + ALLPASS_FEEDBACK) * back;
    }
    s = (1.0 - mix) * s + mix * OUTPUT_GAIN * wet;
  }
}

std::vector<int16_t> to_pcm(const wave& w) {
  std::vector<int16_t> pcm(w.size());
  for (size_t i = 0; i < w.size(); i++) {
    long v = std::lround(w[i] * 32767.0);
    // Clamping to 32767 both ways keeps the range symmetric, so -32768 never appears.
    pcm[i] = (int16_t)std::max(-32767L, std::min(32767L, v));
  }
  return pcm;
}

bool write_wav(const std::string& path, const std::vector<int16_t>& pcm) {
  SF_INFO info = {};
  info.samplerate = RATE;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) {
    // There is no handle after a failed open, so the library is asked for its error with null.
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_count_t done = sf_write_short(f, pcm.data(), (sf_count_t)pcm.size());
  bool ok = done == (sf_count_t)pcm.size();
  // Closing happens even after a short write, to release the file, and its own failure counts too.
  if (sf_close(f) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "short write on %s\n", path.c_str());
  return ok;
}

// Maps a level 0..1 to a dark-to-bright colour (black, violet, orange, pale yellow).
static uint32_t heat(double v) {
  // Clamping comes first because levels can fall outside 0..1, and a colour part past 255 would
  // spill into its neighbour. A level of 0.5 gives red 229, green 24, blue 96.
  v = std::max(0.0, std::min(1.0, v));
  double r = std::min(1.0, v * 1.8);
  double g = std::max(0.0, std::min(1.0, (v - 0.45) * 1.9));
  double b = v < 0.35 ? v * 1.6 : std::max(0.0, 0.56 - (v - 0.35) * 1.2) + std::max(0.0, (v - 0.85) * 5);
  b = std::min(1.0, b);
  return 0xFF000000u | ((uint32_t)(r * 255) << 16) | ((uint32_t)(g * 255) << 8) | (uint32_t)(b * 255);
}

bool write_spectrogram(const std::string& path, const std::string& title,
                       const std::vector<int16_t>& pcm) {
  // Frequency runs up on a log scale from LOW_HZ, so growls and meows get as much room as hisses.
  const int FFT_N = 1024, ROWS = 256, TITLE_H = 20, AXIS_W = 34;
  const double LOW_HZ = 40, TOP_HZ = RATE / 2.0;
  const double BACKGROUND[3] = {0.08, 0.08, 0.1};  // red, green, blue behind the picture
  const double LETTERS[3] = {0.9, 0.9, 0.9};       // of the title and the axis
  double seconds = (double)pcm.size() / RATE;
  // 300 columns per second within these limits: 2 s gives 600, while anything from about 4.7 s on
  // is squeezed into 1400.
  int cols = std::max(420, std::min(1400, (int)(seconds * 300)));
  int width = cols + AXIS_W, height = ROWS + TITLE_H;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) return false;
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2]);
  cairo_paint(cr);
  // Cairo must finish its own drawing before the pixels are written directly, and be told of the
  // change afterwards with mark_dirty.
  cairo_surface_flush(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  std::vector<std::complex<double>> buf(FFT_N);
  std::vector<double> mag(FFT_N / 2);
  double peak = 0, energy = 0;
  for (int16_t s : pcm) {
    peak = std::max(peak, std::fabs((double)s));
    energy += (double)s * s;
  }
  for (int x = 0; x < cols; x++) {
    long centre = (long)((double)x / cols * pcm.size());
    for (int i = 0; i < FFT_N; i++) {
      long at = centre - FFT_N / 2 + i;
      double s = (at >= 0 && at < (long)pcm.size()) ? pcm[at] / 32768.0 : 0;
      double hann = 0.5 - 0.5 * std::cos(2 * PI * i / (FFT_N - 1));
      buf[i] = std::complex<double>(s * hann, 0);
    }
    fft(buf);
    // A full-scale sine sums to N / 4 in its bin, half lost to the Hann window and half to the
    // mirrored frequency, so it reads 1 if the transform is unscaled.
    for (int b = 0; b < FFT_N / 2; b++) mag[b] = std::abs(buf[b]) / (FFT_N / 4);
    for (int row = 0; row < ROWS; row++) {
      double hz = LOW_HZ * std::pow(TOP_HZ / LOW_HZ, (double)row / (ROWS - 1));
      // Capped at 510.999 so that the interpolation's b + 1 stays within the 512 magnitudes.
      double bin = std::min(FFT_N / 2 - 1.001, hz / RATE * FFT_N);
      int b = (int)bin;
      double m = mag[b] + (mag[b + 1] - mag[b]) * (bin - b);
      // Maps -90 dB to 0 and 0 dB to 1; the small term keeps the logarithm finite in silence.
      double level = (20 * std::log10(m + 1e-9) + 90) / 90;
      // Rows are flipped, since image lines run downwards and the lowest frequency belongs at the
      // bottom.
      uint32_t* line = (uint32_t*)(data + (size_t)(TITLE_H + ROWS - 1 - row) * stride);
      line[AXIS_W + x] = heat(level);
    }
  }
  cairo_surface_mark_dirty(surf);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 12);
  cairo_set_source_rgb(cr, LETTERS[0], LETTERS[1], LETTERS[2]);
  char text[200];
  double rms = std::sqrt(energy / std::max<size_t>(1, pcm.size()));
  // Back to -1..1, the scale active_rms_db() expects, so the title describes the rounded samples.
  wave heard(pcm.size());
  for (size_t i = 0; i < pcm.size(); i++) heard[i] = pcm[i] / 32768.0;
  std::snprintf(text, sizeof text, "%s  %.2f s  peak %.1f  rms %.1f  active %.1f dBFS", title.c_str(), seconds,
                20 * std::log10(std::max(1.0, peak) / 32768.0), 20 * std::log10(std::max(1.0, rms) / 32768.0),
                active_rms_db(heard));
  cairo_move_to(cr, 4, 14);
  cairo_show_text(cr, text);
  cairo_set_font_size(cr, 9);
  const int MARKS[] = {100, 250, 500, 1000, 2000, 4000, 8000};
  for (int hz : MARKS) {
    // The inverse of the rows' frequency formula, and it must change along with it: 1000 Hz lies
    // 130 rows up, at y = 145.
    double y = TITLE_H + ROWS - 1 - std::log(hz / LOW_HZ) / std::log(TOP_HZ / LOW_HZ) * (ROWS - 1);
    if (hz >= 1000) std::snprintf(text, sizeof text, "%dk", hz / 1000);
    else std::snprintf(text, sizeof text, "%d", hz);
    cairo_move_to(cr, 2, y + 3);
    cairo_show_text(cr, text);
    cairo_rectangle(cr, AXIS_W - 5, y - 0.5, 4, 1);
    cairo_fill(cr);
  }
  for (int sec = 1; sec < seconds; sec++) {
    double x = AXIS_W + sec / seconds * cols;
    cairo_rectangle(cr, x - 0.5, TITLE_H, 1, 4);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surf);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace snd
