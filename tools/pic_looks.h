// Who the three cats are: build, stance, fur, markings, face and lettering colours,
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

// Build, stance, fur and face of one cat: every length in pixels of a fighter image.
struct cat_look {
  const char* name;       // the name on its label
  uint32_t fur_top;       // fur colour along the back
  uint32_t fur_under;     // fur colour at the belly and legs
  uint32_t mark;          // stripes and saddle
  uint32_t cream;         // chest, muzzle, socks
  uint32_t eye;           // iris
  uint32_t nose;          // nose leather
  uint32_t inner_ear;     // inside of the ears
  uint32_t rim;           // the light that catches its top and back edges
  double rim_alpha;       // how strongly that light shows
  uint32_t shade;         // the shadow along its undersides and between a near leg and the body
  uint32_t outline;       // the line around its silhouette: dark on a light coat, moonlit on a dark one
  double torso;           // hip joint to shoulder joint
  double hip_r;           // rump thickness
  double chest_r;         // chest thickness
  double belly;           // how far the belly hangs below the line from chest to rump
  double hump;            // how far the shoulder blades stand up above the back
  double head_r;          // skull radius
  double muzzle;          // muzzle size factor
  double jowl;            // cheek size factor: heavy jowls above 1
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
  double tuft;            // length of the fur tufts at elbows, heels, chest, cheeks and tail
  double hip_y;           // standing: hip joint height above the ground
  double sho_y;           // standing: shoulder joint height above the ground
  double head_dx;         // standing: head centre ahead of the shoulder joint
  double head_dy;         // standing: head centre below the shoulder joint (negative: above)
  double head_tilt;       // standing: nose down (positive) or up, radians
  double fore_step;       // standing: near fore paw ahead of the shoulder, far fore as far behind
  double hind_step;       // standing: near hind paw behind the hip, far hind as far ahead
  double tail_rise;       // standing: tail root angle above the horizontal, degrees
  double tail_curl;       // standing: bend along the tail, degrees per tenth of it
  int marks;              // marking flags
  uint32_t label_top;     // lettering colour at the top of the name
  uint32_t label_bottom;  // lettering colour at its foot
  uint32_t plate;         // the name plate behind the lettering
  uint32_t backdrop;      // portrait backdrop
  double face_w;          // portrait: width of the head, as a share of the broadest
  double face_eye_w;      // portrait: half the width of an eye
  double face_eye_h;      // portrait: half the height of an eye
  portrait_mouth face_mouth;  // portrait: the mouth it shows
};

