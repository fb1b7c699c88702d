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

#include <vector>

namespace {

const int BUTTONS = MENU_BUTTONS;
const int BUTTON_PITCH = 60;       // pixels between the tops of two buttons
const int BUTTON_OPAQUE = 255;     // the highlighted button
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
const int ROTATION_RESTART = 101;  // rtimer value that makes the next frame draw a step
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

// What the turning picture's step draws in this frame, as the menu's rules found it.
struct turning_step {
  bool due;     // a step is drawn into the turned picture
  float angle;  // at this rotation, 256 to the full turn
  float zoom;   // and this scale
  int x, y;     // with its corner here
};

// What the menu's picture of this frame is.
enum menu_picture { PICTURE_NOTHING, PICTURE_NOISE, PICTURE_FLASH, PICTURE_WINDOW };

// Everything the menu keeps between frames, as the program starts it.
struct menu_state {
  float zoom = 0.87f;         // scale of the turning picture
  float angle = 0;            // its rotation, 256 to the full turn
  int rtimer = ROTATION_RESTART;  // frames since the last rotation step
  int rcnt = 0;               // rotation steps since the drift last turned round
  bool forwards = true;       // the drift makes the picture larger and turns it further
  int full_repaints = 2;      // frames that still copy the whole screen, one per video page
  int button_state[BUTTONS] = {BUTTON_OPAQUE, BUTTON_OPAQUE, BUTTON_OPAQUE, BUTTON_OPAQUE};
  int active_button = 0;      // the highlighted button
  int sound_timer = 0;        // frames before the next random menu sample
  int spooky = 0;             // frames left of the current flash
  int spooky_timer = 0;       // frames before another flash may begin
  int show_spooky = 0;        // which picture the flash shows
  menu_picture picture = PICTURE_NOTHING;  // what this frame shows
  turning_step turn = {};     // the turning step of this frame
};
menu_state menu;

BITMAP* bmbuf = nullptr;    // the turned picture; never cleared, so each step leaves trails
BITMAP* bg = nullptr;       // the composed menu screen, its window kept until something in it changes
bool window_stale = true;   // the window in bg must be composed again: a turning step, a fading button
BITMAP* mask = nullptr;     // the window's soft edge: its rings of alpha, made once a visit
BITMAP* side_strip = nullptr;  // a left or right edge of the window with its alpha
BITMAP* end_strip = nullptr;   // a top or bottom edge, between the two sides
BITMAP* noise1 = nullptr;   // the two noise images of a flash, made in the first flash of a visit
BITMAP* noise2 = nullptr;
BITMAP* active_noise = nullptr;  // the noise image shown last, one of the two above

// Plays a sample once at full volume from the centre; a missing sample stays silent.
void play_once(int index) {
  if (sound[index]) play_sample(sound[index], FULL_VOLUME, CENTRE_PAN, NORMAL_SPEED, 0);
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
void make_noise(sim_rng& rng) {
  noise1 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  noise2 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!noise1 || !noise2) {
    if (noise1) destroy_bitmap(noise1);
    if (noise2) destroy_bitmap(noise2);
    noise1 = noise2 = nullptr;
    return;
  }
  fill_noise(noise1, noise2, rng);
}

// One flash frame's rules: the first flash of a visit makes its noise, which takes the frame;
// after that noise at its start and end, the picture in between.
void step_flash(sim_rng& rng) {
  menu.picture = PICTURE_NOTHING;
  if (!noise1 && !noise2) {
    make_noise(rng);
    return;
  }
  if (!noise1 || !noise2) return;
  if (menu.spooky > FLASH_NOISE_UNTIL || menu.spooky <= FLASH_NOISE_FROM) {
    active_noise = (active_noise == noise1) ? noise2 : noise1;
    menu.picture = PICTURE_NOISE;
    return;
  }
  menu.picture = PICTURE_FLASH;
}

// One flash frame's picture.
void draw_flash(BITMAP* page) {
  int sw = SCREEN_WIDTH;
  int sh = SCREEN_HEIGHT;
  if (menu.picture == PICTURE_NOISE && active_noise) {
    blit(active_noise, page, 0, 0, 0, 0, sw, sh);
    return;
  }
  if (menu.picture != PICTURE_FLASH) return;
  int id = (menu.show_spooky < FLASH_PICTURES - 1) ? SPR_FLASH_FIRST + 1 + menu.show_spooky : SPR_FLASH_FIRST;
  BITMAP* picture = sprite_bitmap(id);
  if (picture) blit(picture, page, 0, 0, 0, 0, sw, sh);
}

// Reads the menu's keys of the input record: the highlight wraps round; returns the highlighted
// button when it is chosen.
int read_menu_keys(const frame_input& in) {
  if (in.menu_up) menu.active_button--;
  if (in.menu_down) menu.active_button++;
  if (menu.active_button < 0) menu.active_button = BUTTONS - 1;
  if (menu.active_button > BUTTONS - 1) menu.active_button = 0;
  return in.menu_choose ? menu.active_button : BUTTON_NONE;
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
void turn_picture(int x, int y) {
  menu_state& m = menu;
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
bool make_window_bitmaps() {
  if (!mask) {
    mask = create_bitmap_ex(8, WINDOW, WINDOW);
    if (mask) {
      clear_to_color(mask, 0);
      for (int i = 0; i < WINDOW_EDGE; i++) rectfill(mask, i, i, WINDOW - i, WINDOW - i, EDGE_RING_STEP * i);
    }
  }
  if (!side_strip) side_strip = create_bitmap_ex(32, WINDOW_EDGE, WINDOW);
  if (!end_strip) end_strip = create_bitmap_ex(32, WINDOW_INNER, WINDOW_EDGE);
  return mask && side_strip && end_strip;
}

// Lays one strip of the window's edge onto bg: the turned picture under it, its alpha taken
// from the mask, so that the edge fades into the backdrop. (sx, sy) is the strip's corner
// inside the window.
void draw_edge_strip(BITMAP* strip, int sx, int sy, int x0, int y0) {
  blit(bmbuf, strip, x0 + sx, y0 + sy, 0, 0, strip->w, strip->h);
  set_write_alpha_blender();
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  rectfill(strip, 0, 0, strip->w, strip->h, 0);
  draw_trans_sprite(strip, mask, -sx, -sy);
  drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
  set_alpha_blender();
  draw_trans_sprite(bg, strip, x0 + sx, y0 + sy);
}

// Lays the window onto bg with its soft edge, then the buttons at their opacities.
void compose_window(int x0, int y0) {
  const int far_edge = WINDOW - WINDOW_EDGE;
  draw_edge_strip(side_strip, 0, 0, x0, y0);
  draw_edge_strip(side_strip, far_edge, 0, x0, y0);
  draw_edge_strip(end_strip, WINDOW_EDGE, 0, x0, y0);
  draw_edge_strip(end_strip, WINDOW_EDGE, far_edge, x0, y0);
  solid_mode();
  blit(bmbuf, bg, x0 + WINDOW_EDGE, y0 + WINDOW_EDGE, x0 + WINDOW_EDGE, y0 + WINDOW_EDGE, WINDOW_INNER,
       WINDOW_INNER);

  for (int b = 0; b < BUTTONS; b++) {
    BITMAP* button = sprite_bitmap(SPR_BUTTON_FIRST + b);
    if (!button) continue;
    int s = menu.button_state[b];
    set_trans_blender(s, s, s, s);
    draw_trans_sprite(bg, button, x0 + WINDOW / 2 - button->w / 2, y0 + WINDOW_EDGE + BUTTON_PITCH * b);
  }
  solid_mode();
}

// Composes the menu screen in bg when something in the window changed, and copies it to the page:
// all of it while full_repaints lasts, else only the window, since nothing outside the window moves.
void compose_and_show(BITMAP* page, BITMAP* backdrop) {
  int sw = SCREEN_WIDTH;
  int sh = SCREEN_HEIGHT;
  int x0 = sw / 2 - WINDOW / 2;
  int y0 = sh / 2 - WINDOW / 2 + WINDOW_DROP;

  if (!bg) {
    bg = create_bitmap(sw, sh);
    if (bg) blit(backdrop, bg, 0, 0, 0, 0, sw, sh);
    window_stale = true;
  }
  if (!make_window_bitmaps() || !bg) return;

  if (window_stale) {
    if (bitmap_color_depth(page) != 8) {
      // The soft edge is laid anew on the backdrop, not on the edge composed before; the
      // turned picture covers everything inside it.
      const int far_edge = WINDOW - WINDOW_EDGE;
      blit(backdrop, bg, x0, y0, x0, y0, WINDOW, WINDOW_EDGE);
      blit(backdrop, bg, x0, y0 + far_edge, x0, y0 + far_edge, WINDOW, WINDOW_EDGE);
      blit(backdrop, bg, x0, y0 + WINDOW_EDGE, x0, y0 + WINDOW_EDGE, WINDOW_EDGE, WINDOW_INNER);
      blit(backdrop, bg, x0 + far_edge, y0 + WINDOW_EDGE, x0 + far_edge, y0 + WINDOW_EDGE, WINDOW_EDGE, WINDOW_INNER);
      compose_window(x0, y0);
    } else {
      blit(bmbuf, bg, x0, y0, x0, y0, WINDOW, WINDOW);
      draw_trans_sprite(bg, mask, x0, y0);
    }
    window_stale = false;
  }

  if (menu.full_repaints > 0) {
    blit(bg, page, 0, 0, 0, 0, sw, sh);
    menu.full_repaints--;
  } else {
    blit(bg, page, x0, y0, x0, y0, WINDOW, WINDOW);
  }
}

// Counts the flash down; a new one may start by chance once the last is 1000 frames old.
// With "no_flash" the chance is still drawn every frame, so the menu's and the next fight's
// random numbers stay those of a menu whose flash did not happen to come.
void count_down_and_start_flash(sim_rng& rng) {
  menu_state& m = menu;
  if (m.spooky > 0) m.spooky--;
  if (m.spooky_timer > 0) m.spooky_timer--;
  if (m.spooky == 0 && rng_next(rng) % FLASH_CHANCE == 1 && m.spooky_timer <= 0 && !set_no_flash) {
    m.spooky = FLASH_LENGTH;
    m.full_repaints = 2;
    m.show_spooky = rng_next(rng) % FLASH_PICTURES;
    m.spooky_timer = FLASH_PAUSE;
    play_once(SND_BRUTAL_FIRST + rng_next(rng) % BRUTAL_SAMPLES);
  }
}

}  // namespace

// One menu frame's rules: a restart the game asked for, sounds, flashes, keys, the fading
// buttons and the turning picture's clock; returns the button chosen in this frame, or
// BUTTON_NONE. The menu draws its random numbers from rng, the menu's own generator.
int menu_step(const frame_input& in, int restart, sim_rng& rng) {
  menu_state& m = menu;
  if (restart & MENU_RESTART_TURN) menu_restart((restart & MENU_RESTART_FULL) != 0);
  m.picture = PICTURE_NOTHING;
  m.turn.due = false;
  if (m.sound_timer > 0) {
    m.sound_timer--;
  } else {
    m.sound_timer = SOUND_PAUSE;
    play_once(MENU_SAMPLES[rng_next(rng) % MENU_SAMPLE_CHOICES]);
  }

  count_down_and_start_flash(rng);
  // A flash takes the whole frame: no keys, no turning, no fading.
  if (m.spooky > 0) {
    step_flash(rng);
    return BUTTON_NONE;
  }

  BITMAP* picture = sprite_bitmap(SPR_MENU_TURNING);
  BITMAP* backdrop = sprite_bitmap(SPR_MENU_BACKDROP);
  if (!picture || !backdrop) return BUTTON_NONE;

  int x = (int)(SCREEN_WIDTH / 2 - (picture->w * m.zoom) / 2);
  int y = (int)(SCREEN_HEIGHT / 2 - (picture->h * m.zoom) / 2);

  int chosen = read_menu_keys(in);

  for (int b = 0; b < BUTTONS; b++) {
    const int before = m.button_state[b];
    if (m.button_state[b] > BUTTON_DIM) m.button_state[b] -= BUTTON_FADE_STEP;
    if (b == m.active_button) m.button_state[b] = BUTTON_OPAQUE;
    if (m.button_state[b] != before) window_stale = true;
  }

  turn_picture(x, y);
  m.picture = PICTURE_WINDOW;
  return chosen;
}

// The menu's picture of this frame: a flash, or the turning picture in its window with the
// buttons, composed when something in it changed.
void draw_menu(BITMAP* page) {
  if (!page) return;
  if (menu.picture == PICTURE_NOISE || menu.picture == PICTURE_FLASH) {
    draw_flash(page);
    return;
  }
  if (menu.picture != PICTURE_WINDOW) return;
  BITMAP* picture = sprite_bitmap(SPR_MENU_TURNING);
  BITMAP* backdrop = sprite_bitmap(SPR_MENU_BACKDROP);
  if (!picture || !backdrop) return;
  if (!bmbuf) {
    // Black until the turning picture covers it, never whatever the memory held.
    bmbuf = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!bmbuf) return;
    clear_bitmap(bmbuf);
  }
  const turning_step& t = menu.turn;
  if (t.due) {
    rotate_scaled_picture(bmbuf, picture, t.x, t.y, ftofix(t.angle), ftofix(t.zoom));
    window_stale = true;
  }
  compose_and_show(page, backdrop);
}

// Outside "classic", under the buttons in the menu's window, the ladder level a one-player game
// plays next, while the window shows.
void draw_ladder_level(int level, BITMAP* page) {
  if (set_classic || !page || menu.picture != PICTURE_WINDOW) return;
  const std::string words = "1 PLAYER: LEVEL " + std::to_string(level);
  draw_sign(page, words.c_str(), LADDER_SCALE, SCREEN_HEIGHT / 2 - WINDOW / 2 + WINDOW_DROP + LADDER_TOP);
}

// Every way into the menu draws a turning step at once; a full repaint covers both video pages.
void menu_restart(bool full_repaint) {
  menu.rtimer = ROTATION_RESTART;
  if (full_repaint) menu.full_repaints = 2;
}

void menu_reset() {
  menu_release_bitmaps();
  menu = menu_state{};
}

// Frees the menu's work bitmaps once another room is shown; the next visit makes them anew.
void menu_release_bitmaps() {
  BITMAP** owned[] = {&bmbuf, &bg, &noise1, &noise2, &mask, &side_strip, &end_strip};
  for (BITMAP** b : owned) {
    if (*b) destroy_bitmap(*b);
    *b = nullptr;
  }
  active_noise = nullptr;
  window_stale = true;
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
