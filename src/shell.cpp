// The program shell: switch words, start-up, one frame's update and redraw, shutdown.
#include "mrowlix.h"

bool set_low_fps, set_immortality, set_double_buffering, set_no_sound, set_fast, set_mutant, set_windowed;
bool shut_down;
BITMAP* page1;
BITMAP* page2;
BITMAP* active_page;
std::atomic<int> ticks{0};
int frame;
float fps;
obj_data* cp;

void read_switches(int, char**) {}
void init() {}
void deinit() {}
void update() {}
void redraw() {}
void ticker() {}
