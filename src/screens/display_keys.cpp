// The window or full screen, Alt+Enter's and help's: the display toggled and remembered in the
// settings file.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "screens/screens.h"
#include "settings/settings.h"

#include <cstdio>
#include <string>
#include <vector>

bool toggle_window(std::string* problem) {
  const bool to_window = !showing_window();
  int display = switches.set_display;
  std::vector<settings_entry> remembered = {{"game", "switches", to_window ? "yes" : "no", true}};
  // A window of its own size goes full screen as large as it fits.
  if (!to_window && (display == DISPLAY_SCALE_2 || display == DISPLAY_SCALE_3)) {
    display = DISPLAY_FIT;
    remembered.push_back({"game", "scale", "fit", false});
  }
  std::string why;
  const bool switched = switch_display(display, to_window, &why);
  // Whatever keys were let go while the window changed were never seen to go up.
  forget_held_keys();
  if (!switched) {
    *problem = why;
    return false;
  }
  if (!save_settings(settings_path(), remembered, &why)) {
    *problem = "not remembered: " + why;
    return false;
  }
  return true;
}

std::string read_display_keys() {
  const bool alt = key[KEY_ALT] || key[KEY_ALTGR];
  if (!alt || !(devices.key_pressed[KEY_ENTER] || devices.key_pressed[KEY_ENTER_PAD])) return "";
  // Alt+Enter is the display's: the screen shown never sees this Enter.
  devices.key_pressed[KEY_ENTER] = devices.key_pressed[KEY_ENTER_PAD] = false;
  std::string problem;
  if (toggle_window(&problem)) return "";
  std::fprintf(stderr, "mrowlix: Alt+Enter: %s\n", problem.c_str());
  return problem;
}
