// Before the library starts: which folder's Data/ the game takes, and the generated window
// icon, as the X library will be given it.
#include "build_info.h"
#include "headless.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "app/app.h"
#include "data_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch tree: a working folder, an executable's folder and an installed data folder
// beside it, each given a Data/ or not, and a folder MROWLIX_DATA may name.
class DataFolders : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mrowlix_launch_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root = name;
    work = root / "work";
    exe = root / "prefix" / "games";
    installed = (exe / MROWLIX_INSTALLED_DATA).lexically_normal();
    other = root / "other";
    arrange();
  }
  void TearDown() override {
    if (chdir("/") == 0) fs::remove_all(root);
  }
  // The three folders again, none holding Data/, and the working folder entered.
  void arrange() {
    ASSERT_EQ(chdir("/"), 0);
    fs::remove_all(root);
    for (const fs::path& p : {work, exe, other}) fs::create_directories(p);
    ASSERT_EQ(chdir(work.c_str()), 0);
  }
  void give_data(const fs::path& folder) { fs::create_directories(folder / "Data"); }
  // A Data/ with the generator's mark: the game's own.
  void give_marked_data(const fs::path& folder) {
    give_data(folder);
    std::ofstream(folder / "Data" / DATA_MARK_NAME) << DATA_MARK_TEXT;
  }

  fs::path root, work, exe, installed, other;
};

// Where the data is, and which folder must be taken.
enum place { NONE, WORK, EXE, INSTALLED, OTHER };

// What the working folder holds.
enum work_data { NO_DATA, STRAY, MARKED };

// One arrangement of Data/ folders and what the lookup must answer.
struct data_case {
  const char* name;
  work_data work;                    // the working folder's Data/
  bool exe, installed, other;        // which other folders hold a Data/
  place env;                         // the folder MROWLIX_DATA names; NONE: unset
  place expected;                    // the folder taken; NONE: no data found
};

const data_case DATA_CASES[] = {
    {"the executable's folder comes first", MARKED, true, true, false, NONE, EXE},
    {"then the installed data folder", MARKED, false, true, false, NONE, INSTALLED},
    {"a stray Data/ where the game starts is passed over", STRAY, false, true, false, NONE, INSTALLED},
    {"the current folder last, when its Data/ is the game's own", MARKED, false, false, false, NONE, WORK},
    {"a stray Data/ alone is no data", STRAY, false, false, true, NONE, NONE},
    {"none of them", NO_DATA, false, false, true, NONE, NONE},
    {"MROWLIX_DATA overrides every other", MARKED, true, true, true, OTHER, OTHER},
    {"MROWLIX_DATA without Data/ is not replaced by another", MARKED, true, true, false, OTHER, NONE},
};

}  // namespace

TEST_F(DataFolders, FirstFolderHoldingDataIsTaken) {
  for (const data_case& c : DATA_CASES) {
    arrange();
    if (c.work == STRAY) give_data(work);
    if (c.work == MARKED) give_marked_data(work);
    if (c.exe) give_data(exe);
    if (c.installed) give_data(installed);
    if (c.other) give_data(other);
    const std::string env = c.env == OTHER ? other.string() : "";
    std::string tried;
    const std::string got = find_data_folder(exe.string(), c.env == OTHER ? env.c_str() : nullptr, &tried);
    const std::string expected = c.expected == WORK        ? "."
                                 : c.expected == EXE       ? exe.string()
                                 : c.expected == INSTALLED ? installed.string()
                                 : c.expected == OTHER     ? other.string()
                                                           : "";
    EXPECT_EQ(got, expected) << c.name;
    if (c.expected == NONE && c.env == NONE) {
      EXPECT_EQ(tried, (exe / "Data").string() + ", " + (installed / "Data").string() + ", ./Data (with its " +
                           DATA_MARK_NAME + ")")
          << c.name;
    }
    if (c.expected == NONE && c.env == OTHER) {
      EXPECT_EQ(tried, (other / "Data").string()) << c.name;
    }
  }
}

