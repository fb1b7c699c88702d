// Checks on the sheets, samples and the window icon before anything reads them: Allegro's
// BMP and WAV loaders believe every size in a header, so a damaged file could make them
// read or write past their buffers or ask for gigabytes. A file passes only when
// the library will read it exactly as the check read it, and the library's result
// is compared with the check's reading before the game takes it. Every file is opened
// the same way: a plain file only, its size known before its content is read.
#include <allegro.h>

#include "draw/draw.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const long BMP_FILE_HEADER = 14;      // "BM", file size, two reserved words, pixel offset
const long BMP_INFO_HEADER = 40;      // the Windows header; Allegro also reads OS/2 ones, we never write them
const long BMP_HEADERS = BMP_FILE_HEADER + BMP_INFO_HEADER;
const long BMP_PALETTE_ENTRY = 4;     // blue, green, red, unused
const long BMP_FULL_PALETTE = 256 * BMP_PALETTE_ENTRY;  // an 8-bit picture must fill all of Allegro's 256 entries
const long BMP_MAX_SIDE = 8192;       // our largest sheet is 1152 wide; a bigger side is damage
const long BMP_MAX_PIXELS = 4096L * 4096L;
const unsigned BMP_PALETTE_BITS = 8;  // the one palette depth taken: Allegro leaves the entries a file does not give unset
const int BI_RGB = 0;                 // uncompressed; the run-length packings crash Allegro's decoder

const long WAV_RIFF_HEADER = 12;      // "RIFF", size, "WAVE"
const long WAV_CHUNK_HEADER = 8;      // four-letter name and size
const long WAV_CHUNK_NAME = 4;        // Allegro reads a chunk whenever its name still fits
const long WAV_FMT_PCM_SIZE = 16;     // the PCM format block without extras
const int WAV_FORMAT_PCM = 1;
const long WAV_MIN_RATE = 1000;
const long WAV_MAX_RATE = 192000;
const int WAV_MAX_CHUNKS = 64;        // ours have two to four; Allegro walks every one byte by byte
const long WAV_MAX_BYTES = 64L << 20; // over a minute of the richest sound we take

const int ICON_MAX_SIDE = 256;        // larger than any window icon a desktop shows
const int ICON_MAX_COLOURS = 4096;    // two characters a pixel name at most this many
const int ICON_MAX_KEY = 2;           // characters a pixel
const long ICON_MAX_BYTES = 1L << 20; // our 48-pixel icon is about 6 KB
const size_t HEX_COLOUR = 7;          // "#RRGGBB"
const char* const XPM_MAGIC = "/* XPM */";  // the first line of every XPM file

const size_t WHY_SIZE = 200;          // room for the longest reason with its numbers

// The reason of the last refusal, for the messages that carry numbers.
char why_text[WHY_SIZE];

// Formats a reason into why_text and returns it.
const char* because(const char* format, long a = 0, long b = 0, long c = 0) {
  std::snprintf(why_text, sizeof why_text, format, a, b, c);
  return why_text;
}

// Little-endian fields of a header held in memory.
unsigned read_u16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long read_u32(const unsigned char* p) {
  return (unsigned long)p[0] | ((unsigned long)p[1] << 8) | ((unsigned long)p[2] << 16) |
         ((unsigned long)p[3] << 24);
}
long read_s32(const unsigned char* p) { return (long)(int32_t)read_u32(p); }

// Opens a file for the check and tells its length. Only regular files: a pipe would
// block the loading for good, a folder or a device has no picture in it. Null with
// the reason in *why otherwise.
FILE* open_regular(const char* path, long* length, const char** why) {
  if (!path || !*path) {
    *why = "no file name";
    return nullptr;
  }
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      *why = "missing";
    } else {
      std::snprintf(why_text, sizeof why_text, "cannot be opened: %s", std::strerror(errno));
      *why = why_text;
    }
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    *why = "cannot be examined";
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = S_ISDIR(st.st_mode)    ? "a folder, not a file"
           : S_ISFIFO(st.st_mode) ? "a pipe, not a file"
           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device, not a file"
                                                         : "not a regular file";
    close(fd);
    return nullptr;
  }
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    *why = "cannot be opened";
    return nullptr;
  }
  *length = (long)st.st_size;
  return f;
}

// Names the kind of a file that is not a BMP, from its first bytes.
const char* not_a_bmp(const unsigned char* h, long length) {
  if (length >= 8 && std::memcmp(h, "\x89PNG", 4) == 0) return "a PNG picture; the game takes only BMP sheets";
  if (length >= 3 && std::memcmp(h, "\xff\xd8\xff", 3) == 0) return "a JPEG picture; the game takes only BMP sheets";
  if (length >= 6 && std::memcmp(h, "GIF8", 4) == 0) return "a GIF picture; the game takes only BMP sheets";
  return "not a BMP picture";
}

