#pragma once
// Interface texts drawn with SDL2_ttf in the Noto fonts (FontShelf chooses the font of every
// character), rendered white, wrapped at a width, into textures that are kept while they are
// drawn; the draw tints them.
//
// A text one font draws whole goes through SDL_ttf's own wrapping. A text that needs several
// (a Latin language name in a Thai list) is split into runs, each shaped by SDL_ttf (HarfBuzz)
// in its own font, laid out in lines here: breaks at spaces and between CJK characters, a word
// wider than the line broken between characters, every run on one common baseline.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/FontShelf.h"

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
    int px = 0;  // the size it was drawn at (renderFitting's step back)
  };
  // The text at `px` size wrapped at `wrapPx` (0: one line per line break), lines aligned;
  // an empty result when no font could be opened (logged once). A character no font has is
  // drawn as the font's empty box and named once in the log.
  Rendered render(const std::string& text, const std::string& hint, int px, int wrapPx, TextAlign align);
  // As render, for a text asked for at `px` but whose own size is `leastPx` (the player's larger
  // text): while it stands taller than `boxHeight` it steps back towards its own size, never
  // below it.
  Rendered renderFitting(const std::string& text, const std::string& hint, int px, int leastPx, int wrapPx,
                         float boxHeight, TextAlign align);

  // The characters of a text that no installed font can draw, in order of appearance.
  std::vector<char32_t> missingGlyphs(const std::string& text, const std::string& hint);

  // Frees textures not drawn for a while and closes idle fonts; call once a frame.
  void endFrame();
  // How many font files are open (one per file, whatever the sizes drawn).
  size_t openFonts() const { return fonts_.openFonts(); }

 private:
  struct Line {
    size_t begin = 0, end = 0;
    int width = 0;
  };

  SDL_Surface* drawOneFont(const std::string& text, const FontShelf::Run& run, int px, int wrapPx, TextAlign align);
  SDL_Surface* drawRuns(const std::string& text, const std::vector<FontShelf::Run>& runs, int px, int wrapPx,
                        TextAlign align);
  int widthOf(const std::string& text, const std::vector<FontShelf::Run>& runs, size_t begin, size_t end, int px);
  std::vector<Line> wrap(const std::string& text, const std::vector<FontShelf::Run>& runs, int px, int wrapPx);
  Rendered upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  bool premultiplied_;
  long frame_ = 0;
  FontShelf fonts_;
  struct Entry {
    Rendered rendered;
    long lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> cache_;
};

}  // namespace engine
