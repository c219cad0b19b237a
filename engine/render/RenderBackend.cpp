#include "engine/render/RenderBackend.h"

namespace engine {

Image RenderBackend::readPixels() {
  const Vec2 size = outputSize();
  Image image(static_cast<int>(size.x), static_cast<int>(size.y), 3);
  if (image.empty() || !readRows(0, image.height(), image.bytes().data())) return Image();
  return image;
}

}  // namespace engine
