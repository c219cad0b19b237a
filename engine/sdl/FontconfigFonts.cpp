// Where the desktop finds fonts: fontconfig, which knows the installed Noto families and every
// other installed font. (The web build packs its fonts instead: web/platform/PackedFonts.cpp.)
#include <fontconfig/fontconfig.h>

#include "engine/sdl/FontShelf.h"

namespace engine {
namespace {

std::optional<FontShelf::FaceKey> matchOf(FcPattern* pattern) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontShelf::FaceKey> out;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out = FontShelf::FaceKey(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(match);
  }
  return out;
}

}  // namespace

std::optional<FontShelf::FaceKey> FontShelf::findFont(const std::string& family) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return std::nullopt;
  auto out = matchOf(pattern);
  FcPatternDestroy(pattern);
  return out;
}

std::optional<FontShelf::FaceKey> FontShelf::findFontFor(char32_t cp) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (!pattern) return std::nullopt;
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, static_cast<FcChar32>(cp));
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  auto out = matchOf(pattern);
  FcPatternDestroy(pattern);
  return out;
}

}  // namespace engine
