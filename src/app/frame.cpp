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
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"
#include "platform/latency.h"
#include "app/frame_log.h"
#include "app/program.h"

namespace {

// The keys' edges and, where the mode takes them, Alt+Enter for the display. The window's key
// events are taken in first, so that a key pressed just before the frame counts in it.
void read_keys(const frame_mode& m) {
  take_window_input();
  update_keys();
  log_keys_read(keys_scanned());
  if (!m.display_keys) return;
  const std::string problem = read_display_keys();
  if (!problem.empty()) show_notice(program.help, problem);
}

// The state shown this frame, or null for a page of the mode's own.
const sim_state* shown_state(const frame_mode& m) { return m.shown ? m.shown() : nullptr; }

}  // namespace

bool frame_logic(const frame_mode& m) {
  read_keys(m);
  if (m.leave && m.leave()) return false;
  // Help and options stands over the game, which takes no step while it shows.
  if (m.help) {
    const bool recording = settings.record_replays;
    if (help_frame(program.help, program.menu, game)) {
      if (settings.record_replays != recording) follow_replays_choice();
      return true;
    }
  }
  if (m.pads) read_pads(game);
  const sim_state* shown = shown_state(m);
  if (m.toggle_keys) read_toggle_keys(shown ? *shown : game);
  cue_list cues{};
  const bool on = !m.step || m.step(&cues);
  play_cues(cues);
  return on;
}

void frame_paint(const frame_mode& m, BITMAP* page) {
  const sim_state* shown = shown_state(m);
  if (shown) draw_state(*shown, page);
  if (m.draw_over) m.draw_over(page);
  log_page_painted(page, shown);
}

void show_frame(const frame_mode& m) {
  // A screen before the game's pages exist paints a page of its own and shows it as it is.
  if (m.own_page) {
    frame_paint(m, m.own_page);
    show_own_page(m.own_page);
    send_page_now(m.own_page);
    pace_frame();
    log_frame_shown();
    return;
  }
  frame_paint(m, pages.active_page);
  const std::string readout = m.readout ? m.readout() : std::string();
  const sim_state* shown = shown_state(m);
  finish_frame(readout.empty() ? nullptr : readout.c_str(), shown ? shown : &game);
  log_frame_shown();
}

bool run_frame(const frame_mode& m) {
  if (!frame_logic(m)) return false;
  show_frame(m);
  return true;
}
