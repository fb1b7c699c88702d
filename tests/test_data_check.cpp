// Damaged sheets and samples: the checks turn them away before Allegro's loaders
// see them, the game's loading path gives null instead of crashing, and every
// input that once crashed a loader (fuzz/regressions) stays harmless.
#include "headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

typedef std::vector<uint8_t> bytes;

void put16(bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
void put32(bytes& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back((v >> (8 * i)) & 255);
}
void put_text(bytes& b, const char* s) { b.insert(b.end(), s, s + std::strlen(s)); }

// A BMP with the given header fields; the pixel rows hold `fill` bytes.
struct bmp_spec {
  int32_t width = 4, height = 3;
  unsigned bits = 24;
  uint32_t compression = 0;
  uint32_t info_size = 40;
  int palette_entries = 0;   // written between the headers and the pixels
  long pixel_bytes = -1;     // -1: exactly what the rows need
  uint8_t fill = 0x40;
};

bytes make_bmp(const bmp_spec& s) {
  long row = ((std::labs(s.width) * (long)s.bits + 31) / 32) * 4;
  long pixels = s.pixel_bytes >= 0 ? s.pixel_bytes : row * std::labs(s.height);
  uint32_t offset = 54 + 4 * s.palette_entries;
  bytes b;
  put_text(b, "BM");
  put32(b, offset + pixels);
  put32(b, 0);
  put32(b, offset);
  put32(b, s.info_size);
  put32(b, (uint32_t)s.width);
  put32(b, (uint32_t)s.height);
  put16(b, 1);
  put16(b, s.bits);
  put32(b, s.compression);
  put32(b, pixels);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int i = 0; i < s.palette_entries; i++) put32(b, (uint32_t)(i * 0x010101));
  b.insert(b.end(), pixels, s.fill);
  return b;
}

// A WAV: RIFF header, then the chunks as given.
struct wav_spec {
  unsigned format = 1, channels = 1, bits = 16;
  uint32_t rate = 8000;
  int frames = 40;
  bool data_before_format = false;
  long data_size = -1;        // -1: the size of the data written
  bool second_data = false;   // another data chunk after the first
  const char* tail = "";      // bytes after the last chunk
  long cut_to = -1;           // keep only this many bytes of the file
};

bytes make_wav(const wav_spec& s) {
  bytes fmt, data, body;
  put_text(fmt, "fmt ");
  put32(fmt, 16);
  put16(fmt, s.format);
  put16(fmt, s.channels);
  put32(fmt, s.rate);
  put32(fmt, s.rate * s.channels * s.bits / 8);
  put16(fmt, s.channels * s.bits / 8);
  put16(fmt, s.bits);
  long n = (long)s.frames * s.channels * s.bits / 8;
  put_text(data, "data");
  put32(data, s.data_size >= 0 ? (uint32_t)s.data_size : (uint32_t)n);
  for (long i = 0; i < n; i++) data.push_back((uint8_t)(i * 7));
  put_text(body, "WAVE");
  const bytes& first = s.data_before_format ? data : fmt;
  const bytes& second = s.data_before_format ? fmt : data;
  body.insert(body.end(), first.begin(), first.end());
  body.insert(body.end(), second.begin(), second.end());
  if (s.second_data) body.insert(body.end(), data.begin(), data.end());
  put_text(body, s.tail);
  bytes b;
  put_text(b, "RIFF");
  put32(b, (uint32_t)body.size());
  b.insert(b.end(), body.begin(), body.end());
  if (s.cut_to >= 0 && (size_t)s.cut_to < b.size()) b.resize(s.cut_to);
  return b;
}

// A folder of its own for the files a test writes.
class DataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_start();
    char pattern[] = "/tmp/mrowlix-data-check.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    for (const std::string& f : written)
      if (unlink(f.c_str()) != 0) rmdir(f.c_str());
    rmdir(dir.c_str());
  }
  std::string write(const char* name, const bytes& content) {
    std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!content.empty()) {
      EXPECT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
    }
    std::fclose(f);
    written.push_back(path);
    return path;
  }
  std::string dir;
  std::vector<std::string> written;
};

}  // namespace

