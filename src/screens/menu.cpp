// The main menu: a picture turning in a soft-edged window, four translucent buttons,
// random menu sounds and the sudden flashes of noise and pictures. A screen of the program's
// own beside the game: its rules run after the game's step, with the menu's own generator,
// and what it chooses enters the game through sim_menu_choice.
#include <allegro.h>

#include "platform/platform.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "screens/menu_screen.h"

#include <vector>

namespace {

const int BUTTONS = MENU_BUTTONS;
const int BUTTON_PITCH = 60;       // pixels between the tops of two buttons
const int BUTTON_OPAQUE = MENU_BUTTON_OPAQUE;
const int BUTTON_DIM = 160;        // a button without the highlight fades down to this
const int BUTTON_FADE_STEP = 5;

const int WINDOW = 320;            // the turning picture's window, square
const int WINDOW_EDGE = 8;         // width of its soft edge
const int WINDOW_INNER = WINDOW - 2 * WINDOW_EDGE;
const int WINDOW_DROP = 48;        // the window sits this far below the screen's centre
const int LADDER_TOP = 282;        // the ladder's level, inside the window, under the settings notice
const int LADDER_SCALE = 2;        // in the game's font at twice its size
const int EDGE_RING_STEP = 32;     // mask value gained by each ring toward the inside

const int ROTATION_DUE = 49;       // a rotation step is drawn once rtimer exceeds this
const int ROTATION_RESTART = MENU_ROTATION_RESTART;
const int STEPS_PER_DRIFT = 200;   // the drift turns round once rcnt exceeds this
const float ANGLE_STEP = 0.1f;
const float ZOOM_STEP = 0.01f;

const int SOUND_PAUSE = 1000;      // frames between two random menu samples, less one
const int FLASH_CHANCE = 250;      // a flash starts when a draw % this is 1
const int FLASH_LENGTH = 25;       // frames of one flash
const int FLASH_PAUSE = 1000;      // frames after a flash's start before another may come
const int FLASH_NOISE_UNTIL = 15;  // noise while spooky is above this ...
const int FLASH_NOISE_FROM = 4;    // ... or at most this; the picture between

const int FULL_VOLUME = 255;
const int CENTRE_PAN = 128;
const int NORMAL_SPEED = 1000;

// The samples a quiet menu plays now and then, by a draw % 7.
const int MENU_SAMPLE_CHOICES = 7;
const int MENU_SAMPLES[MENU_SAMPLE_CHOICES] = {
    SND_MROWLIX,    // mrowlix.wav
    SND_MENU_1,     // 01.wav
    SND_MENU_2,     // 02.wav
    SND_MENU_3,     // 03.wav
    SND_MEOWING,    // meowing.wav
    SND_MENU_4,     // 04.wav
    SND_MROWLIX_2,  // mrowlix_01.wav
};

// Plays a sample once at full volume from the centre; a missing sample stays silent.
void play_once(int index) {
  if (assets.sound[index]) play_sample(assets.sound[index], FULL_VOLUME, CENTRE_PAN, NORMAL_SPEED, 0);
}

// Writes one row of colours into a bitmap of any depth, through the row's address.
void write_row(BITMAP* b, int y, const int* colours) {
  const int w = b->w;
  const uintptr_t row = bmp_write_line(b, y);
  switch (bitmap_color_depth(b)) {
    case 32:
      for (int x = 0; x < w; x++) bmp_write32(row + 4 * x, colours[x]);
      break;
    case 24:
      for (int x = 0; x < w; x++) bmp_write24(row + 3 * x, colours[x]);
      break;
    case 16:
    case 15:
      for (int x = 0; x < w; x++) bmp_write16(row + 2 * x, colours[x]);
      break;
    default:
      for (int x = 0; x < w; x++) bmp_write8(row + x, colours[x]);
      break;
  }
  bmp_unwrite_line(b);
}

// Makes both noise images, or neither: a half-made pair is thrown away and tried again next frame.
void make_noise(menu_screen& ms, sim_rng& rng) {
  ms.noise1 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  ms.noise2 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!ms.noise1 || !ms.noise2) {
    if (ms.noise1) destroy_bitmap(ms.noise1);
    if (ms.noise2) destroy_bitmap(ms.noise2);
    ms.noise1 = ms.noise2 = nullptr;
    return;
  }
  fill_noise(ms.noise1, ms.noise2, rng);
}

