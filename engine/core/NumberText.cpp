#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Standard libraries without floating-point from_chars (libc++ before 17, as emscripten ships
// it) read with strtod instead, after refusing what from_chars would not take: strtod also
// accepts leading spaces, a '+' sign and hexadecimal. The game never changes the C locale, so
// the decimal point is always '.'.
template <typename T>
bool parseFinite(std::string_view text, T& out) {
  if (text.empty()) return false;
  T value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
#else
  const char first = text.front();
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(copy.c_str(), &end);
  else
    value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
#endif
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool parseFiniteDouble(std::string_view text, double& out) { return parseFinite(text, out); }
bool parseFiniteFloat(std::string_view text, float& out) { return parseFinite(text, out); }

}  // namespace engine
