// Every sample of the game: the fighters' cries, the menu's calls and stingers,
// the cave bed and the fight-end tune, each written with a review spectrogram.
#include "generator.h"

#include "data_ids.h"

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

// "Mrowlix!": the game's name, called out.
wave name_called() { return name_call(1.0, 1.0, 700); }

// The name again, slower and lower, echoing.
wave name_called_slowly() {
  wave w = name_call(1.35, 0.82, 710);
  w.resize(w.size() + samples_of(0.3), 0.0);
  add_reverb(w, 0.8, 0.4, 0.25);
  return w;
}

// One chirp, and a breath after it.
wave chirp_call() {
  wave w = chirp(0.45, 520, 720);
  w.resize(samples_of(0.55), 0.0);
  return w;
}

// A meow.
wave meow_call() { return meow(0.9, 600, 1.25, 0.8, 1.0, 730); }

// A long, plaintive meow.
wave long_meow_call() { return meow(1.6, 560, 1.45, 0.7, 0.95, 740); }

// Two chirps, the second higher.
wave double_chirp_call() {
  wave w;
  mix_in(w, chirp(0.3, 600, 750), 0, 1.0);
  mix_in(w, chirp(0.38, 680, 751), samples_of(0.38), 0.9);
  w.resize(w.size() + samples_of(0.08), 0.0);
  return w;
}

// A kitten asking again and again.
wave kitten_call() {
  wave w;
  mix_in(w, meow(0.45, 780, 1.2, 0.9, 1.3, 760), 0, 0.8);
  mix_in(w, meow(0.5, 820, 1.25, 0.85, 1.3, 761), samples_of(0.6), 0.85);
  mix_in(w, meow(0.95, 760, 1.4, 1.15, 1.3, 762), samples_of(1.3), 1.0);
  w.resize(w.size() + samples_of(0.05), 0.0);
  return w;
}

// The cave bed at its length.
wave cave_loop() { return cave_bed(CAVE_SECONDS); }

// One sample of the game: the entry of `sound` that names its file, what makes it, how it ends.
struct sample_job {
  int index;           // entry of the `sound` table, which names the file
  wave (*make)(int);   // makes the sound
  int which;           // which of its family the maker makes
  double fade_out_ms;  // how long its end fades; 0 for a sound that comes finished
  int reverbs;         // reverbs its making adds: each changes the echo of every later one
};

const double ONE_SHOT_FADE_MS = FADE_MS * 2;  // the end of every cry and call

