// A fight over the network with rollback: each side runs the whole simulation, its own input at
// once (after a small delay) and the other side's predicted until it arrives; a late input that
// differs from the prediction rewinds the state to the frame before it and runs the frames again.
// The session knows nothing of sockets or clocks: the program hands it every packet received
// and the time, and gives it a way to send.
#ifndef MROWLIX_NET_SESSION_H
#define MROWLIX_NET_SESSION_H

#include "protocol.h"
#include "replay_file.h"
#include "sim.h"

#include <cstdint>
#include <string>
#include <vector>

const int SESSION_RING = 64;          // frames of inputs, states and cues kept
const int MOST_PREDICTION = 8;        // frames the other side may be predicted ahead at most
const int MOST_INPUT_DELAY = 4;       // frames a local input may wait before it counts
const int HASHES_KEPT = 8;            // confirmed states kept for comparing hashes
const int ROLLBACK_WINDOW = 60;       // ticks over which the deepest rollback is shown

// How a session plays.
struct session_config {
  int input_delay = 1;        // frames between a key and the frame it counts in, 0 to 4: one, the very next frame
  int prediction = MOST_PREDICTION;  // frames the other side may be predicted ahead, 1 to 8
  int interrupt_ms = 500;     // no packet for this long: the connection is shown as interrupted
  int timeout_ms = 3000;      // no packet for this long: the connection is lost
  int hash_every = 30;        // confirmed frames between two exchanges of the state's hash
  int frame_ms = 17;          // one frame, for turning a round trip into frames
};

// What happened in a session so far.
struct session_stats {
  uint32_t ticks = 0;               // ticks of the frame clock
  uint32_t stalls = 0;              // ticks that waited: the other side was too far behind
  uint32_t caught_up = 0;           // frames run besides a tick's own, to catch up with the other side
  uint32_t sync_waits = 0;          // ticks given up to let the other side catch up
  uint32_t rollbacks = 0;           // rewinds
  uint32_t frames_rolled_back = 0;  // frames run again in all
  uint32_t longest_rollback = 0;    // the most frames run again at once
  uint32_t most_predicted = 0;      // the most frames the other side was predicted ahead
  uint32_t sounds_late = 0;         // sounds a correction added, played when it came
  uint32_t sounds_cut = 0;          // sounds a correction took away, stopped when it came
  uint32_t sent = 0;                // packets sent
  uint32_t received = 0;            // packets taken
  uint32_t dropped_malformed = 0;   // packets refused as they stood
  uint32_t dropped_damaged = 0;     // packets damaged on the way: their checksum differs
  uint32_t dropped_stale = 0;       // repeated or older than one already taken
  uint32_t dropped_foreign = 0;     // of another session, or of a kind that has no place now
  uint32_t dropped_far = 0;         // inputs too far ahead of this side to keep
  int ping_ms = 0;                  // the round trip, smoothed
};

// How a session ended.
enum session_end {
  SESSION_ON,         // playing
  SESSION_DESYNC,     // the two sides' states disagreed
  SESSION_PEER_LEFT,  // the other player left (escape)
  SESSION_TIMED_OUT,  // no word from the other side for the timeout: the connection was lost
  SESSION_LEFT,       // this side left (escape)
};

// Sends a packet to the other side.
struct net_sender {
  void (*send)(void* to, const uint8_t* data, size_t size);
  void* to;
};

// A confirmed state kept for its hash: where the two sides' hashes are compared.
struct kept_hash {
  int32_t frame;     // -1 for an empty slot
  uint64_t hash;     // of the state after `frame` frames
  sim_state state;   // that state, for a dump after a disagreement
};

// One side of a session.
struct online_session {
  session_config config;
  bool host;                  // this side plays player 1 (right); the other side player 2
  uint32_t id;                // the session's number, the same on both sides
  sim_state start;            // the state both sides began in
  sim_state current;          // the state after `frame` frames, predictions included
  int32_t frame;              // frames run

  net_input local[SESSION_RING];        // this side's input by frame
  int32_t local_next;                   // frames below it have a local input
  net_input remote[SESSION_RING];       // the other side's input by frame, as received
  int32_t remote_next;                  // frames below it have the other side's input
  net_input used_remote[SESSION_RING];  // what each frame run used for the other side
  sim_state saved[SESSION_RING];        // the state before each frame run
  cue_list heard[SESSION_RING];         // the sounds each frame run has given
  int32_t first_wrong;                  // the first frame run on a wrong prediction, -1 for none
  int32_t confirmed;                    // frames below it ran on both sides' inputs

