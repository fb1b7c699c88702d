// What a host gives an address before it knows that the address is real: one answer no larger
// than the hello, carrying a cookie made from the address, the hello's nonce and the time with a
// secret of the host's own. Only a hello that sends that cookie back, from the same address and
// in time, is looked at as a player's; for the others the host keeps nothing. And the lines a
// game prints about the games it refused: at most one a second, a peer's bytes escaped.
#ifndef MROWLIX_NET_HANDSHAKE_H
#define MROWLIX_NET_HANDSHAKE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/socket.h>

const int64_t COOKIE_SLOT_MS = 10000;  // a cookie holds in the slot of time it was made in and the next one
const int64_t NOTE_EVERY_MS = 1000;    // one line about refused games a second at most

// The host's secret for its cookies, picked when it starts hosting.
struct cookie_key {
  uint64_t k0;  // its first half
  uint64_t k1;  // its second half
};

// A secret from the system's own random source.
cookie_key fresh_cookie_key();
// The cookie for a hello with this nonce from this address at time now (never 0: 0 is no cookie).
uint64_t make_cookie(const cookie_key& key, const sockaddr_storage& from, socklen_t from_len, uint32_t nonce,
                     int64_t now_ms);
// Whether a hello's cookie is the one this host made for its address and nonce, now or in the slot before.
bool cookie_holds(const cookie_key& key, const sockaddr_storage& from, socklen_t from_len, uint32_t nonce,
                  uint64_t cookie, int64_t now_ms);

// Lines said at most once a second; those held back are counted, and the last of them kept.
struct note_limit {
  bool said_once = false;   // a line has been said
  int64_t said_ms = 0;      // when the last one was
  uint32_t unsaid = 0;      // lines held back since
  std::string last_unsaid;  // the newest of them
};

// Whether a line may be said now; when not, it is held back and counted.
bool note_due(note_limit* limit, int64_t now_ms, const std::string& line);
// After a quiet second, the newest line held back and how many were: false when none is due.
bool held_note_due(note_limit* limit, int64_t now_ms, std::string* line);

#endif
