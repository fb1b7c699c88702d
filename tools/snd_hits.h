// The body of a fight under the cats' voices: the rush of a swiping paw and the crack
// and thump where it lands.
#ifndef MROWLIX_SND_HITS_H
#define MROWLIX_SND_HITS_H

#include "snd_dsp.h"

namespace snd {

// The rush of air past a swiping paw: noise in a band that sweeps as the paw passes.
struct whoosh_shape {
  double seconds;        // length of the swipe
  double from_hz;        // band centre as it starts
  double to_hz;          // band centre as it ends
  double width;          // band width as a share of its centre, 0.3..1.5
  double peak_at;        // fraction of the swipe where it is loudest (the paw passing closest)
  uint64_t seed;         // seed of its noise
  double opening;        // its level as it starts, a share of its peak: a paw already in motion
};

// Renders a swipe: it swells to its peak and dies away again, ending in silence.
wave whoosh(const whoosh_shape& s);

// Where a paw lands: a short crack of fur and skin over a dull thump of the body.
struct impact_shape {
  double snap_hz;        // centre of the crack
  double snap_ms;        // how fast the crack dies
  double thump_hz;       // pitch the thump settles to
  double thump_ms;       // how fast the thump dies
  double thump;          // the thump's share beside the crack, 0..1
  uint64_t seed;         // seed of the crack's noise
};

// Renders a blow: it rises within a millisecond and is gone within 200 ms.
wave impact(const impact_shape& s);

}  // namespace snd

#endif
