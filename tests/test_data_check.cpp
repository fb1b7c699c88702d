// Damaged sheets and samples: the checks turn them away, with the reason, before
// Allegro's loaders see them; what they pass, Allegro reads exactly as the check read
// it; only regular files are opened; the game's loading path gives null instead of
// crashing or hanging, and names the file and the reason; every input that once
// crashed, hung or leaked a loader (fuzz/regressions) stays harmless.
#include <allegro.h>

#include "headless.h"
#include "platform/platform.h"
#include "draw/draw.h"
#include "data_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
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

// One RIFF chunk: its name, its declared size (the body's own unless given) and its body.
bytes chunk(const char* name, const bytes& body, long declared = -1) {
  bytes b;
  b.insert(b.end(), name, name + 4);
  put32(b, declared >= 0 ? (uint32_t)declared : (uint32_t)body.size());
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A PCM format block.
bytes pcm_format(unsigned channels, uint32_t rate, unsigned bits) {
  bytes b;
  put16(b, 1);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, channels * bits / 8);
  put16(b, bits);
  return b;
}

// A RIFF WAVE file of the given chunks, one after another.
bytes riff_wave(const std::vector<bytes>& chunks) {
  bytes body;
  put_text(body, "WAVE");
  for (const bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  bytes b;
  put_text(b, "RIFF");
  put32(b, (uint32_t)body.size());
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A 16-bit mono sample whose data chunk has an odd size. Allegro reads whole samples
// only, so it reads the next chunk header one byte early: where the check walks an
// empty "jun\x10" chunk and a padding chunk, Allegro sees a chunk 16 bytes long that
// lands inside the padding, on a second format (3,000,000 Hz) and a second data chunk.
// Allegro then loads that second sample and leaks the first.
bytes odd_data_hiding_a_second_sample() {
  bytes data(41, 0x11);  // twenty samples and a byte
  bytes hidden;
  hidden.insert(hidden.end(), 7, 0);  // up to where Allegro's misread size lands
  bytes fmt2 = chunk("fmt ", pcm_format(1, 3000000, 16));
  bytes data2 = chunk("data", bytes(4, 0x22));
  hidden.insert(hidden.end(), fmt2.begin(), fmt2.end());
  hidden.insert(hidden.end(), data2.begin(), data2.end());
  return riff_wave({chunk("fmt ", pcm_format(1, 8000, 16)), chunk("data", data), chunk("jun\x10", bytes()),
                    chunk("pad ", hidden)});
}

// An 8-bit mono sample of 8001 frames followed by a LIST chunk, with the pad byte the
// format asks for after the odd-sized data or without it, as Allegro reads files.
bytes padded_odd_data(bool pad) {
  bytes data(8001, 0x80);
  for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(0x80 + (i % 32));
  std::vector<bytes> chunks = {chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", data)};
  if (pad) chunks.push_back(bytes{0});
  chunks.push_back(chunk("LIST", bytes{'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 4, 0, 0, 0, 'c', 'a', 't', 0}));
  return riff_wave(chunks);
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
  // A named pipe in the folder.
  std::string fifo(const char* name) {
    std::string path = dir + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    written.push_back(path);
    return path;
  }
  // A folder inside the folder.
  std::string folder(const char* name) {
    std::string path = dir + "/" + name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
    written.push_back(path);
    return path;
  }
  std::string dir;
  std::vector<std::string> written;
};

// Whether `why` is a reason and holds `words`.
::testing::AssertionResult says(const char* why, const char* words) {
  if (!why) return ::testing::AssertionFailure() << "no reason given, \"" << words << "\" expected";
  if (!std::strstr(why, words)) return ::testing::AssertionFailure() << "\"" << why << "\" lacks \"" << words << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(DataCheck, PlainSheetsOfEveryKeptDepthLoadAsTheCheckReadThem) {
  struct good_case {
    const char* name;
    unsigned bits;
    int palette;
  } cases[] = {{"depth8.bmp", 8, 256}, {"depth24.bmp", 24, 0}, {"depth32.bmp", 32, 0}};
  for (const good_case& c : cases) {
    SCOPED_TRACE(c.name);
    bmp_spec s;
    s.width = 7;
    s.height = 5;
    s.bits = c.bits;
    s.palette_entries = c.palette;
    std::string path = write(c.name, make_bmp(s));
    sheet_reading r = {};
    EXPECT_EQ(sheet_problem(path.c_str(), &r), nullptr);
    EXPECT_EQ(r.width, 7);
    EXPECT_EQ(r.height, 5);
    EXPECT_EQ(r.bits, (int)c.bits);
    std::string why;
    BITMAP* b = load_gdata(path.c_str(), &why);
    ASSERT_NE(b, nullptr) << why;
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

TEST_F(DataCheck, DamagedOrUnsafeSheetsAreTurnedAwayWithTheirReason) {
  struct bad_case {
    const char* name;
    bytes content;
    const char* reason;  // words the reason must hold
  };
  bmp_spec truncated;
  truncated.width = 100;
  truncated.height = 100;
  truncated.pixel_bytes = 600;  // two rows of a hundred
  bmp_spec rle8;
  rle8.bits = 8;
  rle8.compression = 1;
  rle8.palette_entries = 256;
  rle8.pixel_bytes = 80;
  bmp_spec rle4 = rle8;
  rle4.bits = 4;
  rle4.compression = 2;
  rle4.palette_entries = 16;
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
  // Allegro leaves the palette entries a file does not give unset, and reads them.
  bmp_spec depth1;
  depth1.bits = 1;
  depth1.palette_entries = 2;
  bmp_spec depth4;
  depth4.bits = 4;
  depth4.palette_entries = 16;
  bmp_spec short_palette;
  short_palette.bits = 8;
  short_palette.palette_entries = 16;
  // A true-colour sheet with a stray palette entry: Allegro would start the pixels early.
  bmp_spec gap;
  gap.palette_entries = 1;
  bytes odd_offset = make_bmp(bmp_spec());
  odd_offset[10] = 55;  // pixels said to start one byte after the headers
  odd_offset.push_back(0);
  bytes wrong_magic = make_bmp(bmp_spec());
  wrong_magic[0] = 'X';
  bytes header_cut = make_bmp(bmp_spec());
  header_cut.resize(30);
  bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.resize(200, 0);

  const bad_case cases[] = {
      {"zero_bytes.bmp", bytes(), "empty"},
      {"header_cut.bmp", header_cut, "cut short"},
      {"wrong_magic.bmp", wrong_magic, "not a BMP"},
      {"a_png.bmp", png, "a PNG picture"},
      {"truncated_pixels.bmp", make_bmp(truncated), "cut short: 654 bytes where the picture needs 30054"},
      {"run_length_8.bmp", make_bmp(rle8), "compressed"},
      {"run_length_4.bmp", make_bmp(rle4), "compressed"},
      {"top_down.bmp", make_bmp(top_down), "top-down"},
      {"huge_sides.bmp", make_bmp(huge), "200000 x 200000"},
      {"no_width.bmp", make_bmp(no_width), "0 x 3"},
      {"long_palette.bmp", make_bmp(long_palette), "pixels start at byte 4054"},
      {"os2_header.bmp", make_bmp(os2), "12-byte header"},
      {"sixteen_bits.bmp", make_bmp(bits16), "a 16-bit BMP"},
      {"depth1.bmp", make_bmp(depth1), "a 1-bit BMP"},
      {"depth4.bmp", make_bmp(depth4), "a 4-bit BMP"},
      {"short_palette.bmp", make_bmp(short_palette), "16 of its 256 colours"},
      {"palette_gap.bmp", make_bmp(gap), "pixels start at byte 58"},
      {"odd_offset.bmp", odd_offset, "pixels start at byte 55"},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write(c.name, c.content);
    EXPECT_TRUE(says(sheet_problem(path.c_str(), nullptr), c.reason));
    EXPECT_FALSE(bmp_file_ok(path.c_str()));
    std::string why;
    EXPECT_EQ(load_gdata(path.c_str(), &why), nullptr);
    EXPECT_TRUE(says(why.c_str(), c.reason));
  }
  EXPECT_TRUE(says(sheet_problem((dir + "/missing.bmp").c_str(), nullptr), "missing"));
  EXPECT_TRUE(says(sheet_problem(nullptr, nullptr), "no file name"));
}

TEST_F(DataCheck, OnlyRegularFilesAreOpenedAndAPipeNeverBlocks) {
  // A pipe with no writer would block an ordinary open for good: end the test instead.
  alarm(20);
  const std::string pipe_bmp = fifo("pipe.bmp");
  const std::string pipe_wav = fifo("pipe.wav");
  const std::string folder_bmp = folder("folder.bmp");
  const std::string folder_wav = folder("folder.wav");
  const std::string linked = dir + "/linked.bmp";
  ASSERT_EQ(symlink(write("target.bmp", make_bmp(bmp_spec())).c_str(), linked.c_str()), 0);
  written.push_back(linked);
  struct case_row {
    std::string path;
    const char* reason;  // null: passes
  } cases[] = {
      {pipe_bmp, "a pipe, not a file"}, {folder_bmp, "a folder, not a file"}, {"/dev/zero", "a device, not a file"},
      {"/dev/null", "a device, not a file"}, {linked, nullptr},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.path);
    const char* why = sheet_problem(c.path.c_str(), nullptr);
    if (c.reason) {
      EXPECT_TRUE(says(why, c.reason));
      EXPECT_EQ(load_gdata(c.path.c_str()), nullptr);
    } else {
      EXPECT_EQ(why, nullptr) << why;
    }
  }
  EXPECT_TRUE(says(sample_problem(pipe_wav.c_str(), nullptr), "a pipe, not a file"));
  EXPECT_TRUE(says(sample_problem(folder_wav.c_str(), nullptr), "a folder, not a file"));
  EXPECT_EQ(load_checked_wav(pipe_wav.c_str()), nullptr);
  alarm(0);
}

TEST_F(DataCheck, PlainSamplesLoadAsTheCheckReadThem) {
  struct good_case {
    const char* name;
    unsigned channels, bits;
    uint32_t rate;
  } cases[] = {{"mono8.wav", 1, 8, 8000}, {"stereo8.wav", 2, 8, 11025}, {"mono16.wav", 1, 16, 44100},
               {"stereo16.wav", 2, 16, 22050}};
  for (const good_case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned long frames = 40;
    bytes data(frames * c.channels * c.bits / 8);
    for (size_t i = 0; i < data.size(); i++) data[i] = (uint8_t)(i * 7);
    // A chunk after the data is walked over.
    std::string path = write(c.name, riff_wave({chunk("fmt ", pcm_format(c.channels, c.rate, c.bits)),
                                                chunk("data", data), chunk("LIST", bytes{'i', 'n', 'f', 'o'})}));
    sample_reading r = {};
    EXPECT_EQ(sample_problem(path.c_str(), &r), nullptr);
    EXPECT_EQ(r.bits, (int)c.bits);
    EXPECT_EQ(r.channels, (int)c.channels);
    EXPECT_EQ(r.rate, (long)c.rate);
    EXPECT_EQ(r.frames, frames);
    std::string why;
    SAMPLE* spl = load_checked_wav(path.c_str(), &why);
    ASSERT_NE(spl, nullptr) << why;
    EXPECT_EQ(spl->bits, (int)c.bits);
    EXPECT_EQ(spl->stereo != 0, c.channels == 2);
    EXPECT_EQ(spl->freq, (int)c.rate);
    EXPECT_EQ(spl->len, frames);
    EXPECT_EQ(std::memcmp(spl->data, data.data(), c.bits == 8 ? data.size() : 0), 0);
    destroy_sample(spl);
  }
}

TEST_F(DataCheck, DamagedSamplesAreTurnedAwayWithTheirReason) {
  struct bad_case {
    const char* name;
    bytes content;
    const char* reason;  // words the reason must hold
  };
  auto with = [](void (*change)(wav_spec&)) {
    wav_spec w;
    change(w);
    return make_wav(w);
  };
  // A chunk list longer than any sample of ours.
  std::vector<bytes> many = {chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", bytes(8, 0x80))};
  for (int i = 0; i < 70; i++) many.push_back(chunk("pad ", bytes()));

  const bad_case cases[] = {
      {"zero_bytes.wav", bytes(), "empty"},
      {"broken_header.wav", with([](wav_spec& w) { w.cut_to = 20; }), "cut short"},
      {"not_wave.wav", bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'X'}, "not a WAV"},
      {"data_before_format.wav", with([](wav_spec& w) { w.data_before_format = true; }), "data before its format"},
      {"float_samples.wav", with([](wav_spec& w) { w.format = 3, w.bits = 32; }), "format 3"},
      {"24_bits.wav", with([](wav_spec& w) { w.bits = 24; }), "a 24-bit WAV"},
      {"six_channels.wav", with([](wav_spec& w) { w.channels = 6; }), "6 channels"},
      {"truncated_data.wav", with([](wav_spec& w) { w.frames = 2000, w.cut_to = 300; }), "cut short"},
      {"data_size_2gb.wav", with([](wav_spec& w) { w.data_size = 0x7ffffff0; }), "cut short"},
      {"data_size_negative.wav", with([](wav_spec& w) { w.data_size = 0xfffffff0; }), "cut short"},
      {"two_data_chunks.wav", with([](wav_spec& w) { w.second_data = true; }), "two data chunks"},
      {"chunk_name_without_size.wav", with([](wav_spec& w) { w.tail = "data"; }), "chunk header ends"},
      {"rate_zero.wav", with([](wav_spec& w) { w.rate = 0; }), "a rate of 0 Hz"},
      {"no_data.wav", riff_wave({chunk("fmt ", pcm_format(1, 8000, 16))}), "no sound data"},
      {"empty_data.wav", riff_wave({chunk("fmt ", pcm_format(1, 8000, 16)), chunk("data", bytes())}),
       "0 bytes of sound data"},
      {"too_many_chunks.wav", riff_wave(many), "more than 64 chunks"},
      // Part frames: Allegro would read fewer bytes than the chunk holds, or more.
      {"odd_data_hiding_a_second_sample.wav", odd_data_hiding_a_second_sample(), "41 bytes of sound data"},
      {"stereo16_three_bytes_over.wav",
       riff_wave({chunk("fmt ", pcm_format(2, 8000, 16)), chunk("data", bytes(43, 0)), chunk("tail", bytes(4, 0))}),
       "not whole frames of 4 bytes"},
      {"stereo8_odd.wav", riff_wave({chunk("fmt ", pcm_format(2, 8000, 8)), chunk("data", bytes(41, 0x80))}),
       "not whole frames of 2 bytes"},
      // Padded as the format asks: Allegro takes the pad byte for the start of the next chunk.
      {"padded_odd_data.wav", padded_odd_data(true), "a chunk of an odd 8001 bytes with a pad byte after it"},
      {"padded_odd_list.wav",
       riff_wave({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("LIST", bytes(5, 'x')), bytes{0},
                  chunk("data", bytes(40, 0x80))}),
       "a chunk of an odd 5 bytes with a pad byte after it"},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = write(c.name, c.content);
    EXPECT_TRUE(says(sample_problem(path.c_str(), nullptr), c.reason));
    EXPECT_FALSE(wav_file_ok(path.c_str()));
    std::string why;
    EXPECT_EQ(load_checked_wav(path.c_str(), &why), nullptr);
    EXPECT_TRUE(says(why.c_str(), c.reason));
  }
  EXPECT_TRUE(says(sample_problem((dir + "/missing.wav").c_str(), nullptr), "missing"));
}

// An odd chunk that Allegro reads right is taken: followed straight by the next chunk, or
// the file's last, its pad byte ending the file.
TEST_F(DataCheck, OddChunksThatAllegroReadsRightAreTaken) {
  bytes last = riff_wave({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", bytes(41, 0x90)), bytes{0}});
  const struct {
    const char* name;
    bytes content;
    unsigned long frames;
  } cases[] = {{"unpadded_odd_data.wav", padded_odd_data(false), 8001}, {"padded_at_the_end.wav", last, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, c.content);
    sample_reading r = {};
    EXPECT_EQ(sample_problem(path.c_str(), &r), nullptr);
    EXPECT_EQ(r.frames, c.frames);
    std::string why;
    SAMPLE* spl = load_checked_wav(path.c_str(), &why);
    ASSERT_NE(spl, nullptr) << why;
    EXPECT_EQ(spl->len, c.frames);
    destroy_sample(spl);
  }
}

TEST_F(DataCheck, InputsThatOnceCrashedHungOrLeakedALoaderStayHarmless) {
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
      EXPECT_NE(sheet_problem(path.c_str(), nullptr), nullptr);
      EXPECT_EQ(load_gdata(path.c_str()), nullptr);
      seen++;
    } else if (ext == ".wav") {
      EXPECT_NE(sample_problem(path.c_str(), nullptr), nullptr);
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
    const char* why = sheet_problem(path.c_str(), nullptr);
    EXPECT_EQ(why, nullptr) << path << ": " << why;
  }
  const std::string sfx = std::string(MROWLIX_DATA_DIR) + "/Data/Sfx";
  DIR* d = opendir(sfx.c_str());
  ASSERT_NE(d, nullptr) << sfx;
  int samples = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.substr(name.size() - 4) != ".wav") continue;
    const char* why = sample_problem((sfx + "/" + name).c_str(), nullptr);
    EXPECT_EQ(why, nullptr) << name << ": " << why;
    samples++;
  }
  closedir(d);
  EXPECT_EQ(samples, SOUND_COUNT);
}

// A file of the data folder that stops the loading, and how.
struct load_fault {
  const char* file;    // under Data/
  const char* fault;   // "cut", "pipe", "folder" or "missing"
  const char* reason;  // what the failure line says after the full path
};

class DataFolderFault : public DataCheck, public ::testing::WithParamInterface<load_fault> {};

TEST_P(DataFolderFault, StopsTheLoadingNamingTheFullPathAndWhy) {
  const load_fault& c = GetParam();
  // A pipe must not block the loading: end the test instead.
  alarm(30);
  // A copy of the data folder made of links to the generated files, one of them spoilt.
  const std::string data = std::string(MROWLIX_DATA_DIR) + "/Data";
  folder("Data");
  folder("Data/Sfx");
  std::vector<std::string> names;
  for (int g = 0; g < GDATA_TABLE_ROWS && gdata_table[g].id != 0; g++)
    names.push_back(std::string(gdata_table[g].path).substr(std::strlen("./Data/")));
  for (const sample_entry& e : SAMPLE_FILES) names.push_back(std::string(e.path).substr(std::strlen("./Data/")));
  for (const std::string& name : names) {
    const std::string to = dir + "/Data/" + name;
    if (name != c.file) {
      ASSERT_EQ(symlink((data + "/" + name).c_str(), to.c_str()), 0) << name;
      written.push_back(to);
    } else if (std::strcmp(c.fault, "cut") == 0) {
      bmp_spec cut;
      cut.width = 640;
      cut.height = 180;
      cut.pixel_bytes = 1000;
      write(("Data/" + name).c_str(), make_bmp(cut));
    } else if (std::strcmp(c.fault, "pipe") == 0) {
      fifo(("Data/" + name).c_str());
    } else if (std::strcmp(c.fault, "folder") == 0) {
      folder(("Data/" + name).c_str());
    }
  }
  std::reverse(written.begin(), written.end());  // the files before their folders
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_FALSE(load_everything());
  EXPECT_EQ(std::string(load_failure()), "./Data/" + std::string(c.file));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(load_failure_detail()), std::string(cwd) + "/Data/" + c.file + ": " + c.reason);
  ASSERT_EQ(chdir("/"), 0);
  alarm(0);
}

INSTANTIATE_TEST_SUITE_P(
    DataCheck, DataFolderFault,
    ::testing::Values(load_fault{"bar.bmp", "cut", "cut short: 1054 bytes where the picture needs 345654"},
                      load_fault{"bg.bmp", "pipe", "a pipe, not a file"},
                      load_fault{"menu.bmp", "folder", "a folder, not a file"},
                      load_fault{"strings.bmp", "missing", "missing"},
                      load_fault{"Sfx/hiss_02.wav", "pipe", "a pipe, not a file"},
                      load_fault{"Sfx/cave.wav", "folder", "a folder, not a file"}),
    [](const ::testing::TestParamInfo<load_fault>& info) {
      std::string name = std::string(info.param.fault) + "_" + info.param.file;
      for (char& ch : name)
        if (!std::isalnum((unsigned char)ch)) ch = '_';
      return name;
    });

TEST_F(DataCheck, FromAFolderWithoutDataTheLineSaysWhereItLooked) {
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_FALSE(load_everything());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(load_failure_detail()), std::string(cwd) + "/Data/bg.bmp: missing");
  ASSERT_EQ(chdir("/"), 0);
}

namespace {

// An XPM file's text from its strings, each quoted on a line of its own as our generator writes them.
std::string xpm_text(const std::vector<std::string>& strings) {
  std::string t = "/* XPM */\nstatic const char* icon[] = {\n";
  for (size_t i = 0; i < strings.size(); i++) t += "\"" + strings[i] + "\"" + (i + 1 < strings.size() ? ",\n" : "\n");
  return t + "};\n";
}

bytes as_bytes(const std::string& text) { return bytes(text.begin(), text.end()); }

const std::vector<std::string> GOOD_XPM = {"3 2 2 2", "aa c None", "ab c #FF8000", "aaabaa", "ababab"};

}  // namespace

TEST_F(DataCheck, TheIconIsReadAsOurGeneratorWritesIt) {
  std::vector<std::string> lines;
  const char* why = icon_problem(write("good.xpm", as_bytes(xpm_text(GOOD_XPM))).c_str(), &lines);
  ASSERT_EQ(why, nullptr) << why;
  EXPECT_EQ(lines, GOOD_XPM);
}

// The same icon as _NET_WM_ICON carries it: size, then each pixel as ARGB, None clear and a
// colour opaque, row by row; strings that are no icon give nothing to set.
TEST_F(DataCheck, TheIconBecomesTheDesktopsPixels) {
  const unsigned long C = 0, O = 0xffff8000ul;
  const std::vector<unsigned long> expected = {3, 2, C, O, C, O, O, O};
  EXPECT_EQ(icon_cardinals(GOOD_XPM), expected);
  std::vector<std::string> unknown_pixel = GOOD_XPM;
  unknown_pixel[4] = "abzzab";
  std::vector<std::string> short_row = GOOD_XPM;
  short_row[3] = "aaab";
  for (const auto& bad : {std::vector<std::string>{}, std::vector<std::string>{"3 2 2"}, unknown_pixel, short_row,
                          std::vector<std::string>(GOOD_XPM.begin(), GOOD_XPM.end() - 1)})
    EXPECT_TRUE(icon_cardinals(bad).empty()) << testing::PrintToString(bad);
}

// The icon is opened as every sheet and sample is: a plain file only, never a blocking open,
// its size weighed before a byte is read; what it holds must be a small icon as ours are.
TEST_F(DataCheck, ABadIconIsTurnedAwayWithItsReason) {
  alarm(20);  // a pipe must not block the check: end the test instead
  const std::string linked = dir + "/device.xpm";
  ASSERT_EQ(symlink("/dev/zero", linked.c_str()), 0);
  written.push_back(linked);
  // Far larger than any icon, and never written: the check must not read it to know.
  const std::string huge = write("huge.xpm", bytes());
  ASSERT_EQ(truncate(huge.c_str(), 300L << 20), 0);
  const std::string unclosed = "\"3 2 2 2\",\n\"aa c None\",\n\"ab c #FF8000\",\n\"aaabaa\",\n\"ababab\n";
  const struct {
    std::string path;
    const char* why;  // words the reason must hold
  } cases[] = {
      {fifo("pipe.xpm"), "a pipe, not a file"},
      {folder("folder.xpm"), "a folder, not a file"},
      {linked, "a device, not a file"},
      {dir + "/none.xpm", "missing"},
      {write("empty.xpm", bytes()), "empty"},
      {huge, "too large for an icon: 314572800 bytes"},
      {write("no_line_ends.xpm", bytes(2 << 20, 'x')), "too large for an icon: 2097152 bytes"},
      {write("a_bmp.xpm", make_bmp(bmp_spec())), "not an XPM icon"},
      {write("one_line.xpm", as_bytes("/* XPM */ \"3 2 2 2\" \"aa c None\"" + std::string(1000, ' '))),
       "damaged: 0 rows and colours where its header promises 4"},
      {write("no_strings.xpm", as_bytes(xpm_text({}))), "damaged: no XPM header of a small icon"},
      {write("three_numbers.xpm", as_bytes(xpm_text({"3 2 2", "aa c None", "ab c #FF8000", "aaabaa", "ababab"}))),
       "damaged: no XPM header"},
      {write("hot_spot.xpm", as_bytes(xpm_text({"3 2 2 2 1 1", "aa c None", "ab c #FF8000", "aaabaa", "ababab"}))),
       "damaged: no XPM header"},
      {write("too_wide.xpm", as_bytes(xpm_text({"4000 2 2 2", "aa c None", "ab c #FF8000", "aaabaa", "ababab"}))),
       "damaged: no XPM header"},
      {write("three_letter_names.xpm",
             as_bytes(xpm_text({"3 2 2 3", "aaa c None", "aab c #FF8000", "aaaaabaaa", "aabaabaab"}))),
       "damaged: no XPM header"},
      {write("row_missing.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF8000", "aaabaa"}))),
       "damaged: 3 rows and colours where its header promises 4"},
      {write("row_too_many.xpm",
             as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF8000", "aaabaa", "ababab", "ababab"}))),
       "damaged: 5 rows and colours where its header promises 4"},
      {write("unclosed_string.xpm", as_bytes("/* XPM */\n" + unclosed)), "where its header promises 4"},
      {write("colour_by_name.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c orange", "aaabaa", "ababab"}))),
       "damaged: colour 2 is neither None nor #RRGGBB"},
      {write("short_colour.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF800", "aaabaa", "ababab"}))),
       "neither None nor #RRGGBB"},
      {write("other_letters.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF80GG", "aaabaa", "ababab"}))),
       "neither None nor #RRGGBB"},
      {write("colour_cut_short.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab", "aaabaa", "ababab"}))),
       "neither None nor #RRGGBB"},
      {write("short_row.xpm", as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF8000", "aaab", "ababab"}))),
       "damaged: row 1 is of the wrong width"},
      {write("pixel_of_no_colour.xpm",
             as_bytes(xpm_text({"3 2 2 2", "aa c None", "ab c #FF8000", "aaabaa", "abzzab"}))),
       "damaged: a pixel of no colour in row 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> lines = {"left over"};
    EXPECT_TRUE(says(icon_problem(c.path.c_str(), &lines), c.why));
    EXPECT_TRUE(lines.empty()) << "a bad icon leaves no strings for the window";
  }
  alarm(0);
}

