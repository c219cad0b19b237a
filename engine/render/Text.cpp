#include "engine/render/Text.h"

#include "engine/core/World.h"
#include "engine/render/TextSource.h"

namespace engine {

std::string Text::displayText() const {
  if (!key.empty())
    if (TextSource* source = world().service<TextSource>()) return source->text(key);
  return text;
}

std::string Text::fontHint() const {
  TextSource* source = world().service<TextSource>();
  return source ? source->fontHint() : std::string();
}

TextAlign Text::align() const {
  if (alignment.find("left") != std::string::npos || alignment.find("Left") != std::string::npos)
    return TextAlign::Left;
  if (alignment.find("right") != std::string::npos || alignment.find("Right") != std::string::npos)
    return TextAlign::Right;
  return TextAlign::Center;
}

void Text::describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("key", &Text::key)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
