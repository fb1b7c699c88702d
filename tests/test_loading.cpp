// Loading every picture and sample: the sample table, the loading bar on the screen,
// and what a missing, truncated or broken file does.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "data_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const int BAR_ROW = 272;  // a row through the middle of the bar at 640x480

// The last column of the bar's fill on the screen (the fill is never cleared, only grown).
int bar_right_edge() {
  int right = -1;
  for (int x = 161; x < 640; x++) {
    int c = getpixel(screen, x, BAR_ROW);
    if (getr(c) == 0 && getg(c) == 0 && getb(c) == 255) right = x;
  }
  return right;
}

bool same_sample(SAMPLE* a, SAMPLE* b) {
  if (!a || !b || a->len != b->len || a->bits != b->bits || a->stereo != b->stereo) return false;
  size_t bytes = (size_t)a->len * (a->bits / 8) * (a->stereo ? 2 : 1);
  return memcmp(a->data, b->data, bytes) == 0;
}


// The loading as the program starts it: an empty sprite store, no samples, the first caption,
// no progress and a black screen.
void fresh_loading() {
  while (spr_list) free_spr(spr_list, &spr_list);
  for (SAMPLE*& s : sound) {
    if (s) destroy_sample(s);
    s = nullptr;
  }
  snprintf(loading_text, sizeof loading_text, "%s", "Loading GAME DATA...");
  restart_loading();
  clear_bitmap(screen);
}

// A copy of the generated Data/ in a folder of its own, made the working directory,
// so that files can be taken away or spoilt.
class DataCopy : public testing::Test {
 protected:
  void SetUp() override {
    headless_start();
    fresh_loading();
    char name[] = "/tmp/mrowlix_data_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    fs::copy(fs::path(MROWLIX_DATA_DIR) / "Data", folder / "Data", fs::copy_options::recursive);
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  void TearDown() override {
    if (chdir("/") == 0 && !folder.empty()) fs::remove_all(folder);
  }
  void remove(const char* path) { ASSERT_TRUE(fs::remove(folder / path)) << path; }
  // Cuts a file down to its first `bytes` bytes.
  void truncate_to(const char* path, uintmax_t bytes) { fs::resize_file(folder / path, bytes); }

  fs::path folder;
};

int store_size() {
  int n = 0;
  for (spr_data* s = spr_list; s; s = s->next) n++;
  return n;
}

}  // namespace

TEST(Loading, EverythingLoadsIntoItsPlaceBehindTheBar) {
  headless_start();
  fresh_loading();
  ASSERT_EQ(chdir(MROWLIX_DATA_DIR), 0);
  ASSERT_TRUE(load_everything()) << load_failure();
  EXPECT_STREQ(load_failure(), "");
  EXPECT_EQ(store_size(), 41);
  for (int i = 0; i < SOUND_COUNT; i++) EXPECT_NE(sound[i], nullptr) << i;

  // Entries whose place differs from their load order, and both ends.
  struct { int index; const char* path; } places[] = {
      {0, "./Data/Sfx/mrowlix.wav"},   {1, "./Data/Sfx/01.wav"},       {4, "./Data/Sfx/cave.wav"},
      {16, "./Data/Sfx/brutal_10.wav"}, {17, "./Data/Sfx/04.wav"},      {18, "./Data/Sfx/mrowlix_01.wav"},
      {19, "./Data/Sfx/standoff_00.wav"}, {26, "./Data/Sfx/attack_06.wav"}, {27, "./Data/Sfx/gethit_00.wav"},
      {36, "./Data/Sfx/berserk_02.wav"}, {37, "./Data/Sfx/growl_00.wav"}, {45, "./Data/Sfx/hiss_04.wav"},
      {46, "./Data/Sfx/Vermisong.wav"},
  };
  for (auto& p : places) {
    SAMPLE* own = load_wav(p.path);
    EXPECT_TRUE(same_sample(sound[p.index], own)) << p.index << " " << p.path;
    destroy_sample(own);
  }

  EXPECT_STREQ(loading_text, "Loading SOUNDS...");
  EXPECT_EQ(bar_right_edge(), 474);  // 73 of 74: the bar never quite fills
  int outline = getpixel(screen, 160, BAR_ROW);
  EXPECT_EQ(getb(outline), 128);
  outline = getpixel(screen, 480, BAR_ROW);
  EXPECT_EQ(getb(outline), 128);
  EXPECT_EQ(getpixel(screen, 477, BAR_ROW), 0);
}

TEST(Loading, BarGrowsWithEachStepAndStopsAtFull) {
  headless_start();
  fresh_loading();
  struct { int steps, size, right; } table[] = {
      {1, 0, 161},   // outline and a one-pixel fill
      {17, 1, 231},  // after the pictures: 22 per cent
      {46, 1, 433},  // after all samples but the last: 63 of 74
      {1, 10, 474},  // the last sample's jump
      {1, 5, 481},   // past the full mark: held at 74, 100 per cent
  };
  for (auto& row : table) {
    for (int i = 0; i < row.steps; i++) show_loading_bar(row.size);
    EXPECT_EQ(bar_right_edge(), row.right) << row.steps << " x " << row.size;
  }
  EXPECT_STREQ(loading_text, "Loading GAME DATA...");
  // The caption sits centred on the middle of the screen, its top at half height.
  bool blue_text = false;
  for (int x = 250; x < 390; x++) blue_text |= getb(getpixel(screen, x, 243)) == 255;
  EXPECT_TRUE(blue_text);
}

