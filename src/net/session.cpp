// One side of a fight over the network. Every tick it sends its inputs (all the other side has
// not yet acknowledged, so a lost packet costs nothing), predicts the other side's (its held
// controls go on as last received, nothing is newly pressed), keeps the state of every frame, and
// when an input arrives that differs from what was predicted, goes back to the frame before it
// and runs the frames again: the sounds a frame already gave are not given twice, a sound the
// correction took away is stopped. Every 30 confirmed frames the sides compare a hash of the
// state; a side that runs ahead gives up a tick now and then so that neither rolls back alone.
#include "session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

const net_input HELD_BITS = 0x3f;      // forward, back, up, down, attack, hold
const int PRESSED_SHIFT = 6;           // the pressed controls follow the held ones
const net_input ANY_KEY_BIT = 1u << 12;
const int SYNC_PERIOD = 30;            // ticks over which the lead of one side is averaged
const int SYNC_GAP = 30;               // frames at least between two ticks given up
const int SYNC_THRESHOLD_TENTHS = 5;   // a side this far ahead of the other gives up a tick
const int PING_SMOOTHING = 8;          // a new round trip counts this much less than those before
const int MOST_LEAD_TENTHS = 1200;     // a lead is never counted as more than this, in tenths of a frame
const int32_t MOST_AHEAD = SESSION_RING;  // an honest other side is never this many frames ahead
const int STATE_SENDS = 20;            // ticks a side sends its state after a disagreement
const int LEAVE_SENDS = 3;             // copies of a leave, for a lost packet
const int LINGER_SLACK_MS = 100;       // a leaving side waits two round trips and this for a crossing leave
const int LONGEST_LINGER_MS = 1000;    // but never longer
const int MOST_ROUND_TRIP_MS = 10000;  // a longer round trip is a clock's mistake
const int CATCH_UP_FROM = 3;           // a side more frames than this behind the other runs frames to catch up
const int MOST_CATCH_UP = MOST_PREDICTION;  // frames run at most in one tick besides its own

int slot(int32_t frame) { return (int)(frame % SESSION_RING); }

// What the other side is taken to do in a frame whose input has not come: hold what it held.
net_input predicted(const online_session* s) {
  if (s->remote_next == 0) return 0;
  return s->remote[slot(s->remote_next - 1)] & HELD_BITS;
}

// Whether two sounds are the same sound.
bool same_cue(const sound_cue& a, const sound_cue& b) {
  return a.what == b.what && a.sample == b.sample && a.volume == b.volume && a.pan == b.pan &&
         a.frequency == b.frequency && a.loop == b.loop && a.restart == b.restart;
}

bool holds_cue(const cue_list& list, const sound_cue& c) {
  for (int i = 0; i < list.count; i++)
    if (same_cue(list.cue[i], c)) return true;
  return false;
}

// The sounds of a frame run again: those it gave before stay as they are; one it gives now
// for the first time is played; one it no longer gives is stopped.
void reconcile(const cue_list& before, const cue_list& now, cue_list* sounds, session_stats* stats) {
  for (int i = 0; i < now.count; i++)
    if (!holds_cue(before, now.cue[i])) {
      add_cue(sounds, now.cue[i]);
      if (now.cue[i].what == CUE_PLAY) stats->sounds_late++;
    }
  for (int i = 0; i < before.count; i++)
    if (before.cue[i].what == CUE_PLAY && !holds_cue(now, before.cue[i])) {
      add_cue(sounds, {CUE_STOP, before.cue[i].sample, 0, 0, 0, false, false});
      stats->sounds_cut++;
    }
}

