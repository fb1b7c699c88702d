// What the packet fuzzer and its seeds share: the session its packets belong to, and the
// handshake's two ends (a host's secret and clock, a joiner's hello) with the address the
// packets come from, so that a seed's hello carries a cookie that holds.
#ifndef MROWLIX_FUZZ_PACKET_FIXTURE_H
#define MROWLIX_FUZZ_PACKET_FIXTURE_H

#include "net/peer.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>

const uint32_t SESSION_ID = 77;            // the fuzzer's packets are of this session when they say so
const cookie_key FUZZ_SECRET = {0x6d726f776c697821ull, 0x636f6f6b69657321ull};  // the host's
const int64_t FUZZ_NOW_MS = 123456;        // the handshake's moment
const uint32_t FUZZ_NONCE = 0x5eed;        // the joiner's hello
const uint16_t FUZZ_PORT = 40000;          // the port packets come from, on 127.0.0.1

// The address every packet comes from: the joiner's, and the host's to the joiner.
inline sockaddr_storage fuzz_address(socklen_t* len) {
  sockaddr_storage a = {};
  sockaddr_in& four = reinterpret_cast<sockaddr_in&>(a);
  four.sin_family = AF_INET;
  four.sin_port = htons(FUZZ_PORT);
  four.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  *len = sizeof four;
  return a;
}

// The game both ends play.
inline net_identity fuzz_game() {
  net_identity id = {};
  std::strcpy(id.version, "1.0.0");
  id.data_hash = 0xfeed;
  return id;
}

// The hello that the host takes: the fuzz game's, with the cookie for its address and moment.
inline net_message fuzz_good_hello() {
  socklen_t len = 0;
  const sockaddr_storage from = fuzz_address(&len);
  net_message m = {};
  m.kind = NET_HELLO;
  m.nonce = FUZZ_NONCE;
  m.cookie = make_cookie(FUZZ_SECRET, from, len, FUZZ_NONCE, FUZZ_NOW_MS);
  m.identity = fuzz_game();
  return m;
}

#endif