// A picture that cannot be loaded stops the loading there.
struct missing_sheet {
  const char* name;     // of the test case
  const char* path;
  int sprites_made;     // sprites of the sheets before it
  int made_sprite;      // one of them
  int absent_sprite;    // one of this sheet's
  int bar_right;        // the bar stays where it was
};

class MissingSheet : public DataCopy, public testing::WithParamInterface<missing_sheet> {};

TEST_P(MissingSheet, StopsAtOnceNamingTheFile) {
  const missing_sheet& c = GetParam();
  remove(c.path);
  EXPECT_FALSE(load_everything());
  EXPECT_EQ(std::string(load_failure()), std::string(c.path));
  EXPECT_EQ(store_size(), c.sprites_made);
  if (c.made_sprite) {
    EXPECT_NE(find_sprite(c.made_sprite, spr_list), nullptr);
  }
  EXPECT_EQ(find_sprite(c.absent_sprite, spr_list), nullptr);
  for (int i = 0; i < SOUND_COUNT; i++) EXPECT_EQ(sound[i], nullptr) << i;
  EXPECT_STREQ(loading_text, "Loading GAME DATA...");
  EXPECT_EQ(bar_right_edge(), c.bar_right);
}

INSTANTIATE_TEST_SUITE_P(Loading, MissingSheet,
                         testing::Values(missing_sheet{"First", "./Data/bg.bmp", 0, 0, 1, 161},
                                         missing_sheet{"Middle", "./Data/menu.bmp", 20, 3, 4, 161 + 320 * 6 / 100},
                                         missing_sheet{"Last", "./Data/bar.bmp", 40, 41, 20, 161 + 320 * 21 / 100}),
                         [](const testing::TestParamInfo<missing_sheet>& info) { return std::string(info.param.name); });

TEST_F(DataCopy, TruncatedSheetFailsLikeAMissingOne) {
  const char* path = "./Data/cat_grey.bmp";
  truncate_to(path, fs::file_size(folder / path) / 2);
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), path);
  EXPECT_EQ(find_sprite(33, spr_list), nullptr);
  EXPECT_NE(find_sprite(27, spr_list), nullptr);
  for (int i = 0; i < SOUND_COUNT; i++) EXPECT_EQ(sound[i], nullptr) << i;
}

TEST_F(DataCopy, SheetTooSmallForItsSpritesFailsNamingIt) {
  // A sound picture, but the digits and the mutant's label lie outside it.
  BITMAP* small = create_bitmap(400, 300);
  clear_to_color(small, makecol(255, 0, 255));
  ASSERT_EQ(save_bitmap("./Data/various.bmp", small, nullptr), 0);
  destroy_bitmap(small);
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), "./Data/various.bmp");
  EXPECT_EQ(find_sprite(18, spr_list), nullptr);
  EXPECT_NE(find_sprite(17, spr_list), nullptr);
}

TEST_F(DataCopy, MissingFirstSampleIsFoundOnlyAfterAllOthersAreTried) {
  remove("./Data/Sfx/mrowlix.wav");
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), "./Data/Sfx/mrowlix.wav");
  EXPECT_EQ(sound[0], nullptr);
  for (int i = 1; i < SOUND_COUNT; i++) EXPECT_NE(sound[i], nullptr) << i;
  EXPECT_EQ(store_size(), 41);
  EXPECT_EQ(bar_right_edge(), 474);
}

TEST_F(DataCopy, OfTwoMissingSamplesTheLowerIndexIsNamed) {
  // mrowlix_01.wav (index 18) is loaded second, meowing.wav (index 5) eighth.
  remove("./Data/Sfx/mrowlix_01.wav");
  remove("./Data/Sfx/meowing.wav");
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), "./Data/Sfx/meowing.wav");
  EXPECT_EQ(sound[5], nullptr);
  EXPECT_EQ(sound[18], nullptr);
  EXPECT_NE(sound[46], nullptr);
}

TEST_F(DataCopy, TruncatedSampleFailsNamingIt) {
  const char* path = "./Data/Sfx/hiss_02.wav";
  truncate_to(path, fs::file_size(folder / path) / 2);
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), path);
  EXPECT_EQ(sound[43], nullptr);
  EXPECT_NE(sound[46], nullptr);
}

// What start-up does when the data cannot be loaded: one line naming the file, status -1.
struct start_up_failure {
  const char* name;     // of the test case
  const char* remove;   // the file taken away
  const char* message;  // all that is written to stderr after the copy's folder
};

class StartUpFailure : public DataCopy, public testing::WithParamInterface<start_up_failure> {};

TEST_P(StartUpFailure, NamesTheFileAndEndsWithMinusOne) {
  const start_up_failure& c = GetParam();
  remove(c.remove);
  // The line gives the full path and the reason.
  EXPECT_EXIT(load_or_exit(), testing::ExitedWithCode(255),
              "^mrowlix: cannot load " + folder.string() + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Loading, StartUpFailure,
    testing::Values(start_up_failure{"FirstSheet", "./Data/bg.bmp", "/Data/bg\\.bmp: missing\n$"},
                    start_up_failure{"LastSheet", "./Data/bar.bmp", "/Data/bar\\.bmp: missing\n$"},
                    start_up_failure{"Music", "./Data/Sfx/Vermisong.wav", "/Data/Sfx/Vermisong\\.wav: missing\n$"}),
    [](const testing::TestParamInfo<start_up_failure>& info) { return std::string(info.param.name); });

// With all the data there, start-up's loading says nothing and goes on.
TEST_F(DataCopy, StartUpWithAllDataGoesOn) {
  testing::internal::CaptureStderr();
  load_or_exit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(store_size(), 41);
  for (int i = 0; i < SOUND_COUNT; i++) EXPECT_NE(sound[i], nullptr) << i;
}