// Runs frame f on from the current state, which must be the state before it.
void run_frame(online_session* s, int32_t f, cue_list* sounds, bool first_time) {
  const int i = slot(f);
  s->saved[i] = s->current;
  const net_input theirs = f < s->remote_next ? s->remote[i] : predicted(s);
  s->used_remote[i] = theirs;
  const net_input ours = s->local[i];
  const frame_input in = s->host ? combined_input(ours, theirs) : combined_input(theirs, ours);
  cue_list cues{};
  sim_step(s->current, in, &cues);
  if (first_time) {
    for (int k = 0; k < cues.count; k++) add_cue(sounds, cues.cue[k]);
  } else {
    reconcile(s->heard[i], cues, sounds, &s->stats);
  }
  s->heard[i] = cues;
}

// Back to the frame before the first wrong prediction, and every frame since run again.
void roll_back(online_session* s, cue_list* sounds) {
  const int32_t from = s->first_wrong;
  s->first_wrong = -1;
  if (from < 0 || from >= s->frame) return;
  const uint32_t depth = (uint32_t)(s->frame - from);
  s->stats.rollbacks++;
  s->stats.frames_rolled_back += depth;
  s->stats.longest_rollback = std::max(s->stats.longest_rollback, depth);
  uint8_t& deepest = s->rollback_depth[s->stats.ticks % ROLLBACK_WINDOW];
  deepest = (uint8_t)std::max<uint32_t>(deepest, depth);
  s->current = s->saved[slot(from)];
  for (int32_t f = from; f < s->frame; f++) run_frame(s, f, sounds, false);
}

// Writes and sends one message.
void send(online_session* s, net_message& m, const net_sender& out) {
  m.sequence = ++s->sequence_out;
  m.session = s->id;
  uint8_t packet[NET_MOST_BYTES];
  const size_t size = write_message(m, packet);
  if (size == 0) return;
  out.send(out.to, packet, size);
  s->stats.sent++;
}

// This side's inputs the other may still lack, from the first it has not acknowledged.
void add_inputs(const online_session* s, net_message* m) {
  int32_t first = std::max(s->remote_ack + 1, 0);
  first = std::max(first, s->local_next - NET_MOST_INPUTS);
  m->first = first;
  m->count = (uint16_t)std::max(0, s->local_next - first);
  for (int i = 0; i < m->count; i++) m->inputs[i] = s->local[slot(first + i)];
}

// The newest hash this side has of a confirmed state.
const kept_hash* newest_hash(const kept_hash* hashes) {
  const kept_hash* newest = nullptr;
  for (int i = 0; i < HASHES_KEPT; i++)
    if (hashes[i].frame >= 0 && (!newest || hashes[i].frame > newest->frame)) newest = &hashes[i];
  return newest;
}

const kept_hash* hash_at(const kept_hash* hashes, int32_t frame) {
  for (int i = 0; i < HASHES_KEPT; i++)
    if (hashes[i].frame == frame) return &hashes[i];
  return nullptr;
}

// Keeps a hash in its ring, the oldest giving way.
void keep_hash(kept_hash* hashes, int32_t frame, uint64_t hash, const sim_state* state) {
  kept_hash* slot_for = &hashes[0];
  for (int i = 0; i < HASHES_KEPT; i++) {
    if (hashes[i].frame == frame) return;
    if (hashes[i].frame < slot_for->frame) slot_for = &hashes[i];
  }
  slot_for->frame = frame;
  slot_for->hash = hash;
  if (state) slot_for->state = *state;
}

// The two sides' hashes of a frame disagree: the session ends there.
void out_of_sync(online_session* s, int32_t frame) {
  if (s->end != SESSION_ON) return;
  s->end = SESSION_DESYNC;
  s->end_frame = frame;
  char line[96];
  std::snprintf(line, sizeof line, "mrowlix: out of sync at frame %d", frame);
  s->lines.push_back(line);
}

// Compares the two sides' hashes of a frame, when both are known.
void compare_hashes(online_session* s, int32_t frame) {
  const kept_hash* mine = hash_at(s->local_hashes, frame);
  const kept_hash* theirs = hash_at(s->remote_hashes, frame);
  if (mine && theirs && mine->hash != theirs->hash) out_of_sync(s, frame);
}

