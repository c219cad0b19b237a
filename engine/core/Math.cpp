#include "engine/core/Math.h"

#include <cstring>

namespace engine {
namespace {
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

bool parseHtmlColor(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  const size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace engine
