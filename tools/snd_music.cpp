// The cave bed (periodic material, so its loop has no seam), the menu's flash
// stingers and the fight-end tune "Vermisong".
#include "snd_music.h"

#include "snd_voice.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace snd {

namespace {

// ---------------------------------------------------------------- instruments

// Attack-decay-sustain-release loudness at time t of a note held for `len` seconds.
double adsr(double t, double len, double a, double d, double s, double r) {
  if (t < 0) return 0;
  double held;
  if (t < a) held = t / a;
  else if (t < a + d) held = 1.0 - (1.0 - s) * (t - a) / d;
  else held = s;
  if (t < len) return held;
  double at_release = len < a ? len / a : (len < a + d ? 1.0 - (1.0 - s) * (len - a) / d : s);
  return at_release * std::exp(-(t - len) / r);
}

// A bass drum: a sine falling in pitch, with a click on top.
wave kick(rng& gen) {
  wave w(samples_of(0.45));
  double phase = 0;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    phase += 2 * PI * (46 + 120 * std::exp(-t / 0.03)) / RATE;
    w[i] = std::sin(phase) * std::exp(-t / 0.2) + 0.25 * gen.bipolar() * std::exp(-t / 0.003);
  }
  return w;
}

// A snare: a short tone under a burst of bright noise.
wave snare(rng& gen) {
  wave w(samples_of(0.3));
  highpass hp;
  resonance body;
  body.set(3200, 4000);
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double rattle = body.tick(hp.tick(gen.bipolar(), 1200)) * 1.8;
    w[i] = 0.5 * std::sin(2 * PI * 190 * t) * std::exp(-t / 0.05) + rattle * std::exp(-t / 0.09);
  }
  return w;
}

// A hi-hat, closed or open: thin high noise.
wave hat(rng& gen, bool open) {
  wave w(samples_of(open ? 0.4 : 0.08));
  highpass a, b;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    w[i] = b.tick(a.tick(gen.bipolar(), 6500), 6500) * std::exp(-t / (open ? 0.16 : 0.025));
  }
  return w;
}

// A crash cymbal: long washing noise.
wave crash(rng& gen) {
  wave w(samples_of(2.2));
  highpass a, b;
  resonance shimmer;
  shimmer.set(6800, 3500);
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double x = b.tick(a.tick(gen.bipolar(), 3500), 3500);
    w[i] = (x + shimmer.tick(x)) * std::exp(-t / 0.7);
  }
  return w;
}

// A bass note: a sawtooth with a plucked filter and a sine under it.
wave bass_note(double midi, double len) {
  wave w(samples_of(len + 0.12));
  saw_osc saw;
  lowpass lp;
  double hz = note_hz(midi), phase = 0;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    phase += 2 * PI * hz / RATE;
    double tone = lp.tick(saw.tick(hz), 140 + 1100 * std::exp(-t / 0.09), 2.2);
    w[i] = (tone + 0.5 * std::sin(phase)) * adsr(t, len, 0.004, 0.15, 0.7, 0.03);
  }
  return w;
}

// A lead note: two slightly detuned sawtooths, a filter that closes after the attack,
// and a vibrato that grows on long notes.
wave lead_note(double midi, double len) {
  wave w(samples_of(len + 0.3));
  saw_osc a, b, c;
  lowpass lp;
  double hz = note_hz(midi), vib = 0;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    vib += 2 * PI * 5.6 / RATE;
    double bend = std::pow(2.0, (0.22 * std::min(1.0, std::max(0.0, (t - 0.25) * 3)) * std::sin(vib)) / 12);
    double f = hz * bend;
    double x = a.tick(f * 1.0035) + b.tick(f / 1.0035) + 0.5 * c.tick(f * 0.5);
    double y = lp.tick(x, 900 + 2600 * std::exp(-t / 0.18), 1.6);
    w[i] = y * adsr(t, len, 0.01, 0.2, 0.7, 0.07);
  }
  return w;
}

