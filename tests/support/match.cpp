// The headless match driver: the whole game on a memory page without a display,
// stepped whole frames at a time with scripted keys in Allegro's key array.
#include <allegro.h>

#include "match.h"
#include "platform/platform.h"
#include "input/input.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include "headless.h"
#include "replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const int MENU_ATTEMPTS = 40;        // a flash swallows keys for 25 frames; enough tries to outlast a few
const int SETTLE_FRAMES = 3;         // frames that let a room change and its first drawing happen
const int FIGHT_END_SLIDE = 481;     // frames of the fight-end overlay before a key counts
const int CLAW_REACH = 150;          // a little inside the 160 pixels at which a claw lands
const int FAR_APART = 200;           // the guarding plan walks in from further than this
const int RAGE_FULL_ENOUGH = 600;    // the growling plan attacks once its rage is past this
const int COUNTER_EVERY = 20;        // the guarding plan counters in the first frames of each spell ...
const int COUNTER_FRAMES = 2;        // ... of this many frames
const int MASH_LONGEST_HOLD = 30;    // frames a mashed key is held at most
const int MASH_CHOICES = 8;          // entries of the mashing plan's key table
const int ESCAPE_ODDS = 20;          // only one drawn escape in this many is pressed

const int GAME_KEY_COUNT = 13;       // keys of the all-rooms mashing

// The all-rooms mashing's keys: the menu's, both players' (the guard and growl keys of
// player 1 are the menu's up and down as the game starts), escape and one unbound key.
int game_key(int n) {
  const key_bindings& b = bindings;
  const int keys[GAME_KEY_COUNT] = {
      b.menu.up,        b.menu.down,       b.player[0].forward, b.player[0].back,  b.menu.choose,
      b.player[0].claw, b.player[1].back,  b.player[1].forward, b.player[1].guard, b.player[1].growl,
      b.player[1].claw, KEY_ESC,           KEY_SPACE,
  };
  return keys[n];
}

BITMAP* page;              // the page every frame is composed on
match_plan plans[PLAYERS]; // what each scripted player does
unsigned mash_state = 1;   // the plans' own random numbers, apart from the game's

// Where a scripted player is in its plan; a new plan starts from nothing.
struct plan_state {
  int timer;       // frames into the plan
  int mash_hold;   // frames left of the mashed key
  int mash_key;    // key held by the mashing plan
  bool charging;   // the growling plan is still building rage
};
plan_state plan_of[PLAYERS];
long frames_run;           // frames since start-up
bool script_keys[KEY_MAX]; // keys held by match_tap and the room helpers this frame
bool exit_chosen;          // the menu's exit button was chosen since the last look
replay_file* recording;     // where each frame's input record is noted; null when not recording
uint64_t step_hash;         // the state's hash after the last frame's step

// The plans' own generator, so a plan does not disturb the game's random numbers.
unsigned mash_next() {
  mash_state ^= mash_state << 13;
  mash_state ^= mash_state >> 17;
  mash_state ^= mash_state << 5;
  return mash_state;
}

// Player 1's fighter or player 2's; null outside a fight.
obj_data* fighter_of(int player) {
  if (room != ROOM_FIGHT) return nullptr;
  return player_cat(player);
}

// Distance between the two fighters' left edges.
int fighters_apart(const obj_data* self) {
  const obj_data* opp = opponent_of(self);
  if (!opp) return 0;
  int d = self->x - opp->x;
  return d < 0 ? -d : d;
}

