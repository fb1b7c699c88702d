// The program shell: the switch words, start-up of the library, the screen mode and the
// data, the end of a frame (its rate readout, the page shown, the pacing), and shutdown.
#include <allegro.h>

#include "platform/platform.h"
#include "input/input.h"
#include "draw/draw.h"
#include "sound/sound.h"
#include "screens/screens.h"
#include "settings/settings.h"
#include "app/app.h"
#include "sim/sim.h"

#include "build_info.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

bool set_low_fps, set_immortality, set_double_buffering, set_no_sound, set_fast, set_mutant, set_windowed;
bool set_no_flash, set_classic, set_synctest;
int set_display = DISPLAY_PLAIN;
bool shut_down;
BITMAP* page1;
BITMAP* page2;
BITMAP* active_page;
std::atomic<int> ticks{0};
int frame;
float fps;

const int FULL_RATE = 60;  // frames a second
const int LOW_RATE = 30;   // frames a second with "low_fps"
const int FALLBACK_DEPTH = 32;  // when the desktop's depth is unknown or palette-based
const int UNKNOWN_DEPTH = 0;    // desktop_color_depth() could not tell
const int PALETTE_DEPTH = 8;
const int READOUT_X = 2;   // the frame-rate readout's corner
const int READOUT_Y = 2;
const int AMBIENT_VOLUME = 255;    // the cave's murmur: full volume, centred, normal speed, looping
const int AMBIENT_PAN = 128;
const int AMBIENT_FREQUENCY = 1000;
// The longest a frame sleeps for its tick at once: a timer that stops leaves the game looking again.
const std::chrono::milliseconds LONGEST_SLEEP(100);

// The library's background thread (window events, sound mixing) wakes every millisecond. Started
// with this much timer slack it wakes about a third as often, still several times a frame.
const unsigned long BACKGROUND_SLACK_NS = 4000000;

static std::mutex tick_mutex;               // held while a tick is counted, so a sleeper cannot miss it
static std::condition_variable tick_came;   // wakes the frame loop when a tick is counted

// Every switch word, the flag it sets and what --help says of it, in the order --help lists them.
const switch_word SWITCH_WORDS[SWITCH_WORD_COUNT] = {
    {"windowed", &set_windowed, "play in a window instead of full screen"},
    {"low_fps", &set_low_fps, "run at 30 frames a second instead of 60"},
    {"no_sound", &set_no_sound, "play silently"},
    {"immortality", &set_immortality, "human players take no damage"},
    {"mutant", &set_mutant, "in a two-player game, a black cat is always the mutant"},
    {"no_flash", &set_no_flash, "the menu never flashes"},
    {"classic", &set_classic,
     "the game exactly as it always was: no first-start screen, no helpers, the settings' display ignored"},
    {"synctest", &set_synctest,
     "check every frame: the fight saved, run 7 frames ahead twice and compared; the first difference ends the game"},
    {"double_buffering", &set_double_buffering, "accepted, no effect"},
    {"fast", &set_fast, "accepted, no effect"},
};

// Every display word, the display it picks and what --help says of it; of several, the last one given counts.
const display_word DISPLAY_WORDS[DISPLAY_WORD_COUNT] = {
    {"scale2", DISPLAY_SCALE_2, "a 1280x960 window, the picture doubled"},
    {"scale3", DISPLAY_SCALE_3, "a 1920x1440 window, the picture tripled"},
    {"fit", DISPLAY_FIT, "full screen at the desktop's size, the largest whole scale, centred"},
    {"fit_any", DISPLAY_FIT_ANY, "the same at the largest scale that keeps the picture's shape"},
    {"scale1", DISPLAY_PLAIN, "the 640x480 screen, as without a display word"},
};

