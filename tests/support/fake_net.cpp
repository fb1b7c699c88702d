// A fake network and two sessions playing over it on a virtual clock.
#include "fake_net.h"

#include "sim_bot.h"

#include <algorithm>
#include <ctime>

namespace {

// The duel's clock counts whole milliseconds but tick deadlines are kept in microseconds, so
// rounding never adds up: deadlines 0, 16667, 33334 and 50001 fire at milliseconds 0, 17, 34 and
// 51.
const int TICK_US = 16667;         // one frame of the game's clock, in microseconds
const int64_t MOST_MS = 600000;    // no duel runs longer than ten minutes of its clock

// A xorshift step: a state of zero would stay zero for good, so the state must start non-zero.
uint32_t next_random(uint32_t* r) {
  *r ^= *r << 13;
  *r ^= *r >> 17;
  *r ^= *r << 5;
  return *r;
}

// A chance of p.
bool chance(uint32_t* r, double p) { return (next_random(r) % 1000000) < (uint32_t)(p * 1000000); }

// Where a side's packets go: the net, from that side, at the clock's time.
struct side_link {
  fake_net* net;
  int side;
  // A pointer, so that each packet is stamped with the clock's value at the moment of sending.
  int64_t* now;
};

void send_through(void* to, const uint8_t* data, size_t size) {
  side_link* l = static_cast<side_link*>(to);
  net_send(l->net, l->side, data, size, *l->now);
}

}  // namespace

fake_net make_net(const link_conditions& link, uint32_t seed) {
  fake_net n;
  n.link = link;
  n.random = seed * 2246822519u + 3266489917u;
  // The product above wraps at 32 bits and can land on zero, which the generator cannot leave.
  if (n.random == 0) n.random = 1;
  n.sent_count = 0;
  n.lost = n.doubled = n.overtaken = n.flipped = 0;
  // Below any packet number, so the first arrival is never counted as an overtake.
  n.last_arrival[0] = n.last_arrival[1] = -1;
  return n;
}

// Outage, loss and doubling are decided once per packet, then jitter and damage for each copy. The
// order of these draws is part of what a seed means: moving one changes every later chance.
void net_send(fake_net* n, int from, const uint8_t* data, size_t size, int64_t now) {
  const link_conditions& l = n->link;
  const int to = 1 - from;
  // The end is exclusive: an outage from 1000 to 1500 swallows a packet sent at 1499 but not one
  // sent at 1500. Packets already flying still arrive.
  if (l.outage_to_ms >= 0 && now >= l.outage_from_ms && now < l.outage_to_ms) {
    n->lost++;
    return;
  }
  if (chance(&n->random, l.loss)) {
    n->lost++;
    return;
  }
  const int copies = chance(&n->random, l.duplicate) ? 2 : 1;
  if (copies == 2) n->doubled++;
  for (int c = 0; c < copies; c++) {
    int jitter = 0;
    // With a jitter of 10 the remainder is 0 to 20, so the shift is -10 to 10.
    if (l.jitter_ms > 0) jitter = (int)(next_random(&n->random) % (2 * l.jitter_ms + 1)) - l.jitter_ms;
    // A delay of 5 with a shift of -10 arrives at once, not before it was sent.
    const int64_t at = now + std::max(0, l.delay_ms + jitter);
    // Each copy has its own bytes, so damage to one leaves its twin whole.
    std::vector<uint8_t> bytes(data, data + size);
    if (size > 0 && chance(&n->random, l.flip)) {
      const uint32_t bit = next_random(&n->random) % (uint32_t)(size * 8);
      // Bit 13, for example, is bit 5 of byte 1.
      bytes[bit / 8] ^= (uint8_t)(1u << (bit % 8));
      n->flipped++;
    }
    n->flying.push_back({at, to, n->sent_count++, std::move(bytes)});
  }
}

