// Replays: a fight (or a whole game) as its starting state and the input record of every frame.
// A text file: a header (format, game version, seed, the rule switches, where it starts), the
// frames as runs of equal input records, and the state it ended in. A damaged or foreign file
// is refused whole, with one line saying what is wrong.
#ifndef MROWLIX_SIM_REPLAY_FILE_H
#define MROWLIX_SIM_REPLAY_FILE_H

#include "sim.h"

#include <cstdint>
#include <string>
#include <vector>

const int REPLAY_FORMAT = 2;                      // the format this game writes and reads
const uint32_t REPLAY_MOST_FRAMES = 60u * 60 * 60 * 24;  // a day of play at 60 frames a second
const long REPLAY_MOST_BYTES = 64L << 20;         // no replay of a day's play comes near this
// How the reason for a starting state whose pictures the game cannot show begins, after the line number.
const char* const REPLAY_UNFIT_STATE = "a starting state the game cannot show: ";

// Frames in a row with the same input record.
struct input_run {
  uint32_t count;  // frames, at least 1
  uint32_t input;  // the input record, packed by pack_input
};

// One replay as its file holds it.
struct replay_file {
  std::string note;              // what the replay shows, from its comment lines
  std::string game_version;      // the version of the game that wrote it
  unsigned seed = 0;             // the C library's random numbers were seeded with this
  sim_rules rules = {};          // the rule switches it was played with
  bool from_menu = false;        // true: a fresh game from the menu, seeded with `seed`; false: `start`
  sim_state start = {};          // the state of its first frame, when not from the menu
  std::vector<input_run> runs;   // every frame's input, in order
  uint32_t frames = 0;           // frames in all
  uint64_t end_hash = 0;         // the state's hash after the last frame
  bool has_page = false;         // a page hash was written (by the tests' recorder)
  uint64_t end_page = 0;         // the hash of the last page's colours
};

// The input record in 30 bits: each player's six held and six pressed controls, then the six
// keys that move between screens.
uint32_t pack_input(const frame_input& in);
frame_input unpack_input(uint32_t packed);
// Appends a frame's input to a replay, joining a run of equal records.
void add_replay_frame(replay_file* r, const frame_input& in);

// Where a playback is in a replay's runs.
struct replay_cursor {
  size_t run;     // the run being played
  uint32_t used;  // frames of it played
};
// The next frame's input into *in and the cursor moved on; false after the last frame.
bool next_replay_input(const replay_file& r, replay_cursor* at, frame_input* in);

// How far the reading of a file has come: its bytes read so far and all of them, after each piece.
struct read_progress {
  void (*told)(uint64_t done, uint64_t total, void* to);  // told after each piece
  void* to;                                              // handed back to it
};
// Reads a replay file a piece at a time, telling `progress` (when given) how far it has come;
// false with one line of why in *why, naming the file.
bool read_replay_file(const std::string& path, const std::string& game_version, replay_file* r, std::string* why,
                      const read_progress* progress = nullptr);
// Reads a replay from its text.
bool parse_replay(const std::string& text, const std::string& game_version, replay_file* r, std::string* why);
// The text of a replay.
std::string replay_text(const replay_file& r);
// Writes a replay file: to a new file beside it, renamed over the old; false with why in *why.
bool write_replay_file(const std::string& path, const replay_file& r, std::string* why);

#endif