// Sets the flag of one switch word; false when the word is none. A word may also be written
// with two dashes before it ("--windowed"); "-w" is "windowed", and "fullscreen" asks for full
// screen over a "windowed" the settings file gave.
bool apply_switch_word(const char* word) {
  if (!word) return false;
  if (word[0] == '-' && word[1] == '-' && word[2]) word += 2;
  if (std::strcmp(word, "-w") == 0) word = "windowed";
  if (std::strcmp(word, FULL_SCREEN_WORD) == 0) {
    set_windowed = false;
    return true;
  }
  for (const switch_word& s : SWITCH_WORDS) {
    if (std::strcmp(word, s.word) != 0) continue;
    *s.flag = true;
    return true;
  }
  for (const display_word& d : DISPLAY_WORDS) {
    if (std::strcmp(word, d.word) != 0) continue;
    set_display = d.display;
    return true;
  }
  return false;
}

// Whether a word is a switch word or a display word, written any way apply_switch_word takes it.
bool is_switch_word(const char* word) {
  if (!word) return false;
  if (word[0] == '-' && word[1] == '-' && word[2]) word += 2;
  if (std::strcmp(word, "-w") == 0 || std::strcmp(word, FULL_SCREEN_WORD) == 0) return true;
  for (const switch_word& s : SWITCH_WORDS)
    if (std::strcmp(word, s.word) == 0) return true;
  for (const display_word& d : DISPLAY_WORDS)
    if (std::strcmp(word, d.word) == 0) return true;
  return false;
}

// Sets a flag for every argument, the program's own name included, that is exactly a switch word.
void read_switches(int argc, char** argv) {
  for (int i = 0; i < argc; i++) apply_switch_word(argv[i]);
}

// The display word and window choice in force, as the desktop lets them be shown.
static int chosen_display() {
  int w = 0, h = 0;
  if (get_desktop_resolution(&w, &h) != 0) w = h = 0;
  return display_for(set_display, set_windowed, w, h);
}

