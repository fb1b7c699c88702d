// The fight display (portraits tinted by health and rage, the bar frame, the labels) and the
// fight-end overlay, whose first key press hands the fight's outcome to the controller.
#include "mrowlix.h"

namespace {

const int PORT = 128;            // a portrait on the bar, scaled down from its 192x192 picture
const int P2_PORT_X = 98;        // player 2 fights on the left ...
const int P1_PORT_X = 464;       // ... player 1 on the right, its portrait mirrored
const int PORT_Y = 312;
const int BAR_FRAME_Y = 300;
const int P2_LABEL_X = 0;
const int P1_LABEL_X = 448;
const int LABEL_Y = 288;
const int OVERLAY_LABEL_X = 160;   // the label's lower half, enlarged, centred at the top
const int OVERLAY_LABEL_W = 320;
const int OVERLAY_LABEL_H = 160;
const int OVERLAY_CAPTION_Y = 128; // the caption across the whole width, below it
const int OVERLAY_CAPTION_H = 160;
const int SLIDE_FRAMES = 480;    // the overlay slides down one pixel a frame over the screen
const int HEALTH_TINT = 128;     // red at half strength
const int RAGE_TINT = 64;        // green at a quarter

BITMAP* p1_port = nullptr;  // player 1's portrait, scaled once per fight
BITMAP* p2_port = nullptr;  // player 2's portrait
BITMAP* damage = nullptr;   // one tint rectangle on the mask colour
BITMAP* pbuf = nullptr;     // a portrait and its tints, composed

// A portrait as last composed, kept while its fighter's health and rage stay as they were.
struct shown_portrait {
  BITMAP* picture;   // the composed portrait; null until first kept
  int health;        // what it was composed for
  int max_health;
  int rage;
  int max_rage;
};
shown_portrait p1_shown = {};  // player 1's
shown_portrait p2_shown = {};  // player 2's
// Both scaled portraits cover every pixel. Only then is a composed portrait the same whatever pbuf
// held before, so that it may be kept: where a portrait has holes, the portrait composed before it
// shows through them, and both are composed every frame.
bool portraits_whole = false;

// The bar frame with both labels over it, as one picture: what is drawn over the portraits every
// frame, built once a fight (and again if a label changes). Kept as runs of its pixels that are
// not the mask colour, it is copied a run at a time, with no test of each pixel, and leaves the
// page as drawing the frame and then the labels would.
RLE_SPRITE* frame_and_labels = nullptr;
BITMAP* layered_p1_label = nullptr;  // the labels it was built with
BITMAP* layered_p2_label = nullptr;
const int LAYER_Y = LABEL_Y;         // its top on the page: the labels reach highest
const int LAYER_H = SCREEN_HEIGHT - LAYER_Y;
RLE_SPRITE* fend = nullptr;  // the fight-end overlay, built once per fight, as runs: mostly the mask colour
int ender = 0;              // how far the overlay has slid down, 0 to 480

// Frees a bitmap the display owns and forgets it.
void release(BITMAP** b) {
  if (*b) destroy_bitmap(*b);
  *b = nullptr;
}

// The same for a picture kept as runs.
void release(RLE_SPRITE** r) {
  if (*r) destroy_rle_sprite(*r);
  *r = nullptr;
}

// A portrait scaled to the bar; null when it cannot be made, and tried again next frame.
BITMAP* scale_portrait(const obj_data* fighter) {
  BITMAP* port = create_bitmap(PORT, PORT);
  if (port && fighter->portrait) stretch_blit(fighter->portrait, port, 0, 0, CELL, CELL, 0, 0, PORT, PORT);
  return port;
}

// How many of the portrait's 128 rows a value fills: (100 value / full) percent of them, truncated.
int tint_rows(int value, int full) {
  if (full <= 0) return 0;
  int percent = (100 * value) / full;
  return (percent * PORT) / 100;
}

// The overlay: the lower half of the winner's label, enlarged, over the caption.
RLE_SPRITE* build_overlay() {
  BITMAP* overlay = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!overlay) return nullptr;
  clear_to_color(overlay, makecol(255, 0, 255));
  const obj_data* winner = cp->p1_cat->dead ? cp->p2_cat : cp->p1_cat;
  int kind = cp->p1_cat->dead ? cp->p2_kind : cp->p1_kind;
  // Any kind past the yellow cat's is named as the grey cat.
  int id = CAT_KINDS[(kind == KIND_BLACK || kind == KIND_YELLOW) ? kind : KIND_GREY].label;
  BITMAP* mutant = sprite_bitmap(SPR_MUTANT_LABEL);
  if (mutant && winner->label == mutant) id = SPR_MUTANT_LABEL;
  BITMAP* label = sprite_bitmap(id);
  if (label)
    masked_stretch_blit(label, overlay, 0, CELL / 2, CELL, CELL / 2, OVERLAY_LABEL_X, 0, OVERLAY_LABEL_W,
                        OVERLAY_LABEL_H);
  BITMAP* caption = sprite_bitmap(SPR_FIGHT_END_CAPTION);
  if (caption)
    masked_stretch_blit(caption, overlay, 0, 0, CAPTION_W, CAPTION_H, 0, OVERLAY_CAPTION_Y, SCREEN_WIDTH,
                        OVERLAY_CAPTION_H);
  RLE_SPRITE* runs = get_rle_sprite(overlay);
  destroy_bitmap(overlay);
  return runs;
}

