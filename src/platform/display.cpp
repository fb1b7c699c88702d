// The scaled display: with a display word the game still composes every frame on 640x480
// pages, and each finished page is copied to a larger window, or centred on a full-screen
// window at the desktop's own size, with nearest-neighbour scaling.
// A plain 640x480 X window is shown the same way at scale 1: there the library's page flip
// sends the whole page to the X server and waits for it every frame, while a copy of the
// rows that changed sends only those, without waiting.
#include <allegro.h>

#include "platform/platform.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int MOST_WHOLE_SCALE = 3;  // the largest window a display word asks for is 1920x1440

bool scaled = false;    // a display word opened a scaled display
bool copied = false;    // the pages are memory bitmaps copied to the screen: scaled, or a plain X window
display_plan shown;     // where the picture lands on the screen
BITMAP* last_shown = nullptr;  // the page on the screen now; untouched until it is composed on again
std::vector<unsigned char> row_bytes;  // one scaled row, copied to every screen row it covers
std::vector<int> column_of;            // the page column each scaled column shows
int mapped_page_w = 0;                 // the page width column_of was made for

// A display showing the picture at `scale` times the page's size in its top left corner.
display_plan whole_scale_window(int scale) {
  return {false, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, 0, 0, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale};
}

// The largest whole scale whose picture fits inside w x h; 0 when not even the page does.
int largest_whole_scale(int w, int h) {
  int scale = 0;
  while (scale < MOST_WHOLE_SCALE && SCREEN_WIDTH * (scale + 1) <= w && SCREEN_HEIGHT * (scale + 1) <= h) scale++;
  return scale;
}

// A full-screen window of w x h with the picture centred on it: at the largest whole
// scale that fits, or at the largest aspect-true size when asked or when no whole scale fits.
display_plan fitted(int w, int h, bool any_scale) {
  int scale = 0;
  while (SCREEN_WIDTH * (scale + 1) <= w && SCREEN_HEIGHT * (scale + 1) <= h) scale++;
  int pw = SCREEN_WIDTH * scale;
  int ph = SCREEN_HEIGHT * scale;
  if (any_scale || scale == 0) {
    // Whichever side of the desktop is the tighter one sets the picture's size.
    if ((long)w * SCREEN_HEIGHT <= (long)h * SCREEN_WIDTH) {
      pw = w;
      ph = (int)((long)w * SCREEN_HEIGHT / SCREEN_WIDTH);
    } else {
      ph = h;
      pw = (int)((long)h * SCREEN_WIDTH / SCREEN_HEIGHT);
    }
  }
  return {true, w, h, (w - pw) / 2, (h - ph) / 2, pw, ph};
}

// The pixels of one page row spread over one scaled row, for pixels of one size.
template <typename pixel>
void spread_row(const void* from, void* to, int w) {
  const pixel* in = static_cast<const pixel*>(from);
  pixel* out = static_cast<pixel*>(to);
  for (int x = 0; x < w; x++) out[x] = in[column_of[x]];
}

// The same at a whole scale of 32-bit pixels: each page pixel written `scale` times over, as the
// column table would have it, without looking the table up for every scaled pixel.
template <int scale>
void repeat_row(const void* from, void* to, int page_w) {
  const uint32_t* in = static_cast<const uint32_t*>(from);
  uint32_t* out = static_cast<uint32_t*>(to);
  for (int x = 0; x < page_w; x++)
    for (int k = 0; k < scale; k++) out[scale * x + k] = in[x];
}

// Three bytes a pixel: a 24-bit desktop.
struct pixel24 {
  unsigned char c[3];
};

// Spreads one page row over row_bytes, whatever the depth of the page; page_w is the page's width.
void spread(const void* from, int bytes_per_pixel, int w, int page_w) {
  void* to = row_bytes.data();
  if (bytes_per_pixel == 4 && w == 2 * page_w) return repeat_row<2>(from, to, page_w);
  if (bytes_per_pixel == 4 && w == 3 * page_w) return repeat_row<3>(from, to, page_w);
  switch (bytes_per_pixel) {
    case 1: spread_row<uint8_t>(from, to, w); break;
    case 2: spread_row<uint16_t>(from, to, w); break;
    case 3: spread_row<pixel24>(from, to, w); break;
    default: spread_row<uint32_t>(from, to, w); break;
  }
}

// Opens a display with Allegro; on failure allegro_error says why.
bool open_plan(const display_plan& plan) {
  const int driver = plan.full_screen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
  return set_gfx_mode(driver, plan.screen_w, plan.screen_h, 0, 0) == 0;
}