// A held chord of soft, detuned sawtooths behind the tune.
wave pad_chord(const std::vector<int>& notes, double len) {
  wave w(samples_of(len + 0.8));
  std::vector<saw_osc> osc(notes.size() * 2);
  lowpass lp;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double x = 0;
    for (size_t k = 0; k < notes.size(); k++) {
      double hz = note_hz(notes[k]);
      x += osc[2 * k].tick(hz * 1.006) + osc[2 * k + 1].tick(hz / 1.006);
    }
    w[i] = lp.tick(x, 1000 + 300 * std::sin(2 * PI * 0.25 * t), 0.8) * adsr(t, len, 0.35, 0.3, 0.8, 0.25);
  }
  return w;
}

// A plucked string (Karplus-Strong): a burst of our own noise ringing round a short delay.
wave pluck_note(double midi, double len, uint64_t seed) {
  rng gen(seed);
  double hz = note_hz(midi);
  size_t period = std::max<size_t>(2, (size_t)std::lround(RATE / hz));
  std::vector<double> ring(period);
  for (double& r : ring) r = gen.bipolar();
  wave w(samples_of(len));
  double last = 0;
  for (size_t i = 0; i < w.size(); i++) {
    size_t at = i % period;
    double next = 0.5 * (ring[at] + ring[(at + 1) % period]) * 0.996;
    w[i] = ring[at];
    ring[at] = 0.7 * next + 0.3 * last;  // a little extra damping keeps it soft
    last = next;
  }
  return w;
}

// A short sung meow at a note's pitch, for the cat choir.
wave choir_meow(double midi, double len, uint64_t seed) {
  voice_shape v = plain_voice(len, seed);
  double hz = note_hz(midi);
  v.pitch = {{0, hz * 0.92}, {0.25, hz}, {0.85, hz}, {1, hz * 0.9}};
  v.loud = {{0, 0}, {0.08, 1}, {0.75, 0.85}, {1, 0}};
  v.mouth = {{0, V_M}, {0.08, V_I}, {0.35, V_A}, {0.8, V_O}, {1, V_U}};
  v.vibrato_hz = 5.5;
  v.vibrato_st = 0.3;
  v.jitter_st = 0.1;
  v.size = 1.1;
  return sing(v);
}

// ---------------------------------------------------------------- the cave

// Runs a per-sample process three times round a loop of n samples and keeps the last
// round: every filter then starts where the loop ends, so the loop joins without a seam.
wave loop_render(int n, const std::function<double(int)>& tick) {
  wave w(n);
  for (int round = 0; round < 3; round++)
    for (int i = 0; i < n; i++) {
      double s = tick(i);
      if (round == 2) w[i] = s;
    }
  return w;
}

// Phase of a wave making exactly `cycles` cycles over a loop of n samples.
double loop_phase(int i, int n, double cycles) { return 2 * PI * cycles * i / n; }

}  // namespace

