// One game's end of a fight over the network: the handshake over a UDP socket (the joiner asks,
// the host answers with a cookie, the joiner asks again with it; only then does the host check
// that both play the same version with the same data and rule switches, and pick the session and
// its seed) and then the rollback session, tick by tick. No pictures and no sound: the program
// draws the state and plays the sounds the ticks hand it.
#ifndef MROWLIX_NET_PEER_H
#define MROWLIX_NET_PEER_H

#include "handshake.h"
#include "session.h"
#include "udp.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

const int HELLO_EVERY_MS = 250;  // a joiner asks again this often until the host answers
const int JOIN_TIMEOUT_MS = 10000;  // a joiner that hears nothing this long gives up

// Where the handshake and the session stand.
enum peer_phase {
  PEER_WAITING,     // a host waits for a joiner
  PEER_LOOKING_UP,  // a joiner looks up its host's name, on a thread of its own
  PEER_CONNECTING,  // a joiner asks its host
  PEER_PLAYING,     // the session runs (or has ended: see the session)
  PEER_REFUSED,     // a joiner was refused; `problem` says why
  PEER_NO_ANSWER,   // a joiner did not find its host or heard nothing from it; `problem` says what to check
};

// A host's name looked up on a thread of its own, so that the window goes on drawing and Escape
// works while the system takes its time; the frame looks whether it is done. The thread holds
// it too, so a joiner that leaves first lets it finish on its own.
struct name_lookup {
  std::mutex lock;                   // guards the rest
  bool done = false;                 // the thread has finished
  bool ok = false;                   // and found the name
  std::vector<found_address> found;  // what it found
  std::string why;                   // or why not
};

// Delays this side's packets on their way out, to play on a slower network than the real one:
// each leaves after a delay of its own, taken at random between `delay_ms` and delay plus jitter,
// and a share of them is lost.
struct outgoing_delay {
  int delay_ms = 0;     // every packet waits this long
  int jitter_ms = 0;    // and up to this much more
  double loss = 0.0;    // the chance that a packet is lost
  uint32_t random = 1;  // the delay's own generator
};

// One side's network: its socket, its identity, the handshake and the session.
struct net_peer {
  bool host = false;
  peer_phase phase = PEER_WAITING;
  udp_link link;
  net_identity me = {};
  session_config config;
  sim_rules rules = {};
  uint32_t nonce = 0;                  // the joiner's hello, and the welcome that answers it
  uint64_t cookie = 0;                 // the joiner's: the host's cookie for its hello, 0 until it comes
  cookie_key secret = {};              // the host's: what its cookies are made with
  int64_t last_hello_ms = -1000000;    // when the joiner last asked
  int64_t asked_since_ms = -1;         // the joiner's: since when it asks without an answer
  int join_timeout_ms = JOIN_TIMEOUT_MS;  // the joiner's: how long it asks without an answer
  std::string dialled;                 // the joiner's: its host as asked, "HOST:PORT"
  std::string host_name;               // the joiner's: its host's name as asked
  name_resolver resolve = resolve_name;  // the joiner's way of looking up a name (a test's own)
  std::shared_ptr<name_lookup> lookup;   // the joiner's lookup under way
  sockaddr_storage answered = {};      // the joiner's: the address its host answered from
  socklen_t answered_len = 0;          // 0 until the welcome came
  uint32_t sessions = 0;               // sessions started: a host plays one after another
  uint32_t session_id = 0;
  uint32_t seed = 0;
  online_session* session = nullptr;   // made when the session starts
  std::string problem;                 // why the joiner was refused, or the host's last refusal said
  std::vector<std::string> notes;      // lines for standard error: refusals, said once each
  note_limit said;                     // refusals are said at most once a second
  uint32_t dropped_strangers = 0;      // packets from addresses that are not the other side
  outgoing_delay delay;                // a slower network, for tests
  struct held_packet {
    int64_t at;
    std::vector<uint8_t> bytes;
  };
  std::vector<held_packet> held;       // this side's packets waiting out their delay
  int64_t now_ms = 0;                  // the time of the current tick
};

// A host listening on a port; false with why.
bool peer_host(net_peer* p, int port, const net_identity& me, const sim_rules& rules, const session_config& config,
               std::string* why);
// A joiner asking a host; false with why (an address written out that takes no socket). A name
// is looked up on a thread while the ticks go on.
bool peer_join(net_peer* p, const std::string& host, int port, const net_identity& me, const sim_rules& rules,
               const session_config& config, std::string* why);
// One tick: what has come is taken, the handshake goes on, and once playing the session ticks
// with this side's input; the sounds to play or stop are appended.
void peer_tick(net_peer* p, int64_t now_ms, net_input local, cue_list* sounds);
// One packet that has come from an address, as a tick takes it (how it came, when known).
void peer_take_packet(net_peer* p, const uint8_t* data, size_t size, const sockaddr_storage& from, socklen_t from_len,
                      const udp_arrival* how = nullptr);
// This side leaves the session (or stops waiting or asking).
void peer_leave(net_peer* p);
// Closes the socket and frees the session.
void peer_close(net_peer* p);
// The text of a refusal: what differs between the two games, a version's odd bytes escaped.
std::string refusal_text(uint8_t refusal, const net_identity& mine, const net_identity& theirs, bool i_am_host);
// The rule switches as their bits, and as words ("low_fps immortality", "none").
uint8_t rule_bits(const sim_rules& rules);
std::string rule_words(uint8_t bits);

#endif
