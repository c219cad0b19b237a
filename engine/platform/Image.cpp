/*
 * Checks an image's dimensions before touching any member, so a refused one keeps the zero
 * defaults and counts as empty.
 */
#include "engine/platform/Image.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Image::Image(int width, int height, int channels) {
  if (width < 0 || height < 0 || (channels != 3 && channels != 4)) {
    log::error("image", "invalid image " + std::to_string(width) + "x" + std::to_string(height) +
                            " with " + std::to_string(channels) + " channels");
    return;
  }
  width_ = width;
  height_ = height;
  channels_ = channels;
  // rowBytes() reads width_ and channels_, so both must be set first.
  bytes_.assign(rowBytes() * static_cast<size_t>(height), 0);
}

}  // namespace engine