// The line a side prints when a session it plays is left, the same on both sides.
void left_line(online_session* s, int player, int32_t frame, uint64_t hash) {
  char line[128];
  std::snprintf(line, sizeof line, "mrowlix: left by player %d after %d frames, hash %016llx", player, frame,
                (unsigned long long)hash);
  s->lines.push_back(line);
}

// Frames whose inputs are now known on both sides: each is written into the session's replay, a
// fight that ended in it gets its line, and every 30th is hashed for the other side to compare.
void confirm(online_session* s, const net_sender* out) {
  (void)out;
  const int32_t reach = std::min(s->frame, s->remote_next);
  for (int32_t f = s->confirmed; f < reach; f++) {
    const int i = slot(f);
    const frame_input in = s->host ? combined_input(s->local[i], s->remote[i]) : combined_input(s->remote[i], s->local[i]);
    add_replay_frame(&s->record, in);
    const sim_state* before = session_state_at(s, f);
    const sim_state* after = session_state_at(s, f + 1);
    if (!before || !after) continue;
    const uint64_t hash = sim_hash(*after);
    if (s->confirmed_hashes) s->confirmed_hashes->push_back(hash);
    // A fight's result is said at the frame a fighter fell, when both sides know it: a side may
    // leave while the winner's overlay still shows. A fight that ends without a fall is said
    // when its fighters go.
    const obj_data* p1 = sim_player(*after, 1);
    const obj_data* p2 = sim_player(*after, 2);
    if (sim_fighting(*before) && !sim_fighting(*after) && p1 && p2 && (p1->dead || p2->dead)) {
      s->fights++;
      s->fight_said = true;
      char line[128];
      std::snprintf(line, sizeof line, "mrowlix: fight %d over after %d frames: player %d won, hash %016llx", s->fights,
                    f + 1, p1->dead ? 2 : 1, (unsigned long long)hash);
      s->lines.push_back(line);
    }
    if (sim_has_fighters(*before) && !sim_has_fighters(*after)) {
      if (!s->fight_said) {
        s->fights++;
        char line[128];
        std::snprintf(line, sizeof line, "mrowlix: fight %d left after %d frames, hash %016llx", s->fights, f + 1,
                      (unsigned long long)hash);
        s->lines.push_back(line);
      }
      s->fight_said = false;
    }
    if (f + 1 == s->next_hash) {
      keep_hash(s->local_hashes, f + 1, hash, after);
      s->next_hash += s->config.hash_every;
      compare_hashes(s, f + 1);
    }
  }
  s->confirmed = std::max(s->confirmed, reach);
}

// This side's lead over the other as it sees it, in tenths of a frame: its frame against the
// other's last frame, moved on by half a round trip.
int lead_tenths(const online_session* s) {
  const int frame_ms = std::max(1, s->config.frame_ms);
  const int64_t their_now = (int64_t)s->remote_frame * 10 + ((int64_t)s->stats.ping_ms * 10) / (2 * frame_ms);
  const int64_t lead = (int64_t)s->frame * 10 - their_now;
  return (int)std::max<int64_t>(-MOST_LEAD_TENTHS, std::min<int64_t>(MOST_LEAD_TENTHS, lead));
}

// Whether this side runs so far ahead of the other that it should give up this tick: half the
// difference of the two sides' leads, averaged over a period, of most of a frame or more.
bool should_wait(online_session* s) {
  if (!s->heard_from) return false;
  s->advantage_sum += lead_tenths(s) - s->remote_advantage;
  s->advantage_count++;
  if (s->advantage_count < SYNC_PERIOD) return false;
  const int ahead_tenths = s->advantage_sum / (2 * s->advantage_count);
  s->advantage_sum = 0;
  s->advantage_count = 0;
  if (ahead_tenths < SYNC_THRESHOLD_TENTHS || s->frame - s->last_sync_wait < SYNC_GAP) return false;
  s->last_sync_wait = s->frame;
  return true;
}

