// The swipe and the blow under the fighters' cries: band-passed noise for the rush of a
// paw, a band-passed crack and a falling sine for where it lands.
#include "snd_hits.h"

#include <algorithm>
#include <cmath>

namespace snd {

wave whoosh(const whoosh_shape& s) {
  int n = samples_of(s.seconds);
  rng gen(s.seed * 13 + 7);
  wave air(n);
  resonance a, b;
  for (int i = 0; i < n; i++) {
    double f = (double)i / std::max(1, n - 1);
    double hz = s.from_hz * std::pow(s.to_hz / s.from_hz, f);
    // Two bands in a row: a steeper skirt keeps the rush out of the highs.
    a.set(hz, hz * s.width);
    b.set(hz, hz * s.width);
    air[i] = b.tick(a.tick(gen.bipolar()));
  }
  tame_peaks(air);
  for (int i = 0; i < n; i++) {
    double f = (double)i / std::max(1, n - 1);
    // A swell that quickens as the paw closes in, then a fall that eases into silence.
    double env = f < s.peak_at ? s.opening + (1 - s.opening) * std::pow(f / s.peak_at, 2.0)
                               : 0.5 + 0.5 * std::cos(PI * (f - s.peak_at) / (1.0 - s.peak_at));
    air[i] *= env;
  }
  return air;
}

wave impact(const impact_shape& s) {
  const double SECONDS = 0.2;       // long enough for the slowest thump to die away
  const double RISE_S = 0.0006;     // the crack's rise: sharp, but no single-sample step
  int n = samples_of(SECONDS);
  rng gen(s.seed * 17 + 3);
  wave crack(n);
  const double CRACK_TOP_HZ = 5000;  // fur and skin: the crack has no hiss above this
  resonance band, body;
  lowpass top_a, top_b;
  band.set(s.snap_hz, s.snap_hz * 0.9);
  body.set(s.snap_hz * 0.5, s.snap_hz * 0.4);
  for (int i = 0; i < n; i++) {
    double c = band.tick(gen.bipolar()) + 0.5 * body.tick(gen.bipolar());
    crack[i] = top_b.tick(top_a.tick(c, CRACK_TOP_HZ, 0.7), CRACK_TOP_HZ, 0.7);
  }
  tame_peaks(crack);
  wave out(n);
  double phase = 0;
  for (int i = 0; i < n; i++) {
    double t = (double)i / RATE;
    double rise = 1.0 - std::exp(-t / RISE_S);
    double snap = crack[i] * rise * std::exp(-t * 1000 / s.snap_ms);
    phase += 2 * PI * s.thump_hz * (1.0 + 0.8 * std::exp(-t / 0.012)) / RATE;
    double thump = std::sin(phase) * rise * std::exp(-t * 1000 / s.thump_ms);
    out[i] = 3.0 * (1.0 - s.thump) * snap + s.thump * thump;
  }
  // The last 60 ms ease to silence, whatever is left of the thump.
  ramp_gain(out, n - samples_of(0.06), n, 1, 0);
  return out;
}

}  // namespace snd
