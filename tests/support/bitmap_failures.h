// Refused bitmap creations, as when memory runs out: Allegro asks its system driver first, so a
// test can hook that and say no to the bitmaps a rule picks.
#ifndef MROWLIX_TEST_BITMAP_FAILURES_H
#define MROWLIX_TEST_BITMAP_FAILURES_H

// Picks the creations to refuse by colour depth and size.
typedef bool (*bitmap_rule)(int depth, int w, int h);

// From now on creations that the rule picks fail; null lets every creation succeed again.
void fail_bitmaps(bitmap_rule rule);
// How many creations were refused since the last fail_bitmaps call.
int refused_bitmaps();

#endif
