// The fight's pause and the sound's mute: a paused fight holds every field of both fighters
// and the controller, its page and its sounds while keys are mashed; escape still leaves it;
// once the fight is over P and M are any key; M silences every voice and gives each its
// volume back, with a sign for a second; the settings' volume scales every sample.
#include <allegro.h>

#include "headless.h"
#include "match.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned SEED = 5;
const int PAUSED_FRAMES = 600;

// The game's state as it stands; its count of steps taken, which runs on through a pause, is
// left out by taking it from `other`.
sim_state now_beside(const sim_state& other) {
  sim_state s = game;
  s.frame = other.frame;
  return s;
}

// The first field of the game's state that differs from `before`, by name; "" when none does.
std::string differences(const sim_state& before) { return sim_first_difference(now_beside(before), before); }

// A hash of every pixel of the match page.
unsigned long long page_hash() {
  BITMAP* p = match_page();
  unsigned long long h = 1469598103934665603ull;
  for (int y = 0; y < p->h; y++)
    for (int x = 0; x < p->w; x++) h = (h ^ (unsigned)getpixel(p, x, y)) * 1099511628211ull;
  return h;
}

// A fresh game driven by the match driver, with the recording sound driver and the cave's
// murmur playing, as the program starts it.
void fresh_match() {
  headless_fresh_game();
  ASSERT_TRUE(match_start(SEED, MROWLIX_DATA_DIR));
  if (playing_volume(sound[SND_AMBIENT]) < 0) start_ambience();
}

// The fresh game in a one-player fight that has run a while with player 1 mashing its keys.
void fight_a_while() {
  fresh_match();
  ASSERT_TRUE(match_begin_fight(SEED, false, KIND_YELLOW, KIND_GREY));
  match_set_plan(1, PLAN_MASH);
  for (int i = 0; i < 200; i++) match_frame();
  ASSERT_FALSE(cp->fight_over);
}

// How many voices the sound driver saw start since the last clear.
int started_sounds() {
  int n = 0;
  for (const sound_event& e : sound_events()) n += e.start;
  return n;
}

}  // namespace

// P pauses: for 600 frames of mashed keys no field of the game's state changes (both fighters,
// the controller, the CPU's pad and memories, the splashes, the glow, the fight's random
// numbers), the page stands still and no sound starts; P again and the fight goes on.
TEST(Pause, HoldsEveryFieldForSixHundredFrames) {
  fight_a_while();
  match_tap(KEY_P);
  ASSERT_TRUE(fight_paused());
  const sim_state before = game;
  const unsigned long long page = page_hash();
  clear_sound_events();
  for (int i = 0; i < PAUSED_FRAMES; i++) {
    match_frame();
    ASSERT_TRUE(fight_paused()) << "frame " << i;
    ASSERT_EQ(differences(before), "") << "frame " << i;
    ASSERT_EQ(page_hash(), page) << "frame " << i;
  }
  EXPECT_EQ(started_sounds(), 0);
  match_tap(KEY_P);
  EXPECT_FALSE(fight_paused());
  for (int i = 0; i < 30; i++) match_frame();
  EXPECT_NE(differences(before), "") << "the fight went on";
}

// The Pause key pauses as P does, and P also goes on from it.
TEST(Pause, ThePauseKeyToo) {
  fight_a_while();
  match_tap(KEY_PAUSE);
  EXPECT_TRUE(fight_paused());
  match_tap(KEY_P);
  EXPECT_FALSE(fight_paused());
}

