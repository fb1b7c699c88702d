// The sync test ("synctest"): before every frame the simulation's state is saved, run
// SYNC_FRAMES frames ahead, restored and run again with the same inputs; the two runs must
// agree in every field and every cue, frame for frame. A value kept outside the state (a
// static, a global, memory never written) makes them part, and the first field that differs
// is named. A replay runs whole this way and ends by itself; live play checks the frames
// ahead with this frame's input held.
#include "platform/platform.h"
#include "input/input.h"
#include "app/app.h"
#include "sim/sim.h"

#include "sim/replay_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool sync_failed = false;  // live play: a difference was found and the game is ending

// Whether two frames' cues are the same cues in the same order.
bool same_cues(const cue_list& a, const cue_list& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; i++) {
    const sound_cue& x = a.cue[i];
    const sound_cue& y = b.cue[i];
    if (x.what != y.what || x.sample != y.sample || x.volume != y.volume || x.pan != y.pan ||
        x.frequency != y.frequency || x.loop != y.loop || x.restart != y.restart)
      return false;
  }
  return true;
}

}  // namespace

std::string sync_check(const sim_state& start, const frame_input* inputs, int count, uint32_t first_frame,
                       sim_step_fn step) {
  sim_state first = start;
  sim_state second = start;
  for (int k = 0; k < count; k++) {
    cue_list first_cues{};
    cue_list second_cues{};
    step(first, inputs[k], &first_cues);
    step(second, inputs[k], &second_cues);
    const std::string at = "frame " + std::to_string(first_frame + (uint32_t)k);
    const std::string difference = sim_first_difference(first, second);  // "name value != value"
    if (!difference.empty()) {
      const size_t name_end = difference.find(' ');
      return at + ": " + difference.substr(0, name_end) + " differs (" + difference.substr(name_end + 1) + ")";
    }
    if (!same_cues(first_cues, second_cues)) return at + ": the cues differ";
  }
  return "";
}

int sync_test_replay(const replay_file& r, const char* path, sim_step_fn step) {
  std::vector<frame_input> inputs;
  inputs.reserve(r.frames);
  replay_cursor at = {};
  frame_input in;
  while (next_replay_input(r, &at, &in)) inputs.push_back(in);
  recording_replays = false;
  start_replay(r);
  uint64_t hash = sim_hash(game);
  const int frames = (int)inputs.size();
  for (int f = 0; f < frames; f++) {
    const int ahead = frames - f < SYNC_FRAMES ? frames - f : SYNC_FRAMES;
    const std::string difference = sync_check(game, &inputs[f], ahead, (uint32_t)f, step);
    if (!difference.empty()) {
      std::printf("mrowlix: sync test of the replay %s: %s between two runs from the same state\n", path,
                  difference.c_str());
      std::fflush(stdout);
      return 1;
    }
    current_input = inputs[f];
    step_game(&hash);
  }
  std::printf("mrowlix: sync test of the replay %s: all %d frames agree, each run %d frames ahead twice (%s)\n",
              path, frames, SYNC_FRAMES, hash == r.end_hash ? "ended where it was recorded" : "ended elsewhere");
  std::fflush(stdout);
  return 0;
}

bool sync_check_frame(const frame_input& in) {
  if (!set_synctest || sync_failed) return !sync_failed;
  frame_input held[SYNC_FRAMES];
  for (frame_input& h : held) h = in;
  const std::string difference = sync_check(game, held, SYNC_FRAMES, game.frame, sim_step);
  if (difference.empty()) return true;
  std::printf("mrowlix: sync test: %s between two runs from the same state\n", difference.c_str());
  std::fflush(stdout);
  sync_failed = true;
  shut_down = true;
  return false;
}

bool sync_test_failed() { return sync_failed; }
