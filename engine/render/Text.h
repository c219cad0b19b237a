#pragma once
// An interface text, wrapped inside its element's rectangle and centred vertically. With a
// `key` the words come from the world's TextSource (the localisation) in the present language;
// otherwise `text` is shown as it is. The font follows the text's script and the language.
//
// Scene fields: text, key, fontSize (layout units), color, alignment ("left", "center",
// "right"), raycastTarget.
#include <string>

#include "engine/data/ClassRegistry.h"
#include "engine/render/Graphic.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// A world service: how much larger than their own size interface texts are drawn (the player's
// text size). A text that no longer fits the height of its box at that size is drawn smaller,
// never below its own size. Without the service texts keep their own size.
struct TextScale {
  float factor = 1;
};

class Text : public Graphic {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string text;
  std::string key;
  float fontSize = 40;
  std::string alignment = "center";
  bool raycastTarget = false;

  // --- operations ----------------------------------------------------------------------------
  // What is shown: the key's text when there is a key and a text source, else `text`.
  std::string displayText() const;
  // The language code of the text source; empty without one.
  std::string fontHint() const;
  TextAlign align() const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Text>& c);
};

}  // namespace engine
