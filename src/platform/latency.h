// From a key to the picture that answers it: the window's input taken in just before a frame
// reads its keys, the finished page sent to the screen at once, and the frame log that shows
// when each frame read its keys, when its page was shown and what that page showed.
#ifndef MROWLIX_LATENCY_H
#define MROWLIX_LATENCY_H

#include <allegro.h>

#include "sim/sim.h"

// The environment variable naming the frame log's file; without it nothing is logged.
#define FRAME_LOG_VARIABLE "MROWLIX_FRAME_LOG"

// Opens the frame log the environment asks for and starts noting the keys the library hears;
// a file that cannot be written is named on stderr and the game plays on without a log.
void open_frame_log();
void close_frame_log();  // the log's last lines written and the file closed
bool frame_log_open();   // whether frames are being logged

// Takes in the key events the window has for the program now, rather than at the library's
// next look (its background thread looks every few milliseconds).
void take_window_input();
// Sends the page just shown to the screen now and waits until the display has it, rather than
// leaving its last rows in the library's buffer until its next look.
void send_page_now();

// Notes that this frame's keys were read, and whether the rules' key scan ran in it.
void log_keys_read(bool scanned);
// Notes what a page was just painted from: the state (null: a picture of the program's own).
void log_page_painted(BITMAP* page, const sim_state* from);
// Writes the frame's line: when its keys were read, when `page` was shown, the keys that went
// down at its scan and what that page shows, as it was painted.
void log_page_shown(BITMAP* page);

#endif
