// The second coat: with the helpers on, in a fight between two cats of one kind the second
// fighter wears its kind's pictures recoloured, so that the two can be told apart. The coats are
// made from the loaded sprites by recolouring a range of colours (the fur, never the eyes or the
// outline), the first time they are wanted; no file more is loaded.
#include <allegro.h>

#include "draw/draw.h"
#include "settings/settings.h"
#include "sim/sim.h"

#include <cmath>
#include <new>

namespace {

// How one kind's second coat is made from its first: the pixels whose hue and saturation lie in
// a range (its fur) are given another hue and saturation.
struct coat_change {
  float hue_from, hue_to;            // degrees: the fur's hues ...
  float saturation_from, saturation_to;  // ... and saturations
  float new_hue;                     // degrees; negative: the hue is kept
  float saturation_scale;            // the saturation multiplied ...
  float saturation_add;              // ... and this added, less toward white
  float value_scale;                 // the brightness multiplied
};

// By kind: KIND_BLACK, KIND_YELLOW, KIND_GREY.
const coat_change SECOND_COATS[PICKABLE_KINDS] = {
    {190, 270, 0.04f, 1.0f, 24, 1.25f, 0.0f, 0.85f},  // black cat: the moonlit slate coat turned cocoa brown
    {10, 54, 0.08f, 1.0f, -1, 0.10f, 0.0f, 1.0f},     // yellow cat: the ginger coat turned silver, stripes and all
    {0, 360, 0.0f, 0.22f, 30, 0.0f, 0.40f, 0.97f},    // grey cat: the grey coat turned fawn, the bib left pale
};

spr_data* second_coats = nullptr;  // the recoloured chains, each under the id of the sprite it copies

// The kind whose sprite set holds a sprite, or -1 (the mutant's own label included).
int kind_of_sprite(int id) {
  for (int k = 0; k < PICKABLE_KINDS; k++) {
    const cat_kind& c = CAT_KINDS[k];
    if (id == c.walk || id == c.guard || id == c.growl || id == c.attack || id == c.portrait) return k;
  }
  return -1;
}

// One colour through a kind's change; a colour outside its range comes back as it was.
void recolour(const coat_change& c, int* r, int* g, int* b) {
  const float rf = *r / 255.0f, gf = *g / 255.0f, bf = *b / 255.0f;
  const float hi = std::fmax(rf, std::fmax(gf, bf)), lo = std::fmin(rf, std::fmin(gf, bf));
  const float v = hi, span = hi - lo;
  const float s = hi > 0 ? span / hi : 0;
  float h = 0;
  if (span > 0) {
    if (hi == rf)
      h = 60 * std::fmod((gf - bf) / span + 6, 6.0f);
    else if (hi == gf)
      h = 60 * ((bf - rf) / span + 2);
    else
      h = 60 * ((rf - gf) / span + 4);
  }
  if (h < c.hue_from || h > c.hue_to || s < c.saturation_from || s > c.saturation_to) return;
  const float new_h = c.new_hue >= 0 ? c.new_hue : h;
  float new_s = s * c.saturation_scale + c.saturation_add * (1 - v * v * v * v);
  float new_v = v * c.value_scale;
  new_s = std::fmin(1.0f, std::fmax(0.0f, new_s));
  new_v = std::fmin(1.0f, std::fmax(0.0f, new_v));
  const float chroma = new_v * new_s, x = chroma * (1 - std::fabs(std::fmod(new_h / 60, 2.0f) - 1)), m = new_v - chroma;
  float r1 = 0, g1 = 0, b1 = 0;
  const int sector = (int)(new_h / 60) % 6;
  switch (sector) {
    case 0: r1 = chroma, g1 = x; break;
    case 1: r1 = x, g1 = chroma; break;
    case 2: g1 = chroma, b1 = x; break;
    case 3: g1 = x, b1 = chroma; break;
    case 4: r1 = x, b1 = chroma; break;
    default: r1 = chroma, b1 = x; break;
  }
  *r = (int)std::lround((r1 + m) * 255);
  *g = (int)std::lround((g1 + m) * 255);
  *b = (int)std::lround((b1 + m) * 255);
}

// A copy of a bitmap in the kind's second coat; its see-through pixels stay see-through.
BITMAP* recoloured(BITMAP* from, const coat_change& c) {
  BITMAP* b = create_bitmap_ex(bitmap_color_depth(from), from->w, from->h);
  if (!b) return nullptr;
  const int depth = bitmap_color_depth(from);
  const int mask = bitmap_mask_color(from);
  for (int y = 0; y < from->h; y++)
    for (int x = 0; x < from->w; x++) {
      const int p = getpixel(from, x, y);
      if (p == mask) {
        putpixel(b, x, y, p);
        continue;
      }
      int r = getr_depth(depth, p), g = getg_depth(depth, p), bl = getb_depth(depth, p);
      recolour(c, &r, &g, &bl);
      int q = makecol_depth(depth, r, g, bl);
      // Never the mask colour, which would punch a hole in the cat.
      if (q == mask) q = makecol_depth(depth, r, g, bl > 0 ? bl - 1 : 1);
      putpixel(b, x, y, q);
    }
  return b;
}

// Frees one recoloured chain.
void free_chain(spr_data* first) {
  while (first) {
    spr_data* following = first->next_frame;
    if (first->bmp) destroy_bitmap(first->bmp);
    delete first;
    first = following;
  }
}

// The recoloured chain of a loaded sprite, linked as the sprite store links its frames; null
// when the sprite is not loaded or the memory is short.
spr_data* make_second_coat(int id, const coat_change& c) {
  spr_data* original = find_sprite(id, spr_list);
  if (!original) return nullptr;
  spr_data* first = nullptr;
  spr_data* last = nullptr;
  for (spr_data* f = original; f; f = f->next_frame) {
    spr_data* copy = new (std::nothrow) spr_data();
    if (!copy) {
      free_chain(first);
      return nullptr;
    }
    copy->id = id;
    copy->frames = f->frames;
    copy->w = f->w;
    copy->h = f->h;
    copy->opaque = f->opaque;
    copy->bmp = recoloured(f->bmp, c);
    copy->prev_frame = last;
    if (last) last->next_frame = copy;
    if (!first) first = copy;
    last = copy;
    if (!copy->bmp) {
      free_chain(first);
      return nullptr;
    }
  }
  for (spr_data* f = first; f; f = f->next_frame) {
    f->first_frame = first;
    f->last_frame = last;
  }
  return first;
}

}  // namespace

spr_data* second_coat(int id) {
  for (spr_data* s = second_coats; s; s = s->next)
    if (s->id == id) return s;
  const int kind = kind_of_sprite(id);
  if (kind < 0) return nullptr;
  spr_data* made = make_second_coat(id, SECOND_COATS[kind]);
  if (!made) return nullptr;
  made->next = second_coats;
  second_coats = made;
  return made;
}

void release_second_coats() {
  while (second_coats) {
    spr_data* following = second_coats->next;
    free_chain(second_coats);
    second_coats = following;
  }
}

bool wears_second_coat(const sim_state& s, int place) {
  if (!settings.helpers) return false;
  const obj_data* p1 = sim_player(s, 1);
  const obj_data* p2 = sim_player(s, 2);
  if (!p1 || !p2 || is_mutant(p1) || is_mutant(p2) || p1->walk_sprite != p2->walk_sprite) return false;
  return place == s.cp.p2_cat;
}
