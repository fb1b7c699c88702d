// Every sample of the game: the fighters' cries, the menu's calls and stingers,
// the cave bed and the fight-end tune, each written with a review spectrogram.
#include "generator.h"

#include "data_ids.h"

#include "snd_dsp.h"
#include "snd_hits.h"
#include "snd_music.h"
#include "snd_voice.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace snd;

namespace {

const double CEILING_DB = -1.1;   // no sample peaks above this, just under the -1 dBFS ceiling
const double FIGHT_CEILING_DB = -7;  // a claw, a hit and the cave played at once still stay under -1 dBFS
// Active loudness of each family in the mix: a blow that lands leads, the menu's stingers and
// calls sit under it, the growls and hisses of a fighter building rage further down.
const double IMPACT_DB = -18;     // claw and berserk cues: the blows
const double HIT_DB = -22;        // hit cues: their blow stands over their cry, so their peak sits higher
const double STINGER_DB = -14;    // the menu's stingers
const double CALL_DB = -15;       // the menu's calls, meows and chirps
const double GROWL_DB = -20;      // growls and the stand-off, under the fight's cues
const double HISS_DB = -23;       // hisses: breath, under the calls by loudness
const double MUSIC_DB = -16;      // of the fight-end tune, under the cries that may still sound
const double CAVE_DB = -30;       // of the cave bed, far under everything it plays beneath
const double FADE_IN_MS = 10;     // every one-shot's start: long enough that nothing clicks
const double FADE_OUT_MS = 40;    // every one-shot's end, after its own decay
const double TAIL_MS = 60;        // silence after every one-shot, so its end is never cut
const double VERMISONG_FADE_MS = 1500;  // the tune's last chord dies away rather than stops
const double CAVE_SECONDS = 36.0;       // long enough that no one hears its drips come round
const double CUE_TOP_HZ = 9500;         // claw, hit and berserk cues roll off gently above this...
const double CUE_SHELF_HZ = 4000;       // ...and are eased down above this...
const double CUE_SHELF_DB = -3;         // ...by this much, so they stay bright...
const double FIZZ_FROM_HZ = 6000;       // ...and their air, above this...
const double FIZZ_UNDER_DB = -17;       // ...never stands nearer than this to the body of the cry...
const double FIZZ_SPAN_S = 0.02;        // ...over any stretch this long
const double MEOW_RELEASE_S = 0.2;      // a meow's dying away, after its last held note
const double CHIRP_RELEASE_S = 0.22;    // a chirp's
const double KITTEN_RELEASE_S = 0.18;   // a kitten's short meows'
const double RELEASE_DROOP = 0.1;       // how far the pitch sinks as a call dies away
const double RELEASE_OPEN_HZ = 16000;   // a call's highs, held open until its release...
const double RELEASE_SHUT_HZ = 900;     // ...close down to this as it dies away
const double GROWL_SWELL_S = 0.3;       // a growl rises out of silence over this long
const double STANDOFF_SWELL_S = 0.75;   // the stand-off's hiss swells in over this long
const double RASP_FROM_HZ = 4000;       // a growl's rasp lies above this...
const double RASP_TOP_HZ = 9000;        // ...rolls off above this...
const double RASP_DB = -24;             // ...and holds this share of the growl's energy, in dB
const double RASP_BURST = 6;            // how narrow each burst of the rasp is within its beat
const double RASP_PULSE_HZ[4] = {22, 26, 28, 24};  // each growl's beat of rasping bursts
const double HISS_TOP_HZ = 5000;        // a hiss's breath rolls off above the teeth's edge
const double CLAW_SWING = 1.0;          // a claw's swipe, as a share of its cat's own swing
const double SWIPE_OPENING = 0.5;      // a claw's swipe opens at this share of its peak: the paw is already moving
const double CLAW_BLOW_DB = 1;          // a claw's blow against its cry
const double HIT_BLOW_DB = 3;           // a hit's blow, its loudest moment, against the yelp's
const double BLOW_CREST_DB = 4;         // a hit's blow peaks at most this far over its loudest 10 ms
const double BLOW_FIRST_S = 0.03;       // the blow, before the yelp comes in...
const double HIT_CRY_MEASURED_S = 0.04;  // ...and the yelp, from here on
const double HIT_CRY_FROM_S = 0.03;     // the yelp follows the blow by this long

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

// Lets a call die away over `release_s` after its last held note, instead of stopping with
// it: the loudness falls away step by step (the upper partials, which follow the loudness,
// fade before the fundamental), the lips close and the pitch sinks by `droop`.
void add_release(voice_shape& v, double release_s, double droop) {
  const double FALL_AT[] = {0.12, 0.3, 0.5, 0.7, 0.88, 1.0};    // along the release
  const double FALL_TO[] = {0.5, 0.25, 0.1, 0.035, 0.01, 0.0};  // of the last held loudness
  double held = v.seconds, total = held + release_s, k = held / total;
  for (contour* c : {&v.pitch, &v.loud, &v.mouth, &v.trill})
    for (key& p : *c) p.at *= k;
  // The old ending fell to silence at its last key: the release takes its place.
  if (v.loud.size() > 1 && v.loud.back().value == 0) v.loud.pop_back();
  double from = v.loud.back().value;
  v.loud.push_back({k, from});
  for (size_t i = 0; i < sizeof FALL_AT / sizeof FALL_AT[0]; i++)
    v.loud.push_back({k + (1 - k) * FALL_AT[i], from * FALL_TO[i]});
  double last_hz = v.pitch.back().value;
  v.pitch.push_back({k, last_hz});
  v.pitch.push_back({1, last_hz * (1 - droop)});
  v.mouth.push_back({k + (1 - k) * 0.5, V_U});
  v.mouth.push_back({1, V_M});
  v.trill.push_back({1, v.trill.back().value});
  v.seconds = total;
}

// Sings a call that dies away after `held_s`: its highs close down over the release, so the
// upper partials fade before the fundamental does.
wave sing_with_release(const voice_shape& v, double held_s) {
  wave w = sing(v);
  lowpass a, b;
  int from = samples_of(held_s), n = (int)w.size();
  for (int i = 0; i < n; i++) {
    double f = i < from ? 0 : (double)(i - from) / std::max(1, n - from);
    double hz = RELEASE_OPEN_HZ * std::pow(RELEASE_SHUT_HZ / RELEASE_OPEN_HZ, f);
    w[i] = b.tick(a.tick(w[i], hz, 0.6), hz, 0.6);
  }
  return w;
}

// ---------------------------------------------------------------- fighters

// Scales a layer of a cue to an active loudness, so the layers of a cue keep their balance
// whatever their makers' raw levels.
wave at_level(wave w, double level_db) {
  double gain = db(level_db - active_rms_db(w));
  for (double& s : w) s *= gain;
  return w;
}

// RMS of the FIZZ_SPAN_S around every sample of a signal.
std::vector<double> rms_around(const wave& w) {
  long half = samples_of(FIZZ_SPAN_S / 2), n = (long)w.size();
  std::vector<double> prefix(n + 1, 0.0), out(n);
  for (long i = 0; i < n; i++) prefix[i + 1] = prefix[i] + w[i] * w[i];
  for (long i = 0; i < n; i++) {
    long a = std::max(0L, i - half), b = std::min(n, i + half + 1);
    out[i] = std::sqrt((prefix[b] - prefix[a]) / (b - a));
  }
  return out;
}

// Eases a finished cue's highs: a shelf a few dB down above CUE_SHELF_HZ and a gentle
// roll-off above CUE_TOP_HZ, so a cry keeps its edge; then, wherever its air still stands
// less than FIZZ_UNDER_DB under the body of the cry, the air alone is turned down to there.
// The harshness is held by level, moment by moment, not by cutting the highs away.
void roll_off(wave& w) {
  lowpass top, body_a;
  highpass air, body_low, split_a, split_b;
  double keep = db(CUE_SHELF_DB);
  wave highs(w.size()), body(w.size());
  for (size_t i = 0; i < w.size(); i++) {
    double t = top.tick(w[i], CUE_TOP_HZ, 0.6);
    t -= (1 - keep) * air.tick(t, CUE_SHELF_HZ);
    highs[i] = split_b.tick(split_a.tick(t, FIZZ_FROM_HZ), FIZZ_FROM_HZ);
    body[i] = body_a.tick(body_low.tick(t, 500), 3000, 0.7);
    w[i] = t;
  }
  std::vector<double> fizz = rms_around(highs), carry = rms_around(body);
  double most = db(FIZZ_UNDER_DB);
  for (size_t i = 0; i < w.size(); i++) w[i] -= highs[i] * (1 - std::min(1.0, most * carry[i] / (fizz[i] + 1e-12)));
}

// Everything that makes one designed claw or hit cue: a swipe, the blow where it lands
// and a cat's cry over both.
struct cue_design {
  double swipe_s;        // length of the swipe, the blow landing at its loudest; 0: the blow opens the cue
  double swipe_from_hz;  // the swipe's band as it starts...
  double swipe_to_hz;    // ...and as it ends
  double swipe_peak;     // fraction of the swipe where the paw passes closest
  double swipe_db;       // the swipe's level against the cry's
  impact_shape blow;     // the blow
  double blow_db;        // the blow's level against the cry's
  double cry_from_s;     // when the cry starts, from the blow
  voice_shape cry;       // the cry
};

// A cry's voice with its contours written over fractions of its length.
voice_shape cry_voice(double seconds, uint64_t seed, const contour& pitch, const contour& loud,
                      const contour& mouth) {
  voice_shape v = plain_voice(seconds, seed);
  v.pitch = pitch;
  v.loud = loud;
  v.mouth = mouth;
  v.top_hz = CUE_TOP_HZ;
  return v;
}

// RMS of [from, to) of a sound in dBFS.
double rms_db_of(const wave& w, int from, int to) {
  double sum = 0;
  to = std::min(to, (int)w.size());
  for (int i = from; i < to; i++) sum += w[i] * w[i];
  return 10 * std::log10(sum / std::max(1, to - from) + 1e-20);
}

// The RMS of the loudest 10 ms of [from, to) of a sound, in dBFS, stepping a millisecond.
double loudest_10ms_db(const wave& w, int from, int to) {
  int span = samples_of(0.01), hop = samples_of(0.001);
  double top = -200;
  for (int at = from; at + span <= std::min(to, (int)w.size()); at += hop) top = std::max(top, rms_db_of(w, at, at + span));
  return top;
}

// How far a hit's blow, faded in as the finished cue will be, stands over the cry that
// follows it, loudest 10 ms against loudest 10 ms: what the ear takes for the weight of the blow.
double blow_over_cry_db(wave w) {
  ramp_gain(w, 0, samples_of(FADE_IN_MS / 1000), 0, 1);
  return loudest_10ms_db(w, 0, samples_of(BLOW_FIRST_S)) - loudest_10ms_db(w, samples_of(HIT_CRY_MEASURED_S), (int)w.size());
}

// Lays out a designed cue: the swipe, the blow at its peak, the cry from there on. A claw's
// blow is set against the cry by its whole weight, a hit's, which opens the cue, by its
// first moments.
wave designed_cue(const cue_design& d) {
  const double CRY_DB = -14;  // the cry's level, the others' are written against it
  whoosh_shape swipe{d.swipe_s, d.swipe_from_hz, d.swipe_to_hz, 0.7, d.swipe_peak, d.cry.seed + 1, SWIPE_OPENING};
  double blow_at = d.swipe_s * d.swipe_peak;
  wave out;
  if (d.swipe_s > 0) mix_in(out, at_level(whoosh(swipe), CRY_DB + d.swipe_db), 0, 1.0);
  wave blow = at_level(impact(d.blow), CRY_DB + d.blow_db), cry = at_level(sing(d.cry), CRY_DB);
  if (d.swipe_s == 0) {
    // A hit's blow carries its weight in its body, not in a spike the mix's ceiling would
    // shave off: its crack is held to a few dB over its loudest 10 ms.
    double body = loudest_10ms_db(blow, 0, (int)blow.size());
    set_loudness(blow, active_rms_db(blow), body + BLOW_CREST_DB);
  }
  if (d.swipe_s == 0)
    for (int round = 0; round < 5; round++) {
      wave trial;
      mix_in(trial, blow, 0, 1.0);
      mix_in(trial, cry, samples_of(d.cry_from_s), 1.0);
      roll_off(trial);
      double gain = db(d.blow_db - blow_over_cry_db(trial));
      for (double& s : blow) s *= gain;
    }
  mix_in(out, blow, samples_of(blow_at), 1.0);
  mix_in(out, cry, samples_of(blow_at + d.cry_from_s), 1.0);
  roll_off(out);
  return out;
}

// The claw cries, a swipe that lands and an aggressive yowl over it; each its own cat.
cue_design claw_design(int n) {
  cue_design d;
  d.swipe_db = -1;
  d.blow_db = CLAW_BLOW_DB;
  d.cry_from_s = -0.02;
  uint64_t seed = 100 + n;
  switch (n) {
    case 0:  // "rraow!": a rolled r opening into a falling yowl
      d.swipe_s = 0.11;
      d.swipe_from_hz = 900;
      d.swipe_to_hz = 2200;
      d.swipe_peak = 0.8;
      d.blow = {1900, 9, 170, 18, 0.21, seed};
      d.cry = cry_voice(0.42, seed, {{0, 380}, {0.22, 640}, {0.6, 520}, {1, 300}}, {{0, 0}, {0.06, 0.8}, {0.3, 1}, {0.8, 0.6}, {1, 0}},
                        {{0, V_R}, {0.2, V_R}, {0.4, V_A}, {0.75, V_O}, {1, V_U}});
      d.cry.trill = {{0, 0.8}, {0.2, 0.6}, {0.32, 0}, {1, 0}};
      d.cry.trill_hz = 28;
      d.cry.rough = 0.45;
      d.cry.drive = 1.4;
      d.cry.breath = 0.2;
      d.cry.bright = 0.7;
      break;
    case 1:  // "yah!": short and bright, a quick rise and a drop
      d.swipe_s = 0.08;
      d.swipe_from_hz = 1400;
      d.swipe_to_hz = 2600;
      d.swipe_peak = 0.75;
      d.blow = {2300, 7, 210, 13, 0.15, seed};
      d.cry = cry_voice(0.3, seed, {{0, 560}, {0.15, 760}, {0.55, 700}, {1, 430}}, {{0, 0}, {0.05, 1}, {0.5, 0.85}, {1, 0}},
                        {{0, V_E}, {0.25, V_A}, {0.7, V_A}, {1, V_O}});
      d.cry.rough = 0.2;
      d.cry.drive = 0.8;
      d.cry.bright = 0.8;
      d.cry.size = 1.1;
      d.cry.vibrato_st = 0;
      break;
    case 2:  // "wa-aow": it breaks in the middle and comes back higher
      d.swipe_s = 0.13;
      d.swipe_from_hz = 2400;
      d.swipe_to_hz = 1000;
      d.swipe_peak = 0.7;
      d.blow = {1600, 10, 150, 21, 0.24, seed};
      d.cry = cry_voice(0.5, seed, {{0, 450}, {0.28, 600}, {0.42, 520}, {0.62, 700}, {1, 380}},
                        {{0, 0}, {0.05, 0.9}, {0.3, 1}, {0.42, 0.45}, {0.55, 1}, {1, 0}},
                        {{0, V_U}, {0.22, V_A}, {0.4, V_U}, {0.6, V_A}, {0.85, V_O}, {1, V_U}});
      d.cry.rough = 0.3;
      d.cry.drive = 1.0;
      d.cry.breath = 0.15;
      break;
    case 3:  // "hrrah": a big gruff cat, low and rasping
      d.swipe_s = 0.15;
      d.swipe_from_hz = 700;
      d.swipe_to_hz = 1600;
      d.swipe_peak = 0.85;
      d.blow = {1300, 12, 120, 27, 0.33, seed};
      d.cry = cry_voice(0.46, seed, {{0, 260}, {0.35, 380}, {0.7, 330}, {1, 220}}, {{0, 0}, {0.08, 0.9}, {0.45, 1}, {1, 0}},
                        {{0, V_O}, {0.3, V_A}, {0.7, V_A}, {1, V_O}});
      d.cry.size = 0.82;
      d.cry.rough = 0.6;
      d.cry.breath = 0.4;
      d.cry.drive = 1.6;
      d.cry.bright = 0.55;
      d.cry.jitter_st = 0.8;
      break;
    case 4:  // "kyaa!": a small cat, high and thin
      d.swipe_s = 0.07;
      d.swipe_from_hz = 1800;
      d.swipe_to_hz = 3000;
      d.swipe_peak = 0.7;
      d.blow = {2600, 6, 260, 11, 0.12, seed};
      d.cry = cry_voice(0.36, seed, {{0, 820}, {0.2, 1000}, {0.6, 940}, {1, 700}}, {{0, 0}, {0.05, 1}, {0.6, 0.8}, {1, 0}},
                        {{0, V_I}, {0.2, V_E}, {0.5, V_A}, {1, V_A}});
      d.cry.size = 1.25;
      d.cry.rough = 0.15;
      d.cry.breath = 0.25;
      d.cry.bright = 0.75;
      break;
    case 5:  // "mrraowr": a long wavering yowl
      d.swipe_s = 0.12;
      d.swipe_from_hz = 1100;
      d.swipe_to_hz = 1900;
      d.swipe_peak = 0.8;
      d.blow = {1800, 8, 180, 17, 0.21, seed};
      d.cry = cry_voice(0.62, seed, {{0, 400}, {0.3, 620}, {0.65, 560}, {1, 340}}, {{0, 0}, {0.06, 0.8}, {0.3, 1}, {0.75, 0.8}, {1, 0}},
                        {{0, V_M}, {0.12, V_R}, {0.35, V_A}, {0.7, V_O}, {1, V_U}});
      d.cry.vibrato_hz = 8;
      d.cry.vibrato_st = 0.8;
      d.cry.rough = 0.3;
      d.cry.drive = 1.0;
      break;
    default:  // "ha!": a clipped bark
      d.swipe_s = 0.09;
      d.swipe_from_hz = 1200;
      d.swipe_to_hz = 700;
      d.swipe_peak = 0.65;
      d.blow = {1500, 11, 140, 24, 0.3, seed};
      d.cry = cry_voice(0.24, seed, {{0, 640}, {0.3, 700}, {1, 480}}, {{0, 0}, {0.06, 1}, {0.5, 0.7}, {1, 0}},
                        {{0, V_A}, {0.6, V_A}, {1, V_O}});
      d.cry.rough = 0.5;
      d.cry.breath = 0.45;
      d.cry.drive = 1.2;
      d.cry.size = 0.95;
      d.cry.vibrato_st = 0;
      break;
  }
  d.cry.seed = seed;
  // The swing is quick: the paw lands within a few tens of milliseconds.
  d.swipe_s *= CLAW_SWING;
  return d;
}

// A claw cry, as its row of claw_design describes it.
wave attack_cry(int n) { return designed_cue(claw_design(n)); }

// The cries of a clawed cat: the blow lands first, a pained yelp follows; each its own hurt.
cue_design hit_design(int n) {
  cue_design d;
  d.swipe_s = 0;  // the blow opens the cue: it is what the hit is
  d.swipe_peak = 0.85;
  d.swipe_db = -10;
  d.blow_db = HIT_BLOW_DB;
  d.cry_from_s = HIT_CRY_FROM_S;
  uint64_t seed = 200 + n;
  switch (n) {
    case 0:  // "yip!": short and high
      d.swipe_from_hz = 1500;
      d.swipe_to_hz = 2500;
      d.blow = {2100, 8, 190, 15, 0.24, seed};
      d.cry = cry_voice(0.22, seed, {{0, 1150}, {0.15, 1350}, {1, 800}}, {{0, 0}, {0.05, 1}, {0.4, 0.7}, {1, 0}},
                        {{0, V_I}, {0.4, V_E}, {1, V_A}});
      d.cry.size = 1.15;
      break;
    case 1:  // "ye-ow": caught twice, the second weaker
      d.swipe_from_hz = 1200;
      d.swipe_to_hz = 2000;
      d.blow = {1700, 10, 160, 19, 0.3, seed};
      d.cry = cry_voice(0.46, seed, {{0, 1000}, {0.12, 1200}, {0.4, 780}, {0.52, 950}, {1, 560}},
                        {{0, 0}, {0.04, 1}, {0.33, 0.5}, {0.42, 0.15}, {0.52, 0.7}, {1, 0}},
                        {{0, V_I}, {0.3, V_A}, {0.45, V_U}, {0.6, V_A}, {1, V_O}});
      break;
    case 2:  // "aaah": a long falling wail
      d.swipe_from_hz = 900;
      d.swipe_to_hz = 1700;
      d.blow = {1500, 12, 130, 24, 0.33, seed};
      d.cry = cry_voice(0.55, seed, {{0, 900}, {0.1, 1050}, {0.6, 760}, {1, 480}}, {{0, 0}, {0.04, 1}, {0.6, 0.75}, {1, 0}},
                        {{0, V_E}, {0.2, V_A}, {0.7, V_A}, {1, V_O}});
      d.cry.vibrato_hz = 6.5;
      d.cry.vibrato_st = 0.6;
      break;
    case 3:  // "ow-ow": two quick yelps
      d.swipe_from_hz = 1600;
      d.swipe_to_hz = 2400;
      d.blow = {2000, 8, 200, 16, 0.21, seed};
      d.cry = cry_voice(0.42, seed, {{0, 880}, {0.15, 1000}, {0.38, 720}, {0.55, 980}, {1, 640}},
                        {{0, 0}, {0.04, 1}, {0.32, 0.4}, {0.44, 0.05}, {0.55, 0.9}, {1, 0}},
                        {{0, V_A}, {0.3, V_U}, {0.5, V_A}, {1, V_U}});
      d.cry.rough = 0.25;
      break;
    case 4:  // "mew!": a small squeak, more fright than pain
      d.swipe_from_hz = 2000;
      d.swipe_to_hz = 2800;
      d.blow = {2500, 6, 240, 11, 0.15, seed};
      d.cry = cry_voice(0.3, seed, {{0, 1250}, {0.3, 1450}, {1, 1100}}, {{0, 0}, {0.08, 1}, {0.6, 0.7}, {1, 0}},
                        {{0, V_M}, {0.25, V_E}, {0.6, V_A}, {1, V_U}});
      d.cry.size = 1.2;
      d.cry.breath = 0.15;
      break;
    case 5:  // "rrow": a pained growl of a bigger cat
      d.swipe_from_hz = 800;
      d.swipe_to_hz = 1400;
      d.blow = {1200, 14, 110, 30, 0.36, seed};
      d.cry = cry_voice(0.5, seed, {{0, 520}, {0.2, 640}, {1, 360}}, {{0, 0}, {0.05, 1}, {0.5, 0.8}, {1, 0}},
                        {{0, V_R}, {0.2, V_A}, {0.7, V_O}, {1, V_U}});
      d.cry.size = 0.85;
      d.cry.rough = 0.55;
      d.cry.breath = 0.3;
      d.cry.drive = 1.2;
      d.cry.trill = {{0, 0.6}, {0.2, 0}, {1, 0}};
      break;
    default:  // "kkeh": the wind knocked out, a choked gasp
      d.swipe_from_hz = 1000;
      d.swipe_to_hz = 1900;
      d.blow = {1400, 13, 120, 27, 0.36, seed};
      d.cry = cry_voice(0.3, seed, {{0, 700}, {0.4, 820}, {1, 600}}, {{0, 0}, {0.1, 0.7}, {0.3, 1}, {1, 0}},
                        {{0, V_E}, {0.5, V_E}, {1, V_A}});
      d.cry.breath = 0.5;
      d.cry.rough = 0.6;
      d.cry.size = 1.05;
      break;
  }
  d.cry.jitter_st = 0.6;
  d.cry.bright = 0.7;
  d.cry.seed = seed;
  return d;
}

// A hit cry, as its row of hit_design describes it.
wave gethit_cry(int n) { return designed_cue(hit_design(n)); }

// A frenzied war-cry: a flurry of swipes and blows under a scream of two voices.
wave berserk_cry(int n) {
  const int FLURRY[3] = {2, 1, 3};                 // swipes in the flurry
  const double SCREAM_S[3] = {0.8, 1.0, 0.7};      // length of the scream
  const double BASE_HZ[3] = {820, 640, 980};       // its pitch
  uint64_t seed = 300 + n;
  wave out;
  // The flurry: swipes one after another, each landing.
  for (int k = 0; k < FLURRY[n]; k++) {
    double at = 0.16 * k;
    whoosh_shape swipe{0.06, 800.0 + 500 * k, 2200.0 - 300 * k, 0.7, 0.8, seed * 10 + k, k ? 0.0 : SWIPE_OPENING};
    mix_in(out, at_level(whoosh(swipe), k ? -20 : -15), samples_of(at), 1.0);
    impact_shape blow{1600.0 + 300 * k, 9, 150, 20, 0.25, seed * 10 + k};
    mix_in(out, at_level(impact(blow), -13), samples_of(at + 0.048), 1.0);
  }
  double len = SCREAM_S[n], base = BASE_HZ[n];
  for (int layer = 0; layer < 2; layer++) {
    double f = layer ? base * 1.26 : base;
    contour pitch, mouth;
    switch (n) {
      case 0:  // a war-cry that climbs and breaks
        pitch = {{0, f * 0.7}, {0.15, f * 1.1}, {0.6, f * 1.25}, {1, f * 0.6}};
        mouth = {{0, V_E}, {0.15, V_A}, {0.7, V_A}, {1, V_O}};
        break;
      case 1:  // a warbling howl
        pitch = {{0, f * 0.8}, {0.2, f}, {0.8, f * 1.05}, {1, f * 0.7}};
        mouth = {{0, V_U}, {0.2, V_O}, {0.5, V_A}, {0.85, V_O}, {1, V_U}};
        break;
      default:  // a shriek that stabs up and down with the blows
        pitch = {{0, f}, {0.2, f * 1.3}, {0.4, f}, {0.6, f * 1.3}, {1, f * 0.65}};
        mouth = {{0, V_I}, {0.2, V_A}, {0.4, V_E}, {0.6, V_A}, {1, V_O}};
        break;
    }
    voice_shape v = cry_voice(len - 0.06 * layer, seed * 10 + 5 + layer, pitch,
                              {{0, 0}, {0.05, 1}, {0.5, 0.9}, {0.8, 1}, {1, 0}}, mouth);
    v.vibrato_hz = n == 1 ? 9 : 13;
    v.vibrato_st = n == 1 ? 1.4 : 0.8;
    v.jitter_st = 0.7;
    v.rough = 0.5;
    v.drive = 1.5;
    v.breath = 0.25;
    v.bright = 0.75;
    mix_in(out, at_level(sing(v), layer ? -17 : -14), samples_of(0.08 + 0.05 * layer), 1.0);
  }
  roll_off(out);
  return out;
}

// Lays the rasp of a rough throat over a growl: bursts of breath noise, high in the band
// where the voice itself has rolled off, one burst per beat of a 20-30 Hz pulse, following
// the growl's own loudness; as a whole it holds RASP_DB of the growl's energy.
void add_rasp(wave& w, double pulse_hz, uint64_t seed) {
  rng noise(seed);
  wander unsteady(seed + 1, 3);
  highpass low_a, low_b;
  lowpass top;
  std::vector<double> follow = rms_around(w);
  wave r(w.size());
  double phase = 0, voice = 0, rasp = 0;
  for (size_t i = 0; i < w.size(); i++) {
    phase += pulse_hz * (1 + 0.15 * unsteady.tick()) / RATE;
    double beat = std::pow(0.5 + 0.5 * std::cos(2 * PI * phase), RASP_BURST);
    double x = top.tick(low_b.tick(low_a.tick(noise.bipolar(), RASP_FROM_HZ), RASP_FROM_HZ), RASP_TOP_HZ, 0.7);
    r[i] = x * beat * follow[i];
    voice += w[i] * w[i], rasp += r[i] * r[i];
  }
  double gain = std::sqrt(voice / (rasp + 1e-20)) * db(RASP_DB);
  for (size_t i = 0; i < w.size(); i++) w[i] += gain * r[i];
}

// A low growl: a rough pulse train over a throaty rattle that never falls silent.
wave growl_cry(int n) {
  const double LEN[4] = {1.0, 1.2, 1.3, 1.4};
  double len = LEN[n];
  uint64_t seed = 400 + n;
  voice_shape v = plain_voice(len, seed);
  v.size = 0.8;
  v.rough = 0.6;
  v.jitter_st = 1.4;
  v.jitter_hz = 25;
  v.breath = 0.45;
  v.drive = 1.0;
  v.bright = 0.45;
  v.vibrato_st = 0;
  v.top_hz = 1600;
  switch (n) {
    case 0:  // a steady rumble, "rrrrr"
      v.pitch = {{0, 70}, {0.4, 80}, {1, 66}};
      v.loud = {{0, 0}, {0.15, 0.9}, {0.5, 1}, {0.85, 0.8}, {1, 0}};
      v.mouth = {{0, V_U}, {0.5, V_O}, {1, V_U}};
      v.trill = {{0, 0.4}, {1, 0.4}};
      v.trill_hz = 6;
      v.breath = 0.65;
      break;
    case 1:  // a growl that swells and opens, "rrrRAOW"
      v.pitch = {{0, 80}, {0.5, 95}, {0.8, 150}, {1, 110}};
      v.loud = {{0, 0}, {0.2, 0.6}, {0.75, 1}, {1, 0}};
      v.mouth = {{0, V_U}, {0.55, V_O}, {0.8, V_A}, {1, V_O}};
      v.trill = {{0, 0.5}, {0.6, 0.3}, {1, 0}};
      v.trill_hz = 9;
      v.size = 0.85;
      break;
    case 2:  // three heaves, "grr-grr-grrr"
      v.pitch = {{0, 90}, {0.3, 100}, {0.6, 92}, {1, 84}};
      v.loud = {{0, 0},   {0.08, 1},   {0.22, 0.8}, {0.3, 0.15}, {0.38, 1},
                {0.52, 0.8}, {0.6, 0.15}, {0.68, 1},  {0.9, 0.7},  {1, 0}};
      v.mouth = {{0, V_O}, {0.3, V_U}, {0.4, V_O}, {0.6, V_U}, {0.7, V_A}, {1, V_U}};
      v.trill = {{0, 0.3}, {1, 0.3}};
      v.trill_hz = 14;
      break;
    default:  // a low moan that rises into a yowl and sinks back
      v.pitch = {{0, 95}, {0.4, 170}, {0.7, 150}, {1, 100}};
      v.loud = {{0, 0}, {0.2, 0.8}, {0.5, 1}, {0.85, 0.8}, {1, 0}};
      v.mouth = {{0, V_U}, {0.35, V_O}, {0.55, V_A}, {0.8, V_O}, {1, V_U}};
      v.trill = {{0, 0.5}, {0.3, 0.2}, {1, 0.3}};
      v.trill_hz = 7;
      v.size = 0.75;
      v.top_hz = 2200;
      break;
  }
  wave w = sing(v);
  add_rasp(w, RASP_PULSE_HZ[n], seed + 50);
  ramp_gain(w, 0, samples_of(GROWL_SWELL_S), 0, 1);
  return w;
}

// A hiss: noise through the bared teeth, sharp at the start; each its own temper.
wave hiss_cry(int n) {
  hiss_shape h;
  h.seed = 500 + n;
  h.attack_ms = 5;
  h.tremor_hz = 9;
  h.tremor = 0.15;
  h.spread = 1.0;
  h.spit = 0;
  h.top_hz = HISS_TOP_HZ;
  switch (n) {
    case 0:  // "ffft!": a short spit
      h.seconds = 0.55;
      h.loud = {{0, 1}, {0.15, 0.7}, {0.6, 0.35}, {1, 0}};
      h.centre_hz = 3600;
      h.spit = 0.9;
      h.sweep = {{0, 1.15}, {1, 0.8}};
      break;
    case 1:  // "hhhhhh": a long steady warning
      h.seconds = 1.05;
      h.loud = {{0, 1}, {0.2, 0.9}, {0.8, 0.75}, {1, 0}};
      h.centre_hz = 4400;
      h.spread = 0.8;
      h.sweep = {{0, 1.05}, {0.5, 1.0}, {1, 0.92}};
      h.tremor = 0.08;
      break;
    case 2:  // a shaky, breathless hiss
      h.seconds = 0.85;
      h.loud = {{0, 1}, {0.3, 0.8}, {1, 0}};
      h.centre_hz = 3200;
      h.spread = 1.4;
      h.tremor_hz = 12;
      h.tremor = 0.5;
      h.sweep = {{0, 1.1}, {1, 0.85}};
      break;
    case 3:  // "khhh": a throaty, low hiss with a catch
      h.seconds = 0.7;
      h.loud = {{0, 1}, {0.12, 0.75}, {0.45, 0.7}, {1, 0}};
      h.centre_hz = 2400;
      h.spread = 1.2;
      h.spit = 0.5;
      h.tremor_hz = 6;
      h.tremor = 0.3;
      h.sweep = {{0, 1.1}, {0.5, 1.0}, {1, 0.9}};
      break;
    default:  // a spit, then a hiss that runs out of breath
      h.seconds = 1.0;
      h.loud = {{0, 1}, {0.1, 0.75}, {0.2, 0.65}, {0.7, 0.45}, {1, 0}};
      h.centre_hz = 3900;
      h.spit = 0.7;
      h.spread = 1.1;
      h.tremor = 0.25;
      h.sweep = {{0, 1.2}, {0.3, 1.0}, {1, 0.7}};
      break;
  }
  return hiss(h);
}

// A long standoff: a tense growl climbing until it turns, over half a second, into a hiss.
wave standoff_cry() {
  const double GROWL_S = 2.05, HISS_FROM = 1.55, HISS_S = 1.05;
  voice_shape v = plain_voice(GROWL_S, 600);
  contour pitch = {{0, 80}, {0.8, 105}, {1.4, 150}, {2.05, 190}};
  contour loud = {{0, 0.15}, {0.15, 0.6}, {1.2, 0.8}, {1.7, 1}, {2.05, 0}};
  contour mouth = {{0, V_U}, {0.8, V_O}, {1.5, V_A}, {2.05, V_E}};
  set_timing(v, GROWL_S, pitch, loud, mouth);
  v.rough = 0.6;
  v.jitter_st = 1.2;
  v.jitter_hz = 20;
  v.breath = 0.45;
  v.drive = 1.4;
  v.size = 0.9;
  v.bright = 0.7;
  v.trill = {{0, 0.5}, {0.7, 0.4}, {1, 0.2}};
  v.trill_hz = 9;
  v.top_hz = 4000;
  wave w = sing(v);
  // The growl starts deep in the chest and opens up as the tension climbs.
  lowpass a, b;
  for (size_t i = 0; i < w.size(); i++) {
    double hz = 1100 * std::pow(3.5, (double)i / w.size());
    w[i] = b.tick(a.tick(w[i], hz, 0.7), hz, 0.7);
  }
  hiss_shape h{HISS_S, 1, {{0, 0.5}, {0.4, 1}, {0.6, 0.8}, {1, 0}}, 4200, 1.1, 0.0, 11, 0.25,
               {{0, 1.15}, {1, 0.9}}, 601, 0};
  wave air = at_level(hiss(h), active_rms_db(w) - 1);
  // The hiss swells out of the growl rather than cutting in: its loudness grows as the cube
  // of the time, which the ear hears as an even rise over the whole swell.
  int swell = samples_of(STANDOFF_SWELL_S);
  for (int i = 0; i < swell && i < (int)air.size(); i++) air[i] *= std::pow((double)i / swell, 3.0);
  mix_in(w, air, samples_of(HISS_FROM), 1.0);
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
  hiss_shape k{0.04, 12, {{0, 1}, {1, 0}}, 2600, 1.0, 0.3, 0, 0, {{0, 1}, {1, 1}}, seed + 1, 0};
  mix_in(w, hiss(k), samples_of(s(0.79)), 0.3);
  hiss_shape x{s(0.2), 8, {{0, 0.8}, {0.3, 1}, {1, 0}}, 6200, 0.8, 0, 0, 0, {{0, 1}, {1, 1.05}}, seed + 2, 0};
  mix_in(w, hiss(x), samples_of(s(0.82)), 0.3);
  return w;
}

// A meow, "m-i-a-u": the lips part, the jaw drops wide and closes again while the pitch
// takes its own curve, so the harmonic that carries the voice climbs and falls back; it
// dies away over `release` seconds after that.
wave meow(double len, double hz, double rise, double fall, double size, uint64_t seed,
          double release = MEOW_RELEASE_S) {
  voice_shape v = plain_voice(len, seed);
  contour pitch = {{0, hz * 0.85}, {len * 0.3, hz * rise}, {len * 0.65, hz * (rise + 1) / 2}, {len, hz * fall}};
  contour loud = {{0, 0}, {len * 0.08, 0.8}, {len * 0.35, 1}, {len * 0.8, 0.85}, {len, 0}};
  contour mouth = {{0, V_M}, {len * 0.1, V_I}, {len * 0.22, V_E}, {len * 0.42, V_A},
                   {len * 0.6, V_A}, {len * 0.78, V_O}, {len * 0.9, V_U}, {len, V_U}};
  set_timing(v, len, pitch, loud, mouth);
  v.size = size;
  v.vibrato_st = 0.25;
  v.vibrato_hz = 5.5;
  v.breath = 0.12;
  v.rough = 0.08;
  add_release(v, release, RELEASE_DROOP);
  return sing_with_release(v, len);
}

// A chirp, "mrrp?": a rolled murmur that lifts at the end.
wave chirp(double len, double hz, uint64_t seed) {
  voice_shape v = plain_voice(len, seed);
  contour pitch = {{0, hz * 0.8}, {len * 0.45, hz * 0.9}, {len * 0.75, hz * 1.5}, {len, hz * 1.45}};
  contour loud = {{0, 0}, {len * 0.1, 0.7}, {len * 0.6, 0.9}, {len * 0.85, 1}, {len, 0}};
  contour mouth = {{0, V_M}, {len * 0.2, V_U}, {len * 0.6, V_R}, {len * 0.85, V_I}, {len, V_E}};
  set_timing(v, len, pitch, loud, mouth);
  v.trill = timed({{0, 0.9}, {len * 0.55, 0.8}, {len * 0.7, 0}, {len, 0}}, len);
  v.trill_hz = 26;
  v.size = 1.15;
  v.vibrato_st = 0;
  v.rough = 0.05;
  add_release(v, CHIRP_RELEASE_S, RELEASE_DROOP);
  return sing_with_release(v, len);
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
  return chirp(0.45, 520, 720);
}

// A meow.
wave meow_call() { return meow(0.9, 600, 1.25, 0.8, 1.0, 730); }

// A long, plaintive meow.
wave long_meow_call() { return meow(1.6, 560, 1.45, 0.7, 0.95, 740); }

// Two chirps, the second higher.
wave double_chirp_call() {
  wave w;
  mix_in(w, chirp(0.3, 600, 750), 0, 0.85);
  mix_in(w, chirp(0.38, 680, 751), samples_of(0.38), 1.0);
  return w;
}

// A kitten asking again and again.
wave kitten_call() {
  wave w;
  mix_in(w, meow(0.42, 780, 1.2, 0.9, 1.3, 760, KITTEN_RELEASE_S), 0, 0.8);
  mix_in(w, meow(0.48, 820, 1.25, 0.85, 1.3, 761, KITTEN_RELEASE_S), samples_of(0.72), 0.85);
  mix_in(w, meow(0.7, 760, 1.4, 1.15, 1.3, 762, KITTEN_RELEASE_S), samples_of(1.5), 1.0);
  return w;
}

// The cave bed at its length.
wave cave_loop() { return cave_bed(CAVE_SECONDS); }

// How a sample is finished: a one-shot fades at both ends and ends in silence, the loop is
// left whole so its joint stays seamless, the tune's last chord dies away.
enum ending { ONE_SHOT, LOOP, TUNE };

// One sample of the game: the entry of `sound` that names its file, what makes it, how it ends.
struct sample_job {
  int index;           // entry of the `sound` table, which names the file
  wave (*make)(int);   // makes the sound
  int which;           // which of its family the maker makes
  ending end;          // how it is finished
  double loudness_db;  // its active loudness in the mix
  double ceiling_db;   // the highest its peaks may reach
};

constexpr sample_job SAMPLE_JOBS[] = {
    {SND_MROWLIX, no_param<wave, name_called>, 0, ONE_SHOT, CALL_DB, CEILING_DB},           // the name called
    {SND_MROWLIX_2, no_param<wave, name_called_slowly>, 0, ONE_SHOT, CALL_DB, CEILING_DB},  // the name, slower
    {SND_MENU_1, no_param<wave, chirp_call>, 0, ONE_SHOT, CALL_DB, CEILING_DB},             // a chirp
    {SND_MENU_2, no_param<wave, meow_call>, 0, ONE_SHOT, CALL_DB, CEILING_DB},              // a meow
    {SND_MENU_3, no_param<wave, long_meow_call>, 0, ONE_SHOT, CALL_DB, CEILING_DB},         // a long meow
    {SND_MENU_4, no_param<wave, double_chirp_call>, 0, ONE_SHOT, CALL_DB, CEILING_DB},      // two chirps
    {SND_MEOWING, no_param<wave, kitten_call>, 0, ONE_SHOT, CALL_DB, CEILING_DB},           // a kitten
    {SND_AMBIENT, no_param<wave, cave_loop>, 0, LOOP, CAVE_DB, CEILING_DB},                 // the cave loop
    {SND_BRUTAL_FIRST + 0, brutal_stinger, 0, ONE_SHOT, STINGER_DB, CEILING_DB},            // boom and low chord
    {SND_BRUTAL_FIRST + 1, brutal_stinger, 1, ONE_SHOT, STINGER_DB, CEILING_DB},            // shriek over a bell
    {SND_BRUTAL_FIRST + 2, brutal_stinger, 2, ONE_SHOT, STINGER_DB, CEILING_DB},            // swell into a boom
    {SND_BRUTAL_FIRST + 3, brutal_stinger, 3, ONE_SHOT, STINGER_DB, CEILING_DB},            // iron clang
    {SND_BRUTAL_FIRST + 4, brutal_stinger, 4, ONE_SHOT, STINGER_DB, CEILING_DB},            // two screams
    {SND_BRUTAL_FIRST + 5, brutal_stinger, 5, ONE_SHOT, STINGER_DB, CEILING_DB},            // high cluster
    {SND_BRUTAL_FIRST + 6, brutal_stinger, 6, ONE_SHOT, STINGER_DB, CEILING_DB},            // falling howl
    {SND_BRUTAL_FIRST + 7, brutal_stinger, 7, ONE_SHOT, STINGER_DB, CEILING_DB},            // wobbling bell
    {SND_BRUTAL_FIRST + 8, brutal_stinger, 8, ONE_SHOT, STINGER_DB, CEILING_DB},            // hiss into a stab
    {SND_BRUTAL_FIRST + 9, brutal_stinger, 9, ONE_SHOT, STINGER_DB, CEILING_DB},            // monstrous roar
    {SND_BRUTAL_FIRST + 10, brutal_stinger, 10, ONE_SHOT, STINGER_DB, CEILING_DB},          // broken static
    {SND_STANDOFF, no_param<wave, standoff_cry>, 0, ONE_SHOT, GROWL_DB, CEILING_DB},        // growl into a hiss
    {SND_ATTACK_FIRST + 0, attack_cry, 0, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           // claw cries
    {SND_ATTACK_FIRST + 1, attack_cry, 1, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_ATTACK_FIRST + 2, attack_cry, 2, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_ATTACK_FIRST + 3, attack_cry, 3, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_ATTACK_FIRST + 4, attack_cry, 4, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_ATTACK_FIRST + 5, attack_cry, 5, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_ATTACK_FIRST + 6, attack_cry, 6, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},           //
    {SND_GETHIT_FIRST + 0, gethit_cry, 0, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              // clawed yelps
    {SND_GETHIT_FIRST + 1, gethit_cry, 1, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_GETHIT_FIRST + 2, gethit_cry, 2, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_GETHIT_FIRST + 3, gethit_cry, 3, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_GETHIT_FIRST + 4, gethit_cry, 4, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_GETHIT_FIRST + 5, gethit_cry, 5, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_GETHIT_FIRST + 6, gethit_cry, 6, ONE_SHOT, HIT_DB, FIGHT_CEILING_DB},              //
    {SND_BERSERK_FIRST + 0, berserk_cry, 0, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},         // berserk screams
    {SND_BERSERK_FIRST + 1, berserk_cry, 1, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},         //
    {SND_BERSERK_FIRST + 2, berserk_cry, 2, ONE_SHOT, IMPACT_DB, FIGHT_CEILING_DB},         //
    {SND_GROWL_FIRST + 0, growl_cry, 0, ONE_SHOT, GROWL_DB, CEILING_DB},                    // growls
    {SND_GROWL_FIRST + 1, growl_cry, 1, ONE_SHOT, GROWL_DB, CEILING_DB},                    //
    {SND_GROWL_FIRST + 2, growl_cry, 2, ONE_SHOT, GROWL_DB, CEILING_DB},                    //
    {SND_GROWL_FIRST + 3, growl_cry, 3, ONE_SHOT, GROWL_DB, CEILING_DB},                    //
    {SND_HISS_FIRST + 0, hiss_cry, 0, ONE_SHOT, HISS_DB, CEILING_DB},                       // hisses
    {SND_HISS_FIRST + 1, hiss_cry, 1, ONE_SHOT, HISS_DB, CEILING_DB},                       //
    {SND_HISS_FIRST + 2, hiss_cry, 2, ONE_SHOT, HISS_DB, CEILING_DB},                       //
    {SND_HISS_FIRST + 3, hiss_cry, 3, ONE_SHOT, HISS_DB, CEILING_DB},                       //
    {SND_HISS_FIRST + 4, hiss_cry, 4, ONE_SHOT, HISS_DB, CEILING_DB},                       //
    {SND_MUSIC, no_param<wave, vermisong>, 0, TUNE, MUSIC_DB, CEILING_DB},                  // the fight-end tune
};

static_assert(one_job_per_file(SAMPLE_JOBS, SAMPLE_FILES, [](const sample_job& j) { return j.index; },
                               [](const sample_entry& s) { return s.index; }),
              "every sample the game loads needs one row of SAMPLE_JOBS");

// Makes one sample as its row says, finishes it and writes it with its review picture.
bool make_sample(const sample_job& job, const std::string& data, const std::string& review) {
  wave w = job.make(job.which);
  if (job.end != LOOP) finish(w, FADE_IN_MS, job.end == TUNE ? VERMISONG_FADE_MS : FADE_OUT_MS);
  set_loudness(w, job.loudness_db, job.ceiling_db);
  if (job.end != LOOP) w.resize(w.size() + samples_of(TAIL_MS / 1000), 0.0);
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

// Writes one sample and its spectrogram, the same bytes a full run writes: no sample
// hangs on another, so it is simply made.
bool make_sample_file(const std::string& file, const std::string& data, const std::string& review) {
  const sample_job* job = sample_job_for(file);
  return job && make_sample(*job, data, review);
}
