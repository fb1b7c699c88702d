// Every sample of the game: the fighters' cries, the menu's calls and stingers,
// the cave bed and the fight-end tune, each written with a review spectrogram.
#include "generator.h"

#include "snd_dsp.h"
#include "snd_music.h"
#include "snd_voice.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace snd;

namespace {

const double PEAK_DB = -1.5;      // every cry and tune peaks here, just under the -1 dBFS ceiling
const double FADE_MS = 8;         // shortest fade at either end: long enough that nothing clicks
const double VERMISONG_FADE_MS = 1500;  // the tune's last chord dies away rather than stops
const double CAVE_SECONDS = 10.0;   // long enough that its drips do not nag

// Rescales a contour written in seconds to fractions of a sound of `seconds`.
contour timed(const contour& c, double seconds) {
  contour out = c;
  for (key& k : out) k.at /= seconds;
  return out;
}

// Gives a voice its length and contours written in seconds.
void set_timing(voice_shape& v, double seconds, const contour& pitch, const contour& loud, const contour& mouth) {
  v.seconds = seconds;
  v.pitch = timed(pitch, seconds);
  v.loud = timed(loud, seconds);
  v.mouth = timed(mouth, seconds);
}

// ---------------------------------------------------------------- fighters

// An aggressive yowl, "rraow!": a hard onset, a pitch that jumps up and falls away.
wave attack_cry(int n) {
  rng r(100 + n);
  double len = 0.38 + 0.06 * n;
  double base = 420 + 60 * ((n * 3) % 7);
  voice_shape v = plain_voice(len, 100 + n);
  double peak_at = len * r.range(0.15, 0.35);
  contour pitch = {{0, base * 0.75}, {peak_at, base * r.range(1.2, 1.5)}, {len * 0.7, base}, {len, base * 0.6}};
  contour loud = {{0, 0}, {0.02, 1}, {len * 0.55, 0.85}, {len, 0}};
  if (n % 3 == 2) loud = {{0, 0}, {0.02, 1}, {len * 0.3, 0.5}, {len * 0.42, 1}, {len, 0}};  // "ya-ow"
  int open = n % 2 ? V_A : V_E;
  contour mouth = {{0, V_R}, {len * 0.15, (double)open}, {len * 0.45, V_A}, {len * 0.85, V_O}, {len, V_U}};
  set_timing(v, len, pitch, loud, mouth);
  v.rough = r.range(0.35, 0.7);
  v.drive = r.range(1.5, 3.0);
  v.breath = 0.25;
  v.bright = 0.85;
  v.vibrato_hz = r.range(7, 10);
  v.vibrato_st = 0.5;
  v.jitter_st = 0.5;
  v.size = r.range(0.9, 1.15);
  if (n % 3 == 0) {  // a rolled "rrr" in the throat before the cry opens
    v.trill = timed({{0, 0.8}, {len * 0.18, 0.6}, {len * 0.3, 0}, {len, 0}}, len);
    v.trill_hz = r.range(24, 32);
  }
  return sing(v);
}

// A pained yelp: high and sudden, sometimes caught twice.
wave gethit_cry(int n) {
  rng r(200 + n);
  double len = 0.3 + 0.065 * n;
  double base = 950 + 70 * ((n * 4) % 7);
  double first = n % 2 ? len * 0.55 : len;
  voice_shape v = plain_voice(first, 200 + n);
  contour pitch = {{0, base * 1.15}, {first * 0.15, base * 1.35}, {first, base * 0.55}};
  contour loud = {{0, 0}, {0.006, 1}, {first * 0.35, 0.7}, {first, 0}};
  contour mouth = {{0, V_I}, {first * 0.3, V_E}, {first * 0.8, V_A}, {first, V_O}};
  set_timing(v, first, pitch, loud, mouth);
  v.rough = r.range(0.15, 0.45);
  v.drive = r.range(0.8, 1.8);
  v.breath = 0.3;
  v.bright = 0.9;
  v.jitter_st = 0.6;
  v.vibrato_st = 0;
  v.size = r.range(1.0, 1.25);
  wave w = sing(v);
  if (n % 2) {  // the second, weaker yelp
    double second = len - first - 0.04;
    voice_shape w2 = v;
    w2.seed += 50;
    contour p2 = {{0, base}, {second * 0.2, base * 1.1}, {second, base * 0.5}};
    contour l2 = {{0, 0}, {0.006, 1}, {second * 0.4, 0.6}, {second, 0}};
    contour m2 = {{0, V_E}, {second * 0.5, V_A}, {second, V_O}};
    set_timing(w2, second, p2, l2, m2);
    mix_in(w, sing(w2), samples_of(first + 0.04), 0.6);
  }
  return w;
}

// A frenzied scream: two voices wavering fast against each other.
wave berserk_cry(int n) {
  rng r(300 + n);
  double len = 0.7 + 0.22 * n;
  double base = 950 + 160 * n;
  wave w;
  for (int layer = 0; layer < 2; layer++) {
    voice_shape v = plain_voice(len, 300 + n * 10 + layer);
    double f = layer ? base * r.range(1.22, 1.32) : base;
    contour pitch = {{0, f * 0.7}, {len * 0.12, f * 1.1}, {len * 0.5, f * r.range(0.9, 1.2)}, {len * 0.8, f},
                     {len, f * 0.6}};
    contour loud = {{0, 0}, {0.015, 1}, {len * 0.5, 0.9}, {len * 0.8, 1}, {len, 0}};
    contour mouth = {{0, V_E}, {len * 0.15, V_A}, {len * 0.6, V_E}, {len * 0.8, V_A}, {len, V_O}};
    set_timing(v, len - 0.06 * layer, pitch, loud, mouth);
    v.vibrato_hz = r.range(11, 15);
    v.vibrato_st = r.range(0.9, 1.6);
    v.jitter_st = 0.9;
    v.jitter_hz = 15;
    v.rough = 0.85;
    v.drive = 3.0;
    v.breath = 0.3;
    v.bright = 0.95;
    mix_in(w, sing(v), samples_of(0.06 * layer), layer ? 0.55 : 0.8);
  }
  return w;
}

// A low growl: a rough, slow pulse train rolling in loudness.
wave growl_cry(int n) {
  rng r(400 + n);
  double len = 0.9 + 0.22 * n;
  double base = 72 + 12 * n;
  voice_shape v = plain_voice(len, 400 + n);
  contour pitch = {{0, base * 0.9}, {len * 0.4, base * r.range(1.05, 1.25)}, {len * 0.75, base}, {len, base * 0.85}};
  contour loud = {{0, 0}, {len * 0.15, 0.9}, {len * 0.5, 1}, {len * 0.8, 0.8}, {len, 0}};
  contour mouth = {{0, V_U}, {len * 0.4, n % 2 ? (double)V_O : (double)V_A}, {len * 0.8, V_O}, {len, V_U}};
  set_timing(v, len, pitch, loud, mouth);
  v.size = r.range(0.75, 0.9);
  v.rough = 0.95;
  v.jitter_st = 1.6;
  v.jitter_hz = 25;
  v.breath = 0.15;
  v.drive = 1.2;
  v.bright = 0.45;
  v.vibrato_st = 0;
  v.trill = {{0, 0.55}, {0.5, 0.7}, {1, 0.5}};
  v.trill_hz = 5 + 2 * n;
  // A growl stays in the chest: nothing bright above the lower mouth resonances.
  wave w = sing(v);
  lowpass a, b;
  for (double& s : w) s = b.tick(a.tick(s, 1500, 0.7), 1500, 0.7);
  return w;
}

// A hiss: noise through the bared teeth, sharp at the start.
wave hiss_cry(int n) {
  rng r(500 + n);
  hiss_shape h;
  h.seconds = 0.55 + 0.15 * n;
  h.attack_ms = 4 + 2 * (n % 3);
  h.loud = {{0, 1}, {0.2, 0.85}, {0.7, 0.6}, {1, 0}};
  h.centre_hz = 3400 + 700 * ((n * 2) % 5);
  h.spread = r.range(0.7, 1.5);
  h.spit = n % 2 ? 0 : r.range(0.5, 0.9);
  h.tremor_hz = r.range(6, 14);
  h.tremor = n % 3 == 1 ? 0.45 : 0.15;
  h.sweep = {{0, 1.1}, {0.4, 1.0}, {1, r.range(0.75, 0.95)}};
  h.seed = 500 + n;
  return hiss(h);
}

// A long standoff: a tense growl climbing until it breaks into a hiss.
wave standoff_cry() {
  double len = 2.6, hiss_from = 1.75;
  voice_shape v = plain_voice(hiss_from + 0.2, 600);
  contour pitch = {{0, 80}, {0.8, 105}, {1.4, 150}, {1.95, 190}};
  contour loud = {{0, 0}, {0.3, 0.6}, {1.2, 0.8}, {1.75, 1}, {1.95, 0}};
  contour mouth = {{0, V_U}, {0.8, V_O}, {1.5, V_A}, {1.95, V_E}};
  set_timing(v, hiss_from + 0.2, pitch, loud, mouth);
  v.rough = 0.9;
  v.jitter_st = 1.2;
  v.jitter_hz = 20;
  v.breath = 0.35;
  v.drive = 2.2;
  v.size = 0.9;
  v.bright = 0.8;
  v.trill = {{0, 0.6}, {0.7, 0.5}, {1, 0.2}};
  v.trill_hz = 9;
  wave w = sing(v);
  // The growl starts deep in the chest and opens up as the tension climbs.
  lowpass a, b;
  for (size_t i = 0; i < w.size(); i++) {
    double hz = 1100 * std::pow(3.5, (double)i / w.size());
    w[i] = b.tick(a.tick(w[i], hz, 0.7), hz, 0.7);
  }
  hiss_shape h{len - hiss_from, 6, {{0, 1}, {0.3, 0.9}, {1, 0}}, 4200, 1.1, 0.7, 11, 0.25,
               {{0, 1.15}, {1, 0.9}}, 601};
  mix_in(w, hiss(h), samples_of(hiss_from), 0.9);
  return w;
}

// ---------------------------------------------------------------- menu calls

// "Mrow-lix!": the game's name called out by a cat; `slow` stretches and lowers the call.
wave name_call(double slow, double tone, uint64_t seed) {
  double len = 1.05 * slow;
  auto s = [&](double t) { return t * slow; };
  voice_shape v = plain_voice(s(0.76), seed);
  contour pitch = {{0, 380 * tone},       {s(0.08), 420 * tone}, {s(0.24), 640 * tone}, {s(0.44), 480 * tone},
                   {s(0.5), 570 * tone},  {s(0.6), 730 * tone},  {s(0.76), 650 * tone}};
  // The two syllables part where the tongue touches for the "l".
  contour loud = {{0, 0},          {s(0.03), 0.35}, {s(0.08), 0.45}, {s(0.16), 1},     {s(0.33), 0.9},
                  {s(0.43), 0.35}, {s(0.47), 0.1},  {s(0.51), 0.4},  {s(0.57), 0.95}, {s(0.68), 0.8}, {s(0.76), 0}};
  contour mouth = {{0, V_M},       {s(0.07), V_M}, {s(0.12), V_R}, {s(0.2), V_A}, {s(0.32), V_O},
                   {s(0.42), V_U}, {s(0.5), V_R},  {s(0.58), V_I}, {s(0.76), V_I}};
  set_timing(v, s(0.76), pitch, loud, mouth);
  v.trill = timed({{0, 0}, {s(0.08), 0.8}, {s(0.15), 0.7}, {s(0.19), 0}, {s(0.76), 0}}, s(0.76));
  v.trill_hz = 27;
  v.rough = 0.12;
  v.breath = 0.15;
  v.vibrato_st = 0.2;
  v.size = 1.05 / std::sqrt(slow);
  wave w = sing(v);
  w.resize(samples_of(len), 0.0);
  // The "-ks": a click of the tongue, then a short hiss.
  hiss_shape k{0.02, 1, {{0, 1}, {1, 0}}, 2600, 1.0, 0.3, 0, 0, {{0, 1}, {1, 1}}, seed + 1};
  mix_in(w, hiss(k), samples_of(s(0.79)), 0.3);
  hiss_shape x{s(0.2), 8, {{0, 0.8}, {0.3, 1}, {1, 0}}, 6200, 0.8, 0, 0, 0, {{0, 1}, {1, 1.05}}, seed + 2};
  mix_in(w, hiss(x), samples_of(s(0.82)), 0.3);
  return w;
}

// A meow, "mi-a-ow", with its own pitch curve.
wave meow(double len, double hz, double rise, double fall, double size, uint64_t seed) {
  voice_shape v = plain_voice(len, seed);
  contour pitch = {{0, hz * 0.85}, {len * 0.3, hz * rise}, {len * 0.65, hz * (rise + 1) / 2}, {len, hz * fall}};
  contour loud = {{0, 0}, {len * 0.08, 0.8}, {len * 0.35, 1}, {len * 0.75, 0.75}, {len, 0}};
  contour mouth = {{0, V_M}, {len * 0.08, V_I}, {len * 0.35, V_A}, {len * 0.75, V_O}, {len, V_U}};
  set_timing(v, len, pitch, loud, mouth);
  v.size = size;
  v.vibrato_st = 0.25;
  v.vibrato_hz = 5.5;
  v.breath = 0.12;
  v.rough = 0.08;
  return sing(v);
}

// A chirp, "mrrp?": a rolled murmur that lifts at the end.
wave chirp(double len, double hz, uint64_t seed) {
  voice_shape v = plain_voice(len, seed);
  contour pitch = {{0, hz * 0.8}, {len * 0.5, hz * 0.9}, {len * 0.85, hz * 1.5}, {len, hz * 1.45}};
  contour loud = {{0, 0}, {len * 0.1, 0.7}, {len * 0.6, 0.9}, {len * 0.85, 1}, {len, 0}};
  contour mouth = {{0, V_M}, {len * 0.2, V_U}, {len * 0.6, V_R}, {len * 0.9, V_I}, {len, V_I}};
  set_timing(v, len, pitch, loud, mouth);
  v.trill = timed({{0, 0.9}, {len * 0.55, 0.8}, {len * 0.7, 0}, {len, 0}}, len);
  v.trill_hz = 26;
  v.size = 1.15;
  v.vibrato_st = 0;
  v.rough = 0.05;
  return sing(v);
}

// The menu's random calls: the name called out, meows and chirps.
wave menu_call(const std::string& name) {
  wave w;
  if (name == "mrowlix") {
    w = name_call(1.0, 1.0, 700);
  } else if (name == "mrowlix_01") {
    w = name_call(1.35, 0.82, 710);
    w.resize(w.size() + samples_of(0.3), 0.0);
    add_reverb(w, 0.8, 0.4, 0.25);
  } else if (name == "01") {
    w = chirp(0.45, 520, 720);
    w.resize(samples_of(0.55), 0.0);
  } else if (name == "02") {
    w = meow(0.9, 600, 1.25, 0.8, 1.0, 730);
  } else if (name == "03") {
    w = meow(1.6, 560, 1.45, 0.7, 0.95, 740);  // a long, plaintive one
  } else if (name == "04") {
    mix_in(w, chirp(0.3, 600, 750), 0, 1.0);
    mix_in(w, chirp(0.38, 680, 751), samples_of(0.38), 0.9);
    w.resize(w.size() + samples_of(0.08), 0.0);
  } else {  // "meowing": a kitten asking again and again
    mix_in(w, meow(0.45, 780, 1.2, 0.9, 1.3, 760), 0, 0.8);
    mix_in(w, meow(0.5, 820, 1.25, 0.85, 1.3, 761), samples_of(0.6), 0.85);
    mix_in(w, meow(0.95, 760, 1.4, 1.15, 1.3, 762), samples_of(1.3), 1.0);
    w.resize(w.size() + samples_of(0.05), 0.0);
  }
  return w;
}

// Writes one sample and its review picture.
bool write_sample(const std::string& data, const std::string& review, const std::string& name, const wave& w) {
  std::vector<int16_t> pcm = to_pcm(w);
  bool ok = write_wav(data + "/Sfx/" + name + ".wav", pcm);
  if (!review.empty()) write_spectrogram(review + "/sfx_" + name + ".png", name + ".wav", pcm);
  return ok;
}

// Finishes a one-shot sample (fades, peak) and writes it.
bool put(const std::string& data, const std::string& review, const std::string& name, wave w,
         double fade_out_ms = FADE_MS * 2) {
  finish(w, FADE_MS, fade_out_ms, PEAK_DB);
  return write_sample(data, review, name, w);
}

// Two-digit numbered name, "attack_03".
std::string numbered(const char* stem, int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s_%02d", stem, n);
  return buf;
}

}  // namespace

bool make_sounds(const std::string& data, const std::string& review) {
  bool ok = true;
  const char* calls[] = {"mrowlix", "mrowlix_01", "01", "02", "03", "04", "meowing"};
  for (const char* name : calls) ok &= put(data, review, name, menu_call(name));
  ok &= write_sample(data, review, "cave", cave_bed(CAVE_SECONDS));
  for (int i = 0; i <= 10; i++) ok &= put(data, review, numbered("brutal", i), brutal_stinger(i));
  ok &= put(data, review, "standoff_00", standoff_cry());
  for (int i = 0; i <= 6; i++) ok &= put(data, review, numbered("attack", i), attack_cry(i));
  for (int i = 0; i <= 6; i++) ok &= put(data, review, numbered("gethit", i), gethit_cry(i));
  for (int i = 0; i <= 2; i++) ok &= put(data, review, numbered("berserk", i), berserk_cry(i));
  for (int i = 0; i <= 3; i++) ok &= put(data, review, numbered("growl", i), growl_cry(i));
  for (int i = 0; i <= 4; i++) ok &= put(data, review, numbered("hiss", i), hiss_cry(i));
  ok &= put(data, review, "Vermisong", vermisong(), VERMISONG_FADE_MS);
  return ok;
}
