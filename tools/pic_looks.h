// Who the three cats are: build, fur, markings, eyes and lettering colours,
// shared by the fighter rig, the portraits and the labels.
#ifndef MROWLIX_PIC_LOOKS_H
#define MROWLIX_PIC_LOOKS_H

#include "pic_canvas.h"
#include "pic_cats.h"

namespace pic {

// What makes a cat one character rather than a recolour.
enum marking {
  STRIPES = 1,     // tabby stripes on back, tail, legs and brow
  SOCKS = 2,       // white paws
  BIB = 4,         // white chest and muzzle
  SCAR = 8,        // a scar across the eye
  TORN_EAR = 16,   // a notch bitten out of the ear
  LOCKET = 32,     // a small pale spot on the chest
  FLUFFY = 64,     // shaggy tail and cheek ruff
};

// Build, fur and face of one cat.
struct cat_look {
  const char* name;     // the name on its label
  uint32_t fur_top;     // fur colour along the back
  uint32_t fur_under;   // fur colour at the belly and legs
  uint32_t mark;        // stripes and saddle
  uint32_t cream;       // chest, muzzle, socks
  uint32_t eye;         // iris
  uint32_t nose;        // nose leather
  uint32_t inner_ear;   // inside of the ears
  double torso;         // hip joint to shoulder joint
  double hip_r;         // rump thickness
  double chest_r;       // chest thickness
  double head_r;        // skull radius
  double muzzle;        // muzzle size factor
  double ear_h;         // ear height
  double ear_w;         // ear width factor
  double f_up, f_low;   // fore leg: upper arm, forearm
  double h_up, h_low;   // hind leg: thigh, shin
  double hock;          // hind leg: hock to paw
  double leg_w;         // leg thickness factor
  double paw_r;         // paw size
  double tail_len;      // tail length
  double tail_w0;       // tail width at the root
  double tail_w1;       // tail width at the tip
  int marks;            // marking flags
  uint32_t label_top;   // lettering colour at the top of the name
  uint32_t label_bottom;  // lettering colour at its foot
  uint32_t backdrop;    // portrait backdrop
  uint32_t rim;         // line inside the silhouette: the leg contours (light on a black cat)
};

inline const cat_look LOOKS[CAT_KINDS] = {
    // black cat: long-legged and lean, big ears, whip tail, burning yellow eyes
    {"JINX", 0x444660, 0x16141C, 0x0C0A10, 0xB8B4C8, 0xF0D020, 0x2A2030, 0xB07888, 64, 20, 23, 22, 0.9, 25,
     0.95, 28, 29, 30, 27, 19, 0.95, 6.5, 98, 9, 4, LOCKET, 0xE8E4FF, 0x8070C0, 0x241C40,
     0x6A6C90},
    // yellow cat: a heavy ginger brawler, tabby stripes, a torn ear, small ears, thick tail
    {"BRUNO", 0xF0A040, 0xC06818, 0x9A4A10, 0xF8E0B0, 0x60D048, 0xD07870, 0xE09090, 58, 26, 30, 26, 1.15,
     15, 1.15, 24, 22, 26, 21, 14, 1.3, 9, 66, 14, 9, STRIPES | TORN_EAR | BIB, 0xFFE060, 0xE06010,
     0x401808, LINE},
    // grey cat: a scarred, shaggy veteran with a white bib and socks and a brush of a tail
    {"SMOKE", 0xA8AEBC, 0x6A7080, 0x50545F, 0xF0F0F4, 0x48B0F0, 0x504858, 0xD8A0A8, 60, 23, 26, 25, 1.0, 19,
     1.0, 26, 26, 28, 24, 16, 1.1, 7.5, 80, 15, 12, BIB | SOCKS | SCAR | FLUFFY, 0xF0F8FF, 0x6890C0,
     0x182838, LINE},
};

}  // namespace pic

#endif
