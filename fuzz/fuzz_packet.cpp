// libFuzzer harness: one input is one packet from the network. It is read as the game reads
// packets; a state that reads and passes the check (its fields' ranges, its pictures) is painted
// as the game paints a frame; one that reads is handed to a session of a fight in progress, which
// then runs a few frames: a packet must be refused or taken, and a session must play on after
// either, whatever the packet's frames, counts and inputs say. At exit the harness prints how
// many packets it read, how many were whole messages, how many the session took, and how many
// states reached the check, passed it and were drawn.
#include "fuzz_paint.h"

#include "net/session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const uint32_t SESSION_ID = 77;  // the fuzzer's packets are of this session when they say so
const int FRAMES_BEFORE = 40;    // frames the session has run when a packet comes
const int FRAMES_AFTER = 10;     // frames it runs after

unsigned long inputs = 0;   // packets read
unsigned long whole = 0;    // read as a whole message
unsigned long taken = 0;    // taken by the session
unsigned long reached = 0;  // whole state messages, whose values the check then saw
unsigned long passed = 0;   // of them, read as a state that passed the check
unsigned long drawn = 0;    // of them, painted
online_session* session = nullptr;
sim_state start;

void print_counts() {
  std::fprintf(stderr,
               "mrowlix-fuzz packet: %lu inputs, %lu whole messages, %lu taken by the session, %lu states reached "
               "the check, %lu passed, %lu drawn\n",
               inputs, whole, taken, reached, passed, drawn);
}

void nowhere(void*, const uint8_t*, size_t) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_load_game();
  sim_start_session(start, sim_rules{}, 5);
  session = new online_session();
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inputs++;
  net_message m;
  const char* why = nullptr;
  if (read_message(data, size, &m, &why)) {
    whole++;
    if (m.kind == NET_STATE) {
      reached++;
      sim_state theirs;
      if (sim_unpack(theirs, m.values, m.count, &why)) {
        passed++;
        // Drawn from nothing kept, the helpers now on, now off, as a game shown it would draw it.
        fuzz_paint(theirs, true, inputs % 2 == 0);
        drawn++;
      }
    }
  }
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
