// "no_flash": the menu, run by the headless match driver, never starts a flash (no noise,
// no flash picture, no flash sample), where the same seed without it does; and it keeps
// drawing the flash's chance, so the random numbers stay those of a menu without a flash.
#include <allegro.h>

#include "headless.h"
#include "match.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const unsigned SEED = 20261216;
const int MENU_FRAMES = 3000;
const int OUT_X = 4, OUT_Y = 470;  // outside the menu's window, below the readout: only a flash paints it

// What a run of menu frames showed and played.
struct menu_run {
  int flash_samples;   // flash stingers started
  int flash_frames;    // frames whose page was painted over outside the window with something not the backdrop
  int first_flash;     // the frame a stinger first started in, 0 when none did
  int menu_samples;    // the menu's own random samples started
  int next_random;     // the next random number after the last frame: where the numbers stand
};

// Runs `frames` menu frames from the seed in a child process, so that every run starts from
// the same state, and reports what it saw.
menu_run run_menu(bool no_flash, int frames) {
  int fd[2];
  if (pipe(fd) != 0) return {-1, -1, -1, -1, -1};
  pid_t child = fork();
  if (child == 0) {
    close(fd[0]);
    set_no_flash = no_flash;
    seed_random(SEED);
    menu_run r = {0, 0, 0, 0, 0};
    BITMAP* backdrop = sprite_bitmap(SPR_MENU_BACKDROP);
    const int mark = makecol(1, 2, 3);
    for (int f = 1; f <= frames; f++) {
      clear_sound_events();
      putpixel(match_page(), OUT_X, OUT_Y, mark);
      match_frame();
      const int c = getpixel(match_page(), OUT_X, OUT_Y);
      r.flash_frames += c != mark && c != getpixel(backdrop, OUT_X, OUT_Y);
      for (const sound_event& e : sound_events()) {
        if (!e.start) continue;
        bool stinger = false;
        for (int i = 0; i < BRUTAL_SAMPLES; i++) stinger |= e.sample == sound[SND_BRUTAL_FIRST + i];
        if (stinger && r.first_flash == 0) r.first_flash = f;
        r.flash_samples += stinger;
        r.menu_samples += !stinger;
      }
    }
    r.next_random = next_random();
    ssize_t written = write(fd[1], &r, sizeof r);
    _exit(written == (ssize_t)sizeof r && room == ROOM_MENU ? 0 : 1);
  }
  close(fd[1]);
  menu_run r = {-1, -1, -1, -1, -1};
  if (read(fd[0], &r, sizeof r) != (ssize_t)sizeof r) r = {-1, -1, -1, -1, -1};
  close(fd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child stayed in the menu and reported";
  return r;
}

}  // namespace

TEST(NoFlash, ThreeThousandMenuFramesWithoutAFlashWhereTheSameSeedFlashes) {
  headless_start(true);  // the recording sound driver, before the match driver starts without one
  ASSERT_TRUE(match_start(SEED, MROWLIX_DATA_DIR));
  ASSERT_EQ(room, ROOM_MENU);

  const menu_run flashing = run_menu(false, MENU_FRAMES);
  ASSERT_GE(flashing.flash_samples, 1) << "the seed must start a flash without no_flash";
  EXPECT_GE(flashing.flash_frames, 20) << "a flash paints noise and a picture over the page";
  ASSERT_GT(flashing.first_flash, 1);

  const menu_run calm = run_menu(true, MENU_FRAMES);
  EXPECT_EQ(calm.flash_samples, 0);
  EXPECT_EQ(calm.flash_frames, 0);
  EXPECT_EQ(calm.first_flash, 0);
  EXPECT_GE(calm.menu_samples, 3) << "the menu's own samples still play, one every 1001 frames";

  // Up to the frame before the first flash both menus drew the same random numbers; in that
  // frame the flashing one draws its picture and stinger (and makes its noise) as well.
  const menu_run flashing_before = run_menu(false, flashing.first_flash - 1);
  const menu_run calm_before = run_menu(true, flashing.first_flash - 1);
  EXPECT_EQ(calm_before.next_random, flashing_before.next_random);
  const menu_run flashing_at = run_menu(false, flashing.first_flash);
  const menu_run calm_at = run_menu(true, flashing.first_flash);
  EXPECT_NE(calm_at.next_random, flashing_at.next_random);
  EXPECT_EQ(flashing_at.flash_samples, 1);
  EXPECT_EQ(calm_at.flash_samples, 0);
}
