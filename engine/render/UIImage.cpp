#include "engine/render/UIImage.h"

namespace engine {

void UIImage::describe(ClassBuilder<UIImage>& c) {
  c.field("sprite", &UIImage::sprite_)
      .field("color", &UIImage::color)
      .field("preserveAspect", &UIImage::preserveAspect)
      .field("raycastTarget", &UIImage::raycastTarget);
}

}  // namespace engine
