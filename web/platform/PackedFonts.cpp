// Where the web build finds the game's fonts: there is no fontconfig in a page, so each family
// is a file packed with the content (subset to the game's own texts when the page is built; see
// web/pack_content.py, which writes the same names).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/sdl/FontShelf.h"

namespace engine {

std::optional<FontShelf::FaceKey> FontShelf::findFont(const std::string& family) {
  static constexpr std::array<std::pair<const char*, const char*>, 6> kFiles{{
      {"Noto Sans", "NotoSans.ttf"},
      {"Noto Sans Thai", "NotoSansThai.ttf"},
      {"Noto Sans CJK JP", "NotoSansCJK-JP.otf"},
      {"Noto Sans CJK KR", "NotoSansCJK-KR.otf"},
      {"Noto Sans CJK SC", "NotoSansCJK-SC.otf"},
      {"Noto Sans CJK TC", "NotoSansCJK-TC.otf"},
  }};
  const char* content = std::getenv("SUGARSPIN_CONTENT");
  if (!content || !*content) return std::nullopt;
  for (const auto& [name, file] : kFiles) {
    if (family != name) continue;
    const std::filesystem::path path = std::filesystem::path(content) / "fonts" / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return std::make_pair(path.string(), 0);
  }
  return std::nullopt;
}

// The packed families are all there is: FontShelf tries each of them for a character first.
std::optional<FontShelf::FaceKey> FontShelf::findFontFor(char32_t) { return std::nullopt; }

}  // namespace engine
