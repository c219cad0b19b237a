#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/Utf8.h"

namespace engine {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Chinese characters, kana and full-width forms: a line may break before or after any of them.
bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

std::string codePoint(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, bool premultiplied) : renderer_(renderer), premultiplied_(premultiplied) {}

SdlText::~SdlText() {
  for (auto& [k, e] : cache_)
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
}

std::vector<char32_t> SdlText::missingGlyphs(const std::string& text, const std::string& hint) {
  std::vector<char32_t> missing;
  fonts_.runs(text, hint, &missing);
  return missing;
}

SdlText::Rendered SdlText::render(const std::string& text, const std::string& hint, int px, int wrapPx, TextAlign align) {
  if (text.empty() || px <= 0) return {};
  std::string key = hint;
  key += '\x1f';
  key += std::to_string(px) + '\x1f' + std::to_string(wrapPx) + '\x1f' + std::to_string(static_cast<int>(align)) + '\x1f';
  key += text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.rendered;
  }
  std::vector<char32_t> missing;
  const std::vector<FontShelf::Run> runs = fonts_.runs(text, hint, &missing);
  if (!missing.empty())
    log::errorOnce("glyph:" + text, "text", "no font draws " + codePoint(missing.front()) + " in \"" + text + "\"");
  SDL_Surface* surface = nullptr;
  if (runs.size() == 1) surface = drawOneFont(text, runs.front(), px, wrapPx, align);
  else if (runs.size() > 1) surface = drawRuns(text, runs, px, wrapPx, align);
  Rendered r = surface ? upload(surface) : Rendered{};
  if (r.texture) r.px = px;
  cache_[key] = {r, frame_};
  return r;
}

SdlText::Rendered SdlText::renderFitting(const std::string& text, const std::string& hint, int px, int leastPx,
                                         int wrapPx, float boxHeight, TextAlign align) {
  const int least = std::max(1, leastPx);
  Rendered r = render(text, hint, px, wrapPx, align);
  while (r.texture && px > least && static_cast<float>(r.height) > boxHeight) {
    px = std::max(least, px * 9 / 10);
    r = render(text, hint, px, wrapPx, align);
  }
  return r;
}

SDL_Surface* SdlText::drawOneFont(const std::string& text, const FontShelf::Run& run, int px, int wrapPx,
                                  TextAlign align) {
  TTF_Font* f = fonts_.font(run.face, px);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kWhite, static_cast<Uint32>(std::max(wrapPx, 0)));
  if (!s) log::errorOnce("textdraw:" + run.face.first, "text", std::string("cannot draw a text: ") + TTF_GetError());
  return s;
}

int SdlText::widthOf(const std::string& text, const std::vector<FontShelf::Run>& runs, size_t begin, size_t end, int px) {
  int total = 0;
  for (const FontShelf::Run& run : runs) {
    const size_t a = std::max(run.begin, begin), b = std::min(run.end, end);
    if (a >= b) continue;
    int w = 0, h = 0;
    if (TTF_Font* f = fonts_.font(run.face, px); f && TTF_SizeUTF8(f, text.substr(a, b - a).c_str(), &w, &h) == 0)
      total += w;
  }
  return total;
}

std::vector<SdlText::Line> SdlText::wrap(const std::string& text, const std::vector<FontShelf::Run>& runs, int px,
                                         int wrapPx) {
  std::vector<Line> lines;
  size_t para = 0;
  for (;;) {
    const size_t paraEnd = std::min(text.find('\n', para), text.size());
    size_t start = para;
    while (true) {
      const int whole = widthOf(text, runs, start, paraEnd, px);
      if (wrapPx <= 0 || whole <= wrapPx || start >= paraEnd) {
        lines.push_back({start, paraEnd, whole});
        break;
      }
      // The longest stretch from `start` that fits, ending at a space or beside a CJK character;
      // failing that, the longest run of whole characters (at least one).
      Line best{start, start, 0};
      size_t bestNext = start, byChars = start;
      int byCharsWidth = 0;
      auto consider = [&](size_t end, size_t resume) {
        const int w = widthOf(text, runs, start, end, px);
        if (end > start && w <= wrapPx) best = {start, end, w}, bestNext = resume;
      };
      for (size_t i = start; i < paraEnd;) {
        const size_t at = i;
        const char32_t cp = utf8::next(text, i);
        const int upTo = widthOf(text, runs, start, i, px);
        if (upTo <= wrapPx || byChars == start) byChars = i, byCharsWidth = upTo;
        if (cp == ' ') consider(at, i);
        if (breaksAnywhere(cp)) consider(at, at), consider(i, i);
        if (upTo > wrapPx) break;  // every later stretch is wider still
      }
      if (best.end == start) best = {start, byChars, byCharsWidth}, bestNext = byChars;
      lines.push_back(best);
      start = bestNext;
      while (start < paraEnd && text[start] == ' ') ++start;
      if (start >= paraEnd) break;
    }
    if (paraEnd >= text.size()) break;
    para = paraEnd + 1;
  }
  return lines;
}

SDL_Surface* SdlText::drawRuns(const std::string& text, const std::vector<FontShelf::Run>& runs, int px, int wrapPx,
                               TextAlign align) {
  int ascent = 0, descent = 0, skip = 0;
  for (const FontShelf::Run& run : runs)
    if (TTF_Font* f = fonts_.font(run.face, px)) {
      ascent = std::max(ascent, TTF_FontAscent(f));
      descent = std::max(descent, -TTF_FontDescent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    }
  if (ascent + descent <= 0) return nullptr;
  const std::vector<Line> lines = wrap(text, runs, px, wrapPx);
  int width = 1;
  for (const Line& line : lines) width = std::max(width, line.width);
  const int height = skip * static_cast<int>(lines.size() - 1) + ascent + descent;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Transparent white: blended white glyphs keep their colour, only the alpha builds up.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  for (size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - line.width : (width - line.width) / 2;
    for (const FontShelf::Run& run : runs) {
      const size_t a = std::max(run.begin, line.begin), b = std::min(run.end, line.end);
      if (a >= b) continue;
      TTF_Font* f = fonts_.font(run.face, px);
      if (!f) continue;
      const std::string piece = text.substr(a, b - a);
      int w = 0, h = 0;
      TTF_SizeUTF8(f, piece.c_str(), &w, &h);
      if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.c_str(), kWhite)) {
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, static_cast<int>(k) * skip + ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, out, &at);
        SDL_FreeSurface(glyphs);
      }
      x += w;
    }
  }
  return out;
}

SdlText::Rendered SdlText::upload(SDL_Surface* surface) {
  Rendered r;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return r;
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
  return r;
}

void SdlText::endFrame() {
  ++frame_;
  fonts_.endFrame();
  if (frame_ % 120 != 0) return;
  std::erase_if(cache_, [this](auto& e) {
    if (frame_ - e.second.lastUsed < 300) return false;
    if (e.second.rendered.texture) SDL_DestroyTexture(e.second.rendered.texture);
    return true;
  });
}

}  // namespace engine
