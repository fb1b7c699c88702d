// The menu's noise and the bulk random numbers behind it: from the menu's own generator, the
// same pictures and the same numbers afterwards as drawing every number through rand() from
// the same seed, pixel by pixel, as the flash always made them; for many seeds and depths.
#include <allegro.h>

#include "headless.h"
#include "screens/screens.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

const int W = 64;           // small images: the rows and their order are what matter
const int H = 24;
const int AFTER = 1000;     // numbers compared after the images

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

// The two noise images of one seed and the numbers that follow them.
struct noise_run {
  BITMAP* first;
  BITMAP* second;
  std::vector<int> after;
};

noise_run run_noise(unsigned seed, bool game_path, int depth) {
  set_color_depth(depth);
  noise_run r = {create_bitmap(W, H), create_bitmap(W, H), {}};
  if (game_path) {
    sim_rng rng;
    rng_seed(rng, seed);
    fill_noise(r.first, r.second, rng);
    for (int i = 0; i < AFTER; i++) r.after.push_back(rng_next(rng));
  } else {
    srand(seed);
    plain_noise(r.first, r.second);
    for (int i = 0; i < AFTER; i++) r.after.push_back(rand());
  }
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

TEST(Noise, TheMenusGeneratorGivesRandsPicturesAndLeavesItsState) {
  headless_start();
  expect_same_as_plain(0, 40, 32);
  expect_same_as_plain(4294967200u, 40, 32);
}

TEST(Noise, EveryDepthGivesTheSamePictures) {
  headless_start();
  for (int depth : {32, 24, 16, 15}) {
    SCOPED_TRACE(depth);
    expect_same_as_plain(7, 3, depth);
  }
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
    sim_rng rng;
    rng_seed(rng, seed);
    std::vector<int> got;
    for (int count : COUNTS) {
      std::vector<int> part(count);
      rng_fill(rng, part.data(), count);
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(rng_next(rng), next);
  }
}
