// Fighter selection: each human picks a cat, a one-player game draws the CPU's cat,
// then the fight starts with both fighters facing each other.
#include "mrowlix.h"

#include <cstdio>
#include <cstdlib>

namespace {

const int HEADING_X = 80;
const int PORTRAIT_Y = 144;     // the cats' portraits and the cursors
const int LABEL_Y = 224;        // the cats' name pictures
const int FIRST_COLUMN_X = 32;  // kind k stands in the column at 32 + 192 k
const int COLUMN_PITCH = 192;

const int P1_START_X = 448;     // player 1 fights on the right, facing left
const int P2_START_X = 0;
const int FIGHTER_Y = 112;
const int MUTANT_ODDS = 10;     // a black cat in a two-player game is the mutant when rand() % 10 is 1
const int HINT_Y = 432;         // the controls hint, in the empty strip below the names
const int HINT_PITCH = 16;      // between the two players' lines

bool p1_chosen = false;  // player 1 has confirmed a kind
bool p2_chosen = false;  // player 2 has confirmed a kind

// The heading, the cats and their names on black, drawn once a visit and copied to every page:
// nothing in them changes while the screen shows.
BITMAP* backdrop = nullptr;

// The x of the column that shows a kind.
int column_x(int kind) { return FIRST_COLUMN_X + COLUMN_PITCH * kind; }

// Moves a player's cursor one column left or right, wrapping round the three kinds.
void move_cursor(int* kind, bool left, bool right) {
  if (left) (*kind)--;
  if (right) (*kind)++;
  if (*kind > PICKABLE_KINDS - 1) *kind = 0;
  if (*kind < 0) *kind = PICKABLE_KINDS - 1;
}

// The kind a new fighter plays: the mutant for the CPU at the last level, now and then for a
// black cat in a two-player game; rand() is drawn only in that last case.
int fight_kind(const obj_data* self, const obj_data* fighter, int chosen) {
  if (fighter->cpu && cpu_level == TOP_LEVEL) return KIND_MUTANT;
  if (self->p1_human == self->p2_human && chosen == KIND_BLACK &&
      (rand() % MUTANT_ODDS == 1 || set_mutant))
    return KIND_MUTANT;
  return chosen;
}

// One line per player with the keys that move its cursor and confirm, and "gamepad" when one
// plays for it, in the colour of that player's cursor. Shown once a settings file or a
// gamepad may have changed the controls: without either the screen stays as it always was,
// and the README's table gives the keys.
void draw_controls_hint(BITMAP* page) {
  if (!settings.from_file && !player_has_gamepad(0) && !player_has_gamepad(1)) return;
  const int colour[PLAYERS] = {makecol(240, 110, 80), makecol(90, 160, 240)};
  for (int p = 0; p < PLAYERS; p++) {
    const pad_keys& k = bindings.player[p];
    // Player 1's forward key moves its cursor left, player 2's moves it right.
    const int left = p == 0 ? k.forward : k.back;
    const int right = p == 0 ? k.back : k.forward;
    const char* gamepad = player_has_gamepad(p) ? " or gamepad" : "";
    char line[128];
    std::snprintf(line, sizeof line, "P%d: %s/%s%s to choose, %s%s to confirm", p + 1, key_name(left),
                  key_name(right), gamepad, key_name(k.claw), gamepad);
    textout_centre_ex(page, font, line, SCREEN_WIDTH / 2, HINT_Y + HINT_PITCH * p, colour[p], -1);
  }
}

// The heading, the three cats and their names on a black page.
void draw_backdrop(BITMAP* page) {
  clear_to_color(page, 0);
  draw_sprite(SPR_SELECTION_TITLE, 0, HEADING_X, 0, false, page);
  for (int k = 0; k < PICKABLE_KINDS; k++) draw_sprite(CAT_KINDS[k].portrait, 0, column_x(k), PORTRAIT_Y, false, page);
  for (int k = 0; k < PICKABLE_KINDS; k++) draw_sprite(CAT_KINDS[k].label, 0, column_x(k), LABEL_Y, false, page);
}

}  // namespace

// One selection frame: the three cats, the controls hint, the confirm controls, the cursors;
// true once both players have chosen, when the fight is to start.
bool draw_selection(obj_data* self, BITMAP* page) {
  if (backdrop && (backdrop->w != page->w || backdrop->h != page->h ||
                   bitmap_color_depth(backdrop) != bitmap_color_depth(page)))
    selection_release_bitmaps();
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

  // Only one confirm counts per frame, player 1's first.
  if (pad_pressed[0].attack) {
    p1_chosen = !p1_chosen;
    self->p1_human = true;
  } else if (pad_pressed[1].attack) {
    p2_chosen = !p2_chosen;
    self->p2_human = true;
  }

  // In a one-player game the side nobody took gets a random cat and the CPU.
  if (self->p1_human != self->p2_human) {
    if (self->p1_human) {
      self->p2_kind = rand() % PICKABLE_KINDS;
      p2_chosen = true;
    } else {
      self->p1_kind = rand() % PICKABLE_KINDS;
      p1_chosen = true;
    }
    reset_aic();
  }

  // Each cursor moves the way the pressed key points on the screen: player 1 fights on the
  // right facing left, so its forward key points left; player 2's points right.
  if (!p1_chosen) {
    move_cursor(&self->p1_kind, pad_pressed[0].forward, pad_pressed[0].back);
    draw_sprite(SPR_P1_CURSOR, 0, column_x(self->p1_kind), PORTRAIT_Y, false, page);
  }
  if (!p2_chosen) {
    move_cursor(&self->p2_kind, pad_pressed[1].back, pad_pressed[1].forward);
    draw_sprite(SPR_P2_CURSOR, 0, column_x(self->p2_kind), PORTRAIT_Y, false, page);
  }

  return p1_chosen && p2_chosen;
}

void selection_release_bitmaps() {
  if (backdrop) destroy_bitmap(backdrop);
  backdrop = nullptr;
}

// Both players back to choosing, as every visit of the selection screen begins.
void selection_clear_choices() {
  p1_chosen = false;
  p2_chosen = false;
}

// Creates both fighters facing each other and links them, ready for the fight room. When a fighter
// cannot be made nothing is left over, and the next frame tries again.
bool start_fight(obj_data* self) {
  obj_data* p1 = create_instance(OBJ_CAT, P1_START_X, FIGHTER_Y);
  self->p1_cat = p1;
  if (!p1) return false;
  p1->faces_left = true;
  p1->cpu = !self->p1_human;
  assign_cat_sprites(p1, fight_kind(self, p1, self->p1_kind));

  obj_data* p2 = create_instance(OBJ_CAT, P2_START_X, FIGHTER_Y);
  self->p2_cat = p2;
  if (!p2) {
    destroy_instance(p1);
    self->p1_cat = self->p2_cat = nullptr;
    return false;
  }
  p2->faces_left = false;
  p2->cpu = !self->p2_human;
  assign_cat_sprites(p2, fight_kind(self, p2, self->p2_kind));

  p2->opponent = p1;
  p1->opponent = p2;
  refresh_depths();
  return true;
}
