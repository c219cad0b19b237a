#include "engine/sdl/SdlText.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

SdlText::SdlText(SDL_Renderer* renderer, bool premultiplied) : renderer_(renderer), premultiplied_(premultiplied) {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) log::errorOnce("ttf", "text", std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlText::~SdlText() {
  for (auto& [k, e] : cache_)
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  // TTF stays initialised: other renderers in the process may share it.
}

namespace {
// The next code point of UTF-8 text (invalid bytes read as themselves).
char32_t next(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  for (; extra > 0 && i < s.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}
}  // namespace

std::string SdlText::familyFor(const std::string& text, const std::string& hint) {
  bool han = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = next(text, i);
    if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
      return "Noto Sans CJK KR";
    if (cp >= 0x3040 && cp <= 0x30FF) return "Noto Sans CJK JP";
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Noto Sans Thai";
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3000 && cp <= 0x303F) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
      han = true;
  }
  std::string lang = hint.substr(0, 2);
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  if (han || lang == "ko" || lang == "ja" || lang == "cn" || lang == "tw" || lang == "zh") {
    if (lang == "ko") return "Noto Sans CJK KR";
    if (lang == "ja") return "Noto Sans CJK JP";
    if (lang == "tw") return "Noto Sans CJK TC";
    if (han || lang == "cn" || lang == "zh") return "Noto Sans CJK SC";
  }
  if (lang == "th") return "Noto Sans Thai";
  return "Noto Sans";
}

std::optional<std::pair<std::string, int>> SdlText::findFont(const std::string& family) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<std::pair<std::string, int>> out;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

TTF_Font* SdlText::font(const std::string& family, int px) {
  const auto key = std::make_pair(family, px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (ready_) {
    if (auto file = findFont(family)) {
      f = TTF_OpenFontIndex(file->first.c_str(), px, file->second);
      if (!f) log::errorOnce("font:" + family, "text", "cannot open " + file->first + ": " + TTF_GetError());
    } else {
      log::errorOnce("font:" + family, "text", "no font found for " + family);
    }
  }
  fonts_[key] = f;
  return f;
}

SdlText::Rendered SdlText::render(const std::string& text, const std::string& hint, int px, int wrapPx, TextAlign align) {
  if (text.empty() || px <= 0) return {};
  const std::string family = familyFor(text, hint);
  std::string key = family;
  key += '\x1f';
  key += std::to_string(px) + '\x1f' + std::to_string(wrapPx) + '\x1f' + std::to_string(static_cast<int>(align)) + '\x1f';
  key += text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.rendered;
  }
  Rendered r;
  if (TTF_Font* f = font(family, px)) {
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrapPx, 0)));
    if (s) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (argb) {
        if (premultiplied_) {
          SDL_LockSurface(argb);
          for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
              const uint32_t p = row[x], a = p >> 24;
              auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
              row[x] = (a << 24) | (pm((p >> 16) & 255) << 16) | (pm((p >> 8) & 255) << 8) | pm(p & 255);
            }
          }
          SDL_UnlockSurface(argb);
        }
        r.texture = SDL_CreateTextureFromSurface(renderer_, argb);
        if (r.texture) {
          SDL_SetTextureBlendMode(r.texture, premultiplied_ ? TextureCache::premultipliedBlend() : SDL_BLENDMODE_BLEND);
          r.width = argb->w;
          r.height = argb->h;
        }
        SDL_FreeSurface(argb);
      }
    } else {
      log::errorOnce("textdraw:" + family, "text", std::string("cannot draw a text: ") + TTF_GetError());
    }
  }
  cache_[key] = {r, frame_};
  return r;
}

void SdlText::endFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  std::erase_if(cache_, [this](auto& e) {
    if (frame_ - e.second.lastUsed < 300) return false;
    if (e.second.rendered.texture) SDL_DestroyTexture(e.second.rendered.texture);
    return true;
  });
}

}  // namespace engine