// A portrait with its red health tint from the top and its green rage tint from the bottom, in pbuf.
void compose_portrait(BITMAP* port, const obj_data* fighter) {
  draw_sprite(pbuf, port, 0, 0);
  int mask = makecol(255, 0, 255);

  clear_to_color(damage, mask);
  int lost = tint_rows(fighter->health, fighter->max_health);
  rectfill(damage, 0, 0, PORT - 1, PORT - lost, makecol(255, 0, 0));
  set_trans_blender(HEALTH_TINT, HEALTH_TINT, HEALTH_TINT, HEALTH_TINT);
  draw_trans_sprite(pbuf, damage, 0, 0);

  set_trans_blender(HEALTH_TINT, HEALTH_TINT, HEALTH_TINT, RAGE_TINT);
  clear_to_color(damage, mask);
  int rage = tint_rows(fighter->rage, fighter->max_rage);
  rectfill(damage, 0, PORT - 1, PORT - 1, PORT - rage, makecol(0, 255, 0));
  draw_trans_sprite(pbuf, damage, 0, 0);
  solid_mode();
}

// A fighter's portrait with its tints: the one kept when its health and rage are unchanged,
// else composed in pbuf (and kept, when portraits may be).
BITMAP* portrait_for(BITMAP* port, const obj_data* fighter, shown_portrait* shown) {
  const bool same = shown->picture && shown->health == fighter->health &&
                    shown->max_health == fighter->max_health && shown->rage == fighter->rage &&
                    shown->max_rage == fighter->max_rage;
  if (portraits_whole && same) return shown->picture;
  compose_portrait(port, fighter);
  if (!portraits_whole) return pbuf;
  if (!shown->picture) shown->picture = create_bitmap(PORT, PORT);
  if (!shown->picture) return pbuf;
  blit(pbuf, shown->picture, 0, 0, 0, 0, PORT, PORT);
  shown->health = fighter->health;
  shown->max_health = fighter->max_health;
  shown->rage = fighter->rage;
  shown->max_rage = fighter->max_rage;
  return shown->picture;
}

// Draws the bar frame and the labels with their tops `top` pixels below where they are on the page.
void draw_frame_and_labels(BITMAP* target, int top) {
  draw_sprite(SPR_BAR_FRAME, 0, 0, BAR_FRAME_Y - top, false, target);
  if (cp->p2_cat->label) draw_sprite(target, cp->p2_cat->label, P2_LABEL_X, LABEL_Y - top);
  if (cp->p1_cat->label) draw_sprite(target, cp->p1_cat->label, P1_LABEL_X, LABEL_Y - top);
}

// The frame and labels as one picture, made or made again when the labels are not those it holds;
// null when it cannot be made.
RLE_SPRITE* layered_frame_and_labels() {
  if (frame_and_labels && layered_p1_label == cp->p1_cat->label && layered_p2_label == cp->p2_cat->label)
    return frame_and_labels;
  release(&frame_and_labels);
  BITMAP* layer = create_bitmap(SCREEN_WIDTH, LAYER_H);
  if (!layer) return nullptr;
  clear_to_color(layer, bitmap_mask_color(layer));
  draw_frame_and_labels(layer, LAYER_Y);
  frame_and_labels = get_rle_sprite(layer);
  destroy_bitmap(layer);
  layered_p1_label = cp->p1_cat->label;
  layered_p2_label = cp->p2_cat->label;
  return frame_and_labels;
}

}  // namespace

// The display has nothing to do in the step pass.
void obj_step_bar(obj_data*) {}

// One frame of the fight display; after a fight, the overlay's slide, its wait and the outcome.
void obj_draw_bar(obj_data*, BITMAP* target) {
  if (room != ROOM_FIGHT) {
    release(&p1_port);
    release(&p2_port);
    release(&damage);
    release(&pbuf);
    release(&fend);
    release(&p1_shown.picture);
    release(&p2_shown.picture);
    portraits_whole = false;
    release(&frame_and_labels);
    layered_p1_label = layered_p2_label = nullptr;
    // However the fight was left, the next one's overlay starts from the top.
    ender = 0;
    return;
  }
  if (!cp || !cp->p1_cat || !cp->p2_cat) return;

  if (!p1_port || !p2_port) {
    if (!p1_port) p1_port = scale_portrait(cp->p1_cat);
    if (!p2_port) p2_port = scale_portrait(cp->p2_cat);
    portraits_whole = p1_port && p2_port && cp->p1_cat->portrait && cp->p2_cat->portrait &&
                      without_mask_colour(p1_port) && without_mask_colour(p2_port);
  }
  if (!damage) damage = create_bitmap(PORT, PORT);
  if (!pbuf) {
    // Where the first portrait is transparent the fight shows through, not stale memory.
    pbuf = create_bitmap(PORT, PORT);
    if (pbuf) clear_to_color(pbuf, makecol(255, 0, 255));
  }
  if (cp->fight_over && !fend) fend = build_overlay();

  if (cp->fight_over) {
    if (ender <= SLIDE_FRAMES - 1) {
      // Keys wait until the overlay has come all the way down.
      ender++;
    } else {
      if (first_key_pressed() >= 0) {
        ender = 0;
        leave_fight_end();
        return;
      }
    }
  }

  if (damage && pbuf) {
    if (p2_port) draw_sprite(target, portrait_for(p2_port, cp->p2_cat, &p2_shown), P2_PORT_X, PORT_Y);
    if (p1_port) draw_sprite_h_flip(target, portrait_for(p1_port, cp->p1_cat, &p1_shown), P1_PORT_X, PORT_Y);
  }
  RLE_SPRITE* layer = layered_frame_and_labels();
  if (layer)
    draw_rle_sprite(target, layer, 0, LAYER_Y);
  else
    draw_frame_and_labels(target, 0);
  if (cp->fight_over && fend) draw_rle_sprite(target, fend, 0, ender - SLIDE_FRAMES);
  if (cp->p1_human != cp->p2_human) show_level(target);
}
