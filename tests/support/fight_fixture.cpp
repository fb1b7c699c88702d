// A fight started headless, and whole frames stepped and drawn.
#include <allegro.h>

#include "fight_fixture.h"
#include "app/app.h"
#include "sim/sim.h"

#include "sim_fight.h"

// Starts a fight in the one headless game the process shares and steps it by whole frames, update
// before drawing. FightTest puts that game back to its start-up state in SetUp, so start() belongs
// after it.
test_fight start_test_fight(int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
  test_fight f = {headless_start_game(), nullptr, nullptr};
  if (!f.cp) {
    // ADD_FAILURE marks the test failed but does not leave it, so the caller carries on with null
    // fighters.
    ADD_FAILURE() << "no controller instance";
    return f;
  }
  const sim_fight fight = start_sim_fight(game, p1_kind, p2_kind, p1_human, p2_human);
  f.p1 = fight.p1;
  f.p2 = fight.p2;
  return f;
}

void run_frame(BITMAP* page) {
  update_all();
  redraw_all(page);
}

void run_frames(int count, BITMAP* page) {
  for (int i = 0; i < count; i++) run_frame(page);
}

void FightTest::SetUp() {
  headless_fresh_game();
  page = new_page();
}

void FightTest::TearDown() {
  if (page) destroy_bitmap(page);
  page = nullptr;
}

void FightTest::start(int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
  test_fight f = start_test_fight(p1_kind, p2_kind, p1_human, p2_human);
  p1 = f.p1;
  p2 = f.p2;
}