// The name a display word is known by, for the lines that say what became of it.
const char* display_word_name(int display) {
  switch (display) {
    case DISPLAY_SCALE_2: return "scale2";
    case DISPLAY_SCALE_3: return "scale3";
    case DISPLAY_FIT: return "fit";
    default: return "fit_any";
  }
}

}  // namespace

int display_attempts(int display, int desktop_w, int desktop_h, display_plan out[MOST_DISPLAY_ATTEMPTS]) {
  switch (display) {
    case DISPLAY_SCALE_2:
      out[0] = whole_scale_window(2);
      return 1;
    case DISPLAY_SCALE_3:
      out[0] = whole_scale_window(3);
      return 1;
    case DISPLAY_FIT:
    case DISPLAY_FIT_ANY:
      break;
    default:
      return 0;
  }
  if (desktop_w > 0 && desktop_h > 0) {
    out[0] = fitted(desktop_w, desktop_h, display == DISPLAY_FIT_ANY);
    // Without a full-screen window, the largest window the desktop holds, never under 640x480.
    int scale = largest_whole_scale(desktop_w, desktop_h);
    out[1] = whole_scale_window(scale > 0 ? scale : 1);
    return 2;
  }
  // Nothing tells what fits: the largest window the display lets us open.
  int n = 0;
  for (int scale = MOST_WHOLE_SCALE; scale >= 1; scale--) out[n++] = whole_scale_window(scale);
  return n;
}

bool open_scaled_display(int display, bool (*open)(const display_plan& plan)) {
  if (!open) open = open_plan;
  int desktop_w = 0, desktop_h = 0;
  const bool desktop_known = get_desktop_resolution(&desktop_w, &desktop_h) == 0 && desktop_w > 0 && desktop_h > 0;
  if (!desktop_known) desktop_w = desktop_h = 0;
  const bool fitting = display == DISPLAY_FIT || display == DISPLAY_FIT_ANY;

  display_plan tries[MOST_DISPLAY_ATTEMPTS];
  const int n = display_attempts(display, desktop_w, desktop_h, tries);
  const char* word = display_word_name(display);
  char first_failure[200] = "";
  for (int i = 0; i < n; i++) {
    if (!open(tries[i])) {
      if (i == 0) std::snprintf(first_failure, sizeof first_failure, "%s", allegro_error);
      continue;
    }
    const display_plan& p = tries[i];
    if (fitting && !desktop_known)
      std::fprintf(stderr, "mrowlix: %s: the desktop's resolution cannot be read; playing in a %dx%d window, the largest that opened\n",
                   word, p.screen_w, p.screen_h);
    else if (i > 0)
      std::fprintf(stderr, "mrowlix: %s: no full-screen window at %dx%d (%s); playing in a %dx%d window\n", word,
                   tries[0].screen_w, tries[0].screen_h, first_failure, p.screen_w, p.screen_h);
    else if (!p.full_screen && desktop_known && (p.screen_w > desktop_w || p.screen_h > desktop_h))
      std::fprintf(stderr, "mrowlix: %s: the %dx%d window is larger than the %dx%d desktop; only its top left part shows\n",
                   word, p.screen_w, p.screen_h, desktop_w, desktop_h);
    use_scaled_display(p);
    return true;
  }
  if (n > 0)
    std::fprintf(stderr, "mrowlix: %s: cannot open a %dx%d %s (%s); playing at 640x480\n", word, tries[0].screen_w,
                 tries[0].screen_h, tries[0].full_screen ? "full-screen window" : "window", first_failure);
  return false;
}

// From now on the pages are memory bitmaps, copied to the screen as the plan says.
static void copy_pages_to_screen(const display_plan& plan) {
  copied = true;
  shown = plan;
  last_shown = nullptr;
  if (screen) clear_bitmap(screen);
  // The first page is there before loading: the loading bar is drawn on it and shown from it,
  // and it keeps that picture until the second frame paints over it.
  if (!page1) {
    page1 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (page1) clear_bitmap(page1);
  }
}

void use_scaled_display(const display_plan& plan) {
  scaled = true;
  copy_pages_to_screen(plan);
}

bool copies_plain_pages(int driver_id, int screen_w, int screen_h) {
  return (driver_id == GFX_XWINDOWS || driver_id == GFX_XWINDOWS_FULLSCREEN) && screen_w == SCREEN_WIDTH &&
         screen_h == SCREEN_HEIGHT;
}