// Started from a folder deeper than the longest path the C library's fixed buffers hold, the
// line about a file that stops the loading still names it by its full path.
TEST_F(DataCheck, FromAFolderDeeperThanPathMaxTheLineGivesTheFullPath) {
  const std::string step(200, 'd');
  std::string full = dir;
  ASSERT_EQ(chdir(dir.c_str()), 0);
  int depth = 0;
  for (; full.size() <= 2 * PATH_MAX; depth++) {
    ASSERT_EQ(mkdir(step.c_str(), 0700), 0);
    ASSERT_EQ(chdir(step.c_str()), 0);
    full += "/" + step;
  }
  ASSERT_EQ(mkdir("Data", 0700), 0);
  EXPECT_FALSE(load_everything());
  EXPECT_EQ(std::string(load_failure_detail()), full + "/Data/bg.bmp: missing");
  EXPECT_EQ(full_data_path(ICON_FILE), full + "/Data/mrowlix.xpm");
  // Down again one folder at a time: the whole path is too long for rmdir.
  ASSERT_EQ(rmdir("Data"), 0);
  for (; depth > 0; depth--) {
    ASSERT_EQ(chdir(".."), 0);
    ASSERT_EQ(rmdir(step.c_str()), 0);
  }
  ASSERT_EQ(chdir("/"), 0);
}
