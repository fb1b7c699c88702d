// Object lists, templates, instances, the two passes, depth order and the swaps.
#include "headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The instance list, head first.
std::vector<obj_data*> instance_order() {
  std::vector<obj_data*> out;
  for (obj_data* o = ins_list; o; o = o->next) out.push_back(o);
  return out;
}

// n plain instances, returned in list order; each one's x is its starting place.
std::vector<obj_data*> make_instances(int n) {
  for (int i = n - 1; i >= 0; i--) create_instance(0, i, 0);
  return instance_order();
}

// What the callbacks of a test saw, in call order.
std::vector<obj_data*> calls;

void record_step(obj_data* self) { calls.push_back(self); }
void record_draw(obj_data* self, BITMAP*) { calls.push_back(self); }
void destroy_self_step(obj_data* self) {
  calls.push_back(self);
  destroy_instance(self);
}
void destroy_self_draw(obj_data* self, BITMAP*) {
  calls.push_back(self);
  destroy_instance(self);
}

}  // namespace

TEST(ObjectList, NewObjLinksAtTheHeadAndFreeObjUnlinksAnyPlace) {
  EXPECT_EQ(new_obj(nullptr), nullptr);
  obj_data* head = nullptr;
  obj_data* c = new_obj(&head);
  obj_data* b = new_obj(&head);
  obj_data* a = new_obj(&head);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(head, a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(c->type, 0);
  EXPECT_EQ(c->step, nullptr);
  EXPECT_EQ(c->draw, nullptr);

  // A record of another list is neither unlinked nor freed.
  obj_data* other_head = nullptr;
  obj_data* stranger = new_obj(&other_head);
  free_obj(stranger, &head);
  EXPECT_EQ(head, a);
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(other_head, stranger);
  free_obj(stranger, nullptr);
  EXPECT_EQ(other_head, stranger);

  free_obj(b, &head);  // middle
  EXPECT_EQ(a->next, c);
  free_obj(a, &head);  // head
  EXPECT_EQ(head, c);
  free_obj(c, &head);  // last
  EXPECT_EQ(head, nullptr);
  free_obj(stranger, &other_head);
  EXPECT_EQ(other_head, nullptr);
}

TEST(ObjectList, TemplatesAreNewestFirstWithTheirDefaults) {
  ASSERT_TRUE(create_objects());
  ASSERT_NE(obj_list, nullptr);
  obj_data* bar = obj_list;
  obj_data* cat = bar->next;
  ASSERT_NE(cat, nullptr);
  obj_data* ctl = cat->next;
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->next, nullptr);

  EXPECT_EQ(bar->type, OBJ_BAR);
  EXPECT_EQ(bar->depth, -10);
  EXPECT_EQ(bar->step, obj_step_bar);
  EXPECT_EQ(bar->draw, obj_draw_bar);

  EXPECT_EQ(cat->type, OBJ_CAT);
  EXPECT_EQ(cat->depth, 0);
  EXPECT_EQ(cat->step, obj_step_cat);
  EXPECT_EQ(cat->draw, obj_draw_cat);
  EXPECT_EQ(cat->state, CAT_DEFAULT);
  EXPECT_EQ(cat->max_health, 1000);
  EXPECT_EQ(cat->health, 1000);
  EXPECT_EQ(cat->max_rage, 1000);
  EXPECT_EQ(cat->rage, 0);
  EXPECT_TRUE(cat->knocks_back);
  EXPECT_FALSE(cat->cpu);
  EXPECT_FALSE(cat->dead);

  EXPECT_EQ(ctl->type, OBJ_CP);
  EXPECT_EQ(ctl->depth, 10);
  EXPECT_EQ(ctl->step, obj_step_cp);
  EXPECT_EQ(ctl->draw, obj_draw_cp);
  EXPECT_EQ(ctl->p1_kind, KIND_BLACK);
  EXPECT_EQ(ctl->p2_kind, KIND_YELLOW);
  EXPECT_FALSE(ctl->p1_human || ctl->p2_human || ctl->fight_over);
  EXPECT_EQ(ctl->p1_cat, nullptr);
  EXPECT_EQ(ctl->p2_cat, nullptr);
}

