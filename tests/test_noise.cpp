// The menu's noise and the bulk random numbers behind it: the same pictures and the same
// rand() values afterwards as drawing every number through rand() itself, for many seeds,
// with the generator's state stepped directly and with the plain path.
#include "headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

const int W = 64;           // small images: the rows and their order are what matter
const int H = 24;
const int AFTER = 1000;     // rand() values compared after the images

// The noise as the flash always made it: every number through rand(), pixel by pixel.
void plain_noise(BITMAP* first, BITMAP* second) {
  for (int y = 0; y < first->h; y++) {
    for (int x = 0; x < first->w; x++) {
      int g1 = 16 * (rand() % 2);
      int b1 = 32 * (rand() % 3);
      putpixel(first, x, y, makecol(0, g1, b1));
      int r2 = 8 * (rand() % 2);
      int g2 = 16 * (rand() % 3);
      int b2 = 32 * (rand() % 4);
      putpixel(second, x, y, makecol(r2, g2, b2));
    }
  }
}

// The two noise images of one seed and the rand() values that follow them.
struct noise_run {
  BITMAP* first;
  BITMAP* second;
  std::vector<int> after;
};

noise_run run_noise(unsigned seed, bool game_path, int depth) {
  set_color_depth(depth);
  noise_run r = {create_bitmap(W, H), create_bitmap(W, H), {}};
  srand(seed);
  if (game_path)
    fill_noise(r.first, r.second);
  else
    plain_noise(r.first, r.second);
  for (int i = 0; i < AFTER; i++) r.after.push_back(rand());
  set_color_depth(32);
  return r;
}

int differing_pixels(BITMAP* a, BITMAP* b) {
  int n = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

// Compares the game's noise with the plain one for a range of seeds.
void expect_same_as_plain(unsigned first_seed, unsigned seeds, int depth) {
  for (unsigned seed = first_seed; seed < first_seed + seeds; seed++) {
    SCOPED_TRACE(seed);
    noise_run want = run_noise(seed, false, depth);
    noise_run got = run_noise(seed, true, depth);
    EXPECT_EQ(differing_pixels(got.first, want.first), 0);
    EXPECT_EQ(differing_pixels(got.second, want.second), 0);
    EXPECT_EQ(got.after, want.after);
    for (BITMAP* b : {want.first, want.second, got.first, got.second}) destroy_bitmap(b);
  }
}

}  // namespace

TEST(Noise, SteppedGeneratorGivesRandsPicturesAndLeavesItsState) {
  headless_start();
  // On this C library the generator is stepped directly; otherwise this test would only
  // compare the plain path with itself.
  ASSERT_TRUE(check_rand_steps());
  expect_same_as_plain(0, 40, 32);
  expect_same_as_plain(4294967200u, 40, 32);
}

TEST(Noise, EveryDepthAndThePlainPathGiveTheSamePictures) {
  headless_start();
  for (int depth : {32, 24, 16, 15}) {
    SCOPED_TRACE(depth);
    expect_same_as_plain(7, 3, depth);
  }
  force_plain_rand(true);
  EXPECT_FALSE(check_rand_steps());
  expect_same_as_plain(11, 5, 32);
  force_plain_rand(false);
}

TEST(Noise, BulkValuesEqualRandAcrossManyCalls) {
  // Odd counts, more than the generator's table and more than a few thousand at once, so
  // the positions wrap in every way.
  const int COUNTS[] = {1, 30, 31, 97, 3200, 1, 30, 31, 2049, 97, 1, 30, 31, 97};
  int total = 0;
  for (int count : COUNTS) total += count;
  for (unsigned seed : {1u, 2u, 12345u}) {
    SCOPED_TRACE(seed);
    srand(seed);
    std::vector<int> want;
    for (int i = 0; i < total; i++) want.push_back(rand());
    const int next = rand();
    srand(seed);
    std::vector<int> got;
    for (int count : COUNTS) {
      std::vector<int> part(count);
      next_rand_values(part.data(), count);
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(rand(), next);
  }
}

TEST(Noise, AnotherKindOfGeneratorFallsBackToRand) {
  // A state of 32 bytes makes the library use a shorter generator than the one stepped here:
  // the check must notice, and the values must still be rand()'s. The check is made once, at its
  // first use; it is forgotten here so that its first use is on the other generator.
  static char small_state[32];
  forget_rand_check();
  char* before = initstate(5, small_state, sizeof small_state);
  EXPECT_FALSE(check_rand_steps()) << "the first check, made on another kind of generator, must notice it";
  setstate(before);
  forget_rand_check();
  ASSERT_TRUE(check_rand_steps()) << "checked again on the library's own generator";
  std::vector<int> want, got(200);
  char* library_state = initstate(5, small_state, sizeof small_state);
  for (int i = 0; i < 200; i++) want.push_back(rand());
  initstate(5, small_state, sizeof small_state);
  next_rand_values(got.data(), 200);
  EXPECT_EQ(got, want);
  // The library's own generator back for whatever runs next.
  setstate(library_state);
}

TEST(Noise, GeneratorChangedAfterTheCheckFallsBackToRand) {
  srand(3);
  ASSERT_TRUE(check_rand_steps());
  static char small_state[32];
  char* library_state = initstate(9, small_state, sizeof small_state);
  std::vector<int> want, got(100);
  for (int i = 0; i < 100; i++) want.push_back(rand());
  initstate(9, small_state, sizeof small_state);
  next_rand_values(got.data(), 100);
  EXPECT_EQ(got, want);
  setstate(library_state);
}
