// The one frame every way of running the game goes through: the frame's input read, the step
// (the simulation's, the online session's tick, the replay's next input, or a screen of our
// own), the page painted from a state it only reads, the frame's sounds played, the page shown
// and the frame paced. What differs between play, online fights, replays and the first-start
// screen is the frame_mode they pass in.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "app/app.h"
#include "sim/sim.h"

namespace {

// The keys' edges and, where the mode takes them, Alt+Enter for the display.
void read_keys(const frame_mode& m) {
  update_keys();
  if (m.display_keys) read_display_keys();
}

// The state shown this frame, or null for a page of the mode's own.
const sim_state* shown_state(const frame_mode& m) { return m.shown ? m.shown() : nullptr; }

}  // namespace

bool frame_logic(const frame_mode& m) {
  read_keys(m);
  if (m.leave && m.leave()) return false;
  // Help and options stands over the game, which takes no step while it shows.
  if (m.help && help_frame()) return true;
  if (m.pads) read_pads();
  if (m.toggle_keys) read_toggle_keys(shown_state(m));
  cue_list cues{};
  const bool on = !m.step || m.step(&cues);
  play_cues(cues);
  return on;
}

void frame_paint(const frame_mode& m, BITMAP* page) {
  const sim_state* shown = shown_state(m);
  if (shown) draw_state(*shown, page);
  if (m.draw_over) m.draw_over(page);
}

void show_frame(const frame_mode& m) {
  // A screen before the game's pages exist paints a page of its own and shows it as it is.
  if (m.own_page) {
    frame_paint(m, m.own_page);
    show_own_page(m.own_page);
    pace_frame();
    return;
  }
  frame_paint(m, active_page);
  const std::string readout = m.readout ? m.readout() : std::string();
  finish_frame(readout.empty() ? nullptr : readout.c_str(), shown_state(m));
}

bool run_frame(const frame_mode& m) {
  if (!frame_logic(m)) return false;
  show_frame(m);
  return true;
}
