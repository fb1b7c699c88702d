// The asset generator: every picture and sound of the game, made from code.
#ifndef MROWLIX_GENERATOR_H
#define MROWLIX_GENERATOR_H

#include <string>

// Writes the 17 sheets into data_dir and review pictures into review_dir; false on a write error.
bool make_pictures(const std::string& data_dir, const std::string& review_dir);
// Writes the 47 samples into data_dir/Sfx and review pictures into review_dir; false on a write error.
bool make_sounds(const std::string& data_dir, const std::string& review_dir);
// Writes the window icon into data_dir, the installed PNGs and SVG into icon_dir; false on a write error.
bool make_icons(const std::string& data_dir, const std::string& icon_dir, const std::string& review_dir);

#endif