wave cave_bed(double seconds) {
  int n = samples_of(seconds);
  // Noise that repeats with the loop, so filtered noise repeats too.
  rng gen(4242);
  wave white(n), white2(n), white3(n);
  for (int i = 0; i < n; i++) white[i] = gen.bipolar();
  for (int i = 0; i < n; i++) white2[i] = gen.bipolar();
  for (int i = 0; i < n; i++) white3[i] = gen.bipolar();

  // Deep rumble of the rock: low-passed noise breathing three times a loop, unevenly.
  lowpass r1, r2;
  wave rumble = loop_render(n, [&](int i) {
    double x = r2.tick(r1.tick(white[i], 95, 0.7), 70, 0.7);
    return x * (0.75 + 0.15 * std::cos(loop_phase(i, n, 3)) + 0.1 * std::cos(loop_phase(i, n, 5) + 1.3));
  });

  // Air moving through the passages: a slow-sweeping band of noise.
  resonance wind;
  lowpass wind_dark;
  wave air = loop_render(n, [&](int i) {
    double sweep = 380 + 140 * std::sin(loop_phase(i, n, 5)) + 60 * std::sin(loop_phase(i, n, 7) + 1.0);
    wind.set(sweep, 160);
    double swell = 0.55 + 0.3 * std::sin(loop_phase(i, n, 2) + 2.2) + 0.15 * std::sin(loop_phase(i, n, 9));
    return wind_dark.tick(wind.tick(white2[i]), 700, 0.7) * swell;
  });

  // Gusts higher up the passage: two slow swells beating against each other, so a gust
  // comes now soon, now late.
  resonance gust_band;
  wave gusts = loop_render(n, [&](int i) {
    gust_band.set(780 + 120 * std::sin(loop_phase(i, n, 3) + 0.4), 220);
    double a = 0.5 + 0.5 * std::sin(loop_phase(i, n, 4) + 0.7), b = 0.5 + 0.5 * std::sin(loop_phase(i, n, 7) + 2.1);
    return gust_band.tick(white3[i]) * std::pow(a * b, 2.0);
  });

  // A low drone: A and a dark minor third, slightly detuned so they beat slowly.
  // Every partial makes a whole number of cycles per loop.
  const double DRONE[][3] = {
      // {cycles per second (rounded to the loop), level, swell cycles per loop}
      {55.0, 1.0, 2}, {55.25, 0.8, 3}, {65.5, 0.45, 2}, {82.5, 0.35, 5}, {110.0, 0.18, 3}, {131.0, 0.08, 4},
  };
  wave drone(n, 0.0);
  for (const auto& d : DRONE) {
    double cycles = std::round(d[0] * seconds);
    for (int i = 0; i < n; i++) {
      double swell = 0.6 + 0.4 * std::sin(loop_phase(i, n, d[2]) + d[0]);
      drone[i] += d[1] * swell * std::sin(loop_phase(i, n, cycles));
    }
  }

  // Water dripping somewhere far away, at no fixed interval: a drip now and then, some
  // falling twice, each with its own pitch and weight.
  wave drips(n, 0.0);
  rng drop_gen(77);
  for (double at = drop_gen.range(0.3, 1.5); at < seconds - 0.3; at += drop_gen.range(1.1, 4.8)) {
    int falls = drop_gen.uniform() < 0.3 ? 2 : 1;
    double t0 = at;
    for (int f = 0; f < falls; f++) {
      double hz = drop_gen.range(850, 2100);
      double level = drop_gen.range(0.35, 1.0) * (f ? 0.55 : 1.0);
      double glide = drop_gen.range(0.4, 1.0);
      double phase = 0;
      int start = samples_of(t0);
      for (int j = 0; j < samples_of(0.09); j++) {
        double t = (double)j / RATE;
        phase += 2 * PI * hz * (1 + glide * t / 0.09) / RATE;
        double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.025);
        drips[(start + j) % n] += level * std::sin(phase) * env;
      }
      t0 += drop_gen.range(0.12, 0.35);
    }
  }
  wave echo(n);
  // The echo runs twice round the loop and keeps the second round, so a drip near the end
  // rings on into the start.
  {
    wave twice(2 * n);
    for (int i = 0; i < 2 * n; i++) twice[i] = drips[i % n];
    add_reverb(twice, 0.92, 0.4, 1.0);
    for (int i = 0; i < n; i++) echo[i] = twice[n + i];
  }

  wave bed(n);
  for (int i = 0; i < n; i++)
    bed[i] = 1.4 * rumble[i] + 0.9 * air[i] + 0.5 * gusts[i] + 0.09 * drone[i] + 0.012 * drips[i] + 0.05 * echo[i];
  double mean = 0;
  for (double s : bed) mean += s;
  mean /= n;
  for (double& s : bed) s -= mean;
  return bed;
}

// ---------------------------------------------------------------- stingers

namespace {

// A deep boom: a sine sliding down with a burst of noise.
wave boom(double seconds, double hz0, double hz1, rng& gen) {
  wave w(samples_of(seconds));
  double phase = 0;
  lowpass lp;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double f = hz1 + (hz0 - hz1) * std::exp(-t / 0.12);
    phase += 2 * PI * f / RATE;
    double thump = lp.tick(gen.bipolar(), 400, 0.7) * std::exp(-t / 0.05);
    w[i] = (std::sin(phase) + 0.3 * std::tanh(3 * std::sin(phase))) * std::exp(-t / (seconds * 0.35)) + thump;
  }
  ramp_gain(w, (int)w.size() - samples_of(0.1), (int)w.size(), 1, 0);
  return w;
}