TEST_F(DataCheck, PlainSheetsOfEveryKeptDepthLoad) {
  struct good_case {
    const char* name;
    unsigned bits;
    int palette;
  } cases[] = {{"depth1.bmp", 1, 2}, {"depth4.bmp", 4, 16}, {"depth8.bmp", 8, 256}, {"depth24.bmp", 24, 0},
               {"depth32.bmp", 32, 0}};
  for (const good_case& c : cases) {
    SCOPED_TRACE(c.name);
    bmp_spec s;
    s.width = 7;
    s.height = 5;
    s.bits = c.bits;
    s.palette_entries = c.palette;
    std::string path = write(c.name, make_bmp(s));
    EXPECT_TRUE(bmp_file_ok(path.c_str()));
    BITMAP* b = load_gdata(path.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, 7);
    EXPECT_EQ(b->h, 5);
    if (c.bits == 24) {
      int p = getpixel(b, 3, 2);
      EXPECT_EQ(getr(p), 0x40);
      EXPECT_EQ(getg(p), 0x40);
      EXPECT_EQ(getb(p), 0x40);
    }
    destroy_bitmap(b);
  }
}

TEST_F(DataCheck, DamagedSheetsAreTurnedAway) {
  struct bad_case {
    const char* name;
    bytes content;
  };
  bmp_spec truncated;
  truncated.width = 100;
  truncated.height = 100;
  truncated.pixel_bytes = 600;  // two rows of a hundred
  bmp_spec rle;
  rle.bits = 8;
  rle.compression = 1;
  rle.palette_entries = 256;
  rle.pixel_bytes = 80;
  bmp_spec top_down;
  top_down.height = -3;
  bmp_spec huge;
  huge.width = huge.height = 200000;
  huge.pixel_bytes = 64;
  bmp_spec no_width;
  no_width.width = 0;
  bmp_spec long_palette;
  long_palette.bits = 8;
  long_palette.palette_entries = 1000;  // more than the 256 Allegro reads into
  bmp_spec os2;
  os2.info_size = 12;
  bmp_spec bits16;
  bits16.bits = 16;
  bytes wrong_magic = make_bmp(bmp_spec());
  wrong_magic[0] = 'X';
  bytes header_cut = make_bmp(bmp_spec());
  header_cut.resize(30);

  const bad_case cases[] = {
    {"zero_bytes.bmp", bytes()},
    {"header_cut.bmp", header_cut},
    {"wrong_magic.bmp", wrong_magic},
    {"truncated_pixels.bmp", make_bmp(truncated)},
    {"run_length.bmp", make_bmp(rle)},
    {"top_down.bmp", make_bmp(top_down)},
    {"huge_sides.bmp", make_bmp(huge)},
    {"no_width.bmp", make_bmp(no_width)},
    {"long_palette.bmp", make_bmp(long_palette)},
    {"os2_header.bmp", make_bmp(os2)},
    {"sixteen_bits.bmp", make_bmp(bits16)},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write(c.name, c.content);
    EXPECT_FALSE(bmp_file_ok(path.c_str()));
    EXPECT_EQ(load_gdata(path.c_str()), nullptr);
  }
  EXPECT_FALSE(bmp_file_ok((dir + "/missing.bmp").c_str()));
  EXPECT_FALSE(bmp_file_ok(nullptr));
}

TEST_F(DataCheck, PlainSamplesLoad) {
  wav_spec mono8;
  mono8.bits = 8;
  wav_spec stereo16;
  stereo16.channels = 2;
  stereo16.rate = 22050;
  for (const wav_spec* s : {&mono8, &stereo16}) {
    std::string path = write(s == &mono8 ? "mono8.wav" : "stereo16.wav", make_wav(*s));
    EXPECT_TRUE(wav_file_ok(path.c_str())) << path;
    SAMPLE* spl = load_checked_wav(path.c_str());
    ASSERT_NE(spl, nullptr) << path;
    EXPECT_EQ(spl->bits, (int)s->bits);
    EXPECT_EQ(spl->stereo != 0, s->channels == 2);
    EXPECT_EQ(spl->freq, (int)s->rate);
    EXPECT_EQ(spl->len, (unsigned long)s->frames);
    destroy_sample(spl);
  }
}

