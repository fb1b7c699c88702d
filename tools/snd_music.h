// The game's music and backgrounds: the looping cave bed, the menu's flash
// stingers and the fight-end tune.
#ifndef MROWLIX_SND_MUSIC_H
#define MROWLIX_SND_MUSIC_H

#include "snd_dsp.h"

namespace snd {

// The dark ambient bed under every screen; its end runs straight into its start, so it
// takes no fades. Its drips fall at no regular interval.
wave cave_bed(double seconds);

// One of the eleven harsh stingers of the menu's flashes (0..10); not yet finished.
wave brutal_stinger(int which);

// The fight-end tune: melody, bass, chords and drums, with a cat choir, in sections that
// build, break down and build again; not yet finished.
wave vermisong();

}  // namespace snd

#endif
