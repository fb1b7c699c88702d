// The tests' replays: files of the game's own replay format (sim/replay.h), played in this
// process through the game's own frame as `mrowlix replay` plays them, painted every frame;
// and where a replay ended, with a hash of its last page.
#ifndef MROWLIX_TEST_REPLAY_H
#define MROWLIX_TEST_REPLAY_H

#include "sim/replay_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;

// The game's state when a replay ends.
struct replay_end {
  int room;            // ROOM_MENU .. ROOM_ENDING
  int level;           // cpu_level
  bool fighters;       // a fight's fighters exist, so the four fields below mean something
  int p1_x, p1_health; // player 1's fighter
  int p2_x, p2_health; // player 2's fighter
  uint64_t state;      // the state's hash after the last step, before the menu's frame
  uint64_t page;       // hash of the last page's colours
};

// The game's state now, with the given state hash and a hash of the page.
replay_end end_state(uint64_t state_hash, BITMAP* page);
// Whether two end states agree, and a line saying how when they do not.
bool same_end(const replay_end& a, const replay_end& b, std::string* difference);
// The end a replay file records: its state and page hashes.
bool ends_as_recorded(const replay_file& r, const replay_end& end, std::string* difference);

// Plays a replay from its start, in this process, through the game's frame, painting every frame
// as the game does; false when it cannot be started. When `paused` is given it receives, for each
// frame, whether the fight was paused in it.
bool play_replay(const replay_file& r, replay_end* end, std::vector<bool>* paused = nullptr);

// Reads one of the kept replays, of this game's version.
bool read_kept_replay(const std::string& path, replay_file* r, std::string* error);

#endif
