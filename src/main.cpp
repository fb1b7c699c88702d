// Entry point: answer --help, --version and --settings, read the settings and the switch
// words, find the data, start up, run the frame loop (or play a replay), shut down.
#include <allegro.h>

#include "platform/platform.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include "sim/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* const REPLAY_WORD = "replay";  // mrowlix replay FILE [SWITCH-WORD...]
const int REPLAY_REFUSED = 1;              // the status of a replay, or a network word, that cannot be used
const int NO_START = -1;                   // the status when the game cannot start at all

// "replay FILE synctest": the replay checked whole with no window and no sound device, so that
// it runs anywhere, a machine without a display included; the sync test's status.
int sync_test_replay_headless(const replay_file& replay, const char* path) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "mrowlix: cannot start Allegro: %s\n", allegro_error);
    return NO_START;
  }
  set_color_depth(32);
  install_sound(DIGI_NONE, MIDI_NONE, nullptr);
  if (!load_game("mrowlix")) return NO_START;
  return sync_test_replay(replay, path, sim_step);
}

}  // namespace

// Runs the game until F12 is held, the menu's exit button has been chosen or the window closed.
int main(int argc, char** argv) {
  if (asks_for_settings(argc, argv)) return write_default_settings(settings_path());
  // "replay FILE", "host [PORT]" or "join HOST[:PORT]" right after the program's name; the other
  // words are as always.
  std::vector<char*> words(argv, argv + argc);
  const char* replay_path = nullptr;
  std::vector<char*> online_words;
  if (argc > 1 && std::strcmp(argv[1], REPLAY_WORD) == 0) {
    if (argc < 3) {
      std::fprintf(stderr, "mrowlix: replay needs a file: mrowlix replay FILE\n");
      return REPLAY_REFUSED;
    }
    replay_path = argv[2];
    words.erase(words.begin() + 1, words.begin() + 3);
  } else if (argc > 1 && (std::strcmp(argv[1], "host") == 0 || std::strcmp(argv[1], "join") == 0)) {
    // The host goes with join; with host, the word after it unless it is a switch word, and a
    // bad port word is refused below.
    int taken = 1;
    if (argc > 2 && (std::strcmp(argv[1], "join") == 0 || host_port_word(argv[2]))) taken = 2;
    online_words.assign(argv, argv + 1 + taken);
    words.erase(words.begin() + 1, words.begin() + 1 + taken);
  }
  const int count = (int)words.size();
  if (answer_command_line(count, words.data())) return output_written() ? 0 : 1;
  // The settings file's switch words first: the command line's win.
  load_settings(count, words.data());
  read_switches(count, words.data());

  online_request online;
  if (!online_words.empty()) {
    std::string why;
    if (!parse_online_words((int)online_words.size(), online_words.data(), &online, &why)) {
      std::fprintf(stderr, "mrowlix: %s\n", why.c_str());
      return REPLAY_REFUSED;
    }
  }

  // A replay is read whole before anything starts, and refused with one line when it is bad.
  replay_file replay;
  if (replay_path) {
    std::string why;
    if (!load_replay(replay_path, &replay, &why)) {
      std::fprintf(stderr, "mrowlix: cannot play the replay %s\n", why.c_str());
      return REPLAY_REFUSED;
    }
    // It plays by the rules it was recorded with.
    switches.set_low_fps = replay.rules.low_fps;
    switches.set_immortality = replay.rules.immortality;
    switches.set_mutant = replay.rules.mutant;
  }

  // A new player without a settings file chooses a few things first, before the loading bar;
  // not when watching a replay, nor when the other side of a network game is waiting.
  first_start_pending = first_start_due(replay_path != nullptr || online.wanted);

  if (!enter_data_folder(count > 0 ? words[0] : nullptr)) return -1;
  if (replay_path && switches.set_synctest) return sync_test_replay_headless(replay, replay_path);
  name_the_window();
  init();
  give_window_its_icon();
  game_seed = (unsigned)time(nullptr);
  seed_random(game_seed);

  if (!create_pages()) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Unable to create two video memory pages\n");
    deinit();
    return -1;
  }
  // The first frame is composed on the second page while the first one shows.
  pages.active_page = pages.page2;

  if (replay_path) {
    const int status = play_replay_window(replay, replay_path);
    deinit();
    return status;
  }

  start_ambience();
  if (online.wanted && play_online(online) == ONLINE_QUIT) {
    deinit();
    return 0;
  }

  start_rooms();
  recording_replays = settings.record_replays;

  // The page is not cleared between frames: each room repaints what it needs of it.
  frame_mode play = play_mode();
  play.leave = [] { return key[KEY_F12] || shut_down || window_closed; };
  while (run_frame(play)) {
  }
  // A fight still on when the game ends is kept as it stands.
  finish_recording();
  deinit();
  return sync_test_failed() ? 1 : 0;
}
END_OF_MAIN()
