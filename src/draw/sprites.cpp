// The sprite store: every sprite cut from its sheet into a chain of one-frame bitmaps,
// found by id, and drawn frame by frame with the step-and-wrap rule animations rely on.
#include <allegro.h>

#include "draw/draw.h"
#include "data_ids.h"

#include <new>

spr_data* spr_list = nullptr;

// The row of a sprite in sprite_table, or -1; the end row is not a sprite.
int get_spr_nr(int id) {
  for (int row = 0; row < SPRITE_TABLE_ROWS && sprite_table[row][COL_ID] != 0; row++)
    if (sprite_table[row][COL_ID] == id) return row;
  return -1;
}

// A sprite's first frame in a store, or null.
spr_data* find_sprite(int id, spr_data* list) {
  for (spr_data* s = list; s; s = s->next)
    if (s->id == id) return s;
  return nullptr;
}

// The bitmap of a sprite's first frame, or null when the sprite is not in the store.
BITMAP* sprite_bitmap(int id) {
  spr_data* s = find_sprite(id, spr_list);
  return s ? s->bmp : nullptr;
}

// Allocates a zeroed frame record at the head of a list; null when there is no list or no memory.
spr_data* new_spr(spr_data** head) {
  if (!head) return nullptr;
  spr_data* record = new (std::nothrow) spr_data();
  if (!record) return nullptr;
  record->next = *head;
  *head = record;
  return record;
}

// Frees a run of frames from `frame` to the end of its chain, bitmaps included.
static void free_frames(spr_data* frame) {
  while (frame) {
    spr_data* following = frame->next_frame;
    if (frame->bmp) destroy_bitmap(frame->bmp);
    delete frame;
    frame = following;
  }
}

// Takes a sprite out of a store and frees all its frames; a sprite not in the store is left alone.
void free_spr(spr_data* first, spr_data** head) {
  if (!head) return;
  spr_data* prev = nullptr;
  for (spr_data* s = *head; s; prev = s, s = s->next) {
    if (s != first) continue;
    if (prev)
      prev->next = s->next;
    else
      *head = s->next;
    free_frames(s);
    return;
  }
}

// Whether a bitmap holds no pixel of its mask colour, so that a plain blit draws it as a masked one would.
bool without_mask_colour(BITMAP* b) {
  const int mask = bitmap_mask_color(b);
  for (int y = 0; y < b->h; y++) {
    if (bitmap_color_depth(b) == 32) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(b->line[y]);
      for (int x = 0; x < b->w; x++)
        if ((int)row[x] == mask) return false;
    } else {
      for (int x = 0; x < b->w; x++)
        if (getpixel(b, x, y) == mask) return false;
    }
  }
  return true;
}

// Splits the strip held by `first` into one record per frame. On a failed allocation
// everything made here is freed again and `first` is left holding its whole strip.
static bool cut_frames(spr_data* first) {
  const int w = first->w;
  const int h = first->h;
  spr_data* last = first;
  bool ok = true;
  for (int i = 1; i < first->frames && ok; i++) {
    spr_data* f = new (std::nothrow) spr_data();
    BITMAP* bmp = f ? create_bitmap(w, h) : nullptr;
    if (!bmp) {
      delete f;
      ok = false;
      break;
    }
    blit(first->bmp, bmp, w * i, 0, 0, 0, w, h);
    f->id = first->id;
    f->frames = first->frames;
    f->w = w;
    f->h = h;
    f->bmp = bmp;
    f->first_frame = first;
    f->prev_frame = last;
    last->next_frame = f;
    last = f;
  }

  BITMAP* own = ok ? create_bitmap(w, h) : nullptr;
  if (!own) {
    free_frames(first->next_frame);
    first->next_frame = nullptr;
    return false;
  }
  blit(first->bmp, own, 0, 0, 0, 0, w, h);
  destroy_bitmap(first->bmp);
  first->bmp = own;
  first->first_frame = first;
  for (spr_data* f = first; f; f = f->next_frame) f->last_frame = last;
  return true;
}

// Splits a sprite's strip into its frames; a sprite whose frames cannot all be made
// is taken out of the store whole.
void create_frames(spr_data* first) {
  if (!first || !first->bmp) return;
  if (!cut_frames(first)) free_spr(first, &spr_list);
}

// Cuts sprite `id` out of its sheet into the store; null for an unknown id, a missing
// sheet or a failed allocation, in which case nothing of the sprite stays in the store.
spr_data* create_sprite(int id, BITMAP* source) {
  const int row = get_spr_nr(id);
  if (row < 0 || !source) return nullptr;
  spr_data* s = new_spr(&spr_list);
  if (!s) return nullptr;

  const int32_t* r = sprite_table[row];
  const int frames = r[COL_FRAMES];
  const int w = r[COL_W] ? r[COL_W] : source->w;
  const int h = r[COL_H] ? r[COL_H] : source->h;
  s->id = id;
  s->frames = frames;
  s->w = w;
  s->h = h;
  s->bmp = create_bitmap(frames * w, h);
  if (!s->bmp) {
    free_spr(s, &spr_list);
    return nullptr;
  }
  blit(source, s->bmp, r[COL_X], r[COL_Y], 0, 0, w * frames, h);

  if (frames > 1) {
    if (!cut_frames(s)) {
      free_spr(s, &spr_list);
      return nullptr;
    }
  } else {
    s->first_frame = s;
    s->last_frame = s;
    // Checked once here: the arena backdrop, drawn whole every fight frame, has no hole in it.
    s->opaque = without_mask_colour(s->bmp);
  }
  return s;
}

// Draws frame `count` of a sprite, counting backwards for a negative count; true when
// the stepping went round the chain, which tells an animation that it has run through.
bool draw_sprite(int id, int count, int x, int y, bool flip, BITMAP* target) {
  return draw_sprite_chain(find_sprite(id, spr_list), count, x, y, flip, target);
}

// The same for a chain found elsewhere than in the store.
bool draw_sprite_chain(spr_data* first, int count, int x, int y, bool flip, BITMAP* target) {
  if (!first) return false;

  bool wrapped = false;
  spr_data* f = first;
  if (count >= 0) {
    for (int i = 0; i < count; i++) {
      if (!f->next_frame) {
        f = f->first_frame;
        wrapped = true;
      } else {
        f = f->next_frame;
      }
    }
  } else {
    for (int i = 0; i < -count; i++) {
      // Stepping back onto the first frame counts as going round: the walk-away
      // animation ends there, though the last frame is what is shown.
      if (f->prev_frame == f->first_frame) {
        f = f->first_frame;
        wrapped = true;
      }
      f = f->prev_frame ? f->prev_frame : f->last_frame;
    }
  }

  if (target) {
    if (flip)
      draw_sprite_h_flip(target, f->bmp, x, y);
    else if (f->opaque)
      blit(f->bmp, target, 0, 0, x, y, f->bmp->w, f->bmp->h);
    else
      masked_blit(f->bmp, target, 0, 0, x, y, f->bmp->w, f->bmp->h);
  }
  return wrapped;
}
