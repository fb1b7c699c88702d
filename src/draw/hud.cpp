// The fight display (portraits tinted by health and rage, the bar frame, the labels) and the
// fight-end overlay sliding down with the winner's name. Reads the state only.
#include <allegro.h>

#include "draw/draw.h"
#include "sim/sim.h"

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
int layered_p1_label = 0;  // the label sprites it was built with
int layered_p2_label = 0;
const int LAYER_Y = LABEL_Y;         // its top on the page: the labels reach highest
const int LAYER_H = SCREEN_HEIGHT - LAYER_Y;
RLE_SPRITE* fend = nullptr;  // the fight-end overlay, built once per fight, as runs: mostly the mask colour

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

// The face picture a player's portrait is scaled from: its kind's, or in its second coat.
BITMAP* face_of(const sim_state& s, int player) {
  const obj_data* fighter = sim_player(s, player);
  if (!fighter) return nullptr;
  const int place = player == 1 ? s.cp.p1_cat : s.cp.p2_cat;
  if (wears_second_coat(s, place))
    if (spr_data* coat = second_coat(fighter->portrait)) return coat->bmp;
  return sprite_bitmap(fighter->portrait);
}

BITMAP* p1_face = nullptr;  // the face picture each portrait was scaled from
BITMAP* p2_face = nullptr;

// A portrait scaled to the bar; null when it cannot be made, and tried again next frame.
BITMAP* scale_portrait(BITMAP* face) {
  BITMAP* port = create_bitmap(PORT, PORT);
  if (port && face) stretch_blit(face, port, 0, 0, CELL, CELL, 0, 0, PORT, PORT);
  return port;
}

// How many of the portrait's 128 rows a value fills: (100 value / full) percent of them, truncated.
// Worked out wide, and kept within a portrait's height either way of it, which draws the same.
int tint_rows(int value, int full) {
  if (full <= 0) return 0;
  const long long percent = (100LL * value) / full;
  const long long rows = (percent * PORT) / 100;
  if (rows < -2 * PORT) return -2 * PORT;
  if (rows > 2 * PORT) return 2 * PORT;
  return (int)rows;
}

// The overlay: the lower half of the winner's label, enlarged, over the caption.
RLE_SPRITE* build_overlay(const sim_state& s, const obj_data* p1, const obj_data* p2) {
  BITMAP* overlay = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!overlay) return nullptr;
  clear_to_color(overlay, makecol(255, 0, 255));
  const obj_data* winner = p1->dead ? p2 : p1;
  int kind = p1->dead ? s.cp.p2_kind : s.cp.p1_kind;
  // Any kind past the yellow cat's is named as the grey cat.
  int id = CAT_KINDS[(kind == KIND_BLACK || kind == KIND_YELLOW) ? kind : KIND_GREY].label;
  if (is_mutant(winner)) id = SPR_MUTANT_LABEL;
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
void draw_frame_and_labels(BITMAP* target, int top, const obj_data* p1, const obj_data* p2) {
  draw_sprite(SPR_BAR_FRAME, 0, 0, BAR_FRAME_Y - top, false, target);
  if (BITMAP* label = sprite_bitmap(p2->label)) draw_sprite(target, label, P2_LABEL_X, LABEL_Y - top);
  if (BITMAP* label = sprite_bitmap(p1->label)) draw_sprite(target, label, P1_LABEL_X, LABEL_Y - top);
}

// The frame and labels as one picture, made or made again when the labels are not those it holds;
// null when it cannot be made.
RLE_SPRITE* layered_frame_and_labels(const obj_data* p1, const obj_data* p2) {
  if (frame_and_labels && layered_p1_label == p1->label && layered_p2_label == p2->label) return frame_and_labels;
  release(&frame_and_labels);
  BITMAP* layer = create_bitmap(SCREEN_WIDTH, LAYER_H);
  if (!layer) return nullptr;
  clear_to_color(layer, bitmap_mask_color(layer));
  draw_frame_and_labels(layer, LAYER_Y, p1, p2);
  frame_and_labels = get_rle_sprite(layer);
  destroy_bitmap(layer);
  layered_p1_label = p1->label;
  layered_p2_label = p2->label;
  return frame_and_labels;
}

}  // namespace

void release_fight_display() {
  release(&p1_port);
  release(&p2_port);
  p1_face = p2_face = nullptr;
  release(&damage);
  release(&pbuf);
  release(&fend);
  release(&p1_shown.picture);
  release(&p2_shown.picture);
  portraits_whole = false;
  release(&frame_and_labels);
  layered_p1_label = layered_p2_label = 0;
}

// One frame of the fight display, and after a fight the overlay as far as it has slid.
void draw_fight_display(const sim_state& s, BITMAP* target) {
  if (s.room != ROOM_FIGHT) {
    release_fight_display();
    return;
  }
  const obj_data* p1 = sim_player(s, 1);
  const obj_data* p2 = sim_player(s, 2);
  if (!p1 || !p2) return;

  // A portrait whose face changed (the helpers turned on or off) is scaled anew.
  BITMAP* face1 = face_of(s, 1);
  BITMAP* face2 = face_of(s, 2);
  if (p1_port && face1 != p1_face) release(&p1_port), release(&p1_shown.picture);
  if (p2_port && face2 != p2_face) release(&p2_port), release(&p2_shown.picture);
  if (!p1_port || !p2_port) {
    if (!p1_port) p1_port = scale_portrait(face1), p1_face = face1;
    if (!p2_port) p2_port = scale_portrait(face2), p2_face = face2;
    portraits_whole = p1_port && p2_port && face1 && face2 && without_mask_colour(p1_port) && without_mask_colour(p2_port);
  }
  if (!damage) damage = create_bitmap(PORT, PORT);
  if (!pbuf) {
    // Where the first portrait is transparent the fight shows through, not stale memory.
    pbuf = create_bitmap(PORT, PORT);
    if (pbuf) clear_to_color(pbuf, makecol(255, 0, 255));
  }
  if (s.cp.fight_over && !fend) fend = build_overlay(s, p1, p2);

  // The frame whose key left the fight's end shows no display.
  if (!s.bar_shown || !target) return;

  if (damage && pbuf) {
    if (p2_port) draw_sprite(target, portrait_for(p2_port, p2, &p2_shown), P2_PORT_X, PORT_Y);
    if (p1_port) draw_sprite_h_flip(target, portrait_for(p1_port, p1, &p1_shown), P1_PORT_X, PORT_Y);
  }
  RLE_SPRITE* layer = layered_frame_and_labels(p1, p2);
  if (layer)
    draw_rle_sprite(target, layer, 0, LAYER_Y);
  else
    draw_frame_and_labels(target, 0, p1, p2);
  if (s.cp.fight_over && fend) draw_rle_sprite(target, fend, 0, s.ender - SLIDE_FRAMES);
  if (s.cp.p1_human != s.cp.p2_human) show_level(s.cpu_level, target);
}