// By kind: KIND_BLACK, KIND_YELLOW, KIND_GREY.
inline const cat_look LOOKS[PICKABLE_KINDS] = {
    // black cat: a lean alley cat on long legs, prowling low, narrow wedge head, big ears,
    // a whip of a tail; a coat black as the alley, kept in sight by the moon on its edges:
    // a cold rim along its back and a moonlit line around it
    {
        "JINX",    // name
        0x1A1C24,  // fur_top
        0x0E0E14,  // fur_under
        0x12141C,  // mark
        0x6A7088,  // cream
        0xF0D020,  // eye
        0x2A2030,  // nose
        0x7A5060,  // inner_ear
        0xC8DAFF,  // rim
        1.0,       // rim_alpha
        0x2A3044,  // shade

        0x7884A8,  // outline
        60,        // torso
        19,        // hip_r
        21,        // chest_r
        -2,        // belly
        4,         // hump
        20,        // head_r
        0.9,       // muzzle
        0.9,       // jowl
        21,        // ear_h
        1.1,       // ear_w
        30,        // f_up
        30,        // f_low
        32,        // h_up
        29,        // h_low
        21,        // hock
        0.95,      // leg_w
        6,         // paw_r
        92,        // tail_len
        7,         // tail_w0
        4,         // tail_w1
        3,         // tuft
        76,        // hip_y
        68,        // sho_y
        22,        // head_dx
        -12,       // head_dy
        0.12,      // head_tilt
        9,         // fore_step
        6,         // hind_step
        25,        // tail_rise
        10,        // tail_curl
        LOCKET,    // marks
        0xE8ECFF,  // label_top
        0x8C9CE0,  // label_bottom
        0x1C2034,  // plate
        0x202A48,  // backdrop
        0.86,      // face_w: a narrow, wary face
        21,        // face_eye_w: big eyes
        14,        // face_eye_h
        SMIRK,     // face_mouth
    },
    // yellow cat: a stocky ginger brawler, barrel chest and heavy shoulders on short thick
    // legs planted wide, head low and forward, tabby stripes, a torn ear, a short thick tail
    {
        "BRUNO",                     // name
        0xF0A040,                    // fur_top
        0xC06818,                    // fur_under
        0x9A4A10,                    // mark
        0xF8E0B0,                    // cream
        0x60D048,                    // eye
        0xD07870,                    // nose
        0xE09090,                    // inner_ear
        0xFFE0A0,                    // rim
        0.6,                         // rim_alpha
        0x7A3A0C,                    // shade

        LINE,                        // outline
        50,                          // torso
        24,                          // hip_r
        30,                          // chest_r
        2,                           // belly
        9,                           // hump
        28,                          // head_r
        1.15,                        // muzzle
        1.3,                         // jowl
        14,                          // ear_h
        1.15,                        // ear_w
        31,                          // f_up
        29,                          // f_low
        30,                          // h_up
        25,                          // h_low
        17,                          // hock
        1.5,                         // leg_w
        11,                          // paw_r
        20,                          // tail_len
        16,                          // tail_w0
        14,                          // tail_w1
        5,                           // tuft
        68,                          // hip_y
        74,                          // sho_y
        22,                          // head_dx
        -14,                         // head_dy
        0.15,                        // head_tilt
        11,                          // fore_step
        10,                          // hind_step
        25,                          // tail_rise
        5,                           // tail_curl
        STRIPES | TORN_EAR | BIB,    // marks
        0xFFE060,                    // label_top
        0xE06010,                    // label_bottom
        0x3A1606,                    // plate
        0x401808,                    // backdrop
        1.0,                         // face_w: the broadest head
        18,                          // face_eye_w
        11,                          // face_eye_h
        SNARL,                       // face_mouth
    },
    // grey cat: a fluffy, scarred veteran standing tall, a mane of fur at the chest, shaggy
    // breeches, a brush of a tail held high over its back, a white bib and socks
    {
        "SMOKE",                        // name
        0xA8AEBC,                       // fur_top
        0x6A7080,                       // fur_under
        0x50545F,                       // mark
        0xF0F0F4,                       // cream
        0x48B0F0,                       // eye
        0x504858,                       // nose
        0xD8A0A8,                       // inner_ear
        0xF0F4FF,                       // rim
        0.5,                            // rim_alpha
        0x3A3E4C,                       // shade

        LINE,                           // outline
        56,                             // torso
        21,                             // hip_r
        24,                             // chest_r
        3,                              // belly
        2,                              // hump
        22,                             // head_r
        1.0,                            // muzzle
        1.05,                           // jowl
        18,                             // ear_h
        1.0,                            // ear_w
        28,                             // f_up
        27,                             // f_low
        29,                             // h_up
        26,                             // h_low
        16,                             // hock
        1.0,                            // leg_w
        7.5,                            // paw_r
        72,                             // tail_len
        13,                             // tail_w0
        11,                             // tail_w1
        7,                              // tuft
        66,                             // hip_y
        72,                             // sho_y
        20,                             // head_dx
        -30,                            // head_dy
        -0.05,                          // head_tilt
        6,                              // fore_step
        5,                              // hind_step
        55,                             // tail_rise
        4,                              // tail_curl
        BIB | SOCKS | SCAR | FLUFFY,    // marks
        0xF0F8FF,                       // label_top
        0x6890C0,                       // label_bottom
        0x162230,                       // plate
        0x182838,                       // backdrop
        0.93,                           // face_w
        18,                             // face_eye_w
        11,                             // face_eye_h
        CLENCHED,                       // face_mouth
    },
};

}  // namespace pic

#endif
