// Entry point: answer --help, --version and --settings, read the settings and the switch
// words, find the data, start up, run the frame loop, shut down.
#include "mrowlix.h"

#include <cstdlib>
#include <ctime>

// Runs the game until F12 is held, the menu's exit button has been chosen or the window closed.
int main(int argc, char** argv) {
  if (asks_for_settings(argc, argv)) return write_default_settings(settings_path());
  if (answer_command_line(argc, argv)) return output_written() ? 0 : 1;
  // The settings file's switch words first: the command line's win.
  load_settings(argc, argv);
  read_switches(argc, argv);
  if (!enter_data_folder(argc > 0 ? argv[0] : nullptr)) return -1;
  name_the_window();
  init();
  srand(time(nullptr));

  if (!create_pages()) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("Unable to create two video memory pages\n");
    deinit();
    return -1;
  }
  // The first frame is composed on the second page while the first one shows.
  active_page = page2;

  start_rooms();
  start_ambience();

  while (!key[KEY_F12]) {
    update();
    redraw();
    if (shut_down || window_closed) break;
  }
  deinit();
  return 0;
}
END_OF_MAIN()
