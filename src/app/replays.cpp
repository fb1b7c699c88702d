// Replays for players: every fight of the live game recorded, from the state it began in, one
// input record a frame, into the replays folder (the newest kept); and the playback of a
// replay through the game's own frame, which the window's `mrowlix replay FILE` and the
// tests both use.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "sound/sound.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include "build_info.h"
#include "sim/escaped.h"
#include "sim/replay_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

unsigned game_seed = 0;
bool recording_replays = false;

namespace fs = std::filesystem;

namespace {

const int REPLAYS_KEPT = 50;                 // older recordings are removed
const char* const REPLAY_PREFIX = "fight-";  // the recordings' names: fight-YYYYMMDD-HHMMSS.replay
const char* const REPLAY_SUFFIX = ".replay";
const int MOST_SAME_SECOND = 100;            // fights recorded within one second, told apart by a number

// The fight being recorded.
struct fight_recording {
  bool active;       // a fight is on and being recorded
  replay_file file;  // its start and frames so far
};
fight_recording recording;

// Says once that recording does not work, and why.
void recording_failed(const std::string& why) {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "mrowlix: fights are not recorded: %s\n", why.c_str());
}

// A fresh name in the folder: fight-YYYYMMDD-HHMMSS.replay, with -2, -3 ... when taken.
std::string fresh_name(const fs::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1; n <= MOST_SAME_SECOND; n++) {
    std::string name = std::string(REPLAY_PREFIX) + stamp + (n > 1 ? "-" + std::to_string(n) : "") + REPLAY_SUFFIX;
    std::error_code ec;
    if (!fs::exists(folder / name, ec)) return (folder / name).string();
  }
  return "";
}

// Whether a name is one the game gives a recording: fight-YYYYMMDD-HHMMSS.replay, or with -2
// to -100 before .replay for another fight of the same second. Nothing else is the game's.
bool recording_name(const std::string& name) {
  const size_t prefix = std::strlen(REPLAY_PREFIX), suffix = std::strlen(REPLAY_SUFFIX);
  const size_t stamp = 15;  // YYYYMMDD-HHMMSS
  if (name.size() < prefix + stamp + suffix || name.compare(0, prefix, REPLAY_PREFIX) != 0 ||
      name.compare(name.size() - suffix, suffix, REPLAY_SUFFIX) != 0)
    return false;
  for (size_t i = 0; i < stamp; i++)
    if (i == 8 ? name[prefix + i] != '-' : !std::isdigit((unsigned char)name[prefix + i])) return false;
  const std::string number = name.substr(prefix + stamp, name.size() - suffix - prefix - stamp);
  if (number.empty()) return true;
  if (number.size() < 2 || number.size() > 4 || number[0] != '-' || number[1] == '0') return false;
  for (size_t i = 1; i < number.size(); i++)
    if (!std::isdigit((unsigned char)number[i])) return false;
  const int n = std::atoi(number.c_str() + 1);
  return n >= 2 && n <= MOST_SAME_SECOND;
}

// A recording in the folder and when it was written.
struct kept_recording {
  std::string name;   // its file name
  struct timespec written;  // the time it was last written
};

// Removes the oldest recordings beyond the number kept, by the time each was written (a clock
// set back or a new time zone makes names lie); the one just written always stays, and so does
// every file that is not a recording the game wrote: other names, links, folders.
void prune(const fs::path& folder, const std::string& just_written) {
  std::vector<kept_recording> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat st;
    if (name == just_written || !recording_name(name) || lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    found.push_back({name, st.st_mtim});
  }
  // Newest first; of two written in the same moment, the later name.
  std::sort(found.begin(), found.end(), [](const kept_recording& a, const kept_recording& b) {
    if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
    if (a.written.tv_nsec != b.written.tv_nsec) return a.written.tv_nsec > b.written.tv_nsec;
    return a.name > b.name;
  });
  // The one just written is one of those kept.
  for (size_t i = REPLAYS_KEPT - 1; i < found.size(); i++) fs::remove(folder / found[i].name, ec);
}

// Writes the finished recording into the replays folder.
void write_recording() {
  recording.active = false;
  // The state as the fight's last step left it, before the menu's frame.
  recording.file.end_hash = sim_hash(game);
  keep_replay(recording.file);
}

}  // namespace

void keep_replay(const replay_file& r) {
  const std::string folder = replays_folder();
  if (folder.empty()) {
    recording_failed("no home folder to keep them in");
    return;
  }
  const std::string made = make_private_folders(folder);
  if (!made.empty()) {
    recording_failed(made);
    return;
  }
  const std::string path = fresh_name(folder);
  if (path.empty()) return;
  std::string why;
  if (!write_replay_file(path, r, &why)) {
    recording_failed(why);
    return;
  }
  prune(folder, fs::path(path).filename().string());
}

std::string replays_folder() {
  // A relative XDG_DATA_HOME or HOME is to be ignored, as if it were not set: the game runs
  // in its data folder, and the replays must not land there.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/mrowlix/replays";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/mrowlix/replays";
  return "";
}

