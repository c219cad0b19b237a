#pragma once
// Reading UTF-8 text one code point at a time.
#include <string>

namespace engine::utf8 {

// The code point at byte `i` of `s`, moving `i` past it; a stray byte reads as itself.
inline char32_t next(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

}  // namespace engine::utf8