bool use_copied_pages(bool any_driver) {
  if (copied || !gfx_driver || !screen) return copied;
  if (!any_driver && !copies_plain_pages(gfx_driver->id, SCREEN_W, SCREEN_H)) return copied;
  copy_pages_to_screen(whole_scale_window(1));
  return true;
}

void forget_display() {
  scaled = false;
  copied = false;
  last_shown = nullptr;
}

int display_for(int display, bool windowed, int desktop_w, int desktop_h) {
  if (!windowed || (display != DISPLAY_FIT && display != DISPLAY_FIT_ANY)) return display;
  // Fitting in a window: the doubled window where the desktop holds it with its frame and panels.
  return desktop_w >= 2 * SCREEN_WIDTH && desktop_h >= 2 * SCREEN_HEIGHT + WINDOW_ROOM ? DISPLAY_SCALE_2 : DISPLAY_PLAIN;
}

bool scaled_display() { return scaled; }

bool copied_pages() { return copied; }

const display_plan& scaled_display_plan() { return shown; }

void scale_page(BITMAP* page, BITMAP* target, const display_plan& plan, BITMAP* before) {
  const int w = plan.picture_w;
  const int h = plan.picture_h;
  if (w <= 0 || h <= 0) return;
  const bool inside = plan.picture_x >= 0 && plan.picture_y >= 0 && plan.picture_x + w <= target->w &&
                      plan.picture_y + h <= target->h;
  // Allegro's own stretch, which clips and converts, for anything the row copy cannot take.
  if (!inside || bitmap_color_depth(page) != bitmap_color_depth(target) || !is_memory_bitmap(page)) {
    stretch_blit(page, target, 0, 0, page->w, page->h, plan.picture_x, plan.picture_y, w, h);
    return;
  }
  const int bytes_per_pixel = (bitmap_color_depth(page) + 7) / 8;
  row_bytes.resize((size_t)w * bytes_per_pixel);
  if ((int)column_of.size() != w || mapped_page_w != page->w) {
    column_of.resize(w);
    for (int x = 0; x < w; x++) column_of[x] = x * page->w / w;
    mapped_page_w = page->w;
  }
  const size_t row_size = row_bytes.size();
  const size_t page_row_size = (size_t)page->w * bytes_per_pixel;
  const int x_bytes = plan.picture_x * bytes_per_pixel;
  if (before && (before == page || !is_memory_bitmap(before) || before->w != page->w || before->h != page->h ||
                 bitmap_color_depth(before) != bitmap_color_depth(page)))
    before = nullptr;
  if (w == page->w && h == page->h) {
    // At scale 1 each run of changed rows goes over in one copy: a window's driver sends it on as
    // one picture. Every row is compared once; the run ends at the first unchanged row, or the last.
    int first = -1;  // the first row of the run being gathered
    for (int y = 0; y <= h; y++) {
      const bool changed = y < h && (!before || std::memcmp(page->line[y], before->line[y], page_row_size) != 0);
      if (changed && first < 0) first = y;
      if (!changed && first >= 0) {
        blit(page, target, 0, first, plan.picture_x, plan.picture_y + first, w, y - first);
        first = -1;
      }
    }
    return;
  }
  int spread_from = -1;  // the page row row_bytes holds
  int compared = -1;     // the page row last compared with `before`
  bool unchanged = false;
  // Written a row at a time through Allegro's line access, so a window's driver sends each row on.
  acquire_bitmap(target);
  for (int y = 0; y < h; y++) {
    const int from = y * page->h / h;
    if (before && from != compared) {
      unchanged = std::memcmp(page->line[from], before->line[from], page_row_size) == 0;
      compared = from;
    }
    // The screen shows `before`: a row that has not changed is there already.
    if (before && unchanged) continue;
    if (from != spread_from) {
      spread(page->line[from], bytes_per_pixel, w, page->w);
      spread_from = from;
    }
    uintptr_t address = bmp_write_line(target, plan.picture_y + y);
    std::memcpy(reinterpret_cast<unsigned char*>(address) + x_bytes, row_bytes.data(), row_size);
  }
  bmp_unwrite_line(target);
  release_bitmap(target);
}

void show_page(BITMAP* page) {
  if (!copied) {
    show_video_bitmap(page);
    return;
  }
  // The pages take turns, so the page shown last still holds the picture on the screen.
  scale_page(page, screen, shown, last_shown);
  last_shown = page;
}

BITMAP* loading_page() { return copied ? page1 : screen; }

void show_loading_page() {
  if (copied && page1 && screen) show_page(page1);
}

bool create_memory_pages() {
  if (!page1) page1 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!page2) page2 = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (page2) clear_bitmap(page2);
  return page1 && page2;
}
