// Refused bitmap creations through a hooked copy of Allegro's system driver.
#include "bitmap_failures.h"

#include <allegro.h>

namespace {

SYSTEM_DRIVER* original = nullptr;  // the driver Allegro started with
SYSTEM_DRIVER hooked;               // its copy with the creation hook
bitmap_rule current_rule = nullptr;
int refused = 0;

BITMAP* create_or_refuse(int depth, int w, int h) {
  if (current_rule && current_rule(depth, w, h)) {
    refused++;
    return nullptr;
  }
  // Allegro's own creation, without the hook, then the hook back in place.
  system_driver = original;
  BITMAP* b = create_bitmap_ex(depth, w, h);
  system_driver = &hooked;
  return b;
}

}  // namespace

void fail_bitmaps(bitmap_rule rule) {
  refused = 0;
  current_rule = rule;
  if (rule && system_driver != &hooked) {
    original = system_driver;
    hooked = *original;
    hooked.create_bitmap = create_or_refuse;
    system_driver = &hooked;
  } else if (!rule && original && system_driver == &hooked) {
    system_driver = original;
  }
}

int refused_bitmaps() { return refused; }
