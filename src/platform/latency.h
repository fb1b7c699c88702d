// From a key to the picture that answers it, the window's part: its key events taken in just
// before a frame reads its keys, the finished page sent to the screen at once, and when the
// last page went to the screen, for the frame log.
#ifndef MROWLIX_LATENCY_H
#define MROWLIX_LATENCY_H

struct BITMAP;

// Takes in the key events the window has for the program now, rather than at the library's
// next look (its background thread looks every few milliseconds).
void take_window_input();
// Sends the page just shown to the screen now and waits until the display has it, rather than
// leaving its last rows in the library's buffer until its next look; notes when and which page.
void send_page_now(BITMAP* page);

long long clock_us();              // the time now, in microseconds since the epoch
extern BITMAP* last_shown_page;    // the page sent to the screen last
extern long long last_shown_at_us; // when it was there

#endif
