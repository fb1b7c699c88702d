// The helpers drawn over the fight when the settings' helpers are on: a tag over each fighter
// saying whose it is, and under the fight-end overlay the winner by player. Outside "classic",
// under it too, what the ladder brings next and, once a key will count, "press a key".
// Reads the state only.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "draw/draw_caches.h"

#include <vector>

namespace {

const int TAG_PADDING = 3;        // pixels between a tag's letters and its frame
const int TAG_GAP = 4;            // between a tag's foot and the top of its cat
const int TAG_TOP_MOST = 2;       // a tag never leaves the screen at the top
const int OVERLAY_FOOT = 288;     // the fight-end overlay's caption ends this far below the overlay's top
const int SLIDE_FRAMES = 480;     // the overlay is all the way down once the end has slid this far
const int WINNER_GAP = 8;         // between the caption and the winner line
const int WINNER_SCALE = 2;       // the winner line in the game's font at twice its size
const int LADDER_TOP = 40;        // the ladder's line this far below the winner line's top ...
const int PRESS_TOP = 72;         // ... and "press a key" below that
const char* const PRESS_A_KEY = "press a key";
// The cats by the names their labels write, by kind.
const char* const CAT_NAMES[FIGHTER_KINDS] = {
    "JINX",    // black cat
    "BRUNO",   // yellow cat
    "SMOKE",   // grey cat
    "VARURA",  // the mutant
};
const int MUTANT_SIZE = 256;      // the mutant is drawn enlarged by a third ...
const int MUTANT_GROWTH = MUTANT_SIZE - CELL;  // ... upward, and leftward unless mirrored

// Player 1's and player 2's colours: their cursors' and their tags'.
const int PLAYER_RED[PLAYERS] = {255, 48};
const int PLAYER_GREEN[PLAYERS] = {90, 168};
const int PLAYER_BLUE[PLAYERS] = {40, 255};

// The extent of a sprite's first frame, found the first time; null for a sprite not loaded.
const sprite_extent* extent_of(int id, std::vector<sprite_extent>& extents) {
  for (const sprite_extent& e : extents)
    if (e.id == id) return &e;
  BITMAP* b = sprite_bitmap(id);
  if (!b) return nullptr;
  const int mask = bitmap_mask_color(b);
  sprite_extent e = {id, b->h, b->w, -1};
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) {
      if (getpixel(b, x, y) == mask) continue;
      if (y < e.top) e.top = y;
      if (x < e.left) e.left = x;
      if (x > e.right) e.right = x;
    }
  if (e.right < 0) e = {id, 0, 0, b->w - 1};
  extents.push_back(e);
  return &extents.back();
}

// One tag: the words in the player's colour in a small black box with the colour's frame,
// centred over x with its foot at `foot`.
void draw_tag(BITMAP* target, const char* words, int player, int centre_x, int foot) {
  const int colour = makecol(PLAYER_RED[player], PLAYER_GREEN[player], PLAYER_BLUE[player]);
  const int w = text_length(font, words) + 2 * TAG_PADDING;
  const int h = text_height(font) + 2 * TAG_PADDING;
  int x = centre_x - w / 2;
  int y = foot - h;
  if (x < 0) x = 0;
  if (x + w > SCREEN_WIDTH) x = SCREEN_WIDTH - w;
  if (y < TAG_TOP_MOST) y = TAG_TOP_MOST;
  rectfill(target, x, y, x + w - 1, y + h - 1, makecol(0, 0, 0));
  rect(target, x, y, x + w - 1, y + h - 1, colour);
  textout_ex(target, font, words, x + TAG_PADDING, y + TAG_PADDING, colour, -1);
}

}  // namespace

