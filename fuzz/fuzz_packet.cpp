// libFuzzer harness: one input is one packet from the network. It is read as the game reads
// packets; a state that reads and passes the check (its fields' ranges, its pictures) is painted
// as the game paints a frame; one that reads is handed to a session of a fight in progress, which
// then runs a few frames: a packet must be refused or taken, and a session must play on after
// either, whatever the packet's frames, counts and inputs say. The same packet then comes to the
// handshake's ends, from the joiner's address: a host waiting, a host already playing with that
// joiner, and a joiner asking. At exit the harness prints how many packets it read, how many were
// whole messages, how many the session took, what the handshake made of them, and how many states
// reached the check, passed it and were drawn.
#include "fuzz_paint.h"
#include "sim/sim.h"

#include "net/session.h"
#include "packet_fixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int FRAMES_BEFORE = 40;    // frames the session has run when a packet comes
const int FRAMES_AFTER = 10;     // frames it runs after

unsigned long inputs = 0;   // packets read
unsigned long whole = 0;    // read as a whole message
unsigned long taken = 0;    // taken by the session
unsigned long cookies = 0;  // hellos a host answered with a cookie alone
unsigned long games = 0;    // hellos a waiting host took as its player's
unsigned long welcomed = 0; // packets a joiner took as its host's cookie, welcome or refusal
unsigned long reached = 0;  // whole state messages, whose values the check then saw
unsigned long passed = 0;   // of them, read as a state that passed the check
unsigned long drawn = 0;    // of them, painted
online_session* session = nullptr;
sim_state start;

void print_counts() {
  std::fprintf(stderr,
               "mrowlix-fuzz packet: %lu inputs, %lu whole messages, %lu taken by the session; handshake: %lu cookies "
               "given, %lu games taken, %lu answers taken by a joiner; states: %lu reached the check, %lu passed, "
               "%lu drawn\n",
               inputs, whole, taken, cookies, games, welcomed, reached, passed, drawn);
}

void nowhere(void*, const uint8_t*, size_t) {}

// One end of the handshake, with no socket: what it would send goes nowhere.
net_peer* handshake_end(bool host) {
  net_peer* p = new net_peer();
  p->host = host;
  p->me = fuzz_game();
  p->now_ms = FUZZ_NOW_MS;
  if (host) {
    p->phase = PEER_WAITING;
    p->secret = FUZZ_SECRET;
  } else {
    p->phase = PEER_CONNECTING;
    p->nonce = FUZZ_NONCE;
    p->link.peer = fuzz_address(&p->link.peer_len);
  }
  return p;
}

void close_end(net_peer* p) {
  peer_close(p);
  delete p;
}

// The packet at each end of the handshake.
void handshake(const uint8_t* data, size_t size) {
  socklen_t len = 0;
  const sockaddr_storage from = fuzz_address(&len);
  net_peer* waiting = handshake_end(true);
  peer_take_packet(waiting, data, size, from, len);
  if (waiting->phase == PEER_PLAYING) games++;
  close_end(waiting);

  net_peer* playing = handshake_end(true);
  uint8_t good[NET_MOST_BYTES];
  const size_t good_size = write_message(fuzz_good_hello(), good);
  peer_take_packet(playing, good, good_size, from, len);
  peer_take_packet(playing, data, size, from, len);
  cue_list sounds{};
  peer_tick(playing, FUZZ_NOW_MS + 17, 0, &sounds);
  close_end(playing);

  net_peer* joiner = handshake_end(false);
  peer_take_packet(joiner, data, size, from, len);
  if (joiner->cookie != 0 || joiner->phase != PEER_CONNECTING) welcomed++;
  close_end(joiner);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_load_game();
  sim_start_session(start, sim_rules{}, 5);
  session = new online_session();
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* raw, size_t size) {
  inputs++;
  net_message m;
  const char* why = nullptr;
  // A mutation seldom keeps a packet's checksum right: each input is read as it came, then sealed
  // again and handed on, so that everything past the checksum is fuzzed too.
  read_message(raw, size, &m, &why);
  std::vector<uint8_t> sealed(raw, raw + size);
  if (size >= NET_CHECKSUM_BYTES && size <= NET_MOST_BYTES) seal_packet(sealed.data(), sealed.size());
  const uint8_t* data = sealed.data();
  const bool readable = read_message(data, size, &m, &why);
  if (readable) whole++;
  if (readable && m.kind == NET_HELLO) {
    socklen_t len = 0;
    const sockaddr_storage from = fuzz_address(&len);
    if (!cookie_holds(FUZZ_SECRET, from, len, m.nonce, m.cookie, FUZZ_NOW_MS)) cookies++;
  }
  if (readable && m.kind == NET_STATE) {
    reached++;
    sim_state theirs;
    if (sim_unpack(theirs, m.values, m.count, &why)) {
      passed++;
      // Drawn from nothing kept, the helpers now on, now off, as a game shown it would draw it.
      fuzz_paint(theirs, true, inputs % 2 == 0);
      drawn++;
    }
  }
  handshake(data, size);
  session_start(session, true, SESSION_ID, start, session_config{});
  const net_sender out = {nowhere, nullptr};
  int64_t now = 0;
  for (int f = 0; f < FRAMES_BEFORE; f++, now += 17) {
    cue_list sounds{};
    session_tick(session, now, (net_input)(f * 37 & NET_INPUT_MASK), &sounds, out);
  }
  const uint32_t received = session->stats.received;
  session_receive(session, data, size, now);
  if (session->stats.received > received) taken++;
  for (int f = 0; f < FRAMES_AFTER; f++, now += 17) {
    cue_list sounds{};
    session_tick(session, now, 0, &sounds, out);
  }
  return 0;
}
