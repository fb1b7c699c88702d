// Checks on the sheets and samples before Allegro loads them: its BMP and WAV
// loaders believe every size in a header, so a damaged file could make them
// read or write past their buffers or ask for gigabytes.
#include "mrowlix.h"

#include <cstdio>
#include <cstring>

namespace {

const long BMP_FILE_HEADER = 14;      // "BM", file size, two reserved words, pixel offset
const long BMP_INFO_HEADER = 40;      // the Windows header; Allegro also reads OS/2 ones, we never write them
const long BMP_HEADERS = BMP_FILE_HEADER + BMP_INFO_HEADER;
const long BMP_MAX_PALETTE = 256 * 4; // Allegro reads the palette into 256 entries
const long BMP_MAX_SIDE = 8192;       // our largest sheet is 1152 wide; a bigger side is damage
const long BMP_MAX_PIXELS = 4096L * 4096L;
const int BI_RGB = 0;                 // uncompressed; the run-length packings are not trusted

const long WAV_RIFF_HEADER = 12;      // "RIFF", size, "WAVE"
const long WAV_CHUNK_HEADER = 8;      // four-letter name and size
const long WAV_CHUNK_NAME = 4;        // Allegro reads a chunk whenever its name still fits
const long WAV_FMT_PCM_SIZE = 16;     // the PCM format block without extras
const int WAV_FORMAT_PCM = 1;
const long WAV_MIN_RATE = 1000;
const long WAV_MAX_RATE = 192000;

// Little-endian fields of a header held in memory.
unsigned read_u16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long read_u32(const unsigned char* p) {
  return (unsigned long)p[0] | ((unsigned long)p[1] << 8) | ((unsigned long)p[2] << 16) |
         ((unsigned long)p[3] << 24);
}
long read_s32(const unsigned char* p) { return (long)(int32_t)read_u32(p); }

// Opens a file and tells its length; null when it cannot be read.
FILE* open_with_length(const char* path, long* length) {
  if (!path) return nullptr;
  FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  if (std::fseek(f, 0, SEEK_END) != 0 || (*length = std::ftell(f)) < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

// The header of a BMP held in `h` (54 bytes) describes pixels that lie inside `length` bytes.
bool bmp_header_ok(const unsigned char* h, long length) {
  if (h[0] != 'B' || h[1] != 'M') return false;
  const unsigned long offset = read_u32(h + 10);
  const unsigned long info_size = read_u32(h + 14);
  const long width = read_s32(h + 18);
  const long height = read_s32(h + 22);
  const unsigned planes = read_u16(h + 26);
  const unsigned bits = read_u16(h + 28);
  const unsigned long compression = read_u32(h + 30);
  if (info_size != (unsigned long)BMP_INFO_HEADER || planes != 1 || compression != BI_RGB) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Bottom-up rows only: a negative height is a top-down file, which Allegro misreads.
  if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
  if (width * height > BMP_MAX_PIXELS) return false;
  // Allegro takes everything between the headers and the pixels for the palette.
  if (offset < (unsigned long)BMP_HEADERS || offset > (unsigned long)(BMP_HEADERS + BMP_MAX_PALETTE)) return false;
  if (bits > 8 && offset != (unsigned long)BMP_HEADERS) return false;
  const long row = ((width * (long)bits + 31) / 32) * 4;
  return (long)offset + row * height <= length;
}

}  // namespace

bool bmp_file_ok(const char* path) {
  long length = 0;
  FILE* f = open_with_length(path, &length);
  if (!f) return false;
  unsigned char h[BMP_HEADERS];
  bool ok = length >= BMP_HEADERS && std::fread(h, 1, BMP_HEADERS, f) == (size_t)BMP_HEADERS &&
            bmp_header_ok(h, length);
  std::fclose(f);
  return ok;
}

bool wav_file_ok(const char* path) {
  long length = 0;
  FILE* f = open_with_length(path, &length);
  if (!f) return false;
  unsigned char h[WAV_RIFF_HEADER];
  bool ok = length >= WAV_RIFF_HEADER && std::fread(h, 1, WAV_RIFF_HEADER, f) == (size_t)WAV_RIFF_HEADER &&
            std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0 &&
            read_u32(h + 4) >= 4 && (long)read_u32(h + 4) <= length - 8;
  // Walk every chunk to the end of the file, as Allegro does: it does not stop at
  // the data, and a second data chunk would make it load a second sample.
  bool have_format = false;
  bool have_data = false;
  long pos = WAV_RIFF_HEADER;
  while (ok && pos + WAV_CHUNK_NAME <= length) {
    unsigned char c[WAV_CHUNK_HEADER];
    // A name without its full size would be read with a size of -1.
    if (pos + WAV_CHUNK_HEADER > length || std::fseek(f, pos, SEEK_SET) != 0 ||
        std::fread(c, 1, WAV_CHUNK_HEADER, f) != (size_t)WAV_CHUNK_HEADER) {
      ok = false;
      break;
    }
    const unsigned long size = read_u32(c + 4);
    const long body = pos + WAV_CHUNK_HEADER;
    // Allegro reads the size as a signed number and skips by it; keep it inside the file.
    if (size > (unsigned long)(length - body)) {
      ok = false;
      break;
    }
    if (std::memcmp(c, "fmt ", 4) == 0) {
      unsigned char fmt[WAV_FMT_PCM_SIZE];
      if (have_format || size < (unsigned long)WAV_FMT_PCM_SIZE ||
          std::fread(fmt, 1, WAV_FMT_PCM_SIZE, f) != (size_t)WAV_FMT_PCM_SIZE) {
        ok = false;
        break;
      }
      const unsigned format = read_u16(fmt);
      const unsigned channels = read_u16(fmt + 2);
      const unsigned long rate = read_u32(fmt + 4);
      const unsigned block = read_u16(fmt + 12);
      const unsigned bits = read_u16(fmt + 14);
      ok = format == WAV_FORMAT_PCM && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
           rate >= (unsigned long)WAV_MIN_RATE && rate <= (unsigned long)WAV_MAX_RATE &&
           block == channels * bits / 8;
      have_format = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      // Allegro takes the format as it stands when the data comes; it must come first, and once.
      ok = have_format && !have_data;
      have_data = true;
    }
    pos = body + (long)size;
  }
  std::fclose(f);
  return ok && have_format && have_data;
}

BITMAP* load_checked_bitmap(const char* path) {
  if (!bmp_file_ok(path)) return nullptr;
  return load_bitmap(path, nullptr);
}

SAMPLE* load_checked_wav(const char* path) {
  if (!wav_file_ok(path)) return nullptr;
  return load_wav(path);
}
