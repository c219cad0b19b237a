#pragma once
// The fonts the interface texts are drawn with, and which of them draws each character.
//
// One TTF_Font is open per font file (and face index), whatever the sizes asked for: each use sets
// the size (TTF_SetFontSize), and a font no text has used for `kIdleFrames` frames is closed. A
// font per size would pile up open files when the window is resized again and again.
//
// Each character is drawn by the text's own family when that has its glyph (so a Thai text keeps
// the Thai font), otherwise by the first of the Noto families that has it (Latin, Thai, the CJK
// faces with the language's own first), otherwise by any installed font fontconfig finds for it.
// A combining mark stays with the character before it, so that shaping joins them, and spaces,
// digits and punctuation stay in the run they are in.
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontShelf {
 public:
  // A font file and its face index inside a collection.
  using FaceKey = std::pair<std::string, int>;

  // A stretch of a text's bytes [begin, end) drawn with one font.
  struct Run {
    size_t begin = 0, end = 0;
    FaceKey face;
  };

  static constexpr long kIdleFrames = 600;

  FontShelf();
  ~FontShelf();
  FontShelf(const FontShelf&) = delete;
  FontShelf& operator=(const FontShelf&) = delete;

  // The fontconfig family preferred for a whole text in a language ("Noto Sans CJK KR", …): the
  // text's script first (Hangul → KR, kana → JP, Thai → Thai), then the language hint for
  // Chinese characters (ja → JP, tw → TC, otherwise SC); Latin and Vietnamese use Noto Sans.
  static std::string familyFor(const std::string& text, const std::string& hint);
  // The font file and face index for a family; nullopt when there is none. The desktop asks
  // fontconfig (FontconfigFonts.cpp), the web build its packed files (web/platform/PackedFonts.cpp).
  static std::optional<FaceKey> findFont(const std::string& family);
  // Any font that has the character (the last resort); nullopt when none does.
  static std::optional<FaceKey> findFontFor(char32_t cp);

  // The text split into runs of one font each (line breaks belong to the run around them). A
  // character no font has goes into the run before it and into `missing` when given.
  std::vector<Run> runs(const std::string& text, const std::string& hint, std::vector<char32_t>* missing = nullptr);

  // The open font of a face at `px`; nullptr when it cannot be opened (logged once). Valid until
  // the next endFrame.
  TTF_Font* font(const FaceKey& face, int px);

  // Counts a frame; closes the fonts unused for kIdleFrames.
  void endFrame();
  // How many font files are open now.
  size_t openFonts() const { return open_.size(); }

 private:
  struct Open {
    TTF_Font* font = nullptr;
    int px = 0;
    long lastUsed = 0;
  };

  std::optional<FaceKey> faceOf(const std::string& family);
  bool provides(const FaceKey& face, char32_t cp);
  std::optional<FaceKey> fallbackFor(char32_t cp, const std::vector<FaceKey>& chain);
  std::vector<FaceKey> chainFor(const std::string& primary, const std::string& hint);

  bool ready_ = false;
  long frame_ = 0;
  std::map<FaceKey, Open> open_;
  std::map<FaceKey, bool> broken_;                        // faces that failed to open
  std::map<std::string, std::optional<FaceKey>> families_;  // fontconfig's answer per family
  std::map<char32_t, std::optional<FaceKey>> anyFont_;     // fontconfig's answer per character
};

}  // namespace engine