// The paused page is the last page of the fight with the sign over it, and the rate readout
// stands still with it.
TEST(Pause, ThePageShowsTheFrozenFightWithItsSign) {
  fight_a_while();
  BITMAP* last = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  // P held until the key scan sees it; `last` is the page before the first paused frame.
  for (int i = 0; i < 2 && !fight_paused(); i++) {
    blit(match_page(), last, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    // P alone held, as the player lets go of the fight's keys to pause.
    release_all_keys();
    hold_key(KEY_P);
    match_step();
  }
  release_all_keys();
  ASSERT_TRUE(fight_paused());
  int same = 0, changed_rows = 0;
  for (int y = 0; y < SCREEN_HEIGHT; y++) {
    bool row_changed = false;
    for (int x = 0; x < SCREEN_WIDTH; x++) {
      if (getpixel(match_page(), x, y) == getpixel(last, x, y))
        same++;
      else
        row_changed = true;
    }
    changed_rows += row_changed;
  }
  destroy_bitmap(last);
  EXPECT_GT(same, SCREEN_WIDTH * SCREEN_HEIGHT * 9 / 10) << "the fight as it was";
  EXPECT_GT(changed_rows, 30) << "a sign over it";
  EXPECT_LT(changed_rows, 100);
}

// Escape leaves a paused fight for the menu, as it leaves a running one.
TEST(Pause, EscapeStillLeavesForTheMenu) {
  fight_a_while();
  match_tap(KEY_P);
  ASSERT_TRUE(fight_paused());
  match_tap(KEY_ESC);
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_FALSE(fight_paused());
}

// Once the fight is over, P and M are any key, as every other key: no pause, no mute.
TEST(Pause, AfterTheFightPAndMAreAnyKey) {
  fight_a_while();
  match_set_plan(1, PLAN_IDLE);
  match_knock_out(2);
  ASSERT_TRUE(match_run_to_fight_end(2000));
  match_tap(KEY_P);
  EXPECT_FALSE(fight_paused());
  EXPECT_EQ(room, ROOM_MENU) << "P left the fight's end";
  EXPECT_EQ(cpu_level, 2);

  ASSERT_TRUE(match_to_fight(false, KIND_YELLOW, KIND_GREY));
  match_knock_out(2);
  ASSERT_TRUE(match_run_to_fight_end(2000));
  match_tap(KEY_M);
  EXPECT_EQ(room, ROOM_MENU) << "M left the fight's end";
  EXPECT_FALSE(sound_muted());

  match_to_credits();
  ASSERT_EQ(room, ROOM_CREDITS);
  match_tap(KEY_M);
  EXPECT_EQ(room, ROOM_MENU) << "M left the credits";
  EXPECT_FALSE(sound_muted());
}

// M in the menu silences the cave's murmur and anything started meanwhile; M again gives the
// murmur its volume back and full volume to a sample started while muted. A sign says so
// for a second.
TEST(Mute, SilencesEveryVoiceAndGivesItBack) {
  fresh_match();
  for (int i = 0; i < 12; i++) match_frame();
  ASSERT_EQ(playing_volume(sound[SND_AMBIENT]), 255);
  match_tap(KEY_M);
  ASSERT_TRUE(sound_muted());
  EXPECT_EQ(playing_volume(sound[SND_AMBIENT]), 0);
  BITMAP* page = new_page();
  draw_sound_sign(page);
  EXPECT_GE(drawn_box(page).r, 0) << "the sign shows";
  clear_sound_events();
  play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
  ASSERT_FALSE(sound_events().empty());
  EXPECT_EQ(sound_events().back().volume, 0) << "a sample started while muted is silent";

  for (int i = 0; i < 60; i++) match_frame();
  clear_to_color(page, 0);
  draw_sound_sign(page);
  EXPECT_LT(drawn_box(page).r, 0) << "the sign is gone after a second";
  destroy_bitmap(page);

  match_tap(KEY_M);
  EXPECT_FALSE(sound_muted());
  EXPECT_EQ(playing_volume(sound[SND_AMBIENT]), 255);
  EXPECT_EQ(playing_volume(sound[SND_MUSIC]), 255);
}

// M works in a fight too, paused or not, and the fight does not notice.
TEST(Mute, WorksInAFight) {
  fight_a_while();
  match_tap(KEY_M);
  EXPECT_TRUE(sound_muted());
  match_tap(KEY_P);
  match_tap(KEY_M);
  EXPECT_FALSE(sound_muted());
  EXPECT_TRUE(fight_paused());
}

// The settings' volume scales every sample the game plays; at 100 the library's own volume
// is left as it is without a settings file; a muted start silences the murmur from the
// first frame.
TEST(Mute, TheSettingsVolumeAndMute) {
  headless_fresh_game();
  // A volume of the library's that the settings' full volume would not give, to see it stay.
  const int LIBRARY_OWN = 200;
  set_volume(LIBRARY_OWN, -1);
  int library_volume = 0;
  start_sound_settings();
  get_volume(&library_volume, nullptr);
  EXPECT_EQ(library_volume, LIBRARY_OWN) << "untouched at full volume";

  settings.volume = 50;
  start_sound_settings();
  clear_sound_events();
  play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
  ASSERT_FALSE(sound_events().empty());
  EXPECT_EQ(sound_events().back().volume, 128);
  stop_sample(sound[SND_MUSIC]);

  settings.mute = true;
  start_sound_settings();
  start_ambience();
  EXPECT_EQ(playing_volume(sound[SND_AMBIENT]), 0);
  set_muted(false);
  EXPECT_EQ(playing_volume(sound[SND_AMBIENT]), 128) << "full volume, at the settings' half";
  // The library's full volume back for the tests that follow in this process.
  set_volume(255, -1);
}