// A dissonant chord struck hard, its filter closing as it dies.
wave stab(const std::vector<int>& notes, double seconds, double decay, double drive) {
  wave w(samples_of(seconds));
  std::vector<saw_osc> osc(notes.size() * 2);
  lowpass lp;
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double x = 0;
    for (size_t k = 0; k < notes.size(); k++) {
      double hz = note_hz(notes[k]);
      x += osc[2 * k].tick(hz * 1.01) + osc[2 * k + 1].tick(hz / 1.013);
    }
    double y = lp.tick(x, 300 + 4000 * std::exp(-t / decay), 2.5);
    // Struck over 6 ms: even a stab starts with a ramp, not a step.
    w[i] = std::tanh(drive * y * 0.3) * std::exp(-t / (seconds * 0.4)) * std::min(1.0, t / 0.006);
  }
  ramp_gain(w, (int)w.size() - samples_of(std::min(0.1, seconds / 3)), (int)w.size(), 1, 0);
  return w;
}

// A metallic clang: inharmonic partials, ring-modulated by a slow wobble.
wave clang(double seconds, double hz, double wobble_hz) {
  const double RATIO[] = {1.0, 2.76, 5.40, 8.93, 1.41, 3.87};
  const double LEVEL[] = {1.0, 0.7, 0.5, 0.3, 0.6, 0.4};
  wave w(samples_of(seconds));
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / RATE;
    double x = 0;
    for (int k = 0; k < 6; k++)
      x += LEVEL[k] * std::sin(2 * PI * hz * RATIO[k] * t) * std::exp(-t * (1.5 + k * 1.2) / seconds);
    w[i] = x * (0.6 + 0.4 * std::sin(2 * PI * wobble_hz * t));
  }
  // A bell still ringing when its time is up is damped by hand, not cut.
  ramp_gain(w, (int)w.size() - samples_of(0.2), (int)w.size(), 1, 0);
  return w;
}

// Noise swept through a narrow band from one centre to another.
wave swoosh(double seconds, double hz0, double hz1, bool swelling, rng& gen) {
  wave w(samples_of(seconds));
  resonance band;
  for (size_t i = 0; i < w.size(); i++) {
    double f = (double)i / w.size();
    band.set(hz0 * std::pow(hz1 / hz0, f), 250 + 600 * f);
    // A swell ends by dying into what follows it in its last 40 ms, never by stopping.
    double env = swelling ? std::pow(f, 2.5) * std::min(1.0, (1.0 - f) * seconds / 0.04) : std::exp(-f * 4);
    w[i] = band.tick(gen.bipolar()) * env * 3;
  }
  return w;
}

// A cat's scream for the stingers: high, rough and distorted.
wave scream(double seconds, double hz, double fall, uint64_t seed) {
  voice_shape v = plain_voice(seconds, seed);
  v.pitch = {{0, hz * 0.8}, {0.1, hz * 1.1}, {0.5, hz}, {1, hz * fall}};
  v.loud = {{0, 0}, {0.04, 1}, {0.6, 0.8}, {1, 0}};
  v.mouth = {{0, V_E}, {0.2, V_A}, {0.8, V_A}, {1, V_O}};
  v.rough = 0.9;
  v.drive = 3.5;
  v.breath = 0.5;
  v.vibrato_hz = 13;
  v.vibrato_st = 1.0;
  v.jitter_st = 1.0;
  v.bright = 0.9;
  return sing(v);
}

}  // namespace

