// The controller's rules: the escape key from every room, the reset after a fight, and the
// selection's choices cleared by escape. Its painting is test_controller_draw's.
#include "sim_fight.h"

#include <gtest/gtest.h>

namespace {

// The game as it starts, its controller, and the input and cues of the controller's rules.
class Controller : public ::testing::Test {
 protected:
  void SetUp() override { sim_reset(s, sim_rules{}, 1); }

  // A frame without key edges.
  void no_keys() {
    in = frame_input{};
    for (int p = 0; p < PLAYERS; p++) in.held[p].none = in.pressed[p].none = true;
  }
  // A frame in which escape went down.
  void press_escape() {
    no_keys();
    in.escape = in.any_key = true;
  }
  // A frame in which the menu's choose key (Enter) went down.
  void press_menu_choose() {
    no_keys();
    in.menu_choose = in.any_key = true;
  }
  // A frame in which a player's (1 or 2) confirm key, its claw, went down.
  void press_confirm(int player) {
    no_keys();
    in.pressed[player - 1].attack = true;
    in.pressed[player - 1].none = false;
    in.any_key = true;
  }
  // The controller's step, as the whole step runs it first.
  void step() {
    cues = cue_list{};
    cp_step(s, in, &cues);
  }
  // The controller's frame rules.
  void frame_rules() {
    cues = cue_list{};
    cp_frame(s, in, &cues);
  }
  // Whether the last rules stopped the fight-end tune.
  bool stops_music() const { return stops_sample(cues, SND_MUSIC); }
  // The fighter places of the game that hold a fighter.
  int fighter_count() const {
    int n = 0;
    for (int place = 0; place < FIGHTERS; place++) n += sim_fighter(s, place) != nullptr;
    return n;
  }

  sim_state s{};
  frame_input in{};
  cue_list cues{};
  obj_data* ctl = &s.cp;        // the controller
  int32_t& room = s.room;
  int32_t& cpu_level = s.cpu_level;
};

}  // namespace

TEST_F(Controller, EscapeFromEveryRoomLeadsToTheMenuKeepingTheLadderLevel) {
  for (int from : {ROOM_MENU, ROOM_FIGHT, ROOM_SELECTION, ROOM_CREDITS, ROOM_ENDING, 0, 9}) {
    SCOPED_TRACE(from);
    room = from;
    cpu_level = 7;
    s.redraw_menu = false;
    ctl->p1_kind = KIND_GREY;
    ctl->p2_kind = KIND_BLACK;
    ctl->p1_human = ctl->p2_human = true;
    ctl->p1_cat = 0;
    ctl->p2_cat = 1;
    ctl->fight_over = false;
    press_escape();
    step();
    EXPECT_EQ(room, ROOM_MENU);
    EXPECT_EQ(cpu_level, 7);
    EXPECT_TRUE(s.redraw_menu);
    EXPECT_FALSE(ctl->p1_human || ctl->p2_human);
    EXPECT_EQ(ctl->p1_cat, NO_FIGHTER);
    EXPECT_EQ(ctl->p2_cat, NO_FIGHTER);
    EXPECT_TRUE(ctl->fight_over);
    EXPECT_TRUE(stops_music()) << "the fight-end tune stops";
    // The kinds wait for the menu's reset.
    EXPECT_EQ(ctl->p1_kind, KIND_GREY);
    EXPECT_EQ(ctl->p2_kind, KIND_BLACK);

    // The next menu frame restarts the menu and resets the controller block.
    no_keys();
    frame_rules();
    EXPECT_FALSE(s.redraw_menu);
    EXPECT_FALSE(ctl->fight_over);
    EXPECT_EQ(ctl->p1_kind, KIND_BLACK);
    EXPECT_EQ(ctl->p2_kind, KIND_YELLOW);
  }
}

TEST_F(Controller, WithoutEscapeTheStepChangesNothing) {
  room = ROOM_CREDITS;
  ctl->p1_human = true;
  press_menu_choose();
  step();
  EXPECT_EQ(room, ROOM_CREDITS);
  EXPECT_TRUE(ctl->p1_human);
  EXPECT_FALSE(s.redraw_menu);
  EXPECT_FALSE(ctl->fight_over);
}

TEST_F(Controller, MenuKeepsTheChoicesUntilAFightIsOver) {
  ctl->p1_kind = KIND_GREY;
  ctl->p2_kind = KIND_GREY;
  no_keys();
  frame_rules();
  EXPECT_EQ(ctl->p1_kind, KIND_GREY);
  EXPECT_EQ(ctl->p2_kind, KIND_GREY);

  ctl->fight_over = true;
  ctl->p1_human = true;
  frame_rules();
  EXPECT_FALSE(ctl->fight_over);
  EXPECT_FALSE(ctl->p1_human);
  EXPECT_EQ(ctl->p1_kind, KIND_BLACK);
  EXPECT_EQ(ctl->p2_kind, KIND_YELLOW);
}

TEST_F(Controller, EscapeClearsAHalfMadeSelection) {
  // Two players: player 1 confirms a cat, then escape.
  room = ROOM_SELECTION;
  ctl->p1_human = ctl->p2_human = true;
  press_confirm(1);
  frame_rules();
  ASSERT_EQ(room, ROOM_SELECTION);
  press_escape();
  step();
  frame_rules();
  ASSERT_EQ(room, ROOM_MENU);

  // Back in the selection, player 2 confirming alone must not start a fight.
  room = ROOM_SELECTION;
  ctl->p1_human = ctl->p2_human = true;
  press_confirm(2);
  frame_rules();
  EXPECT_EQ(room, ROOM_SELECTION);
  EXPECT_EQ(ctl->p1_cat, NO_FIGHTER);
  EXPECT_EQ(fighter_count(), 0);
  press_confirm(1);
  frame_rules();
  EXPECT_EQ(room, ROOM_FIGHT);  // both have chosen now
}
