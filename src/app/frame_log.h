// The frame log: with MROWLIX_FRAME_LOG naming a file, a line for every frame (its number, when
// its keys were read and its page shown, whether the rules' key scan ran, the keys that went down
// at it, and what the page shows) and a line for every key event the library hears, so that a
// benchmark can tell which page first answered a key.
#ifndef MROWLIX_FRAME_LOG_H
#define MROWLIX_FRAME_LOG_H

struct BITMAP;
struct sim_state;

// The environment variable naming the frame log's file; without it nothing is logged.
#define FRAME_LOG_VARIABLE "MROWLIX_FRAME_LOG"

// Notes that this frame's keys were read, and whether the rules' key scan ran in it. The first
// call opens the log the environment asks for; a file that cannot be written is named on stderr
// and the game plays on without a log.
void log_keys_read(bool scanned);
// Notes what a page was just painted from: the state (null: a picture of the program's own).
void log_page_painted(BITMAP* page, const sim_state* from);
// Writes the frame's line, with the page sent to the screen last, as it was painted.
void log_frame_shown();

#endif