wave brutal_stinger(int which) {
  rng gen(900 + which);
  wave w, dry;
  switch (which) {
    case 0:  // boom and a clashing low chord
      mix_in(w, boom(1.0, 120, 38, gen), 0, 0.9);
      mix_in(w, stab({45, 46, 51, 52}, 1.0, 0.15, 3), 0, 0.6);
      mix_in(w, swoosh(0.5, 3000, 600, false, gen), 0, 0.3);
      break;
    case 1:  // a cat's shriek over a bell
      mix_in(w, scream(0.85, 1300, 0.6, 11), 0, 0.8);
      mix_in(w, clang(0.95, 310, 7), 0, 0.35);
      break;
    case 2:  // a rushing swell that ends in a boom
      mix_in(w, swoosh(0.75, 300, 4000, true, gen), 0, 0.6);
      mix_in(w, boom(0.5, 150, 40, gen), samples_of(0.72), 1.0);
      break;
    case 3:  // a low iron clang and a growling chord
      mix_in(w, clang(0.8, 95, 3), 0, 0.6);
      mix_in(w, stab({40, 41, 47}, 0.8, 0.25, 4), 0, 0.5);
      break;
    case 4:  // two cats screaming at once
      mix_in(w, scream(1.0, 1050, 0.5, 41), 0, 0.6);
      mix_in(w, scream(0.9, 1420, 0.7, 42), samples_of(0.08), 0.5);
      mix_in(w, swoosh(0.6, 6000, 2000, false, gen), 0, 0.25);
      break;
    case 5:  // a high cluster hit three times
      for (int k = 0; k < 3; k++) mix_in(w, stab({69, 70, 75, 76}, 0.28, 0.04, 3), samples_of(0.14 * k), 0.6 - 0.12 * k);
      mix_in(w, boom(0.6, 90, 45, gen), 0, 0.4);
      break;
    case 6:  // a falling howl over a boom and a downward sweep
      mix_in(w, boom(1.3, 100, 30, gen), 0, 0.8);
      mix_in(w, swoosh(1.1, 5000, 250, false, gen), 0, 0.4);
      mix_in(w, scream(1.2, 900, 0.35, 61), samples_of(0.05), 0.55);
      break;
    case 7:  // a high bell wobbling out of tune
      mix_in(w, clang(0.9, 640, 11), 0, 0.6);
      mix_in(w, clang(0.9, 677, 5), samples_of(0.01), 0.5);
      break;
    case 8:  // a hiss swelling into a stab
      {
        // The hiss stays dry: an echo of noise brings back the peaks its making rounded off.
        hiss_shape h{0.6, 200, {{0, 0.2}, {0.8, 1}, {1, 0}}, 3000, 1.2, 0, 9, 0.2, {{0, 0.7}, {1, 1.3}}, 81, 0};
        mix_in(dry, hiss(h), 0, 0.7);
        mix_in(w, stab({44, 50, 51, 57}, 0.55, 0.12, 5), samples_of(0.5), 0.7);
      }
      break;
    case 9:  // a monstrous roar over a boom
      {
        voice_shape v = plain_voice(1.25, 91);
        v.pitch = {{0, 90}, {0.2, 160}, {0.7, 120}, {1, 70}};
        v.loud = {{0, 0}, {0.05, 1}, {0.6, 0.8}, {1, 0}};
        v.mouth = {{0, V_O}, {0.2, V_A}, {1, V_U}};
        v.rough = 1.0;
        v.drive = 4;
        v.breath = 0.6;
        v.jitter_st = 2;
        v.jitter_hz = 20;
        v.size = 0.8;
        v.bright = 0.9;
        v.trill = {{0, 0.3}, {1, 0.6}};
        v.trill_hz = 17;
        mix_in(w, sing(v), 0, 0.8);
        mix_in(w, boom(1.2, 80, 35, gen), 0, 0.6);
      }
      break;
    default:  // broken, stuttering static, dry so its cuts stay sharp
      {
        dry.assign(samples_of(0.6), 0.0);
        resonance band;
        saw_osc buzz;
        lowpass hum;  // takes the saw's edge off: the buzz growls rather than clicks
        const int RAMP = samples_of(0.008);  // every cut of the static opens and shuts over this
        size_t at = 0;
        while (at < dry.size()) {
          size_t len = samples_of(gen.range(0.03, 0.07));
          double hz = gen.range(200, 1600);
          bool on = gen.uniform() < 0.7;
          wave burst(len), crackle(len);
          band.set(hz * 2.5, 900);
          for (size_t j = 0; j < len; j++) crackle[j] = band.tick(gen.bipolar());
          tame_peaks(crackle);
          for (size_t j = 0; j < len; j++) burst[j] = 1.8 * crackle[j] + 0.4 * hum.tick(buzz.tick(hz * 0.25), 1800, 0.7);
          if (on) {
            ramp_gain(burst, 0, RAMP, 0, 1);
            ramp_gain(burst, (int)len - RAMP, (int)len, 1, 0);
            for (size_t j = 0; j < len && at + j < dry.size(); j++) dry[at + j] = burst[j];
          }
          at += len;
        }
        lowpass smooth;
        for (double& s : dry) s = smooth.tick(s, 5000, 0.7);
      }
      break;
  }
  // Room for the echo to ring out, and dying away over its last third of a second.
  w.resize(w.size() + samples_of(0.45), 0.0);
  add_reverb(w, 0.85, 0.3, 0.25);
  mix_in(w, dry, 0, 1.0);
  ramp_gain(w, (int)w.size() - samples_of(0.35), (int)w.size(), 1, 0);
  return w;
}

