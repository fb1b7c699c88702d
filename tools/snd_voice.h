// The cat's voice: a pitched, rough source through gliding mouth resonances
// (meows, yowls, yelps, screams and growls), and hisses from shaped noise.
#ifndef MROWLIX_SND_VOICE_H
#define MROWLIX_SND_VOICE_H

#include "snd_dsp.h"

namespace snd {

// Mouth shapes a voice glides between.
enum vowel { V_M, V_I, V_E, V_A, V_O, V_U, V_R, VOWELS };

// Everything that makes one voiced cry.
struct voice_shape {
  double seconds;        // length of the cry
  contour pitch;         // fundamental in Hz over the cry
  contour loud;          // loudness 0..1 over the cry
  contour mouth;         // vowel ids over the cry; glides between neighbours
  double size;           // resonance scale: above 1 a smaller cat, below 1 a bigger one
  double vibrato_hz;     // rate of the vibrato
  double vibrato_st;     // its depth in semitones
  double jitter_st;      // random pitch wander in semitones
  double jitter_hz;      // how fast the pitch wanders
  double breath;         // breath noise 0..1 beside the tone
  double rough;          // period-to-period roughness 0..1 (subharmonics, shimmer)
  double drive;          // saturation, 0 = clean
  double bright;         // source brightness 0..1
  contour trill;         // depth 0..1 of the rolled "rrr" (fast loudness pulses) over the cry
  double trill_hz;       // rate of those pulses
  double top_hz;         // everything above is rolled off after the drive; 0 keeps it all
  uint64_t seed;         // seed of every noise in the cry
};

// A voice_shape with mild defaults for the given length and seed.
voice_shape plain_voice(double seconds, uint64_t seed);

// Renders a voiced cry (not yet finished: no fades, no peak scaling).
wave sing(const voice_shape& v);

// Everything that makes one hiss.
struct hiss_shape {
  double seconds;        // length of the hiss
  double attack_ms;      // rise time of the onset
  contour loud;          // loudness 0..1 over the hiss, after the onset
  double centre_hz;      // main band of the noise
  double spread;         // how wide the bands are, 0.5..2
  double spit;           // strength of the spat burst at the onset, 0..1
  double tremor_hz;      // rate of the shaky breath
  double tremor;         // depth of that shake 0..1
  contour sweep;         // band centre multiplier over the hiss
  uint64_t seed;         // seed of the noise
  double top_hz;         // the teeth's edge: the breath is rolled off steeply above this; 0 keeps it all
};

// Renders a hiss (not yet finished).
wave hiss(const hiss_shape& h);

}  // namespace snd

#endif
