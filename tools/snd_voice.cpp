// The cat's voice: sawtooth source with jitter and roughness through four gliding
// resonances of the mouth; hisses from band-shaped noise.
#include "snd_voice.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

const int FORMANTS = 4;
// The breath was voiced for samples at 22,050 Hz: at any rate its noise keeps the same
// strength per hertz, so a voice breathes as much within its band whatever the rate.
const double NOISE_DENSITY = std::sqrt(RATE / 22050.0);

// Resonance frequencies and relative strengths of one mouth shape of a house-cat sized head.
struct mouth_shape {
  double hz[FORMANTS];    // centres
  double gain[FORMANTS];  // strengths
};

const mouth_shape MOUTHS[VOWELS] = {
    {{320, 1300, 2700, 3900}, {1.0, 0.10, 0.05, 0.03}},   // V_M: closed lips, a hummed murmur
    {{480, 2900, 4100, 5300}, {1.0, 0.70, 0.45, 0.25}},   // V_I: "mi"
    {{760, 2450, 3700, 5000}, {1.0, 0.65, 0.40, 0.20}},   // V_E: "me"
    {{1250, 1950, 3600, 5000}, {1.0, 0.85, 0.35, 0.20}},  // V_A: wide open "a"
    {{850, 1350, 3400, 4800}, {1.0, 0.60, 0.25, 0.15}},   // V_O: rounded "o"
    {{520, 1000, 3200, 4600}, {1.0, 0.40, 0.15, 0.10}},   // V_U: the closing "ow"
    {{600, 1500, 2100, 4200}, {1.0, 0.55, 0.35, 0.10}},   // V_R: the "r" and "l" between syllables
};

const double BANDWIDTH[FORMANTS] = {110, 160, 260, 380};
// Neighbouring resonances are half a turn apart in phase between their peaks; alternating
// signs makes them add there instead of cancelling into hollow notches.
const double SIGN[FORMANTS] = {1, -1, 1, -1};

// Mouth resonances at fraction t of a cry whose mouth contour holds vowel ids.
mouth_shape mouth_at(const contour& c, double t) {
  if (c.empty()) return MOUTHS[V_A];
  size_t i = 1;
  while (i < c.size() && t > c[i].at) i++;
  if (t <= c.front().at) return MOUTHS[(int)c.front().value];
  if (i >= c.size()) return MOUTHS[(int)c.back().value];
  const mouth_shape& a = MOUTHS[(int)c[i - 1].value];
  const mouth_shape& b = MOUTHS[(int)c[i].value];
  double span = c[i].at - c[i - 1].at;
  double f = span > 0 ? (t - c[i - 1].at) / span : 1;
  f = 0.5 - 0.5 * std::cos(PI * f);
  mouth_shape m;
  for (int k = 0; k < FORMANTS; k++) {
    m.hz[k] = a.hz[k] * std::pow(b.hz[k] / a.hz[k], f);
    m.gain[k] = a.gain[k] + (b.gain[k] - a.gain[k]) * f;
  }
  return m;
}

}  // namespace

voice_shape plain_voice(double seconds, uint64_t seed) {
  voice_shape v;
  v.seconds = seconds;
  v.pitch = {{0, 600}, {1, 600}};
  v.loud = {{0, 0}, {0.1, 1}, {0.8, 0.8}, {1, 0}};
  v.mouth = {{0, V_I}, {0.4, V_A}, {1, V_U}};
  v.size = 1.0;
  v.vibrato_hz = 5.5;
  v.vibrato_st = 0.15;
  v.jitter_st = 0.25;
  v.jitter_hz = 8;
  v.breath = 0.1;
  v.rough = 0.05;
  v.drive = 0;
  v.bright = 0.5;
  v.trill = {{0, 0}, {1, 0}};
  v.trill_hz = 28;
  v.top_hz = 0;
  v.seed = seed;
  return v;
}