// One flash frame's rules: the first flash of a visit makes its noise, which takes the frame;
// after that noise at its start and end, the picture in between.
void step_flash(menu_screen& ms, sim_rng& rng) {
  ms.menu.picture = PICTURE_NOTHING;
  if (!ms.noise1 && !ms.noise2) {
    make_noise(ms, rng);
    return;
  }
  if (!ms.noise1 || !ms.noise2) return;
  if (ms.menu.spooky > FLASH_NOISE_UNTIL || ms.menu.spooky <= FLASH_NOISE_FROM) {
    ms.active_noise = (ms.active_noise == ms.noise1) ? ms.noise2 : ms.noise1;
    ms.menu.picture = PICTURE_NOISE;
    return;
  }
  ms.menu.picture = PICTURE_FLASH;
}

// One flash frame's picture.
void draw_flash(const menu_screen& ms, BITMAP* page) {
  int sw = SCREEN_WIDTH;
  int sh = SCREEN_HEIGHT;
  if (ms.menu.picture == PICTURE_NOISE && ms.active_noise) {
    blit(ms.active_noise, page, 0, 0, 0, 0, sw, sh);
    return;
  }
  if (ms.menu.picture != PICTURE_FLASH) return;
  int id = (ms.menu.show_spooky < FLASH_PICTURES - 1) ? SPR_FLASH_FIRST + 1 + ms.menu.show_spooky : SPR_FLASH_FIRST;
  BITMAP* picture = sprite_bitmap(id);
  if (picture) blit(picture, page, 0, 0, 0, 0, sw, sh);
}

// Reads the menu's keys of the input record: the highlight wraps round; returns the highlighted
// button when it is chosen.
int read_menu_keys(menu_state& m, const frame_input& in) {
  if (in.menu_up) m.active_button--;
  if (in.menu_down) m.active_button++;
  if (m.active_button < 0) m.active_button = BUTTONS - 1;
  if (m.active_button > BUTTONS - 1) m.active_button = 0;
  return in.menu_choose ? m.active_button : BUTTON_NONE;
}

// Allegro's rotate_scaled_sprite, with the corner turned into fixed point by multiplying:
// the library's inline version shifts it left, which C++ leaves undefined once the zoomed
// picture is wider than the screen and its corner lies left of it.
void rotate_scaled_picture(BITMAP* target, BITMAP* picture, int x, int y, fixed angle, fixed scale) {
  const fixed FIXED_ONE = itofix(1);
  target->vtable->pivot_scaled_sprite_flip(target, picture, x * FIXED_ONE + (picture->w * scale) / 2,
                                           y * FIXED_ONE + (picture->h * scale) / 2,
                                           picture->w * (FIXED_ONE / 2), picture->h * (FIXED_ONE / 2),
                                           angle, scale, FALSE);
}

// Notes the turning step of this frame when one is due, at the picture's corner (x, y), and
// moves the drift on; the drift turns round every 201 steps.
void turn_picture(menu_state& m, int x, int y) {
  m.turn = {m.rtimer > ROTATION_DUE, m.angle, m.zoom, x, y};
  if (m.turn.due) {
    if (m.forwards) {
      m.angle += ANGLE_STEP;
      m.zoom += ZOOM_STEP;
    } else {
      m.angle -= ANGLE_STEP;
      m.zoom -= ZOOM_STEP;
    }
    m.rtimer = 0;
    m.rcnt++;
  }
  if (m.rcnt > STEPS_PER_DRIFT) {
    m.forwards = !m.forwards;
    m.rcnt = 0;
  }
  m.rtimer++;
}

