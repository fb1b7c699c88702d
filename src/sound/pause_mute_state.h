// The pause's frozen picture and the sound's mute: their record. One for the program; a fresh
// one is no pause picture, sound on and no sign.
#ifndef MROWLIX_PAUSE_MUTE_STATE_H
#define MROWLIX_PAUSE_MUTE_STATE_H

struct BITMAP;
struct SAMPLE;

const int LIBRARY_VOICES = 256;  // the library's virtual voices, every one a sample may play on

// The pause as shown and the mute as heard.
struct pause_mute_state {
  BITMAP* frozen = nullptr;              // the last page shown before the pause, drawn while it lasts
  bool muted = false;                    // every voice is silent
  int sound_sign_frames = 0;             // frames the mute sign still shows
  int saved_volume[LIBRARY_VOICES] = {};  // each voice's volume when the sound was muted, -1 for none
  const SAMPLE* saved_sample[LIBRARY_VOICES] = {};  // and the sample it was playing
};
extern pause_mute_state pause_mute;  // the program's pause picture and mute

#endif
