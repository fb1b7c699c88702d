// The tests' replays: played in this process through the game's own frame, and their ends.
#include <allegro.h>

#include "replay.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "app/app.h"
#include "sim/sim.h"

#include "build_info.h"
#include "headless.h"

#include <sstream>

namespace {

const uint64_t HASH_START = 1469598103934665603ull;  // 64-bit FNV-1a
const uint64_t HASH_PRIME = 1099511628211ull;

// The page replays are painted on, made once.
BITMAP* replay_page() {
  // The static local makes the page on the first call instead of at program start, and later
  // replays share the same bitmap, so each one has to clear it before painting.
  static BITMAP* page = new_page();
  return page;
}

}  // namespace

// Reads the running game's globals for room, level and fighters, so it must be called before
// anything else moves the game on. The state hash is only passed through.
replay_end end_state(uint64_t state_hash, BITMAP* page) {
  replay_end e = {room, cpu_level, false, 0, 0, 0, 0, state_hash, HASH_START};
  const obj_data* p1 = player_cat(1);
  const obj_data* p2 = player_cat(2);
  if (room == ROOM_FIGHT && p1 && p2) {
    e.fighters = true;
    e.p1_x = p1->x;
    e.p1_health = p1->health;
    e.p2_x = p2->x;
    e.p2_health = p2->health;
  }
  // A null page skips the loop and leaves the page hash at HASH_START.
  for (int y = 0; page && y < page->h; y++)
    for (int x = 0; x < page->w; x++) {
      int c = getpixel(page, x, y);
      // One FNV round takes a whole pixel, not a byte: colour (1, 2, 3) is mixed in as 0x010203.
      // Multiplying after each xor makes the hash depend on pixel order too.
      e.page = (e.page ^ (uint64_t)((getr(c) << 16) | (getg(c) << 8) | getb(c))) * HASH_PRIME;
    }
  return e;
}

bool same_end(const replay_end& a, const replay_end& b, std::string* difference) {
  std::ostringstream d;
  if (a.room != b.room) d << " room " << a.room << " != " << b.room;
  if (a.level != b.level) d << " level " << a.level << " != " << b.level;
  if (a.fighters != b.fighters) d << " fighters " << a.fighters << " != " << b.fighters;
  // Without fighters the four fields are only zeros, so they are compared when both ends have
  // them; one side lacking them is already reported above.
  if (a.fighters && b.fighters) {
    if (a.p1_x != b.p1_x) d << " p1 x " << a.p1_x << " != " << b.p1_x;
    if (a.p1_health != b.p1_health) d << " p1 health " << a.p1_health << " != " << b.p1_health;
    if (a.p2_x != b.p2_x) d << " p2 x " << a.p2_x << " != " << b.p2_x;
    if (a.p2_health != b.p2_health) d << " p2 health " << a.p2_health << " != " << b.p2_health;
  }
  if (a.state != b.state) d << " the state differs";
  if (a.page != b.page) d << " the last page differs";
  // Written on agreement too, so a text left from an earlier comparison is emptied.
  if (difference) *difference = d.str();
  return d.str().empty();
}

bool ends_as_recorded(const replay_file& r, const replay_end& end, std::string* difference) {
  std::ostringstream d;
  if (end.state != r.end_hash) d << " the state differs from the recorded one";
  if (r.has_page && end.page != r.end_page) d << " the last page differs from the recorded one";
  if (difference) *difference = d.str();
  return d.str().empty();
}

bool play_replay(const replay_file& r, replay_end* end, std::vector<bool>* paused) {
  headless_fresh_game();
  BITMAP* page = replay_page();
  clear_bitmap(page);
  start_replay(r);
  replay_cursor at = {};
  // Hashed before the first step, so a replay without steps still ends with a valid state hash.
  uint64_t hash = sim_hash(game);
  if (paused) paused->clear();
  // Painting follows each successful step on the same page, so when the steps run out the page
  // still holds the last painted frame for end_state to hash.
  while (replay_step(r, &at, &hash)) {
    redraw_all(page);
    draw_rate_readout(page);
    if (paused) paused->push_back(fight_paused());
  }
  *end = end_state(hash, page);
  return true;
}

bool read_kept_replay(const std::string& path, replay_file* r, std::string* error) {
  return read_replay_file(path, MROWLIX_VERSION, r, error);
}
