// mrowlix_assets [--only FILE] DATA_DIR [REVIEW_DIR]: makes every picture and sound of the
// game, or with --only the one sheet or sample named FILE (such as cat_black.bmp).
#include "generator.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

// The mark of a whole run: a line that tells the game this Data/ is its own, wherever it lies.
static bool write_data_mark(const std::string& data) {
  std::ofstream out(data + "/" + DATA_MARK_NAME, std::ios::binary | std::ios::trunc);
  out << DATA_MARK_TEXT;
  return bool(out.flush());
}

int main(int argc, char** argv) {
  const char* only = nullptr;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--only") == 0) {
    only = argc > 2 ? argv[2] : "";
    first = 3;
  }
  if (argc <= first || argc > first + 2 || (only && !*only)) {
    std::fprintf(stderr, "usage: %s [--only FILE] DATA_DIR [REVIEW_DIR]\n", argv[0]);
    return 2;
  }
  std::string data = argv[first];
  std::string review = argc > first + 1 ? argv[first + 1] : data + "/../review";
  bool sheet = only && is_sheet_file(only), sample = only && is_sample_file(only);
  if (only && !sheet && !sample) {
    std::fprintf(stderr, "%s: %s is none of the game's sheets or samples\n", argv[0], only);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(sheet ? data : data + "/" + SAMPLE_SUBFOLDER, ec);
  std::filesystem::create_directories(review, ec);
  bool ok = sheet    ? make_sheet_file(only, data, review)
            : sample ? make_sample_file(only, data, review)
                     : make_pictures(data, review) && make_sounds(data, review) &&
                           make_icons(data, data + "/../icons", review) && write_data_mark(data);
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the game data\n", argv[0]);
    return 1;
  }
  return 0;
}