// Makes the menu's work bitmaps that last the visit: the edge's alpha mask and the two strips.
// False while any of them is missing; they are tried again next frame.
bool make_window_bitmaps(menu_screen& ms) {
  if (!ms.mask) {
    ms.mask = create_bitmap_ex(8, WINDOW, WINDOW);
    if (ms.mask) {
      clear_to_color(ms.mask, 0);
      for (int i = 0; i < WINDOW_EDGE; i++) rectfill(ms.mask, i, i, WINDOW - i, WINDOW - i, EDGE_RING_STEP * i);
    }
  }
  if (!ms.side_strip) ms.side_strip = create_bitmap_ex(32, WINDOW_EDGE, WINDOW);
  if (!ms.end_strip) ms.end_strip = create_bitmap_ex(32, WINDOW_INNER, WINDOW_EDGE);
  return ms.mask && ms.side_strip && ms.end_strip;
}

// Lays one strip of the window's edge onto bg: the turned picture under it, its alpha taken
// from the mask, so that the edge fades into the backdrop. (sx, sy) is the strip's corner
// inside the window.
void draw_edge_strip(menu_screen& ms, BITMAP* strip, int sx, int sy, int x0, int y0) {
  blit(ms.bmbuf, strip, x0 + sx, y0 + sy, 0, 0, strip->w, strip->h);
  set_write_alpha_blender();
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  rectfill(strip, 0, 0, strip->w, strip->h, 0);
  draw_trans_sprite(strip, ms.mask, -sx, -sy);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  set_alpha_blender();
  draw_trans_sprite(ms.bg, strip, x0 + sx, y0 + sy);
}

// Lays the window onto bg with its soft edge, then the buttons at their opacities.
void compose_window(menu_screen& ms, int x0, int y0) {
  const int far_edge = WINDOW - WINDOW_EDGE;
  draw_edge_strip(ms, ms.side_strip, 0, 0, x0, y0);
  draw_edge_strip(ms, ms.side_strip, far_edge, 0, x0, y0);
  draw_edge_strip(ms, ms.end_strip, WINDOW_EDGE, 0, x0, y0);
  draw_edge_strip(ms, ms.end_strip, WINDOW_EDGE, far_edge, x0, y0);
  solid_mode();
  blit(ms.bmbuf, ms.bg, x0 + WINDOW_EDGE, y0 + WINDOW_EDGE, x0 + WINDOW_EDGE, y0 + WINDOW_EDGE, WINDOW_INNER,
       WINDOW_INNER);

  for (int b = 0; b < BUTTONS; b++) {
    BITMAP* button = sprite_bitmap(SPR_BUTTON_FIRST + b);
    if (!button) continue;
    int s = ms.menu.button_state[b];
    set_trans_blender(s, s, s, s);
    draw_trans_sprite(ms.bg, button, x0 + WINDOW / 2 - button->w / 2, y0 + WINDOW_EDGE + BUTTON_PITCH * b);
  }
  solid_mode();
}

// Composes the menu screen in bg when something in the window changed, and copies it to the page:
// all of it while full_repaints lasts, else only the window, since nothing outside the window moves.
void compose_and_show(menu_screen& ms, BITMAP* page, BITMAP* backdrop) {
  int sw = SCREEN_WIDTH;
  int sh = SCREEN_HEIGHT;
  int x0 = sw / 2 - WINDOW / 2;
  int y0 = sh / 2 - WINDOW / 2 + WINDOW_DROP;

  if (!ms.bg) {
    ms.bg = create_bitmap(sw, sh);
    if (ms.bg) blit(backdrop, ms.bg, 0, 0, 0, 0, sw, sh);
    ms.window_stale = true;
  }
  if (!make_window_bitmaps(ms) || !ms.bg) return;

  if (ms.window_stale) {
    if (bitmap_color_depth(page) != 8) {
      // The soft edge is laid anew on the backdrop, not on the edge composed before; the
      // turned picture covers everything inside it.
      const int far_edge = WINDOW - WINDOW_EDGE;
      blit(backdrop, ms.bg, x0, y0, x0, y0, WINDOW, WINDOW_EDGE);
      blit(backdrop, ms.bg, x0, y0 + far_edge, x0, y0 + far_edge, WINDOW, WINDOW_EDGE);
      blit(backdrop, ms.bg, x0, y0 + WINDOW_EDGE, x0, y0 + WINDOW_EDGE, WINDOW_EDGE, WINDOW_INNER);
      blit(backdrop, ms.bg, x0 + far_edge, y0 + WINDOW_EDGE, x0 + far_edge, y0 + WINDOW_EDGE, WINDOW_EDGE, WINDOW_INNER);
      compose_window(ms, x0, y0);
    } else {
      blit(ms.bmbuf, ms.bg, x0, y0, x0, y0, WINDOW, WINDOW);
      draw_trans_sprite(ms.bg, ms.mask, x0, y0);
    }
    ms.window_stale = false;
  }

  if (ms.menu.full_repaints > 0) {
    blit(ms.bg, page, 0, 0, 0, 0, sw, sh);
    ms.menu.full_repaints--;
  } else {
    blit(ms.bg, page, x0, y0, x0, y0, WINDOW, WINDOW);
  }
}

