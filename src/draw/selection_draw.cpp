// The selection screen's picture: the heading, the three cats and their names, the controls
// hint, and each cursor of a player still choosing; outside "classic" a confirmed cat keeps its
// player's frame with READY, and two frames on one cat both show.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "settings/settings.h"
#include "sim/sim.h"
#include "draw/draw_caches.h"

#include <cstdio>

namespace {

const int HEADING_X = 80;
const int PORTRAIT_Y = 144;     // the cats' portraits and the cursors
const int LABEL_Y = 224;        // the cats' name pictures
const int FIRST_COLUMN_X = 32;  // kind k stands in the column at 32 + 192 k
const int COLUMN_PITCH = 192;
const int HINT_Y = 432;         // the controls hint, in the empty strip below the names
const int HINT_PITCH = 16;      // between the two players' lines
const int SHARED_DROP = 44;     // two frames on one cat: player 2's below player 1's badge ...
const int SHARED_INSET = 8;     // ... and inside its sides, so that both frames and badges show
const int READY_SCALE = 2;      // READY in the game's font at twice its size ...
const int READY_PADDING = 3;    // ... in a black box with the player's frame colour
const int READY_TOP = 146;      // below the cat's portrait top: player 1's box, player 2's above it
const int READY_PITCH = 26;


// The x of the column that shows a kind.
int column_x(int kind) { return FIRST_COLUMN_X + COLUMN_PITCH * kind; }

// The colour of a player's cursor frame, for the lines that belong to it.
int player_colour(int player) {
  return player == 0 ? makecol(240, 110, 80) : makecol(90, 160, 240);
}

// One line per player with the keys that move its cursor and confirm, and "gamepad" when one
// plays for it, in the colour of that player's cursor. Shown with the helpers, and once a
// settings file or a gamepad may have changed the controls: without any of them the screen
// stays as it always was, and the README's table gives the keys.
void draw_controls_hint(BITMAP* page) {
  if (!settings.helpers && !settings.from_file && !player_has_gamepad(0) && !player_has_gamepad(1)) return;
  for (int p = 0; p < PLAYERS; p++) {
    const pad_keys& k = bindings.player[p];
    // Player 1's forward key moves its cursor left, player 2's moves it right.
    const int left = p == 0 ? k.forward : k.back;
    const int right = p == 0 ? k.back : k.forward;
    const char* gamepad = player_has_gamepad(p) ? " or gamepad" : "";
    char line[128];
    // Player 1 confirms with the menu's choose key too, when the helpers let it.
    std::string confirm = key_name(k.claw);
    if (p == 0 && enter_confirms_player_1()) confirm += std::string(" or ") + key_name(bindings.menu.choose);
    std::snprintf(line, sizeof line, "P%d: %s/%s%s to choose, %s%s to confirm", p + 1, key_name(left),
                  key_name(right), gamepad, confirm.c_str(), gamepad);
    textout_centre_ex(page, font, line, SCREEN_WIDTH / 2, HINT_Y + HINT_PITCH * p, player_colour(p), -1);
  }
}

// "P1 READY" or "P2 READY" in a box over the cat its player confirmed.
void draw_ready(BITMAP* page, int player, int kind) {
  char words[16];
  std::snprintf(words, sizeof words, "P%d READY", player + 1);
  const int w = text_length(font, words), h = text_height(font);
  const int box_w = w * READY_SCALE + 2 * READY_PADDING, box_h = h * READY_SCALE + 2 * READY_PADDING;
  const int x = column_x(kind) + CELL / 2 - box_w / 2;
  const int y = PORTRAIT_Y + READY_TOP - READY_PITCH * player;
  rectfill(page, x, y, x + box_w - 1, y + box_h - 1, makecol(0, 0, 0));
  rect(page, x, y, x + box_w - 1, y + box_h - 1, player_colour(player));
  BITMAP* letters = create_bitmap(w, h);
  if (!letters) return;
  clear_to_color(letters, bitmap_mask_color(letters));
  textout_ex(letters, font, words, 0, 0, player_colour(player), -1);
  stretch_sprite(page, letters, x + READY_PADDING, y + READY_PADDING, w * READY_SCALE, h * READY_SCALE);
  destroy_bitmap(letters);
}

// Both frames, chosen or not, and READY on a confirmed cat; on one cat player 2's frame sits
// inside player 1's, below its badge.
void draw_frames(const sim_state& s, BITMAP* page) {
  draw_sprite(SPR_P1_CURSOR, 0, column_x(s.cp.p1_kind), PORTRAIT_Y, false, page);
  BITMAP* p2 = sprite_bitmap(SPR_P2_CURSOR);
  if (s.cp.p1_kind == s.cp.p2_kind && p2)
    stretch_sprite(page, p2, column_x(s.cp.p2_kind) + SHARED_INSET, PORTRAIT_Y + SHARED_DROP, CELL - 2 * SHARED_INSET,
                   CELL - SHARED_DROP);
  else
    draw_sprite(SPR_P2_CURSOR, 0, column_x(s.cp.p2_kind), PORTRAIT_Y, false, page);
  if (s.p1_chosen) draw_ready(page, 0, s.cp.p1_kind);
  if (s.p2_chosen) draw_ready(page, 1, s.cp.p2_kind);
}

// The heading, the three cats and their names on a black page.
void draw_backdrop(BITMAP* page) {
  clear_to_color(page, 0);
  draw_sprite(SPR_SELECTION_TITLE, 0, HEADING_X, 0, false, page);
  for (int k = 0; k < PICKABLE_KINDS; k++) draw_sprite(CAT_KINDS[k].portrait, 0, column_x(k), PORTRAIT_Y, false, page);
  for (int k = 0; k < PICKABLE_KINDS; k++) draw_sprite(CAT_KINDS[k].label, 0, column_x(k), LABEL_Y, false, page);
}

}  // namespace

void draw_selection(const sim_state& s, BITMAP* page, draw_caches& c) {
  // The heading, the cats and their names on black, drawn once a visit and copied to every page:
  // nothing in them changes while the screen shows.
  BITMAP*& backdrop = c.selection_backdrop;
  if (!page) return;
  if (backdrop && (backdrop->w != page->w || backdrop->h != page->h ||
                   bitmap_color_depth(backdrop) != bitmap_color_depth(page)))
    selection_release_bitmaps(c);
  if (!backdrop) {
    backdrop = create_bitmap_ex(bitmap_color_depth(page), page->w, page->h);
    if (backdrop) draw_backdrop(backdrop);
  }
  // Without the memory for it, the page is drawn as the backdrop would be.
  if (backdrop)
    blit(backdrop, page, 0, 0, 0, 0, page->w, page->h);
  else
    draw_backdrop(page);
  draw_controls_hint(page);

  if (!switches.set_classic) {
    draw_frames(s, page);
    return;
  }
  if (!s.p1_chosen) draw_sprite(SPR_P1_CURSOR, 0, column_x(s.cp.p1_kind), PORTRAIT_Y, false, page);
  if (!s.p2_chosen) draw_sprite(SPR_P2_CURSOR, 0, column_x(s.cp.p2_kind), PORTRAIT_Y, false, page);
}

void selection_release_bitmaps(draw_caches& c) {
  if (c.selection_backdrop) destroy_bitmap(c.selection_backdrop);
  c.selection_backdrop = nullptr;
}