// Why the BMP header held in `h` (54 bytes) cannot be read safely and exactly, or null.
const char* bmp_header_problem(const unsigned char* h, long length, sheet_reading* reading) {
  if (h[0] != 'B' || h[1] != 'M') return not_a_bmp(h, length);
  const unsigned long offset = read_u32(h + 10);
  const unsigned long info_size = read_u32(h + 14);
  const long width = read_s32(h + 18);
  const long height = read_s32(h + 22);
  const unsigned planes = read_u16(h + 26);
  const unsigned bits = read_u16(h + 28);
  const unsigned long compression = read_u32(h + 30);
  if (info_size != (unsigned long)BMP_INFO_HEADER)
    return because("a BMP with a %ld-byte header; the game takes the 40-byte Windows one", (long)info_size);
  if (planes != 1) return because("damaged: %ld colour planes", (long)planes);
  if (compression != BI_RGB) return because("a compressed BMP (method %ld); the game takes uncompressed ones", (long)compression);
  if (bits != BMP_PALETTE_BITS && bits != 24 && bits != 32)
    return because("a %ld-bit BMP; the game takes 24- and 32-bit ones and 8-bit ones with a full palette", (long)bits);
  // Bottom-up rows only: a negative height is a top-down file, which Allegro misreads.
  if (height < 0) return "a top-down BMP; the game takes bottom-up ones";
  if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE || width * height > BMP_MAX_PIXELS)
    return because("damaged: a picture of %ld x %ld pixels", width, height);
  // Allegro reads as palette everything between the headers and the pixels, and then
  // the pixels straight on: the pixels must begin exactly where the palette ends.
  const unsigned long palette = bits == BMP_PALETTE_BITS ? BMP_FULL_PALETTE : 0;
  if (offset != (unsigned long)(BMP_HEADERS + palette)) {
    if (bits == BMP_PALETTE_BITS && offset >= (unsigned long)BMP_HEADERS && offset < (unsigned long)(BMP_HEADERS + palette))
      return because("an 8-bit BMP with %ld of its 256 colours; the game needs a full palette",
                     (long)((offset - BMP_HEADERS) / BMP_PALETTE_ENTRY));
    return because("damaged: the pixels start at byte %ld, not %ld", (long)offset, (long)(BMP_HEADERS + palette));
  }
  const long row = ((width * (long)bits + 31) / 32) * 4;
  const long needed = (long)offset + row * height;
  if (needed > length) return because("cut short: %ld bytes where the picture needs %ld", length, needed);
  if (reading) {
    reading->width = (int)width;
    reading->height = (int)height;
    reading->bits = (int)bits;
  }
  return nullptr;
}

// Whether four bytes read as a chunk's name: letters, digits or spaces, as RIFF names are.
bool chunk_name(const unsigned char* p) {
  for (int i = 0; i < (int)WAV_CHUNK_NAME; i++)
    if (!std::isalnum(p[i]) && p[i] != ' ') return false;
  return true;
}

// One string of an XPM line, the text between its quotes; false when the line holds none.
bool xpm_string(const std::string& line, std::string* text) {
  const size_t open = line.find('"');
  if (open == std::string::npos) return false;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return false;
  *text = line.substr(open + 1, close - open - 1);
  return true;
}

// Whether a colour line reads KEY c None or KEY c #RRGGBB, the two kinds our generator writes.
bool xpm_colour_ok(const std::string& colour) {
  if (colour == "None") return true;
  if (colour.size() != HEX_COLOUR || colour[0] != '#') return false;
  for (size_t i = 1; i < HEX_COLOUR; i++)
    if (!std::isxdigit((unsigned char)colour[i])) return false;
  return true;
}

// Why the strings of an XPM icon are not a small icon as our generator writes it: a
// header, its colours (None or #RRGGBB) and its rows of known pixel names; null when they are.
const char* xpm_problem(const std::vector<std::string>& lines) {
  int w = 0, h = 0, colours = 0, key = 0;
  char extra = 0;
  if (lines.empty()) return "damaged: no XPM header of a small icon";
  if (std::sscanf(lines[0].c_str(), "%d %d %d %d %c", &w, &h, &colours, &key, &extra) != 4 || w < 1 || h < 1 ||
      w > ICON_MAX_SIDE || h > ICON_MAX_SIDE || colours < 1 || colours > ICON_MAX_COLOURS || key < 1 ||
      key > ICON_MAX_KEY)
    return "damaged: no XPM header of a small icon";
  if ((long)lines.size() != 1L + colours + h)
    return because("damaged: %ld rows and colours where its header promises %ld", (long)lines.size() - 1,
                   (long)colours + h);
  std::vector<std::string> keys;
  for (int c = 1; c <= colours; c++) {
    const std::string& entry = lines[c];
    if ((int)entry.size() < key + 3 || entry.compare(key, 3, " c ") != 0 || !xpm_colour_ok(entry.substr(key + 3)))
      return because("damaged: colour %ld is neither None nor #RRGGBB", c);
    keys.push_back(entry.substr(0, key));
  }
  for (int y = 0; y < h; y++) {
    const std::string& row = lines[1 + colours + y];
    if ((int)row.size() != w * key) return because("damaged: row %ld is of the wrong width", y + 1);
    for (int x = 0; x < w; x++)
      if (std::find(keys.begin(), keys.end(), row.substr(x * key, key)) == keys.end())
        return because("damaged: a pixel of no colour in row %ld", y + 1);
  }
  return nullptr;
}

}  // namespace