// Counts the flash down; a new one may start by chance once the last is 1000 frames old.
// With "no_flash" the chance is still drawn every frame, so the menu's and the next fight's
// random numbers stay those of a menu whose flash did not happen to come.
void count_down_and_start_flash(menu_state& m, sim_rng& rng) {
  if (m.spooky > 0) m.spooky--;
  if (m.spooky_timer > 0) m.spooky_timer--;
  if (m.spooky == 0 && rng_next(rng) % FLASH_CHANCE == 1 && m.spooky_timer <= 0 && !switches.set_no_flash) {
    m.spooky = FLASH_LENGTH;
    m.full_repaints = 2;
    m.show_spooky = rng_next(rng) % FLASH_PICTURES;
    m.spooky_timer = FLASH_PAUSE;
    play_once(SND_BRUTAL_FIRST + rng_next(rng) % BRUTAL_SAMPLES);
  }
}

}  // namespace

int menu_highlight(const menu_screen& ms) { return ms.menu.active_button; }

// One menu frame's rules: a restart the game asked for, sounds, flashes, keys, the fading
// buttons and the turning picture's clock; returns the button chosen in this frame, or
// BUTTON_NONE. The menu draws its random numbers from rng, the menu's own generator.
int menu_step(menu_screen& ms, const frame_input& in, int restart, sim_rng& rng) {
  menu_state& m = ms.menu;
  if (restart & MENU_RESTART_TURN) menu_restart(ms, (restart & MENU_RESTART_FULL) != 0);
  m.picture = PICTURE_NOTHING;
  m.turn.due = false;
  if (m.sound_timer > 0) {
    m.sound_timer--;
  } else {
    m.sound_timer = SOUND_PAUSE;
    play_once(MENU_SAMPLES[rng_next(rng) % MENU_SAMPLE_CHOICES]);
  }

  count_down_and_start_flash(m, rng);
  // A flash takes the whole frame: no keys, no turning, no fading.
  if (m.spooky > 0) {
    step_flash(ms, rng);
    return BUTTON_NONE;
  }

  BITMAP* picture = sprite_bitmap(SPR_MENU_TURNING);
  BITMAP* backdrop = sprite_bitmap(SPR_MENU_BACKDROP);
  if (!picture || !backdrop) return BUTTON_NONE;

  int x = (int)(SCREEN_WIDTH / 2 - (picture->w * m.zoom) / 2);
  int y = (int)(SCREEN_HEIGHT / 2 - (picture->h * m.zoom) / 2);

  int chosen = read_menu_keys(m, in);

  for (int b = 0; b < BUTTONS; b++) {
    const int before = m.button_state[b];
    if (m.button_state[b] > BUTTON_DIM) m.button_state[b] -= BUTTON_FADE_STEP;
    if (b == m.active_button) m.button_state[b] = BUTTON_OPAQUE;
    if (m.button_state[b] != before) ms.window_stale = true;
  }

  turn_picture(m, x, y);
  m.picture = PICTURE_WINDOW;
  return chosen;
}