// The lead sent to the other side, for its own time sync.
int8_t lead_of(const online_session* s) { return (int8_t)std::max(-120, std::min(120, lead_tenths(s))); }

// The other side's inputs of a packet: taken in order from the first this side lacks; one that
// differs from what a frame already run predicted marks that frame for a rollback.
void take_inputs(online_session* s, const net_message& m) {
  for (int k = 0; k < m.count; k++) {
    const int32_t f = m.first + k;
    if (f < s->remote_next) continue;
    if (f > s->remote_next) break;  // a gap: an earlier packet will fill it
    if (f >= s->confirmed + SESSION_RING - 1) {
      s->stats.dropped_far++;
      break;
    }
    const int i = slot(f);
    s->remote[i] = m.inputs[k];
    s->remote_next = f + 1;
    if (f < s->frame && s->used_remote[i] != m.inputs[k] && (s->first_wrong < 0 || f < s->first_wrong)) s->first_wrong = f;
  }
}

// A packet of the other side taken: its number, and a word from it that holds off the timeout
// from the moment it arrived.
void heard(online_session* s, const net_message& m, int64_t now_ms) {
  s->sequence_in = m.sequence;
  s->heard_from = true;
  s->last_heard_ms = std::max(s->last_heard_ms, now_ms);
  s->stats.received++;
}

// The connection is lost. Each side confirmed frames the other may not have heard of, so the
// line names the newest frame that both sides hashed as confirmed, as this side knows of the
// other's hashes, and this side's hash of it: the same frame and hash on both sides.
void lose_connection(online_session* s) {
  const kept_hash* mine = newest_hash(s->local_hashes);
  int32_t both = std::min(mine ? mine->frame : 0, std::max(0, s->remote_hash_frame));
  const kept_hash* at = hash_at(s->local_hashes, both);
  if (both > 0 && !at) {
    // Older than every hash kept: the newest kept below it.
    for (const kept_hash& k : s->local_hashes)
      if (k.frame >= 0 && k.frame <= both && (!at || k.frame > at->frame)) at = &k;
    both = at ? at->frame : 0;
  }
  s->end = SESSION_TIMED_OUT;
  s->end_frame = both;
  s->end_hash = both > 0 && at ? at->hash : sim_hash(s->start);
  char line[128];
  std::snprintf(line, sizeof line, "mrowlix: the connection was lost after %d frames, hash %016llx", s->end_frame,
                (unsigned long long)s->end_hash);
  s->lines.push_back(line);
}

}  // namespace

net_input input_of(const aic_data& held, const aic_data& pressed, bool any_key) {
  return (net_input)(pad_to_bits(held) | pad_to_bits(pressed) << PRESSED_SHIFT | (any_key ? ANY_KEY_BIT : 0));
}

frame_input combined_input(net_input player1, net_input player2) {
  frame_input in = {};
  const net_input both[PLAYERS] = {player1, player2};
  for (int p = 0; p < PLAYERS; p++) {
    in.held[p] = pad_from_bits(both[p] & HELD_BITS);
    in.pressed[p] = pad_from_bits(both[p] >> PRESSED_SHIFT & HELD_BITS);
  }
  in.any_key = ((player1 | player2) & ANY_KEY_BIT) != 0;
  return in;
}

const sim_state* session_state_at(const online_session* s, int32_t frame) {
  if (frame == s->frame) return &s->current;
  if (frame < 0 || frame > s->frame || s->frame - frame >= SESSION_RING) return nullptr;
  return &s->saved[slot(frame)];
}

