// A pad's six controls as six bits: how a replay writes a frame's input and how the network
// sends it, one packing for both.
#include "sim.h"

uint32_t pad_to_bits(const aic_data& a) {
  return (a.forward ? 1u : 0) | (a.back ? 2u : 0) | (a.up ? 4u : 0) | (a.down ? 8u : 0) | (a.attack ? 16u : 0) |
         (a.hold ? 32u : 0);
}

aic_data pad_from_bits(uint32_t bits) {
  aic_data a = {};
  a.forward = bits & 1u;
  a.back = bits & 2u;
  a.up = bits & 4u;
  a.down = bits & 8u;
  a.attack = bits & 16u;
  a.hold = bits & 32u;
  a.none = !(a.forward || a.back || a.up || a.down || a.attack);
  return a;
}
