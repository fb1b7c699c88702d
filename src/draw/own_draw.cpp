// The look of the game's own screens (the first start, help and options): lines of the game's
// 8x8 font, light on a dark page, a gold heading, a bar behind the chosen line; and how such a
// page is put on the screen before the game's pages exist.
#include <allegro.h>

#include "platform/platform.h"
#include "draw/draw.h"
#include "sim/sim.h"

#include <cstdlib>
#include <cstring>

namespace {

const int BACKGROUND[3] = {14, 16, 32};   // the page: the night's dark blue
const int BAR[3] = {44, 48, 92};          // behind the chosen line
const int TONES[OWN_TONES][3] = {
    {224, 224, 236},  // OWN_TEXT: plain lines
    {150, 154, 184},  // OWN_DIM: explanations
    {255, 200, 80},   // OWN_GOLD: headings and the chosen value
    {255, 130, 100},  // OWN_WARN: warnings and refusals
    {130, 220, 140},  // OWN_DONE: what was saved
};
const int GLYPH_W = 8;      // the font's characters are 8 pixels wide
const int RIGHT_MARGIN = 4; // a line stops this far from the page's right edge

// The colour of a tone.
int tone_colour(int tone) {
  if (tone < 0 || tone >= OWN_TONES) tone = OWN_TEXT;
  return makecol(TONES[tone][0], TONES[tone][1], TONES[tone][2]);
}

// A line starting at x cut to the page's width, with "..." where it was cut.
std::string fitted(const std::string& words, int x) {
  const int longest = (SCREEN_WIDTH - RIGHT_MARGIN - x) / GLYPH_W;
  if ((int)words.size() <= longest) return words;
  return longest > 3 ? words.substr(0, longest - 3) + "..." : "";
}

}  // namespace

void own_clear(BITMAP* page) { clear_to_color(page, makecol(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2])); }

void own_title(BITMAP* page, const char* words, int scale, int top) {
  const int w = text_length(font, words), h = text_height(font);
  BITMAP* letters = create_bitmap(w, h);
  if (!letters) return;
  clear_to_color(letters, bitmap_mask_color(letters));
  textout_ex(letters, font, words, 0, 0, tone_colour(OWN_GOLD), -1);
  stretch_sprite(page, letters, SCREEN_WIDTH / 2 - w * scale / 2, top, w * scale, h * scale);
  destroy_bitmap(letters);
}

void own_text(BITMAP* page, const std::string& words, int x, int y, int tone) {
  textout_ex(page, font, fitted(words, x).c_str(), x, y, tone_colour(tone), -1);
}

void own_text_centre(BITMAP* page, const std::string& words, int y, int tone) {
  const std::string cut = fitted(words, RIGHT_MARGIN);
  textout_centre_ex(page, font, cut.c_str(), SCREEN_WIDTH / 2, y, tone_colour(tone), -1);
}

void own_bar(BITMAP* page, int y, int lines, int pitch) {
  rectfill(page, 4, y - 2, SCREEN_WIDTH - 5, y + (lines - 1) * pitch + text_height(font) + 1,
           makecol(BAR[0], BAR[1], BAR[2]));
}

void show_own_page(BITMAP* page) {
  if (!page || !screen) return;
  if (copied_pages())
    scale_page(page, screen, scaled_display_plan(), nullptr);
  else
    blit(page, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

std::string shown_path(const std::string& path) {
  const char* home = std::getenv("HOME");
  const size_t n = home ? std::strlen(home) : 0;
  if (n > 1 && path.compare(0, n, home) == 0 && path.size() > n && path[n] == '/') return "~" + path.substr(n);
  return path;
}