void session_start(online_session* s, bool host, uint32_t id, const sim_state& start, const session_config& config) {
  std::vector<uint64_t>* hashes = s->confirmed_hashes;
  *s = online_session();
  s->confirmed_hashes = hashes;
  s->config = config;
  s->config.input_delay = std::max(0, std::min(MOST_INPUT_DELAY, config.input_delay));
  s->config.prediction = std::max(1, std::min(MOST_PREDICTION, config.prediction));
  s->config.hash_every = std::max(1, config.hash_every);
  s->host = host;
  s->id = id;
  s->start = start;
  s->current = start;
  // The first frames of the delay have no key behind them, on either side.
  for (int32_t f = 0; f < s->config.input_delay; f++) s->local[slot(f)] = 0;
  s->local_next = s->config.input_delay;
  s->first_wrong = -1;
  s->remote_ack = -1;
  s->last_sync_wait = -SYNC_GAP;
  s->last_heard_ms = -1;
  s->remote_hash_frame = -1;
  for (kept_hash& k : s->local_hashes) k.frame = -1;
  for (kept_hash& k : s->remote_hashes) k.frame = -1;
  s->next_hash = s->config.hash_every;
  s->end = SESSION_ON;
  s->end_frame = -1;
  s->left_at_ms = -1;
  s->record.rules = start.rules;
  s->record.from_menu = false;
  s->record.start = start;
}

void session_receive(online_session* s, const uint8_t* data, size_t size, int64_t now_ms) {
  net_message m;
  const char* why = nullptr;
  if (!read_message(data, size, &m, &why)) {
    // A packet hurt on the way is no word from the other side either: its inputs come again in
    // the next one.
    if (why == NET_DAMAGED)
      s->stats.dropped_damaged++;
    else
      s->stats.dropped_malformed++;
    return;
  }
  if (m.session != s->id || (m.kind != NET_INPUT && m.kind != NET_STATE && m.kind != NET_LEAVE)) {
    s->stats.dropped_foreign++;
    return;
  }
  if (s->heard_from && m.sequence <= s->sequence_in) {
    s->stats.dropped_stale++;
    return;
  }
  // The other side cannot run far ahead of the inputs it has from this one: such a frame is not
  // of an honest game.
  if (m.kind != NET_STATE && m.frame > s->frame + MOST_AHEAD) {
    s->stats.dropped_far++;
    return;
  }
  if (m.kind == NET_STATE) {
    // A state that is not one is refused as any damaged packet is: it is no word from the other
    // side, so a side that sends nothing else is lost at the timeout.
    sim_state theirs;
    const char* problem = nullptr;
    if (!sim_unpack(theirs, m.values, m.count, &problem)) {
      s->stats.dropped_malformed++;
      return;
    }
    heard(s, m, now_ms);
    // A state sent before this side saw the hashes differ tells it of the disagreement too.
    const kept_hash* mine = hash_at(s->local_hashes, m.frame);
    if (mine && mine->hash != sim_hash(theirs)) out_of_sync(s, m.frame);
    if (s->end == SESSION_DESYNC && m.frame == s->end_frame && !s->have_remote_state) {
      s->remote_state = theirs;
      s->have_remote_state = true;
    }
    return;
  }
  heard(s, m, now_ms);

  if (s->end == SESSION_LEFT && m.kind == NET_LEAVE) {
    // Both sides left before either heard of the other's leave. Both settle on the same one: the
    // leave at the earlier frame, at the same frame player 1's. Its frame and hash came with it.
    s->heard_their_leave = true;
    const int them = s->host ? 2 : 1;
    if (m.frame < s->end_frame || (m.frame == s->end_frame && them == 1)) {
      s->end_frame = m.frame;
      s->end_hash = m.hash;
      if (!s->lines.empty()) s->lines.pop_back();  // this side's own leave line, its last
      left_line(s, them, m.frame, m.hash);
    }
    return;
  }
  if (s->end != SESSION_ON) return;

  take_inputs(s, m);
  if (m.kind == NET_LEAVE) {
    // Run on to the frame the leaving side confirmed, so that both hash the same state.
    cue_list unheard{};
    if (s->first_wrong >= 0) roll_back(s, &unheard);
    while (s->frame < m.frame && s->frame < s->remote_next && s->frame < s->local_next) {
      run_frame(s, s->frame, &unheard, true);
      s->frame++;
    }
    confirm(s, nullptr);
    const int32_t at = std::min(m.frame, s->confirmed);
    const sim_state* state = session_state_at(s, at);
    s->end = SESSION_PEER_LEFT;
    s->end_frame = at;
    s->end_hash = state ? sim_hash(*state) : 0;
    left_line(s, s->host ? 2 : 1, at, s->end_hash);
    return;
  }

  s->remote_frame = m.frame;
  s->remote_advantage = m.advantage;
  s->remote_ack = std::max(s->remote_ack, std::min(m.ack, s->local_next - 1));
  if (m.pong != 0) {
    const int64_t trip = (int64_t)(uint32_t)((uint32_t)now_ms - m.pong) - m.held;
    if (trip >= 0 && trip <= MOST_ROUND_TRIP_MS) {
      const int sample = (int)trip;
      s->stats.ping_ms = s->pinged ? (s->stats.ping_ms * (PING_SMOOTHING - 1) + sample) / PING_SMOOTHING : sample;
      s->pinged = true;
    }
  }
  s->echo_ping = m.ping;
  s->echo_at_ms = now_ms;
  if (m.hash_frame >= 0) {
    s->remote_hash_frame = std::max(s->remote_hash_frame, m.hash_frame);
    keep_hash(s->remote_hashes, m.hash_frame, m.hash, nullptr);
    compare_hashes(s, m.hash_frame);
  }
}