  int32_t remote_ack;         // the other side has this side's inputs up to this frame
  int32_t remote_frame;       // the other side's frame, as its last input said
  int8_t remote_advantage;    // how far ahead the other side thinks it runs, in tenths of a frame
  int advantage_sum;          // this side's lead over the last frames, for the time sync
  int advantage_count;
  int32_t last_sync_wait;     // the frame of the last tick given up
  uint32_t sequence_out;      // the next packet's number
  uint32_t sequence_in;       // the highest number taken from the other side
  bool heard_from;            // a packet of the other side was taken
  int64_t last_heard_ms;      // when the newest of them arrived (not when it was taken)
  int32_t remote_hash_frame;  // the newest frame the other side said it hashed confirmed, -1 for none
  bool pinged;                // a round trip has been measured
  uint32_t echo_ping;         // the other side's last ping, to send back
  int64_t echo_at_ms;         // when it came
  int64_t last_tick_ms;       // the time of the last tick

  kept_hash local_hashes[HASHES_KEPT];   // this side's hashes, newest kept
  kept_hash remote_hashes[HASHES_KEPT];  // the other side's
  int32_t next_hash;                     // the next frame to hash
  int state_sends;                       // packets of this side's state sent after a disagreement
  bool have_remote_state;                // the other side's state at the disagreement came
  sim_state remote_state;                // that state

  session_end end;            // how it ended, SESSION_ON while playing
  int32_t end_frame;          // the frame the end refers to: the disagreement, the leave
  int64_t left_at_ms;         // when this side left, -1 while it has not
  bool heard_their_leave;     // after this side left: the other side's own leave came too
  uint64_t end_hash;          // the state's hash at end_frame (a leave)
  int32_t fights;             // fights ended so far
  bool fight_said;            // the fight on now has had its result's line
  std::vector<std::string> lines;  // the lines to print, one for each fight ended or left
  uint8_t rollback_depth[ROLLBACK_WINDOW];  // the deepest rollback of each of the last ticks

  replay_file record;         // every confirmed frame's input, from the start
  std::vector<uint64_t>* confirmed_hashes;  // when given: the hash after every confirmed frame
  session_stats stats;
};

// Starts a session from a state both sides share.
void session_start(online_session* s, bool host, uint32_t id, const sim_state& start, const session_config& config);
// Takes a packet from the other side that arrived at time now_ms (a packet that waited to be
// taken is handed over with the time it arrived, so that neither the round trip nor the silence
// counts its wait).
void session_receive(online_session* s, const uint8_t* data, size_t size, int64_t now_ms);
// One tick of the frame clock at time now: catches up on a late input, runs this frame with the
// local input unless the other side is too far behind, and sends. The sounds to play or stop now
// are appended to `sounds`.
void session_tick(online_session* s, int64_t now_ms, net_input local, cue_list* sounds, const net_sender& out);
// This side leaves: the other is told, with the frame both can agree on.
void session_leave(online_session* s, const net_sender& out);
// Whether a side that has left should still take packets: until the other side's own leave, if
// the two left at once, has had a round trip's time to come (see session_receive).
bool session_lingering(const online_session* s, int64_t now_ms);
// Whether no packet has come for the interrupt time.
bool session_interrupted(const online_session* s, int64_t now_ms);
// The deepest rollback of the last second, in frames.
int session_recent_rollback(const online_session* s);
// The state after `frame` frames when it is still kept (the current one, or a saved one); null otherwise.
const sim_state* session_state_at(const online_session* s, int32_t frame);

// After a disagreement: the session's replay (from its start, every confirmed frame) and the two
// sides' states at the frame where they disagreed (the other's when it came), written into the
// folder as PREFIX.replay, PREFIX-this-side.state and PREFIX-other-side.state. The paths' common
// start goes to *written; false with why when a file cannot be written.
bool write_desync_files(const online_session* s, const std::string& folder, const std::string& prefix,
                        const std::string& game_version, uint32_t seed, std::string* written, std::string* why);

// A player's controls and key as one input: held and pressed controls of the player's pad.
net_input input_of(const aic_data& held, const aic_data& pressed, bool any_key);
// The frame's input record from player 1's and player 2's inputs.
frame_input combined_input(net_input player1, net_input player2);

#endif
