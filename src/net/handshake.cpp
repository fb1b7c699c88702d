// Cookies of the handshake (SipHash-2-4 of the address, the nonce and the slot of time, keyed
// with the host's secret) and the limit on lines about refused games.
#include "handshake.h"
#include "udp.h"

#include <cstdio>
#include <random>

namespace {

// b must stay between 1 and 63: a shift by 64 bits is undefined in C++. The rounds below use 13 to
// 32.
uint64_t rotate(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// Reads exactly 8 bytes, the top one first, so the value is the same whatever the machine's byte
// order.
uint64_t little_endian_64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--) v = v << 8 | p[i];
  return v;
}

// SipHash-2-4: a keyed hash that nobody without the key can forge.
uint64_t sip_hash(const cookie_key& key, const uint8_t* in, size_t n) {
  uint64_t v0 = 0x736f6d6570736575ull ^ key.k0;
  uint64_t v1 = 0x646f72616e646f6dull ^ key.k1;
  uint64_t v2 = 0x6c7967656e657261ull ^ key.k0;
  uint64_t v3 = 0x7465646279746573ull ^ key.k1;
  auto round = [&] {
    v0 += v1;
    v1 = rotate(v1, 13);
    v1 ^= v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotate(v1, 17);
    v1 ^= v2;
    v2 = rotate(v2, 32);
  };
  const size_t whole = n - n % 8;
  for (size_t i = 0; i < whole; i += 8) {
    const uint64_t m = little_endian_64(in + i);
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  }
  // The last word holds the length in its top byte and the 0 to 7 bytes left over below it: with n
  // = 22, whole is 16 and six bytes fill bits 0 to 47.
  uint64_t last = (uint64_t)(n & 0xff) << 56;
  for (size_t i = whole; i < n; i++) last |= (uint64_t)in[i] << (8 * (i - whole));
  v3 ^= last;
  round();
  round();
  v0 ^= last;
  v2 ^= 0xff;
  for (int i = 0; i < 4; i++) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

// The slot of time a moment falls in, counted from the clock's zero (before it too).
int64_t slot_of(int64_t now_ms) {
  // Rounds down on both sides of zero: -1 and -10000 give slot -1, -10001 gives -2. Plain division
  // would put -1 in slot 0 and make that slot nearly twice as long.
  return now_ms >= 0 ? now_ms / COOKIE_SLOT_MS : -((-now_ms + COOKIE_SLOT_MS - 1) / COOKIE_SLOT_MS);
}

uint64_t cookie_in_slot(const cookie_key& key, const sockaddr_storage& from, socklen_t from_len, uint32_t nonce,
                        int64_t slot) {
  uint8_t in[ADDRESS_MOST_BYTES + 4 + 8];
  size_t n = address_bytes(from, from_len, in);
  for (int i = 0; i < 4; i++) in[n++] = (uint8_t)(nonce >> (8 * i));
  for (int i = 0; i < 8; i++) in[n++] = (uint8_t)((uint64_t)slot >> (8 * i));
  const uint64_t c = sip_hash(key, in, n);
  // A hash of 0 becomes 1, since cookie_holds turns away 0 as no cookie.
  return c == 0 ? 1 : c;
}

}  // namespace

cookie_key fresh_cookie_key() {
  std::random_device source;
  cookie_key k;
  // Each draw gives 32 bits, so two fill a half.
  k.k0 = (uint64_t)source() << 32 | source();
  k.k1 = (uint64_t)source() << 32 | source();
  return k;
}

uint64_t make_cookie(const cookie_key& key, const sockaddr_storage& from, socklen_t from_len, uint32_t nonce,
                     int64_t now_ms) {
  return cookie_in_slot(key, from, from_len, nonce, slot_of(now_ms));
}

bool cookie_holds(const cookie_key& key, const sockaddr_storage& from, socklen_t from_len, uint32_t nonce,
                  uint64_t cookie, int64_t now_ms) {
  if (cookie == 0) return false;
  const int64_t slot = slot_of(now_ms);
  // Nothing is stored: the cookie is worked out again. One made at 9999 ms or at 0 ms holds
  // through 19999 ms, so a cookie lasts between 10 and 20 seconds.
  return cookie == cookie_in_slot(key, from, from_len, nonce, slot) ||
         cookie == cookie_in_slot(key, from, from_len, nonce, slot - 1);
}

bool note_due(note_limit* limit, int64_t now_ms, const std::string& line) {
  // said_once lets the first line through even when the clock is still near 0.
  if (!limit->said_once || now_ms - limit->said_ms >= NOTE_EVERY_MS) {
    limit->said_once = true;
    limit->said_ms = now_ms;
    return true;
  }
  limit->unsaid++;
  limit->last_unsaid = line;
  return false;
}

bool held_note_due(note_limit* limit, int64_t now_ms, std::string* line) {
  if (limit->unsaid == 0 || now_ms - limit->said_ms < NOTE_EVERY_MS) return false;
  *line = limit->last_unsaid;
  // The newest line stands for itself, so three held back give "and 2 more".
  if (limit->unsaid > 1) *line += " (and " + std::to_string(limit->unsaid - 1) + " more like it left unsaid)";
  // Saying a held line starts the second anew for note_due too.
  limit->said_ms = now_ms;
  limit->unsaid = 0;
  limit->last_unsaid.clear();
  return true;
}
