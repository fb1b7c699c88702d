// mrowlix_assets DATA_DIR [REVIEW_DIR]: makes every picture and sound of the game.
#include "generator.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR [REVIEW_DIR]\n", argv[0]);
    return 2;
  }
  std::string data = argv[1];
  std::string review = argc > 2 ? argv[2] : data + "/../review";
  std::error_code ec;
  std::filesystem::create_directories(data + "/Sfx", ec);
  std::filesystem::create_directories(review, ec);
  if (!make_pictures(data, review) || !make_sounds(data, review) || !make_icons(data, data + "/../icons", review)) {
    std::fprintf(stderr, "%s: could not write the game data\n", argv[0]);
    return 1;
  }
  return 0;
}