void session_tick(online_session* s, int64_t now_ms, net_input local, cue_list* sounds, const net_sender& out) {
  s->last_tick_ms = now_ms;
  if (s->last_heard_ms < 0) s->last_heard_ms = now_ms;  // the clock of silence starts with the session
  if (s->end == SESSION_DESYNC) {
    // The state at the disagreement goes to the other side for its dump, a few times over.
    s->stats.ticks++;
    const kept_hash* mine = hash_at(s->local_hashes, s->end_frame);
    if (!mine || s->state_sends >= STATE_SENDS || sim_field_count() > NET_MOST_FIELDS) return;
    net_message m = {};
    m.kind = NET_STATE;
    m.frame = s->end_frame;
    m.count = (uint16_t)sim_field_count();
    sim_pack(mine->state, m.values);
    send(s, m, out);
    s->state_sends++;
    return;
  }
  if (s->end != SESSION_ON) return;
  s->stats.ticks++;
  s->rollback_depth[s->stats.ticks % ROLLBACK_WINDOW] = 0;

  if (now_ms - s->last_heard_ms >= s->config.timeout_ms) {
    confirm(s, &out);
    lose_connection(s);
    return;
  }

  if (s->first_wrong >= 0) roll_back(s, sounds);

  // The other side may be predicted so far and no further: beyond that this side waits.
  bool advance = s->frame - s->remote_next < s->config.prediction;
  if (!advance)
    s->stats.stalls++;
  else if (should_wait(s)) {
    advance = false;
    s->stats.sync_waits++;
  }
  if (advance) {
    // A side far behind the other (it stood still: a stopped process, a long hitch) runs the
    // frames it missed now, its keys held through them, and is drawn at the last: the other
    // side then stops predicting it far ahead at once, instead of for seconds.
    const int behind = -lead_tenths(s) / 10;
    const int extra = behind > CATCH_UP_FROM ? std::min(behind - 1, MOST_CATCH_UP) : 0;
    for (int k = 0; k <= extra && s->frame - s->remote_next < s->config.prediction; k++) {
      const int32_t f = s->frame + s->config.input_delay;
      s->local[slot(f)] = (k == 0 ? local : local & HELD_BITS) & NET_INPUT_MASK;
      s->local_next = f + 1;
      run_frame(s, s->frame, sounds, true);
      s->frame++;
      if (k > 0) s->stats.caught_up++;
    }
    s->stats.most_predicted = std::max(s->stats.most_predicted, (uint32_t)std::max(0, s->frame - s->remote_next));
  }
  confirm(s, &out);

  net_message m = {};
  m.kind = NET_INPUT;
  m.frame = s->frame;
  m.ack = s->remote_next - 1;
  m.advantage = lead_of(s);
  m.ping = (uint32_t)now_ms == 0 ? 1 : (uint32_t)now_ms;
  m.pong = s->echo_ping;
  m.held = (uint16_t)std::min<int64_t>(0xffff, std::max<int64_t>(0, now_ms - s->echo_at_ms));
  const kept_hash* newest = newest_hash(s->local_hashes);
  m.hash_frame = newest ? newest->frame : -1;
  m.hash = newest ? newest->hash : 0;
  add_inputs(s, &m);
  send(s, m, out);
}

