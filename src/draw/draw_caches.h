// The pictures the painting keeps between frames so as not to make them again every frame: the
// fight display's portraits and layers, the mutant's work bitmaps, the second coats, the
// selection's backdrop, where each cat stands in its picture. None of it is game state: a
// fresh record paints the same pages, only slower at first.
#ifndef MROWLIX_DRAW_CACHES_H
#define MROWLIX_DRAW_CACHES_H

#include <vector>

struct BITMAP;
struct RLE_SPRITE;
struct spr_data;

// A portrait as last composed, kept while its fighter's health and rage stay as they were.
struct shown_portrait {
  BITMAP* picture;  // the composed portrait; null until first kept
  int health;       // the health it was composed for
  int max_health;   // the full health it was composed for
  int rage;         // the rage it was composed for
  int max_rage;     // the full rage it was composed for
};

// The fight display's pictures, made once a fight.
struct hud_pictures {
  BITMAP* p1_port = nullptr;  // player 1's portrait, scaled once per fight
  BITMAP* p2_port = nullptr;  // player 2's portrait
  BITMAP* p1_face = nullptr;  // the face picture player 1's portrait was scaled from
  BITMAP* p2_face = nullptr;  // the face picture player 2's portrait was scaled from
  BITMAP* damage = nullptr;   // one tint rectangle on the mask colour
  BITMAP* pbuf = nullptr;     // a portrait and its tints, composed
  shown_portrait p1_shown = {};  // player 1's composed portrait
  shown_portrait p2_shown = {};  // player 2's composed portrait
  // Both scaled portraits cover every pixel. Only then is a composed portrait the same whatever
  // pbuf held before, so that it may be kept.
  bool portraits_whole = false;
  // The bar frame with both labels over it, as runs of its pixels that are not the mask colour.
  RLE_SPRITE* frame_and_labels = nullptr;
  int layered_p1_label = 0;   // the label sprites frame_and_labels was built with
  int layered_p2_label = 0;
  RLE_SPRITE* fend = nullptr;  // the fight-end overlay, built once per fight, as runs
};

// The mutant's work bitmaps, made at its first picture (after a release, at the next one), even
// when that fails: a picture whose bitmaps were refused is not tried again until released.
struct mutant_pictures {
  bool made = false;          // the three below were asked for
  BITMAP* img = nullptr;      // the finished picture
  BITMAP* old = nullptr;      // the frame with its rim
  BITMAP* buf = nullptr;      // the frame enlarged, untinted
  BITMAP* outline = nullptr;  // the force field's rim, then the shape over it
  BITMAP* stretch = nullptr;  // the force field's shape, enlarged
};

// Where a cat stands in its picture: the rows and columns of its first frame that show.
struct sprite_extent {
  int id;           // the sprite
  int top;          // its first row that is not see-through
  int left, right;  // its first and last such columns
};

// Everything the painting keeps between frames.
struct draw_caches {
  hud_pictures hud;                    // the fight display's
  mutant_pictures mutant;              // the mutant's glow
  spr_data* second_coats = nullptr;    // the recoloured chains, each under the id of the sprite it copies
  BITMAP* selection_backdrop = nullptr;  // the selection's heading, cats and names, drawn once a visit
  std::vector<sprite_extent> extents;  // found once a sprite, for as long as the data stays
};

void release_draw_caches(draw_caches& c);  // every kept picture freed: the record is as fresh

#endif