// One player's keys for this frame, by its plan.
void plan_keys(int player) {
  const int i = player - 1;
  const pad_keys& k = bindings.player[i];
  obj_data* self = fighter_of(player);
  plan_state& p = plan_of[i];
  p.timer++;

  switch (plans[i]) {
    case PLAN_IDLE:
      break;
    case PLAN_WALK_AND_CLAW:
      if (!self) break;
      if (fighters_apart(self) > CLAW_REACH) key[k.forward] = 1;
      else key[k.claw] = 1;
      break;
    case PLAN_GUARD_AND_COUNTER:
      if (!self) break;
      if (fighters_apart(self) > FAR_APART) {
        key[k.forward] = 1;
        break;
      }
      key[k.guard] = 1;
      // Counter from the guard hold now and then; holding the claw key all the
      // time would throw the guard away.
      if (self->state == CAT_GUARD && self->image_index == GUARD_HOLD_IMAGE && p.timer % COUNTER_EVERY < COUNTER_FRAMES)
        key[k.claw] = 1;
      break;
    case PLAN_GROWL_THEN_ATTACK:
      if (!self) break;
      if (self->rage <= 0) p.charging = true;
      if (self->rage > RAGE_FULL_ENOUGH) p.charging = false;
      if (p.charging) key[k.growl] = 1;
      else if (fighters_apart(self) > CLAW_REACH) key[k.forward] = 1;
      else key[k.claw] = 1;
      break;
    case PLAN_MASH:
    case PLAN_MASH_ALL:
      if (p.mash_hold <= 0) {
        p.mash_hold = 1 + (int)(mash_next() % MASH_LONGEST_HOLD);
        unsigned pick = mash_next() % MASH_CHOICES;
        if (plans[i] == PLAN_MASH_ALL) {
          // Escape is rare so that fights get a chance to run their course.
          int code = game_key(mash_next() % GAME_KEY_COUNT);
          if (code == KEY_ESC && mash_next() % ESCAPE_ODDS != 0) code = KEY_SPACE;
          p.mash_key = code;
        } else {
          // Forward and attack twice as often as the rest, and now and then nothing.
          const int choice[MASH_CHOICES] = {k.forward, k.forward, k.back, k.guard, k.growl, k.claw, k.claw, 0};
          p.mash_key = choice[pick];
        }
      }
      p.mash_hold--;
      if (p.mash_key > 0 && p.mash_key < KEY_MAX) key[p.mash_key] = 1;
      break;
  }
}

// Which menu button the last Enter chose, from what it did; -1 when the key was lost.
int button_chosen() {
  if (exit_chosen) {
    exit_chosen = false;
    return BUTTON_EXIT;
  }
  if (room == ROOM_CREDITS) return BUTTON_CREDITS;
  if (room == ROOM_SELECTION) return cp->p1_human ? BUTTON_TWO_PLAYERS : BUTTON_ONE_PLAYER;
  return -1;
}

// From the menu, presses the menu button `wanted`. The highlight is not known
// (it stays where the last visit left it), so Enter is pressed, what happened
// tells which button was lit, and the menu is navigated from there. A flash
// swallows keys, so every step is checked and tried again.
bool press_menu_button(int wanted) {
  for (int attempt = 0; attempt < MENU_ATTEMPTS; attempt++) {
    if (room != ROOM_MENU) match_to_menu();
    exit_chosen = false;
    match_tap(bindings.menu.choose);
    int lit = button_chosen();
    if (lit == wanted) return true;
    if (lit < 0) {
      for (int n = 0; n < SETTLE_FRAMES; n++) match_frame();
      continue;
    }
    if (room != ROOM_MENU) match_to_menu();
    for (int n = (wanted - lit + MENU_BUTTONS) % MENU_BUTTONS; n > 0; n--) match_tap(bindings.menu.down);
  }
  return false;
}

}  // namespace

bool match_start(unsigned seed, const char* data_dir) {
  static bool started = false;
  seed_random(seed);
  mash_state = seed * 2654435761u + 1;
  if (mash_state == 0) mash_state = 1;
  match_set_plan(1, PLAN_IDLE);
  match_set_plan(2, PLAN_IDLE);
  if (started) return true;

  // No sound device: a soak of a million frames must not pile up recorded sound events.
  headless_start(false);
  page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page) return false;
  clear_bitmap(page);

  // Loaded once in a process, whoever loads first.
  if (!headless_load(data_dir, "match") || !start_rooms()) return false;
  start_ambience();
  pages.active_page = page;
  started = true;
  seed_random(seed);  // loading may have drawn random numbers; the match starts from the seed
  return true;
}

