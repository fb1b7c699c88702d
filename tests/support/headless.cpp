// Headless Allegro for the tests, the match driver, the benchmarks and the probe.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The recording driver plays nothing: it keeps the last settings of 16 voices in `voices` and
// appends each start or stop to `events`, which tests read through sound_events, playing_samples
// and playing_volume.
const int VOICES = 16;

struct voice_slot {
  const SAMPLE* sample;
  bool playing;
  int volume;
  int pan;
  int frequency;  // absolute, in Hz
  int playmode;
};

voice_slot voices[VOICES];
std::vector<sound_event> events;

int rec_detect(int) { return TRUE; }
int rec_init(int, int) { return 0; }
void rec_exit(int) {}
int rec_set_mixer_volume(int) { return 0; }
int rec_get_mixer_volume() { return 255; }
void* rec_lock_voice(int, int, int) { return nullptr; }
void rec_unlock_voice(int) {}
int rec_buffer_size() { return 0; }

sound_event event_of(int v, bool start) {
  const voice_slot& s = voices[v];
  int relative = 1000;
  // Rounded to the nearest thousandth: a 22050 Hz sample on a voice at 11000 Hz gives (11000000 +
  // 11025) / 22050 = 499. Without a sample or a rate it stays 1000, which also avoids a division
  // by zero.
  if (s.sample && s.sample->freq > 0) relative = (int)(((long long)s.frequency * 1000 + s.sample->freq / 2) / s.sample->freq);
  return {start, const_cast<SAMPLE*>(s.sample), s.volume, s.pan, relative, (s.playmode & PLAYMODE_LOOP) != 0};
}

// A slot starts from full volume, centre pan, the sample's own rate and no loop, so a voice nobody
// adjusts is recorded at relative frequency 1000.
void rec_init_voice(int v, const SAMPLE* sample) {
  voices[v] = {sample, false, 255, 128, sample ? sample->freq : 0, 0};
}
void rec_release_voice(int v) {
  // The stop is noted before the slot is emptied, because event_of reads the sample from it. A
  // voice already stopped adds no second event.
  if (voices[v].playing) events.push_back(event_of(v, false));
  voices[v].playing = false;
  voices[v].sample = nullptr;
}
void rec_start_voice(int v) {
  voices[v].playing = true;
  // The event copies the voice's settings at this moment; changing volume, pan or frequency later
  // leaves it as it is.
  events.push_back(event_of(v, true));
}
void rec_stop_voice(int v) {
  if (voices[v].playing) events.push_back(event_of(v, false));
  voices[v].playing = false;
}
void rec_loop_voice(int v, int playmode) { voices[v].playmode = playmode; }
// No time passes for a voice: its position stays 0 until a stop or release, then -1 tells Allegro
// it has finished. Even a sample that does not loop therefore counts as playing until then.
int rec_get_position(int v) { return voices[v].playing ? 0 : -1; }
void rec_set_position(int, int) {}
int rec_get_volume(int v) { return voices[v].volume; }
void rec_set_volume(int v, int volume) { voices[v].volume = volume; }
// Ramps and sweeps jump straight to their end value, as nothing here would step them.
void rec_ramp_volume(int v, int, int endvol) { voices[v].volume = endvol; }
void rec_stop_volume_ramp(int) {}
int rec_get_frequency(int v) { return voices[v].frequency; }
void rec_set_frequency(int v, int f) { voices[v].frequency = f; }
void rec_sweep_frequency(int v, int, int f) { voices[v].frequency = f; }
void rec_stop_frequency_sweep(int) {}
int rec_get_pan(int v) { return voices[v].pan; }
void rec_set_pan(int v, int pan) { voices[v].pan = pan; }
void rec_sweep_pan(int v, int, int pan) { voices[v].pan = pan; }
void rec_stop_pan_sweep(int) {}
void rec_set_echo(int, int, int) {}
void rec_set_tremolo(int, int, int) {}
void rec_set_vibrato(int, int, int) {}

DIGI_DRIVER recording_driver;
GFX_DRIVER fake_gfx;
bool started = false;
bool data_loaded = false;

// A headless start-up that cannot go on: says why and ends the program.
[[noreturn]] void give_up(const char* what, const char* detail) {
  std::fprintf(stderr, "headless: %s %s\n", what, detail);
  std::abort();
}

}  // namespace

