// Lines of words broken to fit a width, for the messages of the online screens: a long refusal
// or error is shown whole over several lines, never cut at the screen's edges.
#ifndef MROWLIX_APP_WRAP_H
#define MROWLIX_APP_WRAP_H

#include <string>
#include <vector>

// The text broken at spaces into lines no wider than `width` as `measure` counts (a word wider
// than a line on its own is broken where it must be); every byte of the text but the spaces
// broken at is kept, in order.
std::vector<std::string> wrap_words(const std::string& text, int width, int (*measure)(const std::string&));

#endif
