// A fight started headless, and whole frames stepped and drawn.
#include <allegro.h>

#include "fight_fixture.h"
#include "app/app.h"
#include "sim/sim.h"

test_fight start_test_fight(int p1_kind, int p2_kind, bool p1_human, bool p2_human) {
  test_fight f = {headless_start_game(), nullptr, nullptr};
  // A fight started again in the same test takes the places of the last one's fighters.
  for (obj_data& old : game.fighters) destroy_instance(&old);
  if (!f.cp) {
    ADD_FAILURE() << "no controller instance";
    return f;
  }
  f.cp->p1_kind = p1_kind;
  f.cp->p2_kind = p2_kind;
  f.cp->p1_human = p1_human;
  f.cp->p2_human = p2_human;
  if (p1_human != p2_human) reset_aic();

  f.p1 = create_instance(OBJ_CAT, 448, 112);
  if (!f.p1) {
    ADD_FAILURE() << "could not create player 1's fighter";
    return f;
  }
  f.p1->faces_left = true;
  f.p1->cpu = !p1_human;
  assign_cat_sprites(f.p1, p1_kind);

  f.p2 = create_instance(OBJ_CAT, 0, 112);
  if (!f.p2) {
    ADD_FAILURE() << "could not create player 2's fighter";
    return f;
  }
  f.p2->faces_left = false;
  f.p2->cpu = !p2_human;
  assign_cat_sprites(f.p2, p2_kind);

  f.p2->opponent = sim_place_of(game, f.p1);
  f.p1->opponent = sim_place_of(game, f.p2);
  f.cp->p1_cat = sim_place_of(game, f.p1);
  f.cp->p2_cat = sim_place_of(game, f.p2);
  f.cp->fight_over = false;
  room = ROOM_FIGHT;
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
