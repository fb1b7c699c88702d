// The platform under the game: Allegro's window and pages, the timer and the frame's pace, the
// switch words, the scaled display, and the safeguards against a lost display and signals.
// Every global is declared here and defined once in the .cpp file named beside it.
#ifndef MROWLIX_PLATFORM_H
#define MROWLIX_PLATFORM_H

#include "platform/platform_state.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct BITMAP;
struct sim_state;

// ---------------------------------------------------------------------------
// Program shell (shell.cpp; main.cpp holds only the entry point)
// ---------------------------------------------------------------------------

extern bool shut_down;             // the menu's exit button: end after this frame
extern std::atomic<int> ticks;     // timer ticks since the last rate measurement
extern int frame;                  // frames since the last rate measurement
extern float fps;                  // last measured frame rate

// A switch word, the flag it sets and what it does.
struct switch_word {
  const char* word;   // exactly as it must be given
  bool switch_settings::*flag;  // the switch set when it is given
  const char* help;   // one line for --help
};
const int SWITCH_WORD_COUNT = 10;
extern const switch_word SWITCH_WORDS[SWITCH_WORD_COUNT];  // every switch word

// A display word, the display it picks and what it does; of several, the last one given counts.
struct display_word {
  const char* word;   // exactly as it must be given
  int display;        // DISPLAY_PLAIN .. DISPLAY_FIT_ANY
  const char* help;   // one line for --help
};
const int DISPLAY_WORD_COUNT = 5;
extern const display_word DISPLAY_WORDS[DISPLAY_WORD_COUNT];  // every display word
const char* const FULL_SCREEN_WORD = "fullscreen";  // full screen, over the settings file's window

void read_switches(int argc, char** argv);  // sets the set_ flags from the switch words
bool apply_switch_word(const char* word);   // sets one switch word's flag; false for any other word
bool is_switch_word(const char* word);      // a word apply_switch_word takes; it sets nothing
// Starts the library, the screen (ends the process when none opens), the keyboard and the mouse.
void start_platform();
void start_sound();                         // the sound device, or silence and one line saying so
void start_ticker();                        // the frame's timer, from now on
void deinit();                              // clear_keybuf and allegro_exit
// The readout over the drawn page (the frame rate, or the text given; none over a paused fight of
// the state shown), show, flip, pace, measure.
void finish_frame(const char* readout = nullptr, const sim_state* shown = nullptr);
void pace_frame();                          // waits for the frame's tick; measures the rate once a second
void ticker();                              // timer callback: one more tick
// "[FPS: 61.0]", or the text, in the top left corner; nothing over a paused fight of the state
// shown.
void draw_rate_readout(BITMAP* page, const char* text = nullptr, const sim_state* shown = nullptr);
bool create_pages();                        // page1 and page2, in video memory or copied; false when either cannot be made

// ---------------------------------------------------------------------------
// Scaled display (display.cpp): the 640x480 pages copied to a larger screen, or at scale 1 to an X window
// ---------------------------------------------------------------------------

const int MOST_DISPLAY_ATTEMPTS = 3;  // displays tried for one display word, best first

// The displays to try for a display word, best first, into out; how many. The desktop is
// 0x0 when its resolution cannot be read.
int display_attempts(int display, int desktop_w, int desktop_h, display_plan out[MOST_DISPLAY_ATTEMPTS]);
// Opens the first of the display's attempts that `open` (set_gfx_mode when null) accepts and
// says in one stderr line when it is not the one asked for or is larger than the desktop;
// false, said too, when none opened.
bool open_scaled_display(int display, bool (*open)(const display_plan& plan));
void use_scaled_display(const display_plan& plan);  // from now on pages are memory bitmaps, scaled to the screen
bool scaled_display();                              // whether a display word opened a scaled display
// Whether a plain display of this driver and size shows memory pages by copying their changed
// rows (the X window drivers at 640x480) rather than flipping video pages.
bool copies_plain_pages(int driver_id, int screen_w, int screen_h);
// On such a display (on any display when asked), from now on pages are memory bitmaps copied at
// scale 1; whether they are.
bool use_copied_pages(bool any_driver = false);
void forget_display();    // the screen's mode is about to change: no display is known, none copied to
// The room a window needs on the desktop beyond its picture: its frame, the desktop's panels.
const int WINDOW_ROOM = 64;
// The display that a display word gives in a window or full screen: fit and fit_any in a window
// are the doubled window where the desktop holds it, else the 640x480 window; any other word is
// itself. The desktop is 0x0 when unknown.
int display_for(int display, bool windowed, int desktop_w, int desktop_h);
bool copied_pages();      // whether the pages are memory bitmaps copied to the screen (scaled or not)
const display_plan& scaled_display_plan();          // where the scaled picture lands
// Copies a page onto the plan's picture rectangle of target, nearest-neighbour scaled; given
// `before`, the page target shows now, only the rows that differ from it.
void scale_page(BITMAP* page, BITMAP* target, const display_plan& plan, BITMAP* before = nullptr);
void show_page(BITMAP* page);    // a finished page onto the screen: page flip, or the scaled copy of its changed rows
BITMAP* loading_page();          // where the loading bar is drawn: the screen, or the first page when copied
void show_loading_page();        // puts the loading bar's page on the screen when pages are copied
bool create_memory_pages();      // page1 and page2 as 640x480 memory bitmaps

// ---------------------------------------------------------------------------
// Switching the display, window and full screen (shell.cpp)
// ---------------------------------------------------------------------------

// The screen opened anew for a display word and a window choice, which become the game's; false
// with why when it cannot be (the display then as it was; when even that is lost the game ends).
// Only memory pages outlive it: with video pages it is refused.
bool switch_display(int display, bool windowed, std::string* why);
bool showing_window();    // the game shows in a window, not full screen
extern std::atomic<bool> window_closed;  // the window's close button: end after this frame
void close_button_pressed();             // the close button's callback

// ---------------------------------------------------------------------------
// Lost display, ending signals, odd displays, a standard output that takes nothing (safeguards.cpp)
// ---------------------------------------------------------------------------

// The screen mode the game obtained and the display it runs on.
struct display_mode {
  int screen_w, screen_h;    // the mode set, SCREEN_W by SCREEN_H
  int screen_depth;          // bits per pixel of the screen
  int desktop_w, desktop_h;  // the display's whole size; 0 when unknown
  int desktop_depth;         // the display's own depth
  int picture_w, picture_h;  // the picture's size on a scaled display; 0: the plain 640x480 screen
};

// Once the library has started: a lost display or SIGHUP, SIGINT, SIGQUIT, SIGTERM end the
// game at once with one stderr line; signals ignored at start stay ignored, a closed stderr
// does not end the game, crashes go to whatever handled them before.
void guard_the_endings();
// One stderr line when the screen mode or the display is not what the game draws for.
void warn_of_an_odd_display();
// The line warn_of_an_odd_display prints for `mode`, written to `line`; false when the mode is right.
bool odd_display_warning(const display_mode& mode, char* line, size_t size);
// What was printed reached standard output; false after one stderr line saying why not.
bool output_written();

// ---------------------------------------------------------------------------
// The window's icon for today's desktops (window_icon.cpp)
// ---------------------------------------------------------------------------

// The checked XPM icon's strings as _NET_WM_ICON's values: width, height, then each pixel as
// ARGB (None clear), row by row; empty for strings that are no such icon.
std::vector<unsigned long> icon_cardinals(const std::vector<std::string>& lines);
// Sets _NET_WM_ICON on the game's X window from an XPM icon's strings; nothing without one.
void give_window_net_icon(const std::vector<std::string>& lines);

#endif