TEST(ObjectList, InstancesCopyTheirTemplateButKeepTheirOwnPlace) {
  ASSERT_TRUE(create_objects());
  obj_data* first = create_instance(OBJ_CAT, 30, 40);
  obj_data* second = create_instance(OBJ_CAT, 50, 60);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ins_list, second);
  EXPECT_EQ(second->next, first);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(first->x, 30);
  EXPECT_EQ(first->y, 40);
  EXPECT_EQ(second->x, 50);
  EXPECT_EQ(first->step, obj_step_cat);
  EXPECT_EQ(first->health, 1000);
  // The templates are untouched by the copies.
  EXPECT_EQ(obj_list->next->x, 0);
  EXPECT_EQ(obj_list->next->next->next, nullptr);

  // There is no type 3: the instance stays a blank, and the passes skip it.
  obj_data* blank = create_instance(3, 10, 20);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->type, 0);
  EXPECT_EQ(blank->step, nullptr);
  EXPECT_EQ(blank->draw, nullptr);
  EXPECT_EQ(blank->x, 10);
  EXPECT_EQ(blank->y, 20);
  EXPECT_EQ(blank->next, second);
  destroy_instance(second);
  destroy_instance(first);
  ASSERT_EQ(instance_order(), std::vector<obj_data*>{blank});
  update_all();
  redraw_all(nullptr);
  destroy_instance(nullptr);
  EXPECT_EQ(instance_order(), std::vector<obj_data*>{blank});
}

// Places in a list of five, before a swap and after it.
struct swap_case {
  const char* name;
  int a, b;                 // places of the two instances passed
  int after[5];             // starting places, in list order after one swap
};

const swap_case SWAP_CASES[] = {
    {"adjacent", 1, 2, {0, 2, 1, 3, 4}},
    {"adjacent, later one first", 2, 1, {0, 2, 1, 3, 4}},
    {"adjacent at the head", 0, 1, {1, 0, 2, 3, 4}},
    {"adjacent at the tail", 3, 4, {0, 1, 2, 4, 3}},
    {"apart", 1, 3, {0, 3, 2, 1, 4}},
    {"apart, later one first", 3, 1, {0, 3, 2, 1, 4}},
    {"head and an inner one", 0, 2, {2, 1, 0, 3, 4}},
    {"inner one and the head", 2, 0, {2, 1, 0, 3, 4}},
    {"head and tail", 0, 4, {4, 1, 2, 3, 0}},
    {"tail and head", 4, 0, {4, 1, 2, 3, 0}},
};

TEST(InstanceSwap, ExchangesPlacesAndASecondSwapRestores) {
  std::vector<obj_data*> start = make_instances(5);
  for (const swap_case& c : SWAP_CASES) {
    SCOPED_TRACE(c.name);
    swap_instances_ex(start[c.a], start[c.b]);
    std::vector<obj_data*> want;
    for (int place : c.after) want.push_back(start[place]);
    EXPECT_EQ(instance_order(), want);
    EXPECT_EQ(want.back()->next, nullptr);
    swap_instances_ex(start[c.a], start[c.b]);
    ASSERT_EQ(instance_order(), start);
  }
}

TEST(InstanceSwap, NullAndSelfChangeNothing) {
  std::vector<obj_data*> start = make_instances(3);
  swap_instances_ex(start[1], start[1]);
  swap_instances_ex(start[0], start[0]);
  swap_instances_ex(nullptr, start[1]);
  swap_instances_ex(start[1], nullptr);
  swap_instances_ex(nullptr, nullptr);
  EXPECT_EQ(instance_order(), start);
}

TEST(InstanceSwap, AdjacentSwapMovesTheFollowerInFront) {
  std::vector<obj_data*> start = make_instances(3);
  swap_instances(start[0], start[1]);
  EXPECT_EQ(instance_order(), (std::vector<obj_data*>{start[1], start[0], start[2]}));
  swap_instances(start[0], start[2]);
  EXPECT_EQ(instance_order(), (std::vector<obj_data*>{start[1], start[2], start[0]}));
  // A record that is not in the list has no predecessor: nothing moves.
  obj_data outsider{};
  outsider.next = start[1];
  swap_instances(&outsider, start[1]);
  EXPECT_EQ(instance_order(), (std::vector<obj_data*>{start[1], start[2], start[0]}));
}

