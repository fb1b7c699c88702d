// The controller as the program paints it: the arena in the fight room, each room painting and
// an unknown one nothing, and the menu painted whole in the frame escape leaves a fight. Its
// rules are test_controller's.
#include <allegro.h>

#include "headless.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

namespace {

// Pixels of a page that differ from a colour.
int pixels_not(BITMAP* page, int colour) {
  int n = 0;
  for (int y = 0; y < page->h; y++)
    for (int x = 0; x < page->w; x++) n += getpixel(page, x, y) != colour;
  return n;
}

// A frame without key edges, as the input record sees it.
void no_keys() {
  for (int i = 0; i < KEY_MAX; i++) key_pressed[i] = false;
  read_pads();
}

// The fighter places of the game that hold a fighter.
int fighter_count() {
  int n = 0;
  for (int place = 0; place < FIGHTERS; place++) n += sim_fighter(game, place) != nullptr;
  return n;
}

}  // namespace

TEST(Controller, FightRoomPaintsTheArenaBackdrop) {
  obj_data* ctl = headless_fresh_game();
  spr_data* arena = find_sprite(SPR_ARENA, spr_list);
  ASSERT_NE(arena, nullptr);
  room = ROOM_FIGHT;
  BITMAP* page = new_page();
  clear_to_color(page, makecol(1, 2, 3));
  no_keys();
  obj_draw_cp(ctl, page);
  const int mask = makecol(255, 0, 255);
  int differ = 0;
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 7) {
      int want = getpixel(arena->bmp, x, y);
      if (want != mask) differ += getpixel(page, x, y) != want;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(pixels_not(page, makecol(1, 2, 3)), 640 * 480 / 2);
  destroy_bitmap(page);
}

// What the controller paints in each room, on a page filled with one colour.
struct room_paint {
  int room;
  bool paints;
};

const room_paint ROOM_PAINTS[] = {
    {ROOM_MENU, true}, {ROOM_FIGHT, true}, {ROOM_SELECTION, true}, {ROOM_CREDITS, true},
    {ROOM_ENDING, true}, {0, false}, {6, false}, {-1, false}, {100, false},
};

TEST(Controller, EachRoomPaintsAndAnUnknownRoomPaintsNothing) {
  obj_data* ctl = headless_fresh_game();
  const int fill = makecol(1, 2, 3);
  for (const room_paint& r : ROOM_PAINTS) {
    SCOPED_TRACE(r.room);
    room = r.room;
    BITMAP* page = new_page();
    clear_to_color(page, fill);
    no_keys();
    obj_draw_cp(ctl, page);
    EXPECT_EQ(pixels_not(page, fill) > 0, r.paints);
    EXPECT_EQ(room, r.room);
    destroy_bitmap(page);
  }
}

// Escape in a fight: the room is the menu after the controller's step, the fighters have left
// their places by the end of the same frame's rules, and that frame's page is the menu, painted
// whole, with no fighter on it.
TEST(Controller, EscapeDuringAFightRemovesTheFightersInTheSameFrame) {
  obj_data* ctl = headless_fresh_game();
  room = ROOM_SELECTION;
  ctl->p1_human = ctl->p2_human = true;
  ASSERT_TRUE(start_fight(ctl));
  room = ROOM_FIGHT;
  ASSERT_EQ(fighter_count(), 2);
  cpu_level = 4;
  BITMAP* page = new_page();

  // The first ten frames see no key edges; escape is held from the start.
  hold_key(KEY_ESC);
  for (int frame = 1; frame <= 10; frame++) {
    update_all();
    redraw_all(page);
    ASSERT_EQ(room, ROOM_FIGHT) << frame;
    ASSERT_EQ(fighter_count(), 2) << frame;
  }
  update_all();
  EXPECT_EQ(room, ROOM_MENU);
  EXPECT_EQ(fighter_count(), 0) << "the fighters removed themselves in their frame rules";
  EXPECT_EQ(ctl->type, OBJ_CP) << "the controller stays";
  EXPECT_EQ(ctl->p1_cat, NO_FIGHTER);
  EXPECT_EQ(ctl->p2_cat, NO_FIGHTER);
  EXPECT_EQ(cpu_level, 4);
  clear_to_color(page, makecol(1, 2, 3));
  redraw_all(page);
  // Right of the menu's window, where player 1's fighter stood, the page is the backdrop.
  BITMAP* backdrop = find_sprite(SPR_MENU_BACKDROP, spr_list)->bmp;
  int differ = 0;
  for (int y = 112; y < 112 + 192; y++)
    for (int x = 480; x < SCREEN_WIDTH; x++) differ += getpixel(page, x, y) != getpixel(backdrop, x, y);
  EXPECT_EQ(differ, 0) << "the menu, repainted whole, and no fighter over it";
  destroy_bitmap(page);
}
