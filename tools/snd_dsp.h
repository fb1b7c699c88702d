// Building blocks of the game's sounds: a seeded noise source, smooth contours,
// oscillators, resonances, the finishing of a sample and its writing to disk.
#ifndef MROWLIX_SND_DSP_H
#define MROWLIX_SND_DSP_H

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

const int RATE = 44100;                  // every sample of the game is written at this rate
const double PI = 3.14159265358979323846;

typedef std::vector<double> wave;        // mono signal, nominally -1..1

// A small seeded generator, so every run of the generator makes the same bytes.
struct rng {
  uint64_t state;                        // xorshift state, never zero
  explicit rng(uint64_t seed);
  uint32_t next();                       // next raw 32-bit value
  double uniform();                      // 0..1
  double bipolar();                      // -1..1
  double range(double lo, double hi);    // lo..hi
};

// One point of a contour: a value reached at a time given as a fraction 0..1 of the sound.
struct key {
  double at;                             // time, fraction of the whole sound
  double value;                          // value reached there
};
typedef std::vector<key> contour;

// Value of a contour at fraction t, eased between points so glides have no corners.
double contour_at(const contour& c, double t);

// A slowly wandering value around 0 (about -1..1), for jitter and drift.
struct wander {
  rng gen;                               // its own noise
  double value;                          // current smoothed value
  double coeff;                          // smoothing per sample
  wander(uint64_t seed, double hz);
  double tick();
};

// A band-limited sawtooth whose frequency may change every sample (PolyBLEP).
struct saw_osc {
  double phase;                          // 0..1
  saw_osc() : phase(0) {}
  double tick(double hz);
};

// One resonance (formant or band), its centre and width movable every sample.
struct resonance {
  double b0, a1, a2;                     // normalised two-pole, zeros at DC and Nyquist
  double x1, x2, y1, y2;                 // filter memory
  resonance();
  void set(double hz, double bandwidth);
  double tick(double in);
};

// A resonant low-pass (two-pole), cutoff movable every sample.
struct lowpass {
  double x1, x2, y1, y2;                 // filter memory
  lowpass() : x1(0), x2(0), y1(0), y2(0) {}
  double tick(double in, double hz, double q);
};

// Simple one-pole high-pass for removing rumble and DC.
struct highpass {
  double x1, y1;                         // filter memory
  highpass() : x1(0), y1(0) {}
  double tick(double in, double hz);
};

// Converts a MIDI note number to its frequency.
double note_hz(double midi);
// Converts decibels to a linear gain.
double db(double decibels);

// Samples in a duration.
int samples_of(double seconds);

// Adds `part` into `into` starting at sample `at`, scaled by `gain`; grows `into` as needed.
void mix_in(wave& into, const wave& part, int at, double gain);

// Ends a sound: removes DC and rumble, and fades both ends over the given times (raised cosine).
void finish(wave& w, double fade_in_ms, double fade_out_ms);

// Loudness of a sound as the mix hears it, in dBFS: the RMS over its 20 ms blocks that lie
// within 20 dB of its loudest block, so pauses and dying tails do not count.
double active_rms_db(const wave& w);

// Brings a sound's active loudness to `target_db` dBFS, holding every peak under `ceiling_db`
// with a smooth limiter (a gain that dips over a few milliseconds around each peak).
void set_loudness(wave& w, double target_db, double ceiling_db);

// Rounds off the rare peaks of filtered noise that stand far out of it (past 1.5 times the
// RMS of the 10 ms around): each would otherwise be heard as a click in a hiss or a rush of
// air. For noise only: it would dull a tone.
void tame_peaks(wave& w);

// Scales [from, to) of a sound from gain `a` to gain `b` along a raised cosine, for gates
// that open and close without clicking.
void ramp_gain(wave& w, int from, int to, double a, double b);

// Adds room echo (eight damped combs into four all-passes, mono) to a sound, mixed at `mix`;
// the tail is cut at the sound's end, so leave room for it. Each call builds its own rooms,
// so a sound's echo never depends on what was made before it.
void add_reverb(wave& w, double room, double damping, double mix);

// Rounds to 16-bit values, clamping at full scale.
std::vector<int16_t> to_pcm(const wave& w);

// Writes a 16-bit mono WAV; false (with a message) when it cannot be written.
bool write_wav(const std::string& path, const std::vector<int16_t>& pcm);

// Draws a spectrogram PNG of the sound (time across, frequency up) titled with its name.
bool write_spectrogram(const std::string& path, const std::string& title,
                       const std::vector<int16_t>& pcm);

}  // namespace snd

#endif
