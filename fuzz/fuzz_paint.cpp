// The game's data loaded headless for a harness, and states painted as the game paints them.
#include <allegro.h>

#include "fuzz_paint.h"
#include "draw/draw.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

BITMAP* page = nullptr;  // what the states are painted on

}  // namespace

void fuzz_load_game() {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
  set_color_depth(32);
  page = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page || chdir(MROWLIX_DATA_DIR) != 0 || !load_everything()) {
    std::fprintf(stderr, "mrowlix-fuzz: the game's data did not load from %s\n", MROWLIX_DATA_DIR);
    std::abort();
  }
}

void fuzz_paint(const sim_state& s, bool fresh, bool helpers) {
  if (fresh) release_fight_display();
  settings.helpers = helpers;
  game = s;
  redraw_all(page);
}