void draw_fighter_tags(const sim_state& s, BITMAP* target, draw_caches& c) {
  if (!settings.helpers || !target || s.room != ROOM_FIGHT) return;
  for (int player = 1; player <= PLAYERS; player++) {
    const obj_data* f = sim_player(s, player);
    if (!f || !f->shown) continue;
    const sprite_extent* e = extent_of(f->walk_sprite, c.extents);
    if (!e) continue;
    // The cat's middle and top as this frame draws it: mirrored when it faces left, the mutant enlarged.
    const int middle = (e->left + e->right) / 2;
    int centre = f->shown_x + (f->faces_left ? CELL - 1 - middle : middle);
    int top = f->shown_y + e->top;
    if (is_mutant(f)) {
      const int left = f->faces_left ? f->shown_x : f->shown_x - MUTANT_GROWTH;
      const int in_picture = f->faces_left ? CELL - 1 - middle : middle;
      centre = left + in_picture * MUTANT_SIZE / CELL;
      top = f->shown_y - MUTANT_GROWTH + e->top * MUTANT_SIZE / CELL;
    }
    // A cat that has left the screen takes its tag with it.
    if (centre < 0 || centre >= SCREEN_WIDTH) continue;
    const char* words = f->cpu ? "CPU" : player == 1 ? "P1" : "P2";
    draw_tag(target, words, player - 1, centre, top - TAG_GAP);
  }
}

std::string winner_line(const sim_state& s) {
  if (s.room != ROOM_FIGHT || !s.cp.fight_over) return "";
  const obj_data* p1 = sim_player(s, 1);
  const obj_data* p2 = sim_player(s, 2);
  if (!p1 || !p2 || (!p1->dead && !p2->dead)) return "";
  // As the overlay names the winner: player 1's fighter unless it fell.
  const bool p1_won = !p1->dead;
  if (s.cp.p1_human != s.cp.p2_human) return (p1_won ? s.cp.p1_human : s.cp.p2_human) ? "YOU WIN" : "YOU LOSE";
  // Two of one cat: the overlay's name cannot tell whose, so the line names both.
  const obj_data* winner = p1_won ? p1 : p2;
  if (p1->kind == p2->kind && winner->kind >= 0 && winner->kind < FIGHTER_KINDS)
    return std::string(p1_won ? "PLAYER 1" : "PLAYER 2") + " \u00b7 " + CAT_NAMES[winner->kind] + " WINS";
  return p1_won ? "PLAYER 1 WINS" : "PLAYER 2 WINS";
}

std::string ladder_line(const sim_state& s) {
  if (winner_line(s).empty() || s.cp.p1_human == s.cp.p2_human) return "";
  const obj_data* p1 = sim_player(s, 1);
  const obj_data* p2 = sim_player(s, 2);
  const bool cpu_lost = (p1->dead && p1->cpu) || (p2->dead && p2->cpu);
  if (!cpu_lost) return "LEVEL " + std::to_string(s.cpu_level) + " AGAIN";
  if (s.cpu_level >= TOP_LEVEL) return "THE ENDING NEXT";
  if (s.cpu_level + 1 == TOP_LEVEL) return "THE LAST FIGHT";
  return "LEVEL " + std::to_string(s.cpu_level + 1) + " NEXT";
}

namespace {

// A line under the overlay, `below` its first line's place, sliding down with it; nothing while
// it is still above the screen.
void draw_under_overlay(const sim_state& s, BITMAP* target, const std::string& words, int below) {
  if (words.empty()) return;
  const int top = s.ender - SLIDE_FRAMES + OVERLAY_FOOT + WINNER_GAP + below;
  if (top + WINNER_SCALE * text_height(font) < 0) return;
  draw_sign(target, words.c_str(), WINNER_SCALE, top);
}

}  // namespace

void draw_winner_line(const sim_state& s, BITMAP* target) {
  if (!target || !s.bar_shown) return;
  if (settings.helpers) draw_under_overlay(s, target, winner_line(s), 0);
  if (switches.set_classic) return;
  draw_under_overlay(s, target, ladder_line(s), LADDER_TOP);
  if (fight_end_key_counts(s) && !winner_line(s).empty()) draw_under_overlay(s, target, PRESS_A_KEY, PRESS_TOP);
}