BITMAP* match_page() { return page; }

void match_set_plan(int player, match_plan plan) {
  if (player != 1 && player != 2) return;
  plans[player - 1] = plan;
  plan_of[player - 1] = plan_state();
}

void match_frame() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = script_keys[i] ? 1 : 0;
  plan_keys(1);
  plan_keys(2);
  match_step();
}

void match_record(replay_file* into) { recording = into; }

uint64_t match_step_hash() { return step_hash; }

void match_step() {
  update_all(&step_hash);
  if (recording) add_replay_frame(recording, devices.current_input);
  redraw_all(page);
  draw_rate_readout(page, nullptr, &game);
  // There is no frame loop here for the exit button to end; the choice is only noted.
  if (shut_down) exit_chosen = true;
  shut_down = false;
  frames_run++;
}

long match_frames() { return frames_run; }

void match_tap(int key_code) {
  // Key edges are scanned every other frame, so a press must last two frames to be seen.
  const int SCAN_FRAMES = 2;
  if (key_code <= 0 || key_code >= KEY_MAX) return;
  script_keys[key_code] = true;
  for (int n = 0; n < SCAN_FRAMES; n++) match_frame();
  script_keys[key_code] = false;
  for (int n = 0; n < SCAN_FRAMES; n++) match_frame();
}

void match_to_menu() {
  if (room != ROOM_MENU) match_tap(KEY_ESC);
  for (int n = 0; n < SETTLE_FRAMES; n++) match_frame();
}

void match_to_selection(bool two_players) {
  if (room == ROOM_SELECTION && cp->p1_human == two_players && !player_cat(1)) return;
  press_menu_button(two_players ? BUTTON_TWO_PLAYERS : BUTTON_ONE_PLAYER);
}

bool match_to_fight(bool two_players, int p1_kind, int p2_kind) {
  match_to_menu();
  match_to_selection(two_players);
  if (room != ROOM_SELECTION) return false;
  // The cursors start on kinds 0 and 1 at every visit; walk them to the wanted cats.
  // Player 1's back key and player 2's forward key both move a cursor one column right.
  for (int n = 0; n < PICKABLE_KINDS && cp->p1_kind != p1_kind; n++) match_tap(bindings.player[0].back);
  if (two_players)
    for (int n = 0; n < PICKABLE_KINDS && cp->p2_kind != p2_kind; n++) match_tap(bindings.player[1].forward);
  match_tap(bindings.player[0].claw);
  if (two_players) match_tap(bindings.player[1].claw);
  return room == ROOM_FIGHT && player_cat(1) && player_cat(2);
}

bool match_begin_fight(unsigned seed, bool two_players, int p1_kind, int p2_kind) {
  if (room == ROOM_FIGHT) match_to_menu();
  cp->p1_human = true;
  cp->p2_human = two_players;
  cp->p1_kind = p1_kind;
  cp->p2_kind = p2_kind;
  cp->fight_over = false;
  if (!begin_fight(cp)) return false;
  seed_random(seed);
  match_set_plan(1, plans[0]);
  match_set_plan(2, plans[1]);
  return true;
}

void match_to_credits() {
  match_to_menu();
  press_menu_button(BUTTON_CREDITS);
}

void match_knock_out(int player) {
  obj_data* who = fighter_of(player);
  if (who) who->health = 0;
}

bool match_run_to_fight_end(long max_frames) {
  long over_for = 0;
  for (long n = 0; n < max_frames; n++) {
    if (room != ROOM_FIGHT) return false;
    // Outside "classic" the overlay also waits for half a second without a key.
    if (cp->fight_over && ++over_for > FIGHT_END_SLIDE && (switches.set_classic || fight_end_key_counts(game))) return true;
    match_frame();
  }
  return false;
}

long match_rss_kb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kb;
}