void headless_start(bool record_sound) {
  // The first call's record_sound holds for the whole process: once match_start has asked for no
  // sound, the headless_start inside headless_load cannot bring recording back.
  if (started) return;
  started = true;
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) give_up("cannot start Allegro:", allegro_error);
  // Must come before any create_bitmap, which takes its depth from here; the screen and the test
  // pages then share 32 bits.
  set_color_depth(32);
  fake_gfx.id = AL_ID('T', 'E', 'S', 'T');
  fake_gfx.name = fake_gfx.desc = fake_gfx.ascii_name = "headless";
  fake_gfx.w = SCREEN_WIDTH;
  fake_gfx.h = SCREEN_HEIGHT;
  gfx_driver = &fake_gfx;
  screen = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!screen) give_up("no memory for the screen", "");
  clear_bitmap(screen);
  // With no sound device every play and stop is a no-op, as on a machine without a card.
  install_sound(DIGI_NONE, MIDI_NONE, nullptr);
  if (!record_sound) return;

  DIGI_DRIVER& d = recording_driver;
  d.id = AL_ID('R', 'E', 'C', ' ');
  d.name = d.desc = d.ascii_name = "recording";
  d.voices = VOICES;
  d.basevoice = 0;
  d.max_voices = VOICES;
  d.def_voices = VOICES;
  d.detect = rec_detect;
  d.init = rec_init;
  d.exit = rec_exit;
  d.set_mixer_volume = rec_set_mixer_volume;
  d.get_mixer_volume = rec_get_mixer_volume;
  d.lock_voice = rec_lock_voice;
  d.unlock_voice = rec_unlock_voice;
  d.buffer_size = rec_buffer_size;
  d.init_voice = rec_init_voice;
  d.release_voice = rec_release_voice;
  d.start_voice = rec_start_voice;
  d.stop_voice = rec_stop_voice;
  d.loop_voice = rec_loop_voice;
  d.get_position = rec_get_position;
  d.set_position = rec_set_position;
  d.get_volume = rec_get_volume;
  d.set_volume = rec_set_volume;
  d.ramp_volume = rec_ramp_volume;
  d.stop_volume_ramp = rec_stop_volume_ramp;
  d.get_frequency = rec_get_frequency;
  d.set_frequency = rec_set_frequency;
  d.sweep_frequency = rec_sweep_frequency;
  d.stop_frequency_sweep = rec_stop_frequency_sweep;
  d.get_pan = rec_get_pan;
  d.set_pan = rec_set_pan;
  d.sweep_pan = rec_sweep_pan;
  d.stop_pan_sweep = rec_stop_pan_sweep;
  d.set_echo = rec_set_echo;
  d.set_tremolo = rec_set_tremolo;
  d.set_vibrato = rec_set_vibrato;
  // Swapped in only after install_sound, which sets digi_driver itself and would replace this one.
  digi_driver = &recording_driver;
}

bool headless_load(const char* data_dir, const char* who) {
  headless_start();
  // Once the data are in, data_dir is ignored and the working folder is left alone.
  if (data_loaded) return true;
  if (data_dir && chdir(data_dir) != 0) {
    std::fprintf(stderr, "%s: no data folder at %s\n", who, data_dir);
    return false;
  }
  if (!load_game(who)) return false;
  // Set only after a successful load, so a failed one can be tried again.
  data_loaded = true;
  clear_bitmap(screen);
  clear_sound_events();
  return true;
}

void headless_load_data() {
  if (!headless_load(MROWLIX_DATA_DIR, "headless")) std::abort();
}

obj_data* headless_start_game() {
  headless_load_data();
  static bool rooms_started = false;
  if (!rooms_started) {
    rooms_started = true;
    start_rooms();
  }
  return cp;
}

obj_data* headless_fresh_game() {
  headless_load_data();
  return headless_reset_game();
}

obj_data* headless_reset_game() {
  for (const switch_word& w : SWITCH_WORDS) *w.flag = false;
  set_display = DISPLAY_PLAIN;
  shut_down = false;
  use_settings(DEFAULT_SETTINGS);
  settings_problems.clear();
  reset_help();
  fps = 0;
  frame = 0;
  ticks = 0;
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
  reset_keys();
  reset_pause_mute();
  menu_reset();
  selection_release_bitmaps();
  release_fight_display();
  release_mutant_pictures();
  // Stopping a playing voice records a stop event, so the voices go silent first and the list is
  // cleared after; the other way round a test would begin with stray stops.
  for (int i = 0; i < SOUND_COUNT; i++)
    if (sound[i]) stop_sample(sound[i]);
  clear_sound_events();
  // Seeded ahead of reset_game, so any random numbers the reset draws are the same each time.
  seed_random(1);
  reset_game();
  return cp;
}

// The caller owns the page and frees it with destroy_bitmap, as FightTest::TearDown does.
BITMAP* new_page() {
  BITMAP* page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  clear_bitmap(page);
  return page;
}

// This is the live list, not a copy: later sounds extend it and clear_sound_events empties it
// under the caller.
const std::vector<sound_event>& sound_events() { return events; }
void clear_sound_events() { events.clear(); }

// Goes voice by voice, so a sample playing on two voices is listed twice.
std::vector<SAMPLE*> playing_samples() {
  std::vector<SAMPLE*> out;
  for (const voice_slot& v : voices)
    if (v.playing) out.push_back(const_cast<SAMPLE*>(v.sample));
  return out;
}

// "First" means the lowest voice number, not the earliest start.
int playing_volume(const SAMPLE* sample) {
  for (const voice_slot& v : voices)
    if (v.playing && v.sample == sample) return v.volume;
  return -1;
}

box drawn_box(BITMAP* page) {
  // Starts inside out, so the first lit pixel sets all four sides: a lone pixel at (5,7) gives 5,
  // 7, 5, 7. A black page keeps its width and height as l and t.
  box bx = {page->w, page->h, -1, -1};
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++) {
      int c = getpixel(page, x, y);
      // Compares the colour parts rather than the whole value, so a black pixel with alpha bits
      // set still counts as black.
      if (getr(c) == 0 && getg(c) == 0 && getb(c) == 0) continue;
      if (x < bx.l) bx.l = x;
      if (x > bx.r) bx.r = x;
      if (y < bx.t) bx.t = y;
      if (y > bx.b) bx.b = y;
    }
  return bx;
}

void hold_key(int code, bool down) {
  key[code] = down ? 1 : 0;
  read_pads();
}

void release_all_keys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
  // One read after the whole array is cleared, so the pads see all the keys let go together.
  read_pads();
}
