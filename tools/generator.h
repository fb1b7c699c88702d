// The asset generator: every picture and sound of the game, made from code.
#ifndef MROWLIX_GENERATOR_H
#define MROWLIX_GENERATOR_H

#include <string>

// Writes the 17 sheets into data_dir and review pictures into review_dir; false on a write error.
bool make_pictures(const std::string& data_dir, const std::string& review_dir);
// Writes the 47 samples into data_dir/Sfx and review pictures into review_dir; false on a write error.
bool make_sounds(const std::string& data_dir, const std::string& review_dir);

// True when `file` (such as "cat_black.bmp") is one of the sheets the generator makes.
bool is_sheet_file(const std::string& file);
// Writes that one sheet into data_dir and its review pictures into review_dir, as a full run does.
bool make_sheet_file(const std::string& file, const std::string& data_dir, const std::string& review_dir);
// True when `file` (such as "attack_03.wav") is one of the samples the generator makes.
bool is_sample_file(const std::string& file);
// Writes that one sample into data_dir/Sfx and its spectrogram into review_dir, as a full run does.
bool make_sample_file(const std::string& file, const std::string& data_dir, const std::string& review_dir);

// Lets a maker that takes nothing stand in a table beside the makers that take a number.
template <typename T, T (*MAKE)()>
T no_param(int) {
  return MAKE();
}

#endif
