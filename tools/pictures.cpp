// Plain placeholder sheets: every cell the game cuts, in flat colours.
#include "generator.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct image {
  int w, h;
  std::vector<uint32_t> px;  // 0xRRGGBB
  image(int w_, int h_, uint32_t c) : w(w_), h(h_), px((size_t)w_ * h_, c) {}
  void fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        if (x >= 0 && y >= 0 && x < w && y < h) px[(size_t)y * w + x] = c;
  }
};

const uint32_t MAGENTA = 0xFF00FF;

bool write_bmp(const std::string& path, const image& img) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  int row = (img.w * 3 + 3) & ~3;
  uint32_t size = 54 + (uint32_t)row * img.h;
  uint8_t hdr[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) { for (int i = 0; i < 4; i++) hdr[at + i] = (v >> (8 * i)) & 255; };
  put32(2, size); put32(10, 54); put32(14, 40); put32(18, img.w); put32(22, img.h);
  hdr[26] = 1; hdr[28] = 24; put32(34, (uint32_t)row * img.h);
  std::fwrite(hdr, 1, 54, f);
  std::vector<uint8_t> line(row, 0);
  for (int y = img.h - 1; y >= 0; y--) {
    for (int x = 0; x < img.w; x++) {
      uint32_t c = img.px[(size_t)y * img.w + x];
      line[x * 3] = c & 255; line[x * 3 + 1] = (c >> 8) & 255; line[x * 3 + 2] = (c >> 16) & 255;
    }
    std::fwrite(line.data(), 1, row, f);
  }
  return std::fclose(f) == 0;
}

image cat_sheet(uint32_t body) {
  image img(1152, 768, MAGENTA);
  int counts[3] = {4, 5, 6};
  for (int r = 0; r < 3; r++)
    for (int i = 0; i < counts[r]; i++)
      img.fill(i * 192 + 40 + i * 4, r * 192 + 90, i * 192 + 150, r * 192 + 192, body);
  img.fill(20, 576 + 60, 170, 768, body);    // growl
  img.fill(192, 576, 384, 768, body);        // portrait
  img.fill(384 + 10, 576 + 120, 576 - 10, 768 - 10, body);  // label
  return img;
}

}  // namespace

bool make_pictures(const std::string& data, const std::string&) {
  bool ok = true;
  image bg(640, 480, 0x202840);
  bg.fill(0, 300, 640, 480, 0x303030);
  ok &= write_bmp(data + "/bg.bmp", bg);
  ok &= write_bmp(data + "/cat_black.bmp", cat_sheet(0x181818));
  ok &= write_bmp(data + "/cat_yellow.bmp", cat_sheet(0xE0A020));
  ok &= write_bmp(data + "/cat_grey.bmp", cat_sheet(0x808080));
  image menu_bg(256, 256, MAGENTA);
  menu_bg.fill(48, 48, 208, 208, 0xC0C0E0);
  ok &= write_bmp(data + "/menu_bg.bmp", menu_bg);
  image menu(640, 480, 0x100818);
  menu.fill(160, 20, 480, 100, 0x602020);
  ok &= write_bmp(data + "/menu.bmp", menu);
  image buttons(300, 240, 0x000000);
  for (int b = 0; b < 4; b++) buttons.fill(4, b * 60 + 4, 296, b * 60 + 56, 0x404080 + b * 0x101010);
  ok &= write_bmp(data + "/menu_buttons.bmp", buttons);
  for (int k = 1; k <= 7; k++) {
    image c(640, 480, 0x100000 * (uint32_t)k);
    c.fill(200, 140, 440, 340, 0xE0E0E0);
    char name[64];
    std::snprintf(name, sizeof name, "/corpse_%02d.bmp", k);
    ok &= write_bmp(data + name, c);
  }
  image strings(480, 240, MAGENTA);
  strings.fill(20, 20, 460, 100, 0x4060E0);
  strings.fill(20, 140, 460, 220, 0xE06040);
  ok &= write_bmp(data + "/strings.bmp", strings);
  image various(576, 480, MAGENTA);
  various.fill(0, 0, 192, 8, 0x2040FF);
  various.fill(192, 0, 384, 8, 0xFF4020);
  for (int i = 0; i < 3; i++) various.fill(i * 192 + 60, 252, i * 192 + 132, 324, 0xFFFFFF - 0x202020 * i);
  various.fill(10, 394, 182, 438, 0xE0E0E0);
  for (int d = 0; d < 10; d++) various.fill(d * 32 + 4, 452, d * 32 + 8 + d * 2, 476, 0xFFFFFF);
  various.fill(394, 120, 566, 182, 0x20C020);
  ok &= write_bmp(data + "/various.bmp", various);
  image bar(640, 180, 0x302018);
  bar.fill(98, 12, 226, 140, MAGENTA);
  bar.fill(464, 12, 592, 140, MAGENTA);
  ok &= write_bmp(data + "/bar.bmp", bar);
  return ok;
}