void session_leave(online_session* s, const net_sender& out) {
  if (s->end != SESSION_ON) return;
  const sim_state* state = session_state_at(s, s->confirmed);
  s->end = SESSION_LEFT;
  s->left_at_ms = s->last_tick_ms;
  s->end_frame = s->confirmed;
  s->end_hash = state ? sim_hash(*state) : 0;
  for (int copy = 0; copy < LEAVE_SENDS; copy++) {
    net_message m = {};
    m.kind = NET_LEAVE;
    m.frame = s->end_frame;
    m.hash = s->end_hash;
    add_inputs(s, &m);
    send(s, m, out);
  }
  left_line(s, s->host ? 1 : 2, s->end_frame, s->end_hash);
}

bool session_lingering(const online_session* s, int64_t now_ms) {
  if (s->end != SESSION_LEFT || s->heard_their_leave) return false;
  const int linger_ms = std::min(LONGEST_LINGER_MS, 2 * s->stats.ping_ms + LINGER_SLACK_MS);
  return now_ms - s->left_at_ms < linger_ms;
}

bool session_interrupted(const online_session* s, int64_t now_ms) {
  return s->end == SESSION_ON && s->last_heard_ms >= 0 && now_ms - s->last_heard_ms >= s->config.interrupt_ms;
}

int session_recent_rollback(const online_session* s) {
  int deepest = 0;
  for (uint8_t d : s->rollback_depth) deepest = std::max(deepest, (int)d);
  return deepest;
}

namespace {

// A state's fields, one a line, into a file.
bool write_state(const std::string& path, const sim_state& state) {
  std::ofstream out(path);
  sim_write_fields(
      state, [](const char* line, void* to) { *static_cast<std::ofstream*>(to) << line << "\n"; }, &out);
  out.close();
  return !out.fail();
}

}  // namespace

bool write_desync_files(const online_session* s, const std::string& folder, const std::string& prefix,
                        const std::string& game_version, uint32_t seed, std::string* written, std::string* why) {
  const std::string base = folder + "/" + prefix;
  *written = base;
  replay_file r = s->record;
  r.note = "A session over the network whose two sides disagreed at frame " + std::to_string(s->end_frame);
  r.game_version = game_version;
  r.seed = seed;
  const sim_state* last = session_state_at(s, s->confirmed);
  r.end_hash = last ? sim_hash(*last) : 0;
  if (!write_replay_file(base + ".replay", r, why)) return false;
  const kept_hash* mine = hash_at(s->local_hashes, s->end_frame);
  if (mine && !write_state(base + "-this-side.state", mine->state)) {
    *why = base + "-this-side.state: cannot be written";
    return false;
  }
  if (s->have_remote_state && !write_state(base + "-other-side.state", s->remote_state)) {
    *why = base + "-other-side.state: cannot be written";
    return false;
  }
  return true;
}
