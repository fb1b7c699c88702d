// Key edges: the first ten calls skip, then every second call scans, and each edge
// lasts one frame.
#include <allegro.h>

#include "headless.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One key's story: its state during each call ('#' held, '.' up), and the calls
// (counted from 1) on which it must read as pressed and as released.
struct key_story {
  const char* name;
  const char* held;
  std::set<int> pressed;
  std::set<int> released;
};

const key_story STORIES[] = {
    {"held from start-up: seen by the first scan", "########################", {11}, {}},
    {"let go before the first scan: never seen", "######..................", {}, {}},
    {"goes down on a skipped call: seen at the next scan", "...........#############", {13}, {}},
    {"goes down on a scanning call", "............############", {13}, {}},
    {"tapped between two scans: never seen", "...........#............", {}, {}},
    {"held for many frames: one press, one release", "............########....", {13}, {21}},
    {"let go on a skipped call: released at the next scan", "............#########...", {13}, {23}},
    {"two presses", "............###...###...", {13, 19}, {17, 23}},
};

}  // namespace

TEST(KeyEdges, EachStoryGivesItsEdgesOnTheScanningCallsOnly) {
  headless_start();
  // Every story on its own key, all through the same calls.
  const int first_key = KEY_A;
  const int stories = sizeof STORIES / sizeof STORIES[0];
  const int calls = (int)std::string(STORIES[0].held).size();
  for (int call = 1; call <= calls; call++) {
    for (int s = 0; s < stories; s++) hold_key(first_key + s, STORIES[s].held[call - 1] == '#');
    update_keys();
    for (int s = 0; s < stories; s++) {
      SCOPED_TRACE(testing::Message() << STORIES[s].name << ", call " << call);
      EXPECT_EQ(key_pressed[first_key + s], STORIES[s].pressed.count(call) == 1);
      EXPECT_EQ(key_released[first_key + s], STORIES[s].released.count(call) == 1);
    }
    // Nothing else ever shows an edge, and a skipped call shows none at all.
    bool scan = call >= 11 && call % 2 == 1;
    for (int k = 0; k < KEY_MAX; k++) {
      bool story_key = k >= first_key && k < first_key + stories;
      if (!scan || !story_key) {
        ASSERT_FALSE(key_pressed[k]) << "key " << k << " call " << call;
        ASSERT_FALSE(key_released[k]) << "key " << k << " call " << call;
      }
    }
  }
}
