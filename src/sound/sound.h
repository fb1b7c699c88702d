// The sound's mute and the fight's pause, and the signs that show them.
#ifndef MROWLIX_SOUND_H
#define MROWLIX_SOUND_H

struct BITMAP;
struct sim_state;

// ---------------------------------------------------------------------------
// The fight's pause and the sound's mute (pause_mute.cpp)
// ---------------------------------------------------------------------------

void read_toggle_keys(const sim_state* shown = nullptr);  // once per frame after read_pads: M mutes in the menu and a fight of the state shown (the game when null)
bool fight_paused();                   // the game's fight in progress is paused: nothing steps or moves
void draw_paused_fight(BITMAP* target);  // the frozen fight with its sign
void release_paused_fight();           // the frozen picture forgotten once the pause is over
void reset_pause_mute();               // no pause picture, sound on, no sign
void draw_sound_sign(BITMAP* target);  // the mute sign, for a second after M
// A framed line of the game's font, enlarged `scale` times, centred across the screen below top;
// returns the sign's bottom edge.
int draw_sign(BITMAP* target, const char* text, int scale, int top);
void start_sound_settings();           // the settings' volume and mute, once the sound is installed
void set_muted(bool muted);            // silences every voice, or gives each its volume back
void sound_volume_changed();           // the settings' volume heard from now on (unless muted)
bool sound_muted();                    // M has silenced every voice

#endif
