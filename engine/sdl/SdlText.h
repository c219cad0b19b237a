#pragma once
// Interface texts drawn with SDL2_ttf in the Noto fonts, found through fontconfig.
//
// The font follows the text's script first (Hangul → Noto Sans CJK KR, kana → JP, Thai → Noto
// Sans Thai), then the language hint for Chinese characters (ja → JP, tw → TC, otherwise SC);
// Latin and Vietnamese use Noto Sans. Texts are rendered white, wrapped at a width, into
// textures that are kept while they are drawn; the draw tints them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, bool premultiplied);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The text at `px` size wrapped at `wrapPx` (0: one line per line break), lines aligned;
  // an empty result when no font could be opened (logged once).
  Rendered render(const std::string& text, const std::string& hint, int px, int wrapPx, TextAlign align);

  // The fontconfig family for a text in a language ("Noto Sans CJK KR", "Noto Sans", …).
  static std::string familyFor(const std::string& text, const std::string& hint);
  // The font file and face index fontconfig gives for a family; nullopt when it finds nothing.
  static std::optional<std::pair<std::string, int>> findFont(const std::string& family);

  // Frees textures not drawn for a while; call once a frame.
  void endFrame();

 private:
  TTF_Font* font(const std::string& family, int px);

  SDL_Renderer* renderer_;
  bool premultiplied_;
  bool ready_ = false;
  long frame_ = 0;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  struct Entry {
    Rendered rendered;
    long lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> cache_;
};

}  // namespace engine