// ---------------------------------------------------------------- Vermisong

namespace {

// One note of a part: when (in beats), how long (beats) and which MIDI note.
struct note {
  double beat;
  double beats;
  int midi;
};

const double BEAT = 0.5;          // 120 beats a minute
const int BAR_BEATS = 4;

// The tune, bar by bar from the first melody bar; beats are relative to each bar.
const std::vector<std::vector<note>> MELODY = {
    {{0, 1, 76}, {1, 0.5, 72}, {1.5, 0.5, 69}, {2, 1, 76}, {3, 0.5, 77}, {3.5, 0.5, 76}},  // Am
    {{0, 1, 74}, {1, 0.5, 72}, {1.5, 0.5, 69}, {2, 2, 72}},                                // F
    {{0, 1, 74}, {1, 0.5, 77}, {1.5, 0.5, 81}, {2, 0.5, 79}, {2.5, 0.5, 77}, {3, 1, 76}},  // Dm
    {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 71}, {3, 1, 68}},                                // E
    {{0, 0.5, 69}, {0.5, 0.5, 72}, {1, 0.5, 76}, {1.5, 0.5, 81}, {2, 1, 80}, {3, 1, 81}},  // Am
    {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 69}},                    // F
    {{0, 1, 71}, {1, 0.5, 74}, {1.5, 0.5, 79}, {2, 1, 77}, {3, 1, 74}},                    // G
    {{0, 2, 76}, {2, 1, 68}, {3, 1, 71}},                                                  // E
    {{0, 1, 81}, {1, 0.5, 77}, {1.5, 0.5, 74}, {2, 1, 81}, {3, 0.5, 79}, {3.5, 0.5, 77}},  // Dm
    {{0, 1, 76}, {1, 0.5, 72}, {1.5, 0.5, 69}, {2, 2, 76}},                                // Am
    {{0, 1, 77}, {1, 0.5, 74}, {1.5, 0.5, 70}, {2, 1, 74}, {3, 1, 77}},                    // Bb
    {{0, 1, 80}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 71}},                    // E
    {{0, 0.5, 74}, {0.5, 0.5, 77}, {1, 0.5, 81}, {1.5, 0.5, 86}, {2, 1, 84}, {3, 1, 81}},  // Dm
    {{0, 1, 83}, {1, 0.5, 80}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 1, 71}},                    // E
    {{0, 4, 69}},                                                                          // Am, the last chord
};

// Chord of every bar: bass root and the pad's voicing.
struct chord {
  int root;
  std::vector<int> pad;
};
const chord AM = {45, {57, 60, 64}}, F = {41, {57, 60, 65}}, DM = {38, {57, 62, 65}}, E = {40, {56, 59, 64}},
            G = {43, {55, 59, 62}}, BB = {46, {58, 62, 65}};

// The parts of the tune: each plays its own band.
enum section {
  INTRO,      // chords and a bare pulse
  VERSE,      // the whole band, the tune on the lead
  BREAKDOWN,  // the drums drop out: chords, a harp playing the tune, the cats humming
  BUILD,      // drums return and climb, a snare roll and a rising rush, no tune
  CHORUS,     // the whole band again with the cat choir and the harp
  END         // the last chord
};

