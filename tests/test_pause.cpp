// The fight's pause and the sound's mute: a paused fight holds every field of both fighters
// and the controller, its page and its sounds while keys are mashed; escape still leaves it;
// once the fight is over P and M are any key; M silences every voice and gives each its
// volume back, with a sign for a second; the settings' volume scales every sample.
#include "headless.h"
#include "match.h"
#include "replay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const unsigned SEED = 5;
const int PAUSED_FRAMES = 600;

// Every field of two records that differs, by name.
std::string record_differences(const obj_data& a, const obj_data& b) {
  std::ostringstream d;
#define FIELD(f) \
  if (a.f != b.f) d << " " #f;
  FIELD(type) FIELD(next) FIELD(step) FIELD(draw) FIELD(x) FIELD(y) FIELD(depth)
  FIELD(p1_kind) FIELD(p2_kind) FIELD(p1_human) FIELD(p2_human) FIELD(p1_cat) FIELD(p2_cat) FIELD(fight_over)
  FIELD(portrait) FIELD(label) FIELD(faces_left) FIELD(state) FIELD(image_index) FIELD(image_timer)
  FIELD(opponent) FIELD(pushed) FIELD(sound_delay) FIELD(health) FIELD(max_health) FIELD(hit_timer)
  FIELD(dead) FIELD(rage) FIELD(max_rage) FIELD(berserk) FIELD(walk_sprite) FIELD(attack_sprite)
  FIELD(growl_sprite) FIELD(guard_sprite) FIELD(cpu) FIELD(knocks_back)
#undef FIELD
  return d.str();
}

// The state a pause must hold: the controller, both fighters, the room, the ladder, the CPU.
struct held_state {
  obj_data controller;  // a copy of the controller's record
  obj_data p1;          // of player 1's fighter
  obj_data p2;          // of player 2's fighter
  int room;             // the room
  int level;            // the ladder level
  aic_data cpu_pad;     // the CPU's pad
  int last_blood;       // frames since a claw landed
};

// The state as it is now.
held_state now() {
  return {*cp, *cp->p1_cat, *cp->p2_cat, room, cpu_level, aic, last_blood};
}

// What differs between two states, by name.
std::string differences(const held_state& a, const held_state& b) {
  std::string d;
  if (!record_differences(a.controller, b.controller).empty()) d += " controller:" + record_differences(a.controller, b.controller);
  if (!record_differences(a.p1, b.p1).empty()) d += " player 1:" + record_differences(a.p1, b.p1);
  if (!record_differences(a.p2, b.p2).empty()) d += " player 2:" + record_differences(a.p2, b.p2);
  if (a.room != b.room) d += " room";
  if (a.level != b.level) d += " level";
  const aic_data& x = a.cpu_pad;
  const aic_data& y = b.cpu_pad;
  if (x.none != y.none || x.hold != y.hold || x.forward != y.forward || x.back != y.back || x.up != y.up ||
      x.down != y.down || x.attack != y.attack)
    d += " the CPU's pad";
  if (a.last_blood != b.last_blood) d += " last_blood";
  return d;
}

// A hash of every pixel of the match page.
unsigned long long page_hash() {
  BITMAP* p = match_page();
  unsigned long long h = 1469598103934665603ull;
  for (int y = 0; y < p->h; y++)
    for (int x = 0; x < p->w; x++) h = (h ^ (unsigned)getpixel(p, x, y)) * 1099511628211ull;
  return h;
}

// The headless game with the recording sound driver, in a one-player fight that has run a
// while with player 1 mashing its keys.
void fight_a_while() {
  headless_start(true);
  ASSERT_TRUE(match_start(SEED, MROWLIX_DATA_DIR));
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

// P pauses: for 600 frames of mashed keys nothing of either fighter, the controller or the
// CPU changes, the page stands still and no sound starts; P again and the fight goes on.
TEST(Pause, HoldsEveryFieldForSixHundredFrames) {
  fight_a_while();
  match_tap(KEY_P);
  ASSERT_TRUE(fight_paused());
  const held_state before = now();
  const unsigned long long page = page_hash();
  clear_sound_events();
  for (int i = 0; i < PAUSED_FRAMES; i++) {
    match_frame();
    ASSERT_TRUE(fight_paused()) << "frame " << i;
    ASSERT_EQ(differences(now(), before), "") << "frame " << i;
    ASSERT_EQ(page_hash(), page) << "frame " << i;
  }
  EXPECT_EQ(started_sounds(), 0);
  match_tap(KEY_P);
  EXPECT_FALSE(fight_paused());
  for (int i = 0; i < 30; i++) match_frame();
  EXPECT_NE(differences(now(), before), "") << "the fight went on";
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
    hold_controls(1u << CTRL_PAUSE);
    match_step();
  }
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
  headless_start(true);
  ASSERT_TRUE(match_start(SEED, MROWLIX_DATA_DIR));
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
  headless_load_data();
  int library_volume = 0;
  start_sound_settings();
  get_volume(&library_volume, nullptr);
  EXPECT_EQ(library_volume, -1) << "untouched at full volume";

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
}