// In the order a full run makes them: the echoes of a sample hang on the reverbs made before it.
constexpr sample_job SAMPLE_JOBS[] = {
    {SND_MROWLIX, no_param<wave, name_called>, 0, ONE_SHOT_FADE_MS, 0},         // the name called
    {SND_MROWLIX_2, no_param<wave, name_called_slowly>, 0, ONE_SHOT_FADE_MS, 1}, // the name, slower
    {SND_MENU_1, no_param<wave, chirp_call>, 0, ONE_SHOT_FADE_MS, 0},           // a chirp
    {SND_MENU_2, no_param<wave, meow_call>, 0, ONE_SHOT_FADE_MS, 0},            // a meow
    {SND_MENU_3, no_param<wave, long_meow_call>, 0, ONE_SHOT_FADE_MS, 0},       // a long meow
    {SND_MENU_4, no_param<wave, double_chirp_call>, 0, ONE_SHOT_FADE_MS, 0},    // two chirps
    {SND_MEOWING, no_param<wave, kitten_call>, 0, ONE_SHOT_FADE_MS, 0},         // a kitten
    {SND_AMBIENT, no_param<wave, cave_loop>, 0, 0, 1},                          // the cave loop
    {SND_BRUTAL_FIRST + 0, brutal_stinger, 0, ONE_SHOT_FADE_MS, 1},             // boom and low chord
    {SND_BRUTAL_FIRST + 1, brutal_stinger, 1, ONE_SHOT_FADE_MS, 1},             // shriek over a bell
    {SND_BRUTAL_FIRST + 2, brutal_stinger, 2, ONE_SHOT_FADE_MS, 1},             // swell into a boom
    {SND_BRUTAL_FIRST + 3, brutal_stinger, 3, ONE_SHOT_FADE_MS, 1},             // iron clang
    {SND_BRUTAL_FIRST + 4, brutal_stinger, 4, ONE_SHOT_FADE_MS, 1},             // two screams
    {SND_BRUTAL_FIRST + 5, brutal_stinger, 5, ONE_SHOT_FADE_MS, 1},             // high cluster
    {SND_BRUTAL_FIRST + 6, brutal_stinger, 6, ONE_SHOT_FADE_MS, 1},             // falling howl
    {SND_BRUTAL_FIRST + 7, brutal_stinger, 7, ONE_SHOT_FADE_MS, 1},             // wobbling bell
    {SND_BRUTAL_FIRST + 8, brutal_stinger, 8, ONE_SHOT_FADE_MS, 1},             // hiss into a stab
    {SND_BRUTAL_FIRST + 9, brutal_stinger, 9, ONE_SHOT_FADE_MS, 1},             // monstrous roar
    {SND_BRUTAL_FIRST + 10, brutal_stinger, 10, ONE_SHOT_FADE_MS, 1},           // broken static
    {SND_STANDOFF, no_param<wave, standoff_cry>, 0, ONE_SHOT_FADE_MS, 0},       // growl into a hiss
    {SND_ATTACK_FIRST + 0, attack_cry, 0, ONE_SHOT_FADE_MS, 0},                 // claw cries
    {SND_ATTACK_FIRST + 1, attack_cry, 1, ONE_SHOT_FADE_MS, 0},                 //
    {SND_ATTACK_FIRST + 2, attack_cry, 2, ONE_SHOT_FADE_MS, 0},                 //
    {SND_ATTACK_FIRST + 3, attack_cry, 3, ONE_SHOT_FADE_MS, 0},                 //
    {SND_ATTACK_FIRST + 4, attack_cry, 4, ONE_SHOT_FADE_MS, 0},                 //
    {SND_ATTACK_FIRST + 5, attack_cry, 5, ONE_SHOT_FADE_MS, 0},                 //
    {SND_ATTACK_FIRST + 6, attack_cry, 6, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 0, gethit_cry, 0, ONE_SHOT_FADE_MS, 0},                 // clawed yelps
    {SND_GETHIT_FIRST + 1, gethit_cry, 1, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 2, gethit_cry, 2, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 3, gethit_cry, 3, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 4, gethit_cry, 4, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 5, gethit_cry, 5, ONE_SHOT_FADE_MS, 0},                 //
    {SND_GETHIT_FIRST + 6, gethit_cry, 6, ONE_SHOT_FADE_MS, 0},                 //
    {SND_BERSERK_FIRST + 0, berserk_cry, 0, ONE_SHOT_FADE_MS, 0},               // berserk screams
    {SND_BERSERK_FIRST + 1, berserk_cry, 1, ONE_SHOT_FADE_MS, 0},               //
    {SND_BERSERK_FIRST + 2, berserk_cry, 2, ONE_SHOT_FADE_MS, 0},               //
    {SND_GROWL_FIRST + 0, growl_cry, 0, ONE_SHOT_FADE_MS, 0},                   // growls
    {SND_GROWL_FIRST + 1, growl_cry, 1, ONE_SHOT_FADE_MS, 0},                   //
    {SND_GROWL_FIRST + 2, growl_cry, 2, ONE_SHOT_FADE_MS, 0},                   //
    {SND_GROWL_FIRST + 3, growl_cry, 3, ONE_SHOT_FADE_MS, 0},                   //
    {SND_HISS_FIRST + 0, hiss_cry, 0, ONE_SHOT_FADE_MS, 0},                     // hisses
    {SND_HISS_FIRST + 1, hiss_cry, 1, ONE_SHOT_FADE_MS, 0},                     //
    {SND_HISS_FIRST + 2, hiss_cry, 2, ONE_SHOT_FADE_MS, 0},                     //
    {SND_HISS_FIRST + 3, hiss_cry, 3, ONE_SHOT_FADE_MS, 0},                     //
    {SND_HISS_FIRST + 4, hiss_cry, 4, ONE_SHOT_FADE_MS, 0},                     //
    {SND_MUSIC, no_param<wave, vermisong>, 0, VERMISONG_FADE_MS, 1},            // the fight-end tune
};

static_assert(one_job_per_file(SAMPLE_JOBS, SAMPLE_FILES, [](const sample_job& j) { return j.index; },
                               [](const sample_entry& s) { return s.index; }),
              "every sample the game loads needs one row of SAMPLE_JOBS");

// Makes one sample as its row says, finishes it and writes it with its review picture.
bool make_sample(const sample_job& job, const std::string& data, const std::string& review) {
  int reverbs_before = reverbs_made();
  wave w = job.make(job.which);
  if (reverbs_made() - reverbs_before != job.reverbs) {
    std::fprintf(stderr, "mrowlix_assets: %s made %d reverbs where its row says %d\n", sample_file(job.index),
                 reverbs_made() - reverbs_before, job.reverbs);
    return false;
  }
  if (job.fade_out_ms > 0) finish(w, FADE_MS, job.fade_out_ms, PEAK_DB);
  std::string file = sample_file(job.index);
  std::vector<int16_t> pcm = to_pcm(w);
  bool ok = write_wav(data + "/" + SAMPLE_SUBFOLDER + file, pcm);
  if (!review.empty()) write_spectrogram(review + "/sfx_" + stem_of(file) + ".png", file, pcm);
  return ok;
}

// The row of SAMPLE_JOBS that makes `file`, or null when no sample has that name.
const sample_job* sample_job_for(const std::string& file) {
  return job_for(SAMPLE_JOBS, file, [](const sample_job& job) { return sample_file(job.index); });
}

}  // namespace

// Writes every sample into data/SAMPLE_SUBFOLDER and their spectrograms into review.
bool make_sounds(const std::string& data, const std::string& review) {
  bool ok = true;
  for (const sample_job& job : SAMPLE_JOBS) ok &= make_sample(job, data, review);
  return ok;
}

// True when `file` is one of the samples the generator makes.
bool is_sample_file(const std::string& file) { return sample_job_for(file) != nullptr; }

// Writes one sample and its spectrogram, the same bytes a full run writes.
bool make_sample_file(const std::string& file, const std::string& data, const std::string& review) {
  const sample_job* job = sample_job_for(file);
  if (!job) return false;
  // The reverbs of the samples a full run makes first, so this one's echo sounds as it does there.
  int earlier = 0;
  for (const sample_job* j = SAMPLE_JOBS; j != job; j++) earlier += j->reverbs;
  skip_reverbs(earlier);
  return make_sample(*job, data, review);
}