// One bar of the tune: its part, its chord and which bar of MELODY it plays (-1 for none).
struct bar_plan {
  section part;
  chord harmony;
  int melody;
};

const std::vector<bar_plan> BARS = {
    {INTRO, AM, -1},    {INTRO, AM, -1},                                         // 0 s
    {VERSE, AM, 0},     {VERSE, F, 1},      {VERSE, DM, 2},     {VERSE, E, 3},   // 4 s
    {VERSE, AM, 4},     {VERSE, F, 5},      {VERSE, G, 6},      {VERSE, E, 7},   // 12 s
    {BREAKDOWN, AM, 0}, {BREAKDOWN, F, 1},  {BREAKDOWN, DM, 2}, {BREAKDOWN, E, 3},  // 20 s
    {BUILD, F, -1},     {BUILD, E, -1},                                          // 28 s
    {CHORUS, DM, 8},    {CHORUS, AM, 9},    {CHORUS, BB, 10},   {CHORUS, E, 11}, // 32 s
    {CHORUS, DM, 12},   {CHORUS, E, 13},                                         // 40 s
    {END, AM, 14},                                                               // 44 s
};

double bar_time(int bar) { return bar * BAR_BEATS * BEAT; }

// A rush of noise rising through a band over `seconds`, into the drop it announces.
wave riser(double seconds, rng& gen) {
  wave w(samples_of(seconds));
  resonance band;
  for (size_t i = 0; i < w.size(); i++) {
    double f = (double)i / w.size();
    band.set(400 * std::pow(12.0, f), 300 + 1500 * f);
    w[i] = band.tick(gen.bipolar()) * std::pow(f, 2.0) * 2;
  }
  tame_peaks(w);
  ramp_gain(w, (int)w.size() - samples_of(0.03), (int)w.size(), 1, 0);
  return w;
}

}  // namespace