// After each step of the live game: a fight that has just begun starts a recording from the
// state it begins in; each later step adds its input; the step that clears the fighters away
// ends it, and it is written.
void note_step() {
  if (!recording_replays) return;
  if (!recording.active) {
    if (game.room != ROOM_FIGHT || !sim_has_fighters(game)) return;
    recording.active = true;
    replay_file& f = recording.file;
    f = replay_file{};
    f.note = "A fight recorded by Mrowlix " MROWLIX_VERSION;
    f.game_version = MROWLIX_VERSION;
    f.seed = game_seed;
    f.rules = game.rules;
    f.from_menu = false;
    f.start = game;
    return;
  }
  add_replay_frame(&recording.file, devices.current_input);
  if (!sim_has_fighters(game)) write_recording();
}

void finish_recording() {
  if (recording.active) write_recording();
}

void follow_replays_choice() {
  if (!settings.record_replays) finish_recording();
  recording_replays = settings.record_replays;
}

void start_replay(const replay_file& r) {
  switches.set_low_fps = r.rules.low_fps;
  switches.set_immortality = r.rules.immortality;
  switches.set_mutant = r.rules.mutant;
  seed_random(r.seed);
  reset_game();
  // The program's random numbers go on from the state's, as in the fight that was recorded.
  if (!r.from_menu) game = r.start;
}

bool replay_step_for_frame(const replay_file& r, replay_cursor* at, cue_list* cues, uint64_t* hash) {
  frame_input in;
  if (!next_replay_input(r, at, &in)) return false;
  devices.current_input = in;
  step_game_for_frame(cues, hash);
  return true;
}

bool replay_step(const replay_file& r, replay_cursor* at, uint64_t* hash) {
  cue_list cues{};
  const bool stepped = replay_step_for_frame(r, at, &cues, hash);
  play_cues(cues);
  return stepped;
}

namespace {

const double MOMENT = 1.0;  // seconds of reading before the player is told it goes on

// A replay's reading, said in one line once it has taken more than a moment.
struct replay_reading {
  const char* path;                              // the file
  std::chrono::steady_clock::time_point start;   // when its reading began
  bool said;                                     // the line has been written
};

// Tells the terminal how far a long replay's reading has come, once.
void say_reading(uint64_t done, uint64_t total, void* to) {
  replay_reading* reading = static_cast<replay_reading*>(to);
  if (reading->said || total == 0) return;
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - reading->start).count() < MOMENT) return;
  reading->said = true;
  std::fprintf(stderr, "mrowlix: reading the replay %s: %d%% of %.0f MB read...\n", reading->path,
               (int)(done * 100 / total), total / 1e6);
}

}  // namespace

bool load_replay(const char* path, replay_file* r, std::string* why) {
  replay_reading reading = {path, std::chrono::steady_clock::now(), false};
  const read_progress progress = {say_reading, &reading};
  return read_replay_file(path, MROWLIX_VERSION, r, why, &progress);
}

namespace {

const int FAST_STEPS = 4;        // frames a held key plays in one
const int END_SIGN_TOP = 440;    // the end-of-replay sign, low over the last picture
const int LABEL_TOP = 4;         // outside "classic", what is playing and how to hurry it, at the top

// Whether a key other than the ones that leave or mute is held: the replay runs fast.
bool fast_key_held() {
  for (int k = 1; k < KEY_MAX; k++)
    if (key[k] && k != KEY_ESC && k != KEY_F12 && k != KEY_M) return true;
  return false;
}

}  // namespace

int play_replay_window(const replay_file& r, const char* path) {
  recording_replays = false;
  start_replay(r);
  start_ambience();
  replay_cursor at = {};
  bool ended = false;
  uint32_t played = 0;
  uint64_t hash = sim_hash(game);
  frame_mode replay;
  // The input record comes from the file; the keys only leave, mute, hurry and switch the display.
  replay.display_keys = true;
  replay.toggle_keys = true;
  replay.leave = [] { return key[KEY_F12] || key[KEY_ESC] || window_closed || shut_down; };
  replay.step = [&](cue_list* cues) {
    const int steps = fast_key_held() ? FAST_STEPS : 1;
    for (int i = 0; i < steps && !ended; i++) {
      if (replay_step_for_frame(r, &at, cues, &hash)) {
        played++;
        continue;
      }
      ended = true;
      if (hash == r.end_hash)
        std::printf("mrowlix: replay %s: %u frames, ended where it was recorded (state hash %016llx)\n",
                    escaped(path).c_str(), played, (unsigned long long)hash);
      else
        std::printf("mrowlix: replay %s: %u frames, ended elsewhere (state hash %016llx, recorded %016llx)\n",
                    escaped(path).c_str(), played, (unsigned long long)hash, (unsigned long long)r.end_hash);
      std::fflush(stdout);
    }
    return true;
  };
  replay.shown = [] { return (const sim_state*)&game; };
  replay.draw_over = [&](BITMAP* page) {
    if (!switches.set_classic) draw_sign(page, "REPLAY \u00b7 hold a key: 4x", 1, LABEL_TOP);
    if (ended) draw_sign(page, "END OF THE REPLAY    Esc: leave", 1, END_SIGN_TOP);
  };
  while (run_frame(replay)) {
  }
  return 0;
}
