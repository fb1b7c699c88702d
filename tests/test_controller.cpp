// The controller: the escape key from every room, the reset after a fight, and the
// per-room dispatch of its frame and its painting.
#include <allegro.h>

#include "headless.h"
#include "input/input.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// A frame's key edges as the controller would see them, without the scan delay.
void press(int code) {
  no_keys();
  key_pressed[code] = true;
  read_pads();
}

bool music_playing() {
  std::vector<SAMPLE*> now = playing_samples();
  return std::find(now.begin(), now.end(), sound[SND_MUSIC]) != now.end();
}

// The fighter places of the game that hold a fighter.
int fighter_count() {
  int n = 0;
  for (int place = 0; place < FIGHTERS; place++) n += sim_fighter(game, place) != nullptr;
  return n;
}

}  // namespace

TEST(Controller, EscapeFromEveryRoomLeadsToTheMenuKeepingTheLadderLevel) {
  obj_data* ctl = headless_fresh_game();
  ASSERT_NE(ctl, nullptr);
  for (int from : {ROOM_MENU, ROOM_FIGHT, ROOM_SELECTION, ROOM_CREDITS, ROOM_ENDING, 0, 9}) {
    SCOPED_TRACE(from);
    room = from;
    cpu_level = 7;
    redraw_menu = false;
    ctl->p1_kind = KIND_GREY;
    ctl->p2_kind = KIND_BLACK;
    ctl->p1_human = ctl->p2_human = true;
    ctl->p1_cat = 0;
    ctl->p2_cat = 1;
    ctl->fight_over = false;
    play_sample(sound[SND_MUSIC], 255, 128, 1000, 0);
    ASSERT_TRUE(music_playing());

    press(KEY_ESC);
    obj_step_cp(ctl);
    EXPECT_EQ(room, ROOM_MENU);
    EXPECT_EQ(cpu_level, 7);
    EXPECT_TRUE(redraw_menu);
    EXPECT_FALSE(ctl->p1_human || ctl->p2_human);
    EXPECT_EQ(ctl->p1_cat, NO_FIGHTER);
    EXPECT_EQ(ctl->p2_cat, NO_FIGHTER);
    EXPECT_TRUE(ctl->fight_over);
    EXPECT_FALSE(music_playing());
    // The kinds wait for the menu's reset.
    EXPECT_EQ(ctl->p1_kind, KIND_GREY);
    EXPECT_EQ(ctl->p2_kind, KIND_BLACK);

    // The next menu frame restarts the menu and resets the controller block.
    BITMAP* page = new_page();
    no_keys();
    obj_draw_cp(ctl, page);
    EXPECT_FALSE(redraw_menu);
    EXPECT_FALSE(ctl->fight_over);
    EXPECT_EQ(ctl->p1_kind, KIND_BLACK);
    EXPECT_EQ(ctl->p2_kind, KIND_YELLOW);
    destroy_bitmap(page);
  }
}

TEST(Controller, WithoutEscapeTheStepChangesNothing) {
  obj_data* ctl = headless_fresh_game();
  room = ROOM_CREDITS;
  ctl->p1_human = true;
  press(KEY_ENTER);
  obj_step_cp(ctl);
  EXPECT_EQ(room, ROOM_CREDITS);
  EXPECT_TRUE(ctl->p1_human);
  EXPECT_FALSE(redraw_menu);
  EXPECT_FALSE(ctl->fight_over);
}

TEST(Controller, MenuKeepsTheChoicesUntilAFightIsOver) {
  obj_data* ctl = headless_fresh_game();
  BITMAP* page = new_page();
  ctl->p1_kind = KIND_GREY;
  ctl->p2_kind = KIND_GREY;
  no_keys();
  obj_draw_cp(ctl, page);
  EXPECT_EQ(ctl->p1_kind, KIND_GREY);
  EXPECT_EQ(ctl->p2_kind, KIND_GREY);

  ctl->fight_over = true;
  ctl->p1_human = true;
  obj_draw_cp(ctl, page);
  EXPECT_FALSE(ctl->fight_over);
  EXPECT_FALSE(ctl->p1_human);
  EXPECT_EQ(ctl->p1_kind, KIND_BLACK);
  EXPECT_EQ(ctl->p2_kind, KIND_YELLOW);
  destroy_bitmap(page);
}

TEST(Controller, EscapeClearsAHalfMadeSelection) {
  obj_data* ctl = headless_fresh_game();
  BITMAP* page = new_page();
  // Two players: player 1 confirms a cat, then escape.
  room = ROOM_SELECTION;
  ctl->p1_human = ctl->p2_human = true;
  press(KEY_RSHIFT);
  obj_draw_cp(ctl, page);
  ASSERT_EQ(room, ROOM_SELECTION);
  press(KEY_ESC);
  obj_step_cp(ctl);
  obj_draw_cp(ctl, page);
  ASSERT_EQ(room, ROOM_MENU);

  // Back in the selection, player 2 confirming alone must not start a fight.
  room = ROOM_SELECTION;
  ctl->p1_human = ctl->p2_human = true;
  press(KEY_Q);
  obj_draw_cp(ctl, page);
  EXPECT_EQ(room, ROOM_SELECTION);
  EXPECT_EQ(ctl->p1_cat, NO_FIGHTER);
  EXPECT_EQ(fighter_count(), 0);
  press(KEY_RSHIFT);
  obj_draw_cp(ctl, page);
  EXPECT_EQ(room, ROOM_FIGHT);  // both have chosen now
  destroy_bitmap(page);
}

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