wave vermisong() {
  const int bars = (int)BARS.size();
  const int PATTERN[8] = {0, 0, 12, 0, 0, 12, 0, 7};  // the bass's eighths, above the root
  const int HARP_ORDER[8] = {0, 1, 2, 3, 2, 1, 0, 1}; // the harp's path up and down a chord
  wave song(samples_of(bar_time(bars) + 2.5), 0.0);
  rng gen(1977);
  auto at = [](double seconds) { return samples_of(seconds); };

  for (int bar = 0; bar < bars; bar++) {
    double t0 = bar_time(bar);
    const bar_plan& b = BARS[bar];
    const chord& c = b.harmony;
    bool band = b.part == VERSE || b.part == CHORUS;
    // Chords behind everything; in the breakdown they carry the bar.
    double pad = b.part == END ? 0.09 : 0.06;
    mix_in(song, pad_chord(c.pad, b.part == END ? 3.5 : BAR_BEATS * BEAT), at(t0), pad);
    // Bass: driving eighths with the band and the build, long notes in the quiet parts.
    if (b.part == END) {
      mix_in(song, bass_note(c.root, 3.0), at(t0), 0.5);
    } else if (band || b.part == BUILD) {
      for (int k = 0; k < 8; k++)
        mix_in(song, bass_note(c.root + PATTERN[k], 0.22), at(t0 + k * BEAT / 2), 0.45);
    } else {
      for (int k = 0; k < 2; k++) mix_in(song, bass_note(c.root, 0.9), at(t0 + k * 2 * BEAT), 0.25);
    }
    // Drums.
    if (b.part == END) {
      mix_in(song, kick(gen), at(t0), 0.9);
      mix_in(song, crash(gen), at(t0), 0.35);
      continue;
    }
    for (int k = 0; k < 8; k++) {
      double t = t0 + k * BEAT / 2;
      if (b.part == BREAKDOWN) {
        if (k % 2 == 0) mix_in(song, hat(gen, false), at(t), 0.05);
        continue;
      }
      bool kick_here = k == 0 || k == 4 || (band && k == 3) || (b.part == BUILD && k % 2 == 0);
      if (kick_here) mix_in(song, kick(gen), at(t), 0.9);
      if ((band || bar == 1) && (k == 2 || k == 6)) mix_in(song, snare(gen), at(t), 0.45);
      bool open = (k == 7 && bar % 2 == 1);
      mix_in(song, hat(gen, open), at(t), k % 2 ? 0.12 : 0.2);
    }
    // The build's snare roll: eighths, then sixteenths, louder and louder into the chorus.
    if (b.part == BUILD) {
      bool second = bar > 0 && BARS[bar - 1].part == BUILD;
      int hits = second ? 16 : 8;
      for (int k = 0; k < hits; k++) {
        double climb = (second ? 0.5 : 0.0) + 0.5 * k / hits;
        mix_in(song, snare(gen), at(t0 + k * BAR_BEATS * BEAT / hits), 0.12 + 0.3 * climb);
      }
      if (!second) mix_in(song, riser(2 * BAR_BEATS * BEAT, gen), at(t0), 0.25);
    }
    // A fill where the intro and the verse end, and a crash where the band comes in.
    bool last_of_part = bar + 1 < bars && BARS[bar + 1].part != b.part;
    if (last_of_part && (b.part == INTRO || b.part == VERSE))
      for (int k = 0; k < 4; k++) mix_in(song, snare(gen), at(t0 + 3 * BEAT + k * BEAT / 4), 0.2 + 0.07 * k);
    bool first_of_part = bar > 0 && BARS[bar - 1].part != b.part;
    if (first_of_part && band) mix_in(song, crash(gen), at(t0), 0.3);
    // A harp rippling through the chord in the chorus; in the breakdown it plays the tune.
    if (b.part == CHORUS)
      for (int k = 0; k < 16; k++) {
        int step = HARP_ORDER[k % 8];
        int midi = step < 3 ? c.pad[step] + 12 : c.pad[0] + 24;
        mix_in(song, pluck_note(midi, 0.6, 3000 + bar * 16 + k), at(t0 + k * BEAT / 4), 0.1);
      }
  }

  // The tune: on the lead with the band, on the harp in the breakdown, and in the chorus a
  // cat choir on each bar's first note; the cats hum along in the breakdown.
  for (int bar = 0; bar < bars; bar++) {
    const bar_plan& b = BARS[bar];
    if (b.melody < 0) continue;
    for (const note& nt : MELODY[b.melody]) {
      double t = bar_time(bar) + nt.beat * BEAT;
      double len = nt.beats * BEAT * (b.part == END ? 1.0 : 0.92);
      uint64_t seed = 500 + bar * 8 + (int)nt.beat;
      if (b.part == BREAKDOWN) {
        mix_in(song, pluck_note(nt.midi, 1.2, seed + 4000), at(t), 0.25);
        if (nt.beat == 0) mix_in(song, choir_meow(nt.midi - 12, 1.6, seed), at(t), 0.12);
        continue;
      }
      mix_in(song, lead_note(nt.midi, len), at(t), 0.22);
      if (b.part == CHORUS && (nt.beat == 0 || nt.beats >= 2))
        mix_in(song, choir_meow(nt.midi - 12, std::min(0.9, nt.beats * BEAT * 1.2), seed), at(t), 0.3);
    }
  }
  // A last long meow over the final chord.
  {
    voice_shape v = plain_voice(2.2, 7);
    v.pitch = {{0, 620}, {0.15, 880}, {0.6, 860}, {1, 560}};
    v.loud = {{0, 0}, {0.05, 1}, {0.7, 0.7}, {1, 0}};
    v.mouth = {{0, V_M}, {0.05, V_I}, {0.3, V_A}, {0.75, V_O}, {1, V_U}};
    v.vibrato_st = 0.4;
    mix_in(song, sing(v), at(bar_time(bars - 1) + 0.5), 0.35);
  }
  add_reverb(song, 0.8, 0.4, 0.2);
  for (double& s : song) s = std::tanh(s * 1.2);
  return song;
}

}  // namespace snd
