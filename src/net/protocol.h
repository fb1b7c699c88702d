// The messages two games exchange to play one fight over the network, and their packets: a
// small binary format, little-endian, each packet one message and a checksum of its bytes. A
// packet is read only when every byte of it is where it must be: a short, long, foreign, damaged
// or out-of-range packet is refused and counted, never half-read.
#ifndef MROWLIX_NET_PROTOCOL_H
#define MROWLIX_NET_PROTOCOL_H

#include <cstddef>
#include <cstdint>

const uint32_t NET_MAGIC = 0x4c57524d;   // "MRWL" as the first four bytes of every packet
const uint8_t NET_VERSION = 3;           // the protocol this game speaks
const size_t NET_MOST_BYTES = 1232;      // no packet of ours is larger: one IPv6 datagram that never splits
const int NET_MOST_INPUTS = 64;          // inputs one packet repeats at most
const int NET_VERSION_TEXT = 16;         // bytes of the game's version in a hello
const int NET_MOST_FIELDS = 256;         // values of a state sent after a desync
const int32_t NET_MOST_FRAME = 0x3fffffff;  // no session runs this long: a larger frame is foreign
const size_t NET_CHECKSUM_BYTES = 4;     // the CRC-32 of every byte before it ends each packet

// What a packet is.
enum net_kind : uint8_t {
  NET_HELLO = 1,    // the joiner asks to play: its version, data and rules, and the host's cookie once it has one
  NET_WELCOME = 2,  // the host takes it: the session and its seed
  NET_REFUSE = 3,   // the host refuses it, and why: its version and rules, never its data's hash
  NET_INPUT = 4,    // a side's inputs from the first frame the other may lack, what it has seen, its last hash
  NET_STATE = 5,    // a side's whole state at a frame, after the hashes disagreed
  NET_LEAVE = 6,    // a side leaves: the frame both can agree on, and its last inputs
  NET_COOKIE = 7,   // the host's only answer to a hello without its cookie: the cookie to send back
};

// Why a host refuses, as a refusal names it.
enum net_refusal : uint8_t {
  REFUSE_VERSION = 1,  // another version of the game
  REFUSE_DATA = 2,     // other pictures and sounds
  REFUSE_RULES = 3,    // other rule switches (low_fps, immortality, mutant)
  REFUSE_BUSY = 4,     // the host already plays with someone
};

// The rule switches as one byte: low_fps, immortality, mutant.
const uint8_t RULE_LOW_FPS = 1;
const uint8_t RULE_IMMORTALITY = 2;
const uint8_t RULE_MUTANT = 4;

// What a game is, as a hello and a refusal tell it.
struct net_identity {
  char version[NET_VERSION_TEXT + 1];  // the game's version, NUL-ended
  uint64_t data_hash;                  // of every data file, in the game's load order (a hello's alone)
  uint8_t rules;                       // RULE_ bits
};

// One side's control of one frame: its player's six held and six pressed controls, and whether
// any key went down (the key that leaves the fight's end).
typedef uint16_t net_input;
const net_input NET_INPUT_MASK = 0x1fff;

// One message, of whichever kind; only the fields of its kind mean anything.
struct net_message {
  net_kind kind;
  uint32_t sequence;     // counts up with every packet a side sends: an older or repeated one is stale
  uint32_t session;      // the session it belongs to (0 in a hello)
  uint32_t nonce;        // hello, welcome, refuse, cookie: ties an answer to its hello
  uint64_t cookie;       // cookie: the host's proof that the joiner receives; hello: that proof sent back, 0 for none
  net_identity identity; // hello: the joiner; refuse: the host, without its data's hash
  uint8_t refusal;       // refuse: net_refusal
  uint32_t seed;         // welcome: the fight's random numbers start from it
  int32_t frame;         // input: the sender's next frame; state, leave: the frame meant
  int32_t ack;           // input: the last frame of the receiver's inputs the sender has, -1 for none
  int8_t advantage;      // input: how far the sender thinks it runs ahead, in tenths of a frame
  uint32_t ping;         // input: the sender's clock when it sent, in ms
  uint32_t pong;         // input: the last ping it received, echoed, or 0
  uint16_t held;         // input: how long that ping was held before this packet, in ms
  int32_t first;         // input, leave: the frame of the first input carried
  uint16_t count;        // input, leave: inputs carried; state: values carried
  net_input inputs[NET_MOST_INPUTS];  // input, leave
  int32_t hash_frame;    // input: the frame of the sender's last hash of a confirmed state, -1 for none
  uint64_t hash;         // input: that hash; leave: the state hash at `frame`
  uint32_t values[NET_MOST_FIELDS];   // state: every field of the state, in the table's order
};

// Writes a message into out (at least NET_MOST_BYTES); its size, or 0 when it cannot be written.
size_t write_message(const net_message& m, uint8_t* out);
// What read_message says of a packet of ours damaged on the way.
extern const char* const NET_DAMAGED;
// Reads a packet; false, with *why saying what is wrong, for anything but a whole message of ours.
bool read_message(const uint8_t* data, size_t size, net_message* m, const char** why);
// Whether a packet of ours came whole: its checksum is that of its bytes. A packet too short to
// carry one is not whole either.
bool packet_intact(const uint8_t* data, size_t size);
// Writes a packet's checksum over its last NET_CHECKSUM_BYTES, from the bytes before them.
void seal_packet(uint8_t* data, size_t size);

#endif
