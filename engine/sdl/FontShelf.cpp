#include "engine/sdl/FontShelf.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdl/Utf8.h"

namespace engine {

namespace {

constexpr int kProbePx = 16;  // the size a font is opened at only to ask which glyphs it has

bool isCombining(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
         (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
         cp == 0x3099 || cp == 0x309A || cp == 0x200D;
}

// Spaces, digits and punctuation belong to no one script: they stay in the run they are in.
bool isShared(char32_t cp) {
  return (cp < 0x80 && !std::isalpha(static_cast<int>(cp))) || (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 ||
         cp == 0xF7 || (cp >= 0x2000 && cp <= 0x206F);
}

// Characters that are layout, not glyphs: no font needs to draw them.
bool isLayout(char32_t cp) { return cp == '\n' || cp == '\r' || cp == '\t'; }

std::string lower2(const std::string& hint) {
  std::string lang = hint.substr(0, 2);
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  return lang;
}

}  // namespace

FontShelf::FontShelf() {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) log::errorOnce("ttf", "text", std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontShelf::~FontShelf() {
  for (auto& [key, open] : open_) TTF_CloseFont(open.font);
  // TTF stays initialised: other renderers in the process may share it.
}

std::string FontShelf::familyFor(const std::string& text, const std::string& hint) {
  bool han = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = utf8::next(text, i);
    if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
      return "Noto Sans CJK KR";
    if (cp >= 0x3040 && cp <= 0x30FF) return "Noto Sans CJK JP";
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Noto Sans Thai";
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3000 && cp <= 0x303F) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
      han = true;
  }
  const std::string lang = lower2(hint);
  if (lang == "ko") return "Noto Sans CJK KR";
  if (lang == "ja") return "Noto Sans CJK JP";
  if (lang == "tw") return "Noto Sans CJK TC";
  if (han || lang == "cn" || lang == "zh") return "Noto Sans CJK SC";
  if (lang == "th") return "Noto Sans Thai";
  return "Noto Sans";
}

std::optional<FontShelf::FaceKey> FontShelf::faceOf(const std::string& family) {
  if (auto it = families_.find(family); it != families_.end()) return it->second;
  auto face = findFont(family);
  if (!face) log::errorOnce("font:" + family, "text", "no font found for " + family);
  return families_[family] = face;
}

TTF_Font* FontShelf::font(const FaceKey& face, int px) {
  if (!ready_ || px <= 0 || broken_.count(face)) return nullptr;
  auto it = open_.find(face);
  if (it == open_.end()) {
    TTF_Font* f = TTF_OpenFontIndex(face.first.c_str(), px, face.second);
    if (!f) {
      log::errorOnce("font:" + face.first, "text", "cannot open " + face.first + ": " + TTF_GetError());
      broken_[face] = true;
      return nullptr;
    }
    it = open_.emplace(face, Open{f, px, frame_}).first;
  }
  Open& open = it->second;
  open.lastUsed = frame_;
  if (open.px != px && TTF_SetFontSize(open.font, px) == 0) open.px = px;
  return open.px == px ? open.font : nullptr;
}

bool FontShelf::provides(const FaceKey& face, char32_t cp) {
  auto it = open_.find(face);
  TTF_Font* f = it != open_.end() ? it->second.font : font(face, kProbePx);
  return f && TTF_GlyphIsProvided32(f, cp);
}

std::vector<FontShelf::FaceKey> FontShelf::chainFor(const std::string& primary, const std::string& hint) {
  const std::string lang = lower2(hint);
  const char* ownCjk = lang == "ja" ? "Noto Sans CJK JP" : lang == "tw" ? "Noto Sans CJK TC"
                       : lang == "ko" ? "Noto Sans CJK KR" : "Noto Sans CJK SC";
  std::vector<FaceKey> chain;
  for (const std::string& family : {primary, std::string("Noto Sans"), std::string("Noto Sans Thai"), std::string(ownCjk),
                                    std::string("Noto Sans CJK SC"), std::string("Noto Sans CJK TC"),
                                    std::string("Noto Sans CJK JP"), std::string("Noto Sans CJK KR")})
    if (auto face = faceOf(family); face && std::find(chain.begin(), chain.end(), *face) == chain.end())
      chain.push_back(*face);
  return chain;
}

std::optional<FontShelf::FaceKey> FontShelf::fallbackFor(char32_t cp, const std::vector<FaceKey>& chain) {
  for (const FaceKey& face : chain)
    if (provides(face, cp)) return face;
  auto it = anyFont_.find(cp);
  if (it == anyFont_.end()) {
    it = anyFont_.emplace(cp, findFontFor(cp)).first;
  }
  if (it->second && provides(*it->second, cp)) return it->second;
  return std::nullopt;
}

std::vector<FontShelf::Run> FontShelf::runs(const std::string& text, const std::string& hint,
                                            std::vector<char32_t>* missing) {
  std::vector<Run> out;
  const std::vector<FaceKey> chain = chainFor(familyFor(text, hint), hint);
  if (chain.empty()) return out;
  for (size_t i = 0; i < text.size();) {
    const size_t begin = i;
    const char32_t cp = utf8::next(text, i);
    std::optional<FaceKey> face;
    if (!out.empty() && (isLayout(cp) || isCombining(cp) || (isShared(cp) && provides(out.back().face, cp))))
      face = out.back().face;
    else if (provides(chain.front(), cp)) face = chain.front();
    else face = fallbackFor(cp, chain);
    if (!face) {
      if (missing && !isLayout(cp) && !isCombining(cp)) missing->push_back(cp);
      face = out.empty() ? chain.front() : out.back().face;
    }
    if (!out.empty() && out.back().face == *face) out.back().end = i;
    else out.push_back({begin, i, *face});
  }
  return out;
}

void FontShelf::endFrame() {
  ++frame_;
  std::erase_if(open_, [this](auto& entry) {
    if (frame_ - entry.second.lastUsed < kIdleFrames) return false;
    TTF_CloseFont(entry.second.font);
    return true;
  });
}

}  // namespace engine
