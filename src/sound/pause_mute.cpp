// The fight's pause as it is shown, and the sound's mute: the M key, the frozen fight with its
// sign, the mute sign, and the settings' volume. A paused fight takes no step and draws
// nothing new, so it goes on exactly as if the pause had never been.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cstring>
#include <string>

namespace {

const int LIBRARY_VOICES = 256;      // the library's virtual voices, every one a sample may play on
const int FULL_VOLUME = 255;         // the game starts every sample at full volume
const int PERCENT = 100;             // the settings' volume is a percentage of the library's 255
const int SOUND_SIGN_FRAMES = 60;    // the mute sign stays a second ...
const int SOUND_SIGN_LOW_FPS = 30;   // ... at either frame rate
const int SIGN_PADDING = 4;          // pixels between a sign's text and its frame
const int PAUSED_SCALE = 4;          // "PAUSED" in the font at four times its size
const int PAUSED_TOP = 168;          // the pause sign's top, over the fighters
const int PAUSED_HINT_GAP = 4;       // between the big word and the line under it
const int SOUND_SIGN_TOP = 416;      // inside the menu's window, which the menu repaints every frame
const int SIGN_CENTRE_X = SCREEN_WIDTH / 2;  // every sign is centred across the screen

BITMAP* frozen = nullptr;            // the last page shown before the pause, drawn while it lasts
bool muted = false;                  // every voice is silent
int sound_sign_frames = 0;           // frames the mute sign still shows
int saved_volume[LIBRARY_VOICES];    // each voice's volume when the sound was muted, -1 for none
const SAMPLE* saved_sample[LIBRARY_VOICES];  // and the sample it was playing

// The library's digital volume of the settings' percentage.
int digital_volume() { return (settings.volume * FULL_VOLUME + PERCENT / 2) / PERCENT; }

// The page that shows the last finished frame: with two video pages the one not drawn on,
// else the page itself, which still holds it.
BITMAP* last_finished(BITMAP* target) {
  if (page1 && page2 && target == page1) return page2;
  if (page1 && page2 && target == page2) return page1;
  return target;
}

}  // namespace

// M in the menu or a fight (of the state shown, else the game) mutes or unmutes; anywhere else it is left to the screen, as any
// other key. (P, Pause and Start pause the fight through the input record.)
void read_toggle_keys(const sim_state* shown) {
  const sim_state& s = shown ? *shown : game;
  if ((s.room == ROOM_MENU || sim_fighting(s)) && key_pressed[KEY_M]) {
    set_muted(!muted);
    sound_sign_frames = set_low_fps ? SOUND_SIGN_LOW_FPS : SOUND_SIGN_FRAMES;
  }
}

// A framed line of the game's font, enlarged `scale` times, centred across the screen below
// top; returns the sign's bottom edge.
// The font has no ellipsis: it is drawn in its cell as three low dots.
static const char* const ELLIPSIS = "\xe2\x80\xa6";

// Text in the game's font, an ellipsis drawn as one cell of three dots; returns its width.
static int ellipsis_text(BITMAP* target, const std::string& text, int x, int y, int colour) {
  const int cell = text_length(font, " ");
  int at = x;
  size_t from = 0;
  for (;;) {
    const size_t dots = text.find(ELLIPSIS, from);
    const std::string run = text.substr(from, dots == std::string::npos ? std::string::npos : dots - from);
    if (target) textout_ex(target, font, run.c_str(), at, y, colour, -1);
    at += text_length(font, run.c_str());
    if (dots == std::string::npos) break;
    if (target)
      for (int d = 0; d < 3; d++) rectfill(target, at + d * 3, y + 5, at + d * 3 + 1, y + 6, colour);
    at += cell;
    from = dots + std::strlen(ELLIPSIS);
  }
  return at - x;
}

int draw_sign(BITMAP* target, const char* text, int scale, int top) {
  const int w = ellipsis_text(nullptr, text, 0, 0, 0);
  const int h = text_height(font);
  const int box_w = w * scale + 2 * SIGN_PADDING;
  const int box_h = h * scale + 2 * SIGN_PADDING;
  const int x = SIGN_CENTRE_X - box_w / 2;
  rectfill(target, x, top, x + box_w - 1, top + box_h - 1, makecol(0, 0, 0));
  rect(target, x, top, x + box_w - 1, top + box_h - 1, makecol(96, 96, 160));
  BITMAP* words = create_bitmap(w, h);
  if (words) {
    clear_to_color(words, bitmap_mask_color(words));
    ellipsis_text(words, text, 0, 0, makecol(255, 255, 255));
    stretch_sprite(target, words, x + SIGN_PADDING, top + SIGN_PADDING, w * scale, h * scale);
    destroy_bitmap(words);
  }
  return top + box_h;
}

// Whether the game's fight in progress stands still.
bool fight_paused() { return game.paused; }

// The fight goes on from where it stopped: the next pause keeps a picture of its own.
void release_paused_fight() {
  if (frozen) destroy_bitmap(frozen);
  frozen = nullptr;
}

void reset_pause_mute() {
  release_paused_fight();
  set_muted(false);
  sound_sign_frames = 0;
}

// The last page shown before the pause, kept at the first paused frame, with the sign over it.
void draw_paused_fight(BITMAP* target) {
  if (!target) return;
  if (!frozen) {
    BITMAP* shown = last_finished(target);
    frozen = create_bitmap(shown->w, shown->h);
    if (frozen) blit(shown, frozen, 0, 0, 0, 0, shown->w, shown->h);
  }
  if (frozen) blit(frozen, target, 0, 0, 0, 0, frozen->w, frozen->h);
  const int bottom = draw_sign(target, "PAUSED", PAUSED_SCALE, PAUSED_TOP);
  draw_sign(target, "P or Start: play on    Esc: menu", 1, bottom + PAUSED_HINT_GAP);
}

// The mute sign for its second, counted in drawn frames.
void draw_sound_sign(BITMAP* target) {
  if (sound_sign_frames <= 0 || !target) return;
  sound_sign_frames--;
  draw_sign(target, muted ? "SOUND OFF (M)" : "SOUND ON (M)", 1, SOUND_SIGN_TOP);
}

// The settings' volume and mute, right after the sound is installed.
void start_sound_settings() {
  // At full volume the library's own setting stays untouched, as without a settings file.
  if (settings.volume != PERCENT) set_volume(digital_volume(), -1);
  if (settings.mute) set_muted(true);
}

// The library scales every voice by its digital volume and reads a voice's volume back through
// the same scale, so at 0 each voice's own volume is lost: it is kept here until the sound
// comes back. A voice started while muted gets full volume, as the game starts every sample.
void set_muted(bool on) {
  if (on == muted) return;
  muted = on;
  if (on) {
    for (int v = 0; v < LIBRARY_VOICES; v++) {
      saved_sample[v] = voice_check(v);
      saved_volume[v] = saved_sample[v] ? voice_get_volume(v) : -1;
    }
    set_volume(0, -1);
    return;
  }
  set_volume(digital_volume(), -1);
  for (int v = 0; v < LIBRARY_VOICES; v++) {
    const SAMPLE* s = voice_check(v);
    if (!s) continue;
    voice_set_volume(v, s == saved_sample[v] && saved_volume[v] >= 0 ? saved_volume[v] : FULL_VOLUME);
  }
}

// The settings' volume from now on; a muted game stays silent until M.
void sound_volume_changed() {
  if (!muted) set_volume(digital_volume(), -1);
}

// Whether M has silenced the game.
bool sound_muted() { return muted; }
