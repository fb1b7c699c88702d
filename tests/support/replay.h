// Recorded replays: a seed, where the game starts, and the controls both players and the
// menu held in each frame; played back headless through the game's own key path, they
// must end in the state that was recorded. A text file, one run of equal frames a line.
#ifndef MROWLIX_TEST_REPLAY_H
#define MROWLIX_TEST_REPLAY_H

#include <cstdint>
#include <string>
#include <vector>

// Bits of one frame's controls: each player's five, the menu's three, escape, one more key and
// the pause key.
const int CTRL_P1_FIRST = 0;  // player 1: forward, back, guard, growl, claw
const int CTRL_P2_FIRST = 5;  // player 2: the same
const int CTRL_MENU_UP = 10;
const int CTRL_MENU_DOWN = 11;
const int CTRL_MENU_CHOOSE = 12;
const int CTRL_ESCAPE = 13;
const int CTRL_OTHER = 14;    // a key bound to nothing, for the "any key" screens
const int CTRL_PAUSE = 15;    // P, which pauses a fight and goes on with it
const int CTRL_BITS = 16;

// The game's state when a replay ends.
struct replay_end {
  int room;            // ROOM_MENU .. ROOM_ENDING
  int level;           // cpu_level
  bool fighters;       // a fight's fighters exist, so the four fields below mean something
  int p1_x, p1_health; // player 1's fighter
  int p2_x, p2_health; // player 2's fighter
  uint64_t page;       // hash of the last page's colours
};

// One replay as its file holds it.
struct replay {
  std::string note;             // what the replay shows, from its comment lines
  unsigned seed;                // rand() and the driver start from this
  bool from_fight;              // true: the fight starts at once; false: the game starts in the menu
  bool two_players;             // a fight start: both human, or player 2 the CPU
  int p1_kind, p2_kind;         // a fight start: the cats
  std::vector<uint16_t> frames; // each frame's controls
  replay_end end;               // the state recorded after the last frame
};

// Reads a replay file; false with the reason in *error.
bool read_replay(const std::string& path, replay* r, std::string* error);
// Writes a replay file with its end state; false when it cannot be written.
bool write_replay(const std::string& path, const replay& r);

// The controls held in Allegro's key array now, through the key bindings.
uint16_t controls_held();
// Holds exactly the keys of these controls in Allegro's key array.
void hold_controls(uint16_t controls);
// The state of the game now, with a hash of the page.
replay_end end_state();
// Whether two end states agree, and a line saying how when they do not.
bool same_end(const replay_end& a, const replay_end& b, std::string* difference);

// Plays a replay from its start in a fresh child process, so no static of the game is left
// over from earlier play; false when it could not be started or read back. When `paused` is
// given it receives, for each frame, whether the fight was paused in it.
bool play_replay(const replay& r, replay_end* end, std::vector<bool>* paused = nullptr);

#endif