TEST(DepthOrder, SortsDescendingAndKeepsEqualDepthsInOrder) {
  refresh_depths();  // an empty list
  EXPECT_EQ(ins_list, nullptr);

  const int depths[] = {0, 10, -10, 0, 10, 0, -10};
  std::vector<obj_data*> start = make_instances(7);
  for (int i = 0; i < 7; i++) start[i]->depth = depths[i];
  refresh_depths();
  std::vector<obj_data*> want = {start[1], start[4], start[0], start[3], start[5], start[2], start[6]};
  EXPECT_EQ(instance_order(), want);
  refresh_depths();
  EXPECT_EQ(instance_order(), want);
}

TEST(DepthOrder, StartUpAndFightSetUpOrder) {
  obj_data* ctl = headless_start_game();
  ASSERT_NE(ctl, nullptr);
  ASSERT_EQ(instance_order().size(), 2u);
  EXPECT_EQ(ins_list, ctl);
  EXPECT_EQ(ins_list->next->type, OBJ_BAR);
  obj_data* bar = ins_list->next;
  EXPECT_EQ(obj_list->type, OBJ_BAR);
  EXPECT_EQ(obj_list->next->type, OBJ_CAT);
  EXPECT_EQ(obj_list->next->next->type, OBJ_CP);

  // The fight set-up makes player 1's fighter first: player 1 ends up drawn over player 2.
  obj_data* p1 = create_instance(OBJ_CAT, 0, 0);
  obj_data* p2 = create_instance(OBJ_CAT, 0, 0);
  refresh_depths();
  EXPECT_EQ(instance_order(), (std::vector<obj_data*>{ctl, p2, p1, bar}));
}

TEST(Passes, AStepOrDrawThatDestroysItsOwnRecordDoesNotStopThePass) {
  std::vector<obj_data*> start = make_instances(3);
  for (obj_data* o : start) {
    o->step = record_step;
    o->draw = record_draw;
  }
  start[1]->step = destroy_self_step;
  update_all();
  EXPECT_EQ(calls, start);
  EXPECT_EQ(instance_order(), (std::vector<obj_data*>{start[0], start[2]}));

  calls.clear();
  start[0]->draw = destroy_self_draw;
  redraw_all(nullptr);
  EXPECT_EQ(calls, (std::vector<obj_data*>{start[0], start[2]}));
  EXPECT_EQ(instance_order(), std::vector<obj_data*>{start[2]});
}

// Which fighter stepped first in each of four calls of update_all, in a given room.
struct swap_turn_case {
  int room;
  bool p2_first[4];
};

const swap_turn_case SWAP_TURNS[] = {
    {ROOM_FIGHT, {false, true, false, true}},
    {ROOM_MENU, {true, true, true, true}},
    {ROOM_SELECTION, {true, true, true, true}},
};

TEST(Passes, FightersTakeTurnsAtSteppingFirstOnlyInTheFight) {
  for (const swap_turn_case& c : SWAP_TURNS) {
    SCOPED_TRACE(c.room);
    while (ins_list) destroy_instance(ins_list);
    // The list as a fight has it: controller, player 2, player 1, overlay.
    std::vector<obj_data*> start = make_instances(4);
    for (obj_data* o : start) o->step = record_step;
    cp = start[0];
    cp->p2_cat = start[1];
    cp->p1_cat = start[2];
    room = c.room;
    for (int call = 0; call < 4; call++) {
      calls.clear();
      update_all();
      ASSERT_EQ(calls.size(), 4u);
      EXPECT_EQ(calls[1] == cp->p2_cat, c.p2_first[call]) << "call " << call + 1;
      // The painting order never changes.
      EXPECT_EQ(instance_order(), start);
    }
  }
  cp = nullptr;
}

namespace {
// The controller's step leaving the fight, as the escape key does.
void leave_fight_step(obj_data* self) {
  calls.push_back(self);
  self->p1_cat = nullptr;
  self->p2_cat = nullptr;
  room = ROOM_MENU;
}
}  // namespace

TEST(Passes, LeavingTheFightMidStepSkipsTheRestoringSwap) {
  std::vector<obj_data*> start = make_instances(4);
  for (obj_data* o : start) o->step = record_step;
  cp = start[0];
  cp->p2_cat = start[1];
  cp->p1_cat = start[2];
  cp->step = leave_fight_step;
  room = ROOM_FIGHT;
  update_all();
  EXPECT_EQ(calls, (std::vector<obj_data*>{start[0], start[2], start[1], start[3]}));
  EXPECT_EQ(instance_order(), calls);
  cp = nullptr;
}