const char* sheet_problem(const char* path, sheet_reading* reading) {
  long length = 0;
  const char* why = nullptr;
  FILE* f = open_regular(path, &length, &why);
  if (!f) return why;
  unsigned char h[BMP_HEADERS] = {};
  const size_t got = std::fread(h, 1, BMP_HEADERS, f);
  std::fclose(f);
  if (length == 0) return "empty";
  if (got != (size_t)BMP_HEADERS) {
    if (h[0] != 'B' || h[1] != 'M') return not_a_bmp(h, (long)got);
    return because("cut short: %ld bytes, less than a BMP header", length);
  }
  return bmp_header_problem(h, length, reading);
}

const char* sample_problem(const char* path, sample_reading* reading) {
  long length = 0;
  const char* why = nullptr;
  FILE* f = open_regular(path, &length, &why);
  if (!f) return why;
  unsigned char h[WAV_RIFF_HEADER] = {};
  const size_t got = std::fread(h, 1, WAV_RIFF_HEADER, f);
  if (length == 0) why = "empty";
  else if (got != (size_t)WAV_RIFF_HEADER || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
    why = "not a WAV sound";
  else if (read_u32(h + 4) < 4 || (long)read_u32(h + 4) > length - 8)
    why = because("cut short: %ld bytes where its RIFF header counts %ld", length, (long)read_u32(h + 4) + 8);
  else if (length > WAV_MAX_BYTES)
    why = because("too long: %ld bytes", length);
  if (why) {
    std::fclose(f);
    return why;
  }
  // Walk every chunk to the end of the file, as Allegro does: it does not stop at
  // the data, and a second data chunk would make it load a second sample.
  sample_reading found = {};
  unsigned block = 0;
  bool have_format = false;
  bool have_data = false;
  long pos = WAV_RIFF_HEADER;
  long odd_before = 0;  // the size of the chunk just walked over when it is odd
  for (int chunks = 0; !why && pos + WAV_CHUNK_NAME <= length; chunks++) {
    unsigned char c[WAV_CHUNK_HEADER];
    // A name without its full size would be read with a size of -1.
    if (pos + WAV_CHUNK_HEADER > length || std::fseek(f, pos, SEEK_SET) != 0 ||
        std::fread(c, 1, WAV_CHUNK_HEADER, f) != (size_t)WAV_CHUNK_HEADER) {
      why = "cut short: a chunk header ends with the file";
      break;
    }
    if (chunks == WAV_MAX_CHUNKS) {
      why = because("damaged: more than %ld chunks", WAV_MAX_CHUNKS);
      break;
    }
    // A chunk of odd size may be followed by the pad byte the format asks for; Allegro
    // does not skip it and reads the next chunk's name from the pad on.
    if (odd_before && c[0] == 0 && chunk_name(c + 1)) {
      why = because("a chunk of an odd %ld bytes with a pad byte after it, which Allegro misreads; "
                    "the game takes chunks of even size", odd_before);
      break;
    }
    const unsigned long size = read_u32(c + 4);
    const long body = pos + WAV_CHUNK_HEADER;
    // Allegro reads the size as a signed number and skips by it; keep it inside the file.
    if (size > (unsigned long)(length - body)) {
      why = because("cut short: a chunk of %ld bytes where %ld remain", (long)size, length - body);
      break;
    }
    if (std::memcmp(c, "fmt ", 4) == 0) {
      unsigned char fmt[WAV_FMT_PCM_SIZE];
      if (have_format) {
        why = "damaged: two format chunks";
      } else if (size < (unsigned long)WAV_FMT_PCM_SIZE ||
                 std::fread(fmt, 1, WAV_FMT_PCM_SIZE, f) != (size_t)WAV_FMT_PCM_SIZE) {
        why = because("damaged: a format chunk of %ld bytes", (long)size);
      } else {
        const unsigned format = read_u16(fmt);
        found.channels = (int)read_u16(fmt + 2);
        found.rate = (long)read_u32(fmt + 4);
        block = read_u16(fmt + 12);
        found.bits = (int)read_u16(fmt + 14);
        if (format != WAV_FORMAT_PCM)
          why = because("a WAV in format %ld; the game takes plain PCM", (long)format);
        else if (found.channels != 1 && found.channels != 2)
          why = because("a WAV with %ld channels; the game takes mono and stereo", found.channels);
        else if (found.bits != 8 && found.bits != 16)
          why = because("a %ld-bit WAV; the game takes 8 and 16 bits", found.bits);
        else if (found.rate < WAV_MIN_RATE || found.rate > WAV_MAX_RATE)
          why = because("damaged: a rate of %ld Hz", (long)read_u32(fmt + 4));
        else if (block != (unsigned)(found.channels * found.bits / 8))
          why = because("damaged: %ld bytes a frame where %ld channels of %ld bits need", (long)block,
                        found.channels, found.bits);
      }
      have_format = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      // Allegro takes the format as it stands when the data comes, and reads whole
      // frames only: a part frame at the end would shift its reading of what follows.
      if (!have_format) why = "damaged: sound data before its format";
      else if (have_data) why = "damaged: two data chunks";
      else if (size == 0 || size % block != 0)
        why = because("damaged: %ld bytes of sound data, not whole frames of %ld bytes", (long)size, (long)block);
      found.frames = size / (block ? block : 1);
      have_data = true;
    }
    odd_before = size % 2 ? (long)size : 0;
    pos = body + (long)size;
  }
  std::fclose(f);
  if (!why && !have_format) why = "damaged: no format chunk";
  if (!why && !have_data) why = "damaged: no sound data";
  if (!why && reading) *reading = found;
  return why;
}

bool bmp_file_ok(const char* path) { return sheet_problem(path, nullptr) == nullptr; }

bool wav_file_ok(const char* path) { return sample_problem(path, nullptr) == nullptr; }

BITMAP* load_checked_bitmap(const char* path, std::string* why) {
  sheet_reading expected = {};
  if (const char* problem = sheet_problem(path, &expected)) {
    if (why) *why = problem;
    return nullptr;
  }
  BITMAP* b = load_bitmap(path, nullptr);
  if (!b) {
    if (why) *why = "passed the check, but Allegro could not read it";
    return nullptr;
  }
  if (b->w != expected.width || b->h != expected.height) {
    if (why) *why = because("read by Allegro as %ld x %ld pixels, not the %ld pixels wide its header says", b->w, b->h,
                            expected.width);
    destroy_bitmap(b);
    return nullptr;
  }
  return b;
}

SAMPLE* load_checked_wav(const char* path, std::string* why) {
  sample_reading expected = {};
  if (const char* problem = sample_problem(path, &expected)) {
    if (why) *why = problem;
    return nullptr;
  }
  SAMPLE* s = load_wav(path);
  if (!s) {
    if (why) *why = "passed the check, but Allegro could not read it";
    return nullptr;
  }
  if (s->bits != expected.bits || (s->stereo != 0) != (expected.channels == 2) || s->freq != expected.rate ||
      s->len != expected.frames) {
    if (why) *why = because("read by Allegro as %ld frames at %ld Hz, not as the check read it", (long)s->len, s->freq);
    destroy_sample(s);
    return nullptr;
  }
  return s;
}

const char* icon_problem(const char* path, std::vector<std::string>* lines) {
  lines->clear();
  long length = 0;
  const char* why = nullptr;
  FILE* f = open_regular(path, &length, &why);
  if (!f) return why;
  // The size first: a huge file, or one without line ends, is never read into memory.
  if (length == 0) why = "empty";
  else if (length > ICON_MAX_BYTES)
    why = because("too large for an icon: %ld bytes, more than %ld", length, ICON_MAX_BYTES);
  if (why) {
    std::fclose(f);
    return why;
  }
  std::string text((size_t)length, '\0');
  const size_t got = std::fread(&text[0], 1, (size_t)length, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return "cannot be read";
  text.resize(got);
  if (text.compare(0, std::strlen(XPM_MAGIC), XPM_MAGIC) != 0) return "not an XPM icon";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string string;
    if (xpm_string(text.substr(start, end - start), &string)) lines->push_back(string);
    start = end + 1;
  }
  why = xpm_problem(*lines);
  if (why) lines->clear();
  return why;
}

std::string full_data_path(const char* path) {
  std::string p = path ? path : "";
  if (p.empty() || p[0] == '/') return p;
  if (p.compare(0, 2, "./") == 0) p.erase(0, 2);
  // The library's own buffer, as long as the path needs: a folder may lie deeper than PATH_MAX.
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return "./" + p;
  const std::string full = std::string(cwd) + (cwd[1] ? "/" : "") + p;
  std::free(cwd);
  return full;
}
