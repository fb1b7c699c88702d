// The generator's --only switch: it writes the one sheet or sample it is named, with its
// review pictures, byte for byte as the full run wrote it into the build's Data/, and it
// refuses a name the game does not load with one line on stderr and status 2, writing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where the build put the generator, beside Data/.
std::string generator() { return std::string(MROWLIX_DATA_DIR) + "/mrowlix_assets"; }

std::vector<char> bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Every file below a folder, as paths relative to it; none when the folder is missing.
std::vector<std::string> files_below(const fs::path& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
  return out;
}

// A fresh folder for each test; the generator's words go in `args`, its stderr is kept.
class GeneratorOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(generator())) GTEST_SKIP() << "no generator at " << generator();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / ("mrowlix_only_" + std::to_string((long)getpid()) + "_" + info->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    if (!root.empty()) fs::remove_all(root);
  }
  // Runs the generator with these words; its exit status, -1 when it did not exit.
  int run(const std::string& args) {
    std::string cmd = "'" + generator() + "' " + args + " > /dev/null 2> '" + (root / "stderr").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The lines the last run wrote on stderr.
  std::vector<std::string> stderr_lines() {
    std::ifstream f(root / "stderr");
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
  }
  fs::path root;
};

// One file to make alone: where it lands in Data/ and the stem its review pictures carry.
struct only_case {
  const char* name;    // the word after --only
  const char* path;    // the file below Data/
  const char* review;  // what every review picture's name holds
};

const only_case ONE_FILE[] = {
    {"cat_black.bmp", "cat_black.bmp", "cat_black"},  // a cat: its sheet, its strips over the arena
    {"corpse_05.bmp", "corpse_05.bmp", "corpse_05"},  // a flash picture: its maker takes its number
    {"various.bmp", "various.bmp", "various"},        // a sheet cut into many sprites
    {"attack_03.wav", "Sfx/attack_03.wav", "attack_03"},  // a cry
    {"cave.wav", "Sfx/cave.wav", "cave"},                 // the loop, left as it comes
    {"brutal_07.wav", "Sfx/brutal_07.wav", "brutal_07"},  // an echo of its own, whatever echoed before it
    {"Vermisong.wav", "Sfx/Vermisong.wav", "Vermisong"},  // the last sample a full run makes, echoing too
};

TEST_F(GeneratorOnly, WritesJustTheNamedFileAsTheFullRunDid) {
  for (const only_case& c : ONE_FILE) {
    SCOPED_TRACE(c.name);
    fs::path data = root / c.name / "Data", review = root / c.name / "review";
    ASSERT_EQ(run(std::string("--only ") + c.name + " '" + data.string() + "' '" + review.string() + "'"), 0);
    EXPECT_EQ(files_below(data), std::vector<std::string>{c.path});
    std::vector<char> alone = bytes_of((data / c.path).string());
    EXPECT_FALSE(alone.empty());
    EXPECT_TRUE(alone == bytes_of(std::string(MROWLIX_DATA_DIR) + "/Data/" + c.path))
        << "differs from the full run's file";
    std::vector<std::string> pictures = files_below(review);
    EXPECT_FALSE(pictures.empty()) << "no review picture";
    for (const std::string& p : pictures) EXPECT_NE(p.find(c.review), std::string::npos) << p;
  }
}

// Words that name no file the game loads, and what the one stderr line must mention.
struct refused_case {
  const char* args;   // after the generator's name; D and R stand for the two folders
  const char* said;   // a word the stderr line holds
};

const refused_case REFUSED[] = {
    {"--only nope.bmp D R", "nope.bmp"},                    // no such sheet
    {"--only Sfx/attack_03.wav D R", "Sfx/attack_03.wav"},  // a path, not a file name
    {"--only cat_black D R", "cat_black"},                  // no extension
    {"--only CAT_BLACK.BMP D R", "CAT_BLACK.BMP"},          // names are matched exactly
    {"--only D", "usage"},                                  // no folder left after the name
    {"--only", "usage"},                                    // no name
    {"--only cat_black.bmp D R extra", "usage"},            // a word too many
};

TEST_F(GeneratorOnly, RefusesANameTheGameDoesNotLoadAndWritesNothing) {
  for (const refused_case& c : REFUSED) {
    SCOPED_TRACE(c.args);
    std::string args;
    std::istringstream words(c.args);
    for (std::string w; words >> w;)
      args += " '" + (w == "D" ? (root / "Data").string() : w == "R" ? (root / "review").string() : w) + "'";
    EXPECT_EQ(run(args), 2);
    std::vector<std::string> lines = stderr_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(root / "Data"));
    EXPECT_FALSE(fs::exists(root / "review"));
  }
}

}  // namespace