// Takes the due packets off the link, so each is handed over once. A side that asks late gets all
// that piled up, still with the true arrival times.
std::vector<std::vector<uint8_t>> net_arrived(fake_net* n, int to, int64_t now, std::vector<int64_t>* times) {
  std::vector<fake_net::in_flight> due;
  std::vector<fake_net::in_flight> still;
  for (fake_net::in_flight& p : n->flying) (p.to == to && p.at <= now ? due : still).push_back(std::move(p));
  n->flying.swap(still);
  std::sort(due.begin(), due.end(), [](const fake_net::in_flight& a, const fake_net::in_flight& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  std::vector<std::vector<uint8_t>> out;
  for (fake_net::in_flight& p : due) {
    // last_arrival holds the highest packet number delivered, not a time. Arrivals numbered 4, 6,
    // 5 count one overtake, since 5 is below 6.
    if ((int64_t)p.order < n->last_arrival[to]) n->overtaken++;
    n->last_arrival[to] = std::max<int64_t>(n->last_arrival[to], (int64_t)p.order);
    out.push_back(std::move(p.bytes));
    if (times) times->push_back(p.at);
  }
  return out;
}

duel_result::~duel_result() {
  delete side[0];
  delete side[1];
}

// Each virtual millisecond delivers packets to both sides, then handles leaves, then runs the
// ticks that are due. Afterwards the host's recorded inputs are replayed without a network for
// comparison. The result is on the heap and the caller deletes it.
duel_result* play_duel(const link_conditions& link, const duel_options& o) {
  duel_result* r = new duel_result();
  r->net = make_net(link, o.seed);
  r->same_inputs = false;
  r->planted_frame = -1;
  r->last_deep_rollback_ms[0] = r->last_deep_rollback_ms[1] = -1;
  r->joiner_left_ms = -1;
  r->interrupted_ticks[0] = r->interrupted_ticks[1] = 0;
  r->plays[0] = r->plays[1] = r->offline_plays = 0;
  sim_state start;
  sim_start_session(start, sim_rules{}, o.seed);
  int64_t now = 0;
  // These point into the result and at the local clock, so both must stay in place while the
  // sessions send.
  side_link links[2] = {{&r->net, 0, &now}, {&r->net, 1, &now}};
  const net_sender senders[2] = {{send_through, &links[0]}, {send_through, &links[1]}};
  sim_bot bots[2] = {make_bot(1, o.seed * 7 + 1), make_bot(2, o.seed * 7 + 2)};
  for (int side = 0; side < 2; side++) {
    r->side[side] = new online_session();
    r->side[side]->confirmed_hashes = &r->hashes[side];
    session_start(r->side[side], side == 0, 0x5eed0000u + o.seed, start, o.config);
  }
  int64_t next_tick_us[2] = {0, (int64_t)o.start_gap_ms * 1000};
  bool gone = false;
  int64_t both_ended_at = -1;
  for (; now < MOST_MS; now++) {
    gone = o.joiner_gone_at_ms >= 0 && now >= o.joiner_gone_at_ms;
    for (int side = 0; side < 2; side++) {
      const bool frozen = side == o.freeze_side && now >= o.freeze_from_ms && now < o.freeze_from_ms + o.freeze_ms;
      if (frozen) {
        // A stopped game neither ticks nor takes; its clock of frames starts again where it wakes.
        next_tick_us[side] = std::max(next_tick_us[side], (now + 1) * 1000);
        // Packets left untaken wait on the link until the side wakes. The deadline just moved past
        // this millisecond also keeps the tick loop below from running, so waking brings no burst
        // of missed ticks.
        continue;
      }
      std::vector<int64_t> times;
      // A joiner that is gone still has its packets taken off the link; they are then thrown away.
      const std::vector<std::vector<uint8_t>> arrived = net_arrived(&r->net, side, now, &times);
      for (size_t k = 0; k < arrived.size(); k++)
        if (!(side == 1 && gone)) session_receive(r->side[side], arrived[k].data(), arrived[k].size(), times[k]);
    }
    if (o.joiner_leaves_at_overlay && r->joiner_left_ms < 0 && r->side[1]->end == SESSION_ON) {
      // The fall as the joiner confirmed it: the overlay it shows is no prediction.
      const sim_state* st = session_state_at(r->side[1], r->side[1]->confirmed);
      // The confirmed state may not be available, and a player may be absent; either way the check
      // is tried again next millisecond.
      const obj_data* p1 = st ? sim_player(*st, 1) : nullptr;
      const obj_data* p2 = st ? sim_player(*st, 2) : nullptr;
      if (p1 && p2 && (p1->dead || p2->dead) && st->cp.fight_over) {
        r->joiner_left_ms = now;
        session_leave(r->side[1], senders[1]);
      }
    }
    if (o.joiner_leaves_at_ms >= 0 && now == o.joiner_leaves_at_ms) session_leave(r->side[1], senders[1]);
    if (o.host_leaves_at_ms >= 0 && now == o.host_leaves_at_ms) session_leave(r->side[0], senders[0]);
    for (int side = 0; side < 2; side++) {
      if (side == 1 && gone) continue;
      while (now * 1000 >= next_tick_us[side]) {
        next_tick_us[side] += TICK_US;
        online_session* s = r->side[side];
        frame_input in = {};
        bot_input(&bots[side], s->current, &in);
        const net_input local = input_of(in.held[side], in.pressed[side], in.any_key);
        // planted_frame doubles as the mark that the fault is in, so it is planted once.
        if (side == 0 && o.plant_fault_at >= 0 && r->planted_frame < 0 && s->frame >= o.plant_fault_at) {
          // A fault in the host's state alone, from its last confirmed frame on: in every state a
          // rollback may go back to, and the current one. A fighter a pixel off, or another kind
          // under the cursor.
          r->planted_frame = s->confirmed;
          // Changing the current state alone would not last: a rollback would restore a saved
          // state without the fault and play on from there.
          for (int32_t f = s->confirmed; f <= s->frame; f++) {
            sim_state* st = f == s->frame ? &s->current : &s->saved[f % SESSION_RING];
            obj_data* fighter = sim_fighter(*st, 0);
            if (fighter)
              fighter->x += 1;
            else
              st->cp.p1_kind = (st->cp.p1_kind + 1) % PICKABLE_KINDS;
          }
        }
        cue_list sounds{};
        timespec t0, t1;
        // CPU time of this thread, so time spent waiting for the processor does not count.
        if (o.tick_cpu_ms) clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        session_tick(s, now, local, &sounds, senders[side]);
        // Strictly deeper: with a limit of 2, a rollback of 3 frames is noted and one of 2 is not.
        if (s->rollback_depth[s->stats.ticks % ROLLBACK_WINDOW] > o.deep_rollback) r->last_deep_rollback_ms[side] = now;
        if (o.tick_cpu_ms) {
          clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
          // The nanosecond part may be negative: 1 s and -999900000 ns give 1000 - 999.9 = 0.1 ms.
          o.tick_cpu_ms->push_back((t1.tv_sec - t0.tv_sec) * 1000.0 + (t1.tv_nsec - t0.tv_nsec) / 1e6);
        }
        for (int k = 0; k < sounds.count; k++) r->plays[side] += sounds.cue[k].what == CUE_PLAY;
        if (session_interrupted(s, now)) r->interrupted_ticks[side]++;
      }
    }
    const bool host_done = r->side[0]->end != SESSION_ON;
    const bool joiner_done = r->side[1]->end != SESSION_ON || gone;
    if (host_done && joiner_done) {
      // The wait is counted from the first moment both were done; with after_end_ms at 0 the duel
      // stops in that same millisecond.
      if (both_ended_at < 0) both_ended_at = now;
      if (now - both_ended_at >= o.after_end_ms) break;
    }
    // Both sides must have confirmed enough frames, so the slower one decides when the duel stops.
    if (r->side[0]->confirmed >= o.frames && r->side[1]->confirmed >= o.frames) break;
  }
  r->ended_ms = now;
  // The same inputs, played by the simulation alone.
  const replay_file& rec = r->side[0]->record;
  // Starts from the same state both sessions were given, so the hashes can be compared frame by
  // frame with theirs.
  sim_state s = start;
  replay_cursor at = {};
  frame_input in;
  while (next_replay_input(rec, &at, &in)) {
    cue_list cues{};
    sim_step(s, in, &cues);
    for (int k = 0; k < cues.count; k++) r->offline_plays += cues.cue[k].what == CUE_PLAY;
    r->offline.push_back(sim_hash(s));
  }
  const replay_file& other = r->side[1]->record;
  // One side may have recorded more frames than the other when the duel stops, so only the shared
  // ones are compared. With none shared, same_inputs stays true.
  const size_t common = std::min(rec.frames, other.frames);
  replay_cursor a = {}, b = {};
  frame_input ia, ib;
  r->same_inputs = true;
  for (size_t i = 0; i < common && next_replay_input(rec, &a, &ia) && next_replay_input(other, &b, &ib); i++)
    if (pack_input(ia) != pack_input(ib)) r->same_inputs = false;
  return r;
}