TEST_F(DataFolders, PlainFileNamedDataIsNoDataFolder) {
  std::ofstream(work / "Data") << "not a folder";
  give_data(exe);
  std::string tried;
  EXPECT_EQ(find_data_folder(exe.string(), nullptr, &tried), exe.string());
}

TEST_F(DataFolders, EmptyEnvironmentValueAndUnknownExecutableFolder) {
  give_data(installed);
  std::string tried;
  // An empty MROWLIX_DATA counts as unset; without the executable's folder only the game's own
  // ./Data is left.
  EXPECT_EQ(find_data_folder(exe.string(), "", &tried), installed.string());
  EXPECT_EQ(find_data_folder("", "", &tried), "");
  EXPECT_EQ(tried, std::string("./Data (with its ") + DATA_MARK_NAME + ")");
}

// The generated window icon: the game's reader takes it, 48 pixels square, transparent in
// the corners and with the head filling most of it.
TEST(IconXpm, GeneratedWindowIconIsReadable) {
  ASSERT_EQ(chdir(MROWLIX_DATA_DIR), 0);
  std::vector<std::string> lines;
  const char* why = icon_problem(ICON_FILE, &lines);
  ASSERT_EQ(why, nullptr) << why;
  int w, h, colours, key;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "%d %d %d %d", &w, &h, &colours, &key), 4);
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 48);
  std::string none;
  for (int c = 1; c <= colours; c++)
    if (lines[c].substr(key) == " c None") none = lines[c].substr(0, key);
  ASSERT_FALSE(none.empty()) << "no transparent colour";
  int opaque = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) opaque += lines[1 + colours + y].substr(x * key, key) != none;
  const std::string& top = lines[1 + colours], &bottom = lines[colours + h];
  EXPECT_EQ(top.substr(0, key), none);
  EXPECT_EQ(top.substr((w - 1) * key, key), none);
  EXPECT_EQ(bottom.substr(0, key), none);
  EXPECT_EQ(bottom.substr((w - 1) * key, key), none);
  EXPECT_GT(opaque, w * h / 2) << "the head covers too little of the icon to read at 48 pixels";
}

namespace {

// The whole of a file of the sources.
std::string source_file(const char* name) {
  std::ifstream in(std::string(MROWLIX_SOURCE_DIR) + "/" + name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The README is the short version a new player reads whole: at most 12,000 bytes, starting with
// the two commands that set everything up, the long text in the manual it points to.
TEST(Readme, IsShortAndStartsWithTheTwoCommands) {
  const std::string readme = source_file("README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_LE(readme.size(), 12000u);
  const size_t play = readme.find("scripts/play "), test = readme.find("scripts/test ");
  EXPECT_LT(play, readme.find("\n## ")) << "scripts/play comes before the first section";
  EXPECT_LT(test, readme.find("\n## ")) << "scripts/test comes before the first section";
  EXPECT_NE(readme.find("docs/MANUAL.md"), std::string::npos);
  EXPECT_FALSE(source_file("docs/MANUAL.md").empty());
}

// A switch or display word added to the shell's tables is also described for players: in
// the README's table and in the man page (--help prints the tables themselves).
TEST(SwitchWords, EveryWordIsInTheReadmeAndTheManPage) {
  const std::string readme = source_file("README.md"), man = source_file("dist/mrowlix.6.in");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(man.empty());
  for (const switch_word& s : SWITCH_WORDS) {
    EXPECT_NE(readme.find(std::string("`") + s.word + "`"), std::string::npos) << s.word << " is not in README.md";
    EXPECT_NE(man.find(std::string(".B ") + s.word), std::string::npos) << s.word << " is not in the man page";
    EXPECT_NE(s.help[0], '\0') << s.word << " has nothing for --help";
  }
  for (const display_word& d : DISPLAY_WORDS) {
    EXPECT_NE(readme.find(std::string("`") + d.word + "`"), std::string::npos) << d.word << " is not in README.md";
    EXPECT_NE(man.find(std::string(".B ") + d.word), std::string::npos) << d.word << " is not in the man page";
    EXPECT_NE(d.help[0], '\0') << d.word << " has nothing for --help";
  }
}