// Opens the display the switch words ask for; false when none opened. `strict`: full screen or a
// window exactly as asked, else the library may fall back from full screen to a window.
static bool open_display(bool strict) {
  const int display = chosen_display();
  // A display word that cannot be had says so and leaves the game its 640x480 mode.
  if (display != DISPLAY_PLAIN && open_scaled_display(display, nullptr)) return true;
  const int driver = set_windowed ? GFX_AUTODETECT_WINDOWED : strict ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT;
  // The virtual height holds the two video pages one above the other.
  if (set_gfx_mode(driver, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 2 * SCREEN_HEIGHT) == 0) return true;
  return set_gfx_mode(driver, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0;
}

// Tries the three screen modes in turn; ends the process when none can be set.
static void set_screen_mode() {
  if (open_display(false)) return;
  if (set_gfx_mode(GFX_SAFE, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0) return;
  set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
  allegro_message("Unable to set any graphic mode\n%s\n", allegro_error);
  exit(-1);
}

// What every new screen mode is given: the palette, the game running on in the background, the
// window's title and its close button.
static void dress_the_screen() {
  set_palette(desktop_palette);
  // The game goes on while its window is in the background.
  set_display_switch_mode(SWITCH_BACKGROUND);
  set_window_title("Mrowlix " MROWLIX_VERSION);
  set_close_button_callback(close_button_pressed);
}

bool switch_display(int display, bool windowed, std::string* why) {
  if (!system_driver || system_driver->id == SYSTEM_NONE || !gfx_driver) {
    *why = "there is no display to change";
    return false;
  }
  // Video pages would not outlive a new mode; memory pages (every X window's) do.
  if ((page1 && !is_memory_bitmap(page1)) || (page2 && !is_memory_bitmap(page2))) {
    *why = "this display cannot change while the game runs";
    return false;
  }
  const int old_display = set_display;
  const bool old_windowed = set_windowed;
  set_display = display;
  set_windowed = windowed;
  forget_display();
  // Whatever keys were let go while the window changed were never seen to go up.
  forget_held_keys();
  if (open_display(true)) {
    use_copied_pages(true);
    dress_the_screen();
    return true;
  }
  *why = std::string(windowed ? "no window" : "no full screen") + " could be opened" +
         (allegro_error[0] ? std::string(" (") + allegro_error + ")" : std::string());
  set_display = old_display;
  set_windowed = old_windowed;
  forget_display();
  if (open_display(false)) {
    use_copied_pages(true);
    dress_the_screen();
    return false;
  }
  std::fprintf(stderr, "mrowlix: the display was lost while changing it: %s\n", why->c_str());
  exit(-1);
}

bool showing_window() { return gfx_driver && is_windowed_mode(); }

bool toggle_window(std::string* problem) {
  const bool to_window = !showing_window();
  int display = set_display;
  std::vector<settings_entry> remembered = {{"game", "switches", to_window ? "yes" : "no", true}};
  // A window of its own size goes full screen as large as it fits.
  if (!to_window && (display == DISPLAY_SCALE_2 || display == DISPLAY_SCALE_3)) {
    display = DISPLAY_FIT;
    remembered.push_back({"game", "scale", "fit", false});
  }
  std::string why;
  if (!switch_display(display, to_window, &why)) {
    *problem = why;
    return false;
  }
  if (!save_settings(settings_path(), remembered, &why)) {
    *problem = "not remembered: " + why;
    return false;
  }
  return true;
}

void read_display_keys() {
  const bool alt = key[KEY_ALT] || key[KEY_ALTGR];
  if (!alt || !(key_pressed[KEY_ENTER] || key_pressed[KEY_ENTER_PAD])) return;
  // Alt+Enter is the display's: the screen shown never sees this Enter.
  key_pressed[KEY_ENTER] = key_pressed[KEY_ENTER_PAD] = false;
  std::string problem;
  if (toggle_window(&problem)) return;
  std::fprintf(stderr, "mrowlix: Alt+Enter: %s\n", problem.c_str());
  show_notice(problem);
}

// Starts the sound. Without a device the game plays silently and says so in one line, in
// place of the sound library's own complaints about the missing card; when a device opens,
// whatever the library said is passed on unchanged.
static void start_sound() {
  if (set_no_sound) {
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    return;
  }
  // The library writes straight to the stderr descriptor, so that is what is held aside.
  std::fflush(stderr);
  FILE* held = std::tmpfile();
  const int saved = held ? dup(STDERR_FILENO) : -1;
  if (saved >= 0) dup2(fileno(held), STDERR_FILENO);
  const int result = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  const bool silent = result != 0 || !digi_driver || digi_driver->id == DIGI_NONE;
  if (silent) {
    std::fprintf(stderr, "mrowlix: no sound device could be opened%s%s%s: playing silently\n",
                 allegro_error[0] ? " (" : "", allegro_error, allegro_error[0] ? ")" : "");
  } else if (saved >= 0) {
    std::rewind(held);
    char line[256];
    while (std::fgets(line, sizeof line, held)) std::fputs(line, stderr);
  }
  if (held) std::fclose(held);
}

// Loads every picture and sample; false with the reason on stderr.
bool load_game(const char* who) {
  if (!load_everything()) {
    std::fprintf(stderr, "%s: cannot load %s\n", who, load_failure_detail());
    return false;
  }
  return true;
}

// Loads every picture and sample; a failure names itself and ends the process.
void load_or_exit() {
  if (!load_game("mrowlix")) exit(-1);
}

// The cave's murmur, looping under every screen until the end.
void start_ambience() {
  if (sound[SND_AMBIENT]) play_sample(sound[SND_AMBIENT], AMBIENT_VOLUME, AMBIENT_PAN, AMBIENT_FREQUENCY, 1);
}

// The frame-rate readout in the top left corner of a finished page, or the text given in its place.
void draw_rate_readout(BITMAP* page, const char* text, const sim_state* shown) {
  // A paused fight's picture stands still, the readout it was paused with included.
  if ((shown ? shown->paused : fight_paused())) return;
  char rate[32];
  std::snprintf(rate, sizeof rate, "[FPS: %.1f]", fps);
  // The frame rate in its blue; a readout of its own (the network's) in light grey, to be read.
  textout_ex(page, font, text ? text : rate, READOUT_X, READOUT_Y, text ? makecol(224, 224, 224) : makecol(0, 0, 255), 0);
}

// allegro_init, whose background thread is started with a few milliseconds of timer slack; the
// slack is the main thread's own again afterwards, before the timer's thread is made.
static int start_library() {
#ifdef __linux__
  const int own_slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  prctl(PR_SET_TIMERSLACK, BACKGROUND_SLACK_NS, 0, 0, 0);
  const int result = allegro_init();
  if (own_slack > 0) prctl(PR_SET_TIMERSLACK, (unsigned long)own_slack, 0, 0, 0);
  return result;
#else
  return allegro_init();
#endif
}

// Starts the library, the screen, the input, the sound and the timer, then loads the data.
void init() {
  // Without a display or a console there is no system driver, and every later call would crash.
  if (start_library() != 0) {
    std::fprintf(stderr, "mrowlix: cannot start Allegro: %s\n", allegro_error[0] ? allegro_error : "no display");
    exit(-1);
  }
  guard_the_endings();
  int depth = desktop_color_depth();
  // Our pictures need true colour; a palette desktop would show them wrong.
  if (depth == UNKNOWN_DEPTH || depth == PALETTE_DEPTH) depth = FALLBACK_DEPTH;
  set_color_depth(depth);
  set_screen_mode();
  use_copied_pages();
  warn_of_an_odd_display();

  dress_the_screen();

  // None of these is fatal: without a sound device the game runs silently.
  install_timer();
  install_keyboard();
  three_finger_flag = FALSE;  // Ctrl+Alt+End would end a fight with SIGTERM; F12 and the menu are the ways out
  install_mouse();
  start_gamepads();
  start_sound();
  start_sound_settings();

  // The timer runs during loading, so the first readout counts the loading time too.
  install_int_ex(ticker, BPS_TO_TIMER(set_low_fps ? LOW_RATE : FULL_RATE));
  if (first_start_pending) run_first_start();
  load_or_exit();
}

// Creates the two pages, each the size of the physical screen mode; 640x480 in memory where they are copied.
bool create_pages() {
  if (copied_pages()) return create_memory_pages();
  const int w = gfx_driver ? gfx_driver->w : 0;
  const int h = gfx_driver ? gfx_driver->h : 0;
  page1 = create_video_bitmap(w, h);
  page2 = create_video_bitmap(w, h);
  return page1 && page2;
}

// Shuts the library down.
void deinit() {
  clear_keybuf();
  allegro_exit();
}

// The frame-rate readout over the page drawn, the page shown and the pages exchanged, the wait
// for the timer and, once a second, the frame rate measured.
void finish_frame(const char* readout, const sim_state* shown) {
  draw_rate_readout(active_page, readout, shown);
  show_page(active_page);
  active_page = active_page == page1 ? page2 : page1;
  pace_frame();
}

// Waits for the frame's tick and, once a second, measures the frame rate.
void pace_frame() {
  // One step and one drawing per tick, never more; a backlog is run off without waiting.
  // The loop sleeps until the tick comes, waking once a frame.
  if (frame > ticks) {
    std::unique_lock<std::mutex> hold(tick_mutex);
    while (frame > ticks) tick_came.wait_for(hold, LONGEST_SLEEP);
  }
  frame++;

  const int rate = set_low_fps ? LOW_RATE : FULL_RATE;
  // One reading of the counter, so the rate is computed over the same ticks that were tested.
  const int counted = ticks;
  if (counted > rate) {
    fps = (float)((double)frame * rate / counted);
    ticks = 0;
    frame = 0;
  }
}

// The timer callback, on the library's timer thread: it counts and wakes the frame loop.
void ticker() {
  {
    std::lock_guard<std::mutex> hold(tick_mutex);
    ticks++;
  }
  tick_came.notify_one();
}