// The menu's picture of this frame: a flash, or the turning picture in its window with the
// buttons, composed when something in it changed.
void draw_menu(menu_screen& ms, BITMAP* page) {
  if (!page) return;
  if (ms.menu.picture == PICTURE_NOISE || ms.menu.picture == PICTURE_FLASH) {
    draw_flash(ms, page);
    return;
  }
  if (ms.menu.picture != PICTURE_WINDOW) return;
  BITMAP* picture = sprite_bitmap(SPR_MENU_TURNING);
  BITMAP* backdrop = sprite_bitmap(SPR_MENU_BACKDROP);
  if (!picture || !backdrop) return;
  if (!ms.bmbuf) {
    // Black until the turning picture covers it, never whatever the memory held.
    ms.bmbuf = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!ms.bmbuf) return;
    clear_bitmap(ms.bmbuf);
  }
  const turning_step& t = ms.menu.turn;
  if (t.due) {
    rotate_scaled_picture(ms.bmbuf, picture, t.x, t.y, ftofix(t.angle), ftofix(t.zoom));
    ms.window_stale = true;
  }
  compose_and_show(ms, page, backdrop);
}

// Outside "classic", under the buttons in the menu's window, the ladder level a one-player game
// plays next, while the window shows.
void draw_ladder_level(const menu_screen& ms, int level, BITMAP* page) {
  if (switches.set_classic || !page || ms.menu.picture != PICTURE_WINDOW) return;
  const std::string words = "1 PLAYER: LEVEL " + std::to_string(level);
  draw_sign(page, words.c_str(), LADDER_SCALE, SCREEN_HEIGHT / 2 - WINDOW / 2 + WINDOW_DROP + LADDER_TOP);
}

// Every way into the menu draws a turning step at once; a full repaint covers both video pages.
void menu_restart(menu_screen& ms, bool full_repaint) {
  ms.menu.rtimer = ROTATION_RESTART;
  if (full_repaint) ms.menu.full_repaints = 2;
}

// Frees the menu's work bitmaps once another room is shown; the next visit makes them anew.
void menu_release_bitmaps(menu_screen& ms) {
  BITMAP** owned[] = {&ms.bmbuf, &ms.bg, &ms.noise1, &ms.noise2, &ms.mask, &ms.side_strip, &ms.end_strip};
  for (BITMAP** b : owned) {
    if (*b) destroy_bitmap(*b);
    *b = nullptr;
  }
  ms.active_noise = nullptr;
  ms.window_stale = true;
}

// Fills the flash's two noise images, which must be memory bitmaps of the same size: their
// colours draw rng's numbers green before blue, noise1's pixel before noise2's, row by row.
void fill_noise(BITMAP* first, BITMAP* second, sim_rng& rng) {
  if (!first || !second || first->w != second->w || first->h != second->h) return;
  // Each pixel of the pair draws five numbers: noise1's green and blue, noise2's red, green and blue.
  const int DRAWS = 5;
  const int w = first->w;
  int first_colours[2][3];
  for (int g = 0; g < 2; g++)
    for (int b = 0; b < 3; b++) first_colours[g][b] = makecol(0, 16 * g, 32 * b);
  int second_colours[2][3][4];
  for (int r = 0; r < 2; r++)
    for (int g = 0; g < 3; g++)
      for (int b = 0; b < 4; b++) second_colours[r][g][b] = makecol(8 * r, 16 * g, 32 * b);

  std::vector<int> draws((size_t)w * DRAWS);
  std::vector<int> row1((size_t)w), row2((size_t)w);
  for (int y = 0; y < first->h; y++) {
    rng_fill(rng, draws.data(), w * DRAWS);
    for (int x = 0; x < w; x++) {
      const int* d = &draws[(size_t)x * DRAWS];
      row1[x] = first_colours[d[0] % 2][d[1] % 3];
      row2[x] = second_colours[d[2] % 2][d[3] % 3][d[4] % 4];
    }
    write_row(first, y, row1.data());
    write_row(second, y, row2.data());
  }
}