wave sing(const voice_shape& v) {
  int n = samples_of(v.seconds);
  wave out(n);
  rng noise(v.seed * 7 + 1);
  rng shimmer(v.seed * 7 + 2);
  wander drift(v.seed * 7 + 3, v.jitter_hz);
  wander flutter(v.seed * 7 + 4, v.jitter_hz * 6);
  saw_osc src;
  resonance mouth[FORMANTS];
  resonance breath_band;
  double tilt = 0;           // one-pole low-pass state of the source
  double cycle_gain = 1;     // loudness of the current glottal cycle (roughness)
  bool odd_cycle = false;
  double last_phase = 0;
  double trill_phase = 0;
  double vib_phase = 0;
  double drive_norm = v.drive > 0 ? std::tanh(v.drive) : 1;
  lowpass top_a, top_b;
  for (int i = 0; i < n; i++) {
    double t = (double)i / std::max(1, n - 1);
    double loud = std::max(0.0, contour_at(v.loud, t));
    vib_phase += 2 * PI * v.vibrato_hz / RATE;
    // The vibrato grows in after the onset, as a held cry settles.
    double vib = v.vibrato_st * std::min(1.0, t * 4) * std::sin(vib_phase);
    double wobble = v.jitter_st * (drift.tick() + 0.35 * flutter.tick());
    double hz = contour_at(v.pitch, t) * std::pow(2.0, (vib + wobble) / 12.0);
    double saw = src.tick(hz);
    if (src.phase < last_phase) {
      // A new glottal cycle: rough voices alternate strong and weak cycles and shimmer.
      odd_cycle = !odd_cycle;
      cycle_gain = 1.0 + v.rough * (odd_cycle ? 0.55 : -0.45) + v.rough * 0.35 * shimmer.bipolar();
    }
    last_phase = src.phase;
    // Louder cries are brighter: the source's tilt opens with loudness.
    double cutoff = hz * (1.5 + 10.0 * v.bright * (0.4 + 0.6 * loud));
    double a = 1.0 - std::exp(-2 * PI * std::min(cutoff, RATE * 0.4) / RATE);
    tilt += a * (saw - tilt);
    double voiced = (tilt + 0.25 * v.bright * (saw - tilt)) * cycle_gain;
    double air = noise.bipolar() * NOISE_DENSITY;
    double excite = voiced + v.breath * 0.6 * air;
    mouth_shape m = mouth_at(v.mouth, t);
    double said = 0;
    for (int k = 0; k < FORMANTS; k++) {
      mouth[k].set(m.hz[k] * v.size, BANDWIDTH[k] * v.size * (1.0 + 0.8 * v.rough));
      said += SIGN[k] * m.gain[k] * mouth[k].tick(excite);
    }
    breath_band.set(std::min(RATE * 0.4, 5200 * v.size), 3000);
    said += v.breath * 0.5 * breath_band.tick(air);
    double trill_depth = contour_at(v.trill, t);
    trill_phase += 2 * PI * v.trill_hz / RATE;
    double trill_gain = 1.0 - trill_depth * (0.5 + 0.5 * std::cos(trill_phase));
    double s = said * loud * trill_gain * 3.0;
    if (v.drive > 0) s = std::tanh(v.drive * s) / drive_norm;
    // The drive's square edges are what fizzes: rolling them off keeps the cry's grit.
    if (v.top_hz > 0) s = top_b.tick(top_a.tick(s, v.top_hz, 0.7), v.top_hz, 0.7);
    out[i] = s;
  }
  return out;
}

wave hiss(const hiss_shape& h) {
  int n = samples_of(h.seconds);
  rng noise(h.seed * 11 + 5);
  wander shake(h.seed * 11 + 6, h.tremor_hz);
  resonance band[3];
  const double BAND_RATIO[3] = {0.55, 1.0, 1.6};
  const double BAND_GAIN[3] = {0.5, 1.0, 0.6};
  highpass hp1, hp2, spit_low, after1, after2;
  lowpass spit_band;
  // First the breath through the teeth, its rare tall peaks rounded off, then its shape.
  wave air(n), spat(n);
  for (int i = 0; i < n; i++) {
    double t = (double)i / std::max(1, n - 1);
    double x = noise.bipolar();
    spat[i] = spit_low.tick(spit_band.tick(x, 5000, 0.7), 700);
    double centre = h.centre_hz * contour_at(h.sweep, t);
    double y = 0;
    for (int k = 0; k < 3; k++) {
      double hz = std::min(RATE * 0.45, centre * BAND_RATIO[k]);
      band[k].set(hz, hz * 0.35 * h.spread);
      y += BAND_GAIN[k] * band[k].tick(x);
    }
    air[i] = hp2.tick(hp1.tick(y, 900), 900);
  }
  tame_peaks(air);
  tame_peaks(spat);
  wave out(n);
  int attack = std::max(1, (int)(h.attack_ms * RATE / 1000));
  double tremor_phase = 0;
  for (int i = 0; i < n; i++) {
    double t = (double)i / std::max(1, n - 1);
    // Sharp onset: a fast rise, then the body's own loudness.
    double onset = i < attack ? (double)i / attack : 1.0;
    tremor_phase += 2 * PI * h.tremor_hz / RATE;
    double shaky = 1.0 - h.tremor * (0.5 + 0.5 * std::sin(tremor_phase) * (0.7 + 0.3 * shake.tick()));
    double loud = std::max(0.0, contour_at(h.loud, t));
    double env = onset * loud * shaky;
    // The spat burst: a crack right at the onset, gone within 40 ms.
    double since = (double)i / RATE;
    double burst = h.spit * std::exp(-since / 0.012) * spat[i] * 1.5;
    out[i] = air[i] * env * 2.5 + burst * onset;
  }
  // The spat burst and the breath add up: round their joint peaks off too, and keep the
  // rounding's own rumble out of the hiss.
  tame_peaks(out);
  for (double& s : out) s = after2.tick(after1.tick(s, 500), 500);
  // Breath through the teeth has no fizz above their edge: four poles take it away, after
  // the rounding whose own overtones would bring it back.
  if (h.top_hz > 0) {
    lowpass top[2];
    for (double& s : out) s = top[1].tick(top[0].tick(s, h.top_hz, 0.7), h.top_hz, 0.7);
  }
  return out;
}

}  // namespace snd
