#pragma once
// Where interface texts with a `key` get their words: the platform's localisation implements
// it and sets it on the world (`world.setService<TextSource>(&source)`).
#include <string>

namespace engine {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The text for a localisation key in the present language.
  virtual std::string text(const std::string& key) = 0;
  // The present language's code ("ko", "ja", "cn", "tw", "th", "vi", "en"…): the renderer picks
  // the font by it.
  virtual std::string fontHint() = 0;
};

}  // namespace engine
