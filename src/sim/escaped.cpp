// Quoting text from outside the game in a message: unprintable bytes written as \xNN.
#include "escaped.h"

std::string escaped(const std::string& bytes) {
  static const char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += (char)c;
    } else {
      out += "\\x";
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}
