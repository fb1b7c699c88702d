// Who the three cats are: build, fur, markings, face and lettering colours,
// shared by the fighter rig, the portraits and the labels.
#ifndef MROWLIX_PIC_LOOKS_H
#define MROWLIX_PIC_LOOKS_H

#include "data_ids.h"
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

// The mouth a portrait shows: each cat has its own.
enum portrait_mouth {
  SMIRK,      // a sly smirk with one fang
  SNARL,      // a wide-open snarl, tongue and two fangs
  CLENCHED,   // clenched teeth between two short fangs
};

// Build, fur and face of one cat.
struct cat_look {
  const char* name;       // the name on its label
  uint32_t fur_top;       // fur colour along the back
  uint32_t fur_under;     // fur colour at the belly and legs
  uint32_t mark;          // stripes and saddle
  uint32_t cream;         // chest, muzzle, socks
  uint32_t eye;           // iris
  uint32_t nose;          // nose leather
  uint32_t inner_ear;     // inside of the ears
  double torso;           // hip joint to shoulder joint
  double hip_r;           // rump thickness
  double chest_r;         // chest thickness
  double head_r;          // skull radius
  double muzzle;          // muzzle size factor
  double ear_h;           // ear height
  double ear_w;           // ear width factor
  double f_up;            // fore leg: upper arm
  double f_low;           // fore leg: forearm
  double h_up;            // hind leg: thigh
  double h_low;           // hind leg: shin
  double hock;            // hind leg: hock to paw
  double leg_w;           // leg thickness factor
  double paw_r;           // paw size
  double tail_len;        // tail length
  double tail_w0;         // tail width at the root
  double tail_w1;         // tail width at the tip
  int marks;              // marking flags
  uint32_t label_top;     // lettering colour at the top of the name
  uint32_t label_bottom;  // lettering colour at its foot
  uint32_t backdrop;      // portrait backdrop
  uint32_t rim;           // line inside the silhouette: the leg contours (light on a black cat)
  double face_w;          // portrait: width of the head, as a share of the broadest
  double face_eye_w;      // portrait: half the width of an eye
  double face_eye_h;      // portrait: half the height of an eye
  portrait_mouth face_mouth;  // portrait: the mouth it shows
};

// By kind: KIND_BLACK, KIND_YELLOW, KIND_GREY.
inline const cat_look LOOKS[PICKABLE_KINDS] = {
    // black cat: long-legged and lean, big ears, whip tail, burning yellow eyes
    {
        "JINX",    // name
        0x444660,  // fur_top
        0x16141C,  // fur_under
        0x0C0A10,  // mark
        0xB8B4C8,  // cream
        0xF0D020,  // eye
        0x2A2030,  // nose
        0xB07888,  // inner_ear
        64,        // torso
        20,        // hip_r
        23,        // chest_r
        22,        // head_r
        0.9,       // muzzle
        25,        // ear_h
        0.95,      // ear_w
        28,        // f_up
        29,        // f_low
        30,        // h_up
        27,        // h_low
        19,        // hock
        0.95,      // leg_w
        6.5,       // paw_r
        98,        // tail_len
        9,         // tail_w0
        4,         // tail_w1
        LOCKET,    // marks
        0xE8E4FF,  // label_top
        0x8070C0,  // label_bottom
        0x241C40,  // backdrop
        0x6A6C90,  // rim
        0.86,      // face_w: a narrow, wary face
        21,        // face_eye_w: big eyes
        14,        // face_eye_h
        SMIRK,     // face_mouth
    },
    // yellow cat: a heavy ginger brawler, tabby stripes, a torn ear, small ears, thick tail
    {
        "BRUNO",                     // name
        0xF0A040,                    // fur_top
        0xC06818,                    // fur_under
        0x9A4A10,                    // mark
        0xF8E0B0,                    // cream
        0x60D048,                    // eye
        0xD07870,                    // nose
        0xE09090,                    // inner_ear
        58,                          // torso
        26,                          // hip_r
        30,                          // chest_r
        26,                          // head_r
        1.15,                        // muzzle
        15,                          // ear_h
        1.15,                        // ear_w
        24,                          // f_up
        22,                          // f_low
        26,                          // h_up
        21,                          // h_low
        14,                          // hock
        1.3,                         // leg_w
        9,                           // paw_r
        66,                          // tail_len
        14,                          // tail_w0
        9,                           // tail_w1
        STRIPES | TORN_EAR | BIB,    // marks
        0xFFE060,                    // label_top
        0xE06010,                    // label_bottom
        0x401808,                    // backdrop
        LINE,                        // rim
        1.0,                         // face_w: the broadest head
        18,                          // face_eye_w
        11,                          // face_eye_h
        SNARL,                       // face_mouth
    },
    // grey cat: a scarred, shaggy veteran with a white bib and socks and a brush of a tail
    {
        "SMOKE",                        // name
        0xA8AEBC,                       // fur_top
        0x6A7080,                       // fur_under
        0x50545F,                       // mark
        0xF0F0F4,                       // cream
        0x48B0F0,                       // eye
        0x504858,                       // nose
        0xD8A0A8,                       // inner_ear
        60,                             // torso
        23,                             // hip_r
        26,                             // chest_r
        25,                             // head_r
        1.0,                            // muzzle
        19,                             // ear_h
        1.0,                            // ear_w
        26,                             // f_up
        26,                             // f_low
        28,                             // h_up
        24,                             // h_low
        16,                             // hock
        1.1,                            // leg_w
        7.5,                            // paw_r
        80,                             // tail_len
        15,                             // tail_w0
        12,                             // tail_w1
        BIB | SOCKS | SCAR | FLUFFY,    // marks
        0xF0F8FF,                       // label_top
        0x6890C0,                       // label_bottom
        0x182838,                       // backdrop
        LINE,                           // rim
        0.93,                           // face_w
        18,                             // face_eye_w
        11,                             // face_eye_h
        CLENCHED,                       // face_mouth
    },
};

}  // namespace pic

#endif
