// The simulation on its own: its random numbers are held in the state, a state saved and
// restored at any frame of a fight runs on exactly as before (the rewind that online play
// needs), a fight needs no page to be stepped, and the state is a small plain value.
#include <allegro.h>

#include "headless.h"
#include "sim_bot.h"
#include "input/input.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

const int FIGHT_MOST = 20000;  // frames any scripted fight ends within
const int SLIDE_FRAMES = 480;  // the fight-end overlay's slide

// The room and the ladder level as the test program starts, before any test or start-up runs.
const int room_at_start = room;
const int level_at_start = cpu_level;

// One frame's cues, comparable.
std::vector<uint64_t> cue_prints(const cue_list& c) {
  std::vector<uint64_t> out;
  for (int i = 0; i < c.count; i++) {
    const sound_cue& q = c.cue[i];
    out.push_back((uint64_t)q.what << 56 ^ (uint64_t)q.sample << 40 ^ (uint64_t)q.volume << 32 ^
                  (uint64_t)q.pan << 20 ^ (uint64_t)q.frequency << 2 ^ (uint64_t)q.loop << 1 ^ q.restart);
  }
  return out;
}

// D frames of the inputs from `first` on, from state s; the hash after them and every cue.
struct run_result {
  uint64_t hash;
  std::vector<uint64_t> cues;
};
run_result run_frames(sim_state& s, const std::vector<frame_input>& inputs, size_t first, int d) {
  run_result r = {0, {}};
  for (int i = 0; i < d; i++) {
    cue_list cues{};
    const size_t f = first + i;
    sim_step(s, f < inputs.size() ? inputs[f] : frame_input{}, &cues);
    for (uint64_t c : cue_prints(cues)) r.cues.push_back(c);
    r.cues.push_back(~0ull);  // the frame's end
  }
  r.hash = sim_hash(s);
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------

// Seeded alike, the fight's generator gives exactly rand()'s numbers, one at a time or in bulk
// across the bulk stepping's block edges, and leaves the same state behind.
TEST(SimRandom, TheFightsGeneratorIsTheCLibrarys) {
  const unsigned seeds[] = {0u, 1u, 2u, 7u, 12345u, 2147483647u, 2147483648u, UINT_MAX};
  for (unsigned seed : seeds) {
    SCOPED_TRACE(seed);
    sim_rng r;
    rng_seed(r, seed);
    srand(seed);
    for (int i = 0; i < 1000; i++) ASSERT_EQ(rng_next(r), rand()) << "number " << i;
    const int counts[] = {1, 30, 31, 1023, 1024, 1025, 3000};
    for (int count : counts) {
      std::vector<int> bulk(count);
      rng_fill(r, bulk.data(), count);
      for (int i = 0; i < count; i++) ASSERT_EQ(bulk[i], rand()) << count << " in bulk, number " << i;
    }
    EXPECT_EQ(rng_next(r), rand()) << "the same state is left behind";
  }
}

// A copy of the game is a snapshot in the running program too: numbers drawn elsewhere before
// it is restored (the menu's generator, the C library's rand()) leave the fight that follows
// as it was; a generator moved on in the copy gives another fight, so the fight does draw.
TEST(SimRandom, ACopyOfTheGameIsASnapshotWhateverIsDrawnElsewhere) {
  const size_t SNAPSHOT_AT = 100;  // frames into the fight
  const size_t AFTER = 300;        // frames run from the snapshot
  headless_fresh_game();
  const sim_state start = one_player_fight(11, 6, KIND_BLACK, KIND_YELLOW);
  const std::vector<frame_input> inputs = bot_fight(start, 11, FIGHT_MOST);
  ASSERT_GE(inputs.size(), SNAPSHOT_AT + AFTER);
  // The program's frames from..to of the inputs; the state's hash after them.
  auto run = [&](size_t from, size_t to) {
    for (size_t f = from; f < to; f++) {
      current_input = inputs[f];
      step_game();
    }
    return sim_hash(game);
  };
  game = start;
  run(0, SNAPSHOT_AT);
  const sim_state snapshot = game;
  const uint64_t straight = run(SNAPSHOT_AT, SNAPSHOT_AT + AFTER);

  game = snapshot;
  for (int i = 0; i < 7; i++) {
    rng_next(program_rng.menu);
    (void)rand();
  }
  EXPECT_EQ(run(SNAPSHOT_AT, SNAPSHOT_AT + AFTER), straight);

  game = snapshot;
  rng_next(game.rng);
  EXPECT_NE(run(SNAPSHOT_AT, SNAPSHOT_AT + AFTER), straight);
}

// The menu's numbers and the fight's follow one another as rand()'s one sequence: the menu's
// generator takes over where the fight's stands when the menu shows, and gives the stream back
// when its choice leaves the menu.
TEST(SimRandom, TheMenusAndTheFightsNumbersAreOneSequence) {
  const int FLASH_CHANCE = 250;  // a menu frame draws this chance; its first frame a sample before it
  headless_fresh_game();
  // A seed whose first menu frames bring no flash, so that each draws one number, the first two.
  unsigned seed = 1;
  for (;; seed++) {
    srand(seed);
    bool flash = false;
    for (int draw = 0; draw < 7; draw++) flash = (rand() % FLASH_CHANCE == 1 && draw > 0) || flash;
    if (!flash) break;
  }
  srand(seed);
  std::vector<int> plain(10);
  for (int& v : plain) v = rand();

  seed_random(seed);
  current_input = frame_input{};
  for (int f = 0; f < 3; f++) step_game();  // the menu: 2 + 1 + 1 numbers
  EXPECT_TRUE(program_rng.menu_holds);
  current_input.menu_choose = true;
  step_game();  // 1 more, and the choice leaves the menu
  ASSERT_EQ(room, ROOM_SELECTION);
  EXPECT_FALSE(program_rng.menu_holds);
  EXPECT_EQ(rng_next(game.rng), plain[5]) << "the fight's generator goes on from the menu's";
  current_input = frame_input{};
  current_input.escape = true;
  step_game();  // back in the menu, which draws its flash's chance
  ASSERT_EQ(room, ROOM_MENU);
  EXPECT_TRUE(program_rng.menu_holds);
  EXPECT_EQ(next_random(), plain[7]) << "the menu's generator goes on from the fight's";
}

// ---------------------------------------------------------------------------
// Rewinding
// ---------------------------------------------------------------------------

struct rewind_case {
  uint32_t seed;  // the fight's random numbers and the bot's
  bool mutant;    // the CPU is the mutant (the top level) or an ordinary cat
  int d;          // frames run before the rewind
};

void PrintTo(const rewind_case& c, std::ostream* os) {
  *os << "seed " << c.seed << (c.mutant ? ", the mutant" : ", an ordinary cat") << ", " << c.d << " frames";
}

class SimRewind : public ::testing::TestWithParam<rewind_case> {};

// At every frame from the fight's start to the end of its end slide: save the state, run D frames,
// restore, run the same D frames again: the same state and the same cues every time.
TEST_P(SimRewind, EveryFrameRunsAgainTheSameAfterARestore) {
  const rewind_case c = GetParam();
  const sim_state start = one_player_fight(c.seed, c.mutant ? TOP_LEVEL : 1 + (int)(c.seed % 9), KIND_YELLOW,
                                           c.mutant ? KIND_BLACK : (int)(c.seed % 3));
  ASSERT_EQ(is_mutant(sim_player(start, 2)), c.mutant);
  const std::vector<frame_input> inputs = bot_fight(start, c.seed, FIGHT_MOST);
  sim_state s = start;
  size_t f = 0;
  bool slid = false;
  for (; f < inputs.size(); f++) {
    const sim_state saved = s;
    const run_result first = run_frames(s, inputs, f, c.d);
    s = saved;
    const run_result again = run_frames(s, inputs, f, c.d);
    ASSERT_EQ(first.hash, again.hash) << "frame " << f << ": " << sim_first_difference(s, saved);
    ASSERT_EQ(first.cues, again.cues) << "frame " << f;
    s = saved;
    sim_step(s, inputs[f], nullptr);
    if (s.cp.fight_over && s.ender >= SLIDE_FRAMES) slid = true;
    if (slid && s.room != ROOM_FIGHT) break;
  }
  EXPECT_TRUE(slid) << "the fight ended and its end slid down within " << inputs.size() << " frames";
}

INSTANTIATE_TEST_SUITE_P(SeedsKindsAndDepths, SimRewind,
                         ::testing::Values(rewind_case{1, false, 1}, rewind_case{1, false, 2},
                                           rewind_case{1, false, 8}, rewind_case{2, true, 1},
                                           rewind_case{2, true, 2}, rewind_case{2, true, 8},
                                           rewind_case{3, false, 8}, rewind_case{4, true, 8}));

// A long stretch run twice from a saved state is the same fight: nothing of the fight is kept
// anywhere but in the state.
TEST(SimRewind, SixHundredFramesRunTwiceAreOneFight) {
  const sim_state start = one_player_fight(5, 7, KIND_GREY, KIND_BLACK);
  const std::vector<frame_input> inputs = bot_fight(start, 5, 600);
  sim_state a = start, b = start;
  const run_result first = run_frames(a, inputs, 0, 600);
  // Something else played in between: another fight, from another state.
  sim_state other = one_player_fight(6, 3, KIND_BLACK, KIND_YELLOW);
  run_frames(other, bot_fight(other, 6, 300), 0, 300);
  const run_result second = run_frames(b, inputs, 0, 600);
  EXPECT_EQ(first.hash, second.hash) << sim_first_difference(a, b);
  EXPECT_EQ(first.cues, second.cues);
}

// ---------------------------------------------------------------------------
// The state record
// ---------------------------------------------------------------------------

// A small plain value: copied it is a snapshot, and the copy hashes and compares the same; one
// changed field is named.
TEST(SimState, ACopyIsASnapshotAndAChangeIsNamed) {
  static_assert(sizeof(sim_state) < 2048, "the state record stays under 2 kB");
  sim_state s = one_player_fight(8, 4, KIND_BLACK, KIND_GREY);
  run_frames(s, bot_fight(s, 8, 200), 0, 200);
  sim_state copy = s;
  EXPECT_TRUE(sim_same(s, copy));
  EXPECT_EQ(sim_hash(s), sim_hash(copy));
  copy.fighters[1].rage += 1;
  EXPECT_FALSE(sim_same(s, copy));
  EXPECT_NE(sim_hash(s), sim_hash(copy));
  EXPECT_STREQ(std::string(sim_first_difference(s, copy)).substr(0, 16).c_str(), "fighters[1].rage");
}

// Written as field lines and read back, a state is the same state.
TEST(SimState, TheFieldsWrittenReadBackAsTheSameState) {
  sim_state s = one_player_fight(9, 10, KIND_GREY, KIND_BLACK);
  run_frames(s, bot_fight(s, 9, 300), 0, 300);
  std::vector<std::pair<std::string, std::string>> lines;
  sim_write_fields(
      s,
      [](const char* text, void* to) {
        std::string t = text;
        static_cast<std::vector<std::pair<std::string, std::string>>*>(to)->push_back(
            {t.substr(0, t.find(' ')), t.substr(t.find(' ') + 1)});
      },
      &lines);
  EXPECT_EQ((int)lines.size(), sim_field_count());
  sim_state back = {};
  for (const auto& l : lines) {
    const char* why = nullptr;
    ASSERT_TRUE(sim_read_field(back, l.first.c_str(), l.second.c_str(), &why)) << l.first << " " << why;
  }
  EXPECT_TRUE(sim_same(s, back)) << sim_first_difference(s, back);
}

// ---------------------------------------------------------------------------
// Stepping without pictures
// ---------------------------------------------------------------------------

// The same fight stepped with its pictures painted every frame, painted on no page, and not
// painted at all reaches the same states frame for frame: painting reads the state only.
TEST(SimPictures, AFightWithoutAPageReachesTheSameStates) {
  headless_fresh_game();
  BITMAP* page = new_page();
  for (bool mutant : {false, true}) {
    SCOPED_TRACE(mutant ? "the mutant" : "an ordinary cat");
    const sim_state start = one_player_fight(11, mutant ? TOP_LEVEL : 6, KIND_BLACK, KIND_YELLOW);
    const std::vector<frame_input> inputs = bot_fight(start, 11, FIGHT_MOST);
    std::vector<uint64_t> hashes[3];
    for (int way = 0; way < 3; way++) {
      headless_fresh_game();
      game = start;
      for (const frame_input& in : inputs) {
        current_input = in;
        step_game();
        if (way == 0) redraw_all(page);
        if (way == 1) redraw_all(nullptr);
        hashes[way].push_back(sim_hash(game));
      }
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(hashes[0], hashes[2]);
    // And the bare simulation, with no program around it, agrees too.
    sim_state bare = start;
    for (size_t f = 0; f < inputs.size(); f++) {
      sim_step(bare, inputs[f], nullptr);
      if (bare.shown_room == ROOM_MENU) break;  // from here on the menu's own frame counts
      ASSERT_EQ(sim_hash(bare), hashes[2][f]) << "frame " << f;
    }
  }
  destroy_bitmap(page);
}

// Before anything runs, the game stands in the menu at the ladder's first level.
TEST(Sim, TheProgramStartsInTheMenuAtLevelOne) {
  EXPECT_EQ(room_at_start, ROOM_MENU);
  EXPECT_EQ(level_at_start, 1);
}