TEST_F(DataCheck, DamagedSamplesAreTurnedAway) {
  struct bad_case {
    const char* name;
    wav_spec layout;
  };
  std::vector<bad_case> cases(12);
  cases[0].name = "broken_header.wav";
  cases[0].layout.cut_to = 20;
  cases[1].name = "data_before_format.wav";
  cases[1].layout.data_before_format = true;
  cases[2].name = "float_samples.wav";
  cases[2].layout.format = 3;
  cases[2].layout.bits = 32;
  cases[3].name = "24_bits.wav";
  cases[3].layout.bits = 24;
  cases[4].name = "six_channels.wav";
  cases[4].layout.channels = 6;
  cases[5].name = "truncated_data.wav";
  cases[5].layout.frames = 2000;
  cases[5].layout.cut_to = 300;
  cases[6].name = "data_size_2gb.wav";
  cases[6].layout.data_size = 0x7ffffff0;
  cases[7].name = "data_size_negative.wav";
  cases[7].layout.data_size = 0xfffffff0;
  cases[8].name = "two_data_chunks.wav";
  cases[8].layout.second_data = true;
  cases[9].name = "chunk_name_without_size.wav";
  cases[9].layout.tail = "data";
  cases[10].name = "rate_zero.wav";
  cases[10].layout.rate = 0;
  cases[11].name = "zero_bytes.wav";
  cases[11].layout.cut_to = 0;
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write(c.name, make_wav(c.layout));
    EXPECT_FALSE(wav_file_ok(path.c_str()));
    EXPECT_EQ(load_checked_wav(path.c_str()), nullptr);
  }
}

TEST_F(DataCheck, InputsThatOnceCrashedALoaderStayHarmless) {
  const std::string folder = std::string(MROWLIX_SOURCE_DIR) + "/fuzz/regressions";
  DIR* d = opendir(folder.c_str());
  ASSERT_NE(d, nullptr) << folder;
  int seen = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 5) continue;
    std::string path = folder + "/" + name;
    std::string ext = name.substr(name.size() - 4);
    SCOPED_TRACE(name);
    if (ext == ".bmp") {
      EXPECT_EQ(load_gdata(path.c_str()), nullptr);
      seen++;
    } else if (ext == ".wav") {
      EXPECT_EQ(load_checked_wav(path.c_str()), nullptr);
      seen++;
    }
  }
  closedir(d);
  EXPECT_GT(seen, 0);
}

TEST_F(DataCheck, EveryGeneratedFilePassesTheChecks) {
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++) {
    std::string path = std::string(MROWLIX_DATA_DIR) + "/" + gdata_table[g].path;
    EXPECT_TRUE(bmp_file_ok(path.c_str())) << path;
  }
  const std::string sfx = std::string(MROWLIX_DATA_DIR) + "/Data/Sfx";
  DIR* d = opendir(sfx.c_str());
  ASSERT_NE(d, nullptr) << sfx;
  int samples = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.substr(name.size() - 4) != ".wav") continue;
    EXPECT_TRUE(wav_file_ok((sfx + "/" + name).c_str())) << name;
    samples++;
  }
  closedir(d);
  EXPECT_EQ(samples, SOUND_COUNT);
}

TEST_F(DataCheck, ADamagedSheetStopsTheLoadingLikeAMissingOne) {
  // A copy of the data folder made of links, with bar.bmp cut short.
  const std::string data = std::string(MROWLIX_DATA_DIR) + "/Data";
  ASSERT_EQ(mkdir((dir + "/Data").c_str(), 0700), 0);
  ASSERT_EQ(symlink((data + "/Sfx").c_str(), (dir + "/Data/Sfx").c_str()), 0);
  written.push_back(dir + "/Data/Sfx");
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++) {
    std::string name = std::string(gdata_table[g].path).substr(std::strlen("./Data/"));
    std::string to = dir + "/Data/" + name;
    if (name == "bar.bmp") {
      bmp_spec cut;
      cut.width = 640;
      cut.height = 180;
      cut.pixel_bytes = 1000;
      write(("Data/" + name).c_str(), make_bmp(cut));
    } else {
      ASSERT_EQ(symlink((data + "/" + name).c_str(), to.c_str()), 0);
      written.push_back(to);
    }
  }
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_FALSE(load_everything());
  EXPECT_STREQ(load_failure(), "./Data/bar.bmp");
  EXPECT_EQ(sound[0], nullptr);  // the samples come after the sheets and were never reached
  written.push_back(dir + "/Data");  // removed last, once emptied
  ASSERT_EQ(chdir("/"), 0);
}
