#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Vec2 screenSize(const World& world) {
  if (const RenderBackend* backend = world.service<RenderBackend>()) {
    const Vec2 s = backend->outputSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  if (const Input* input = world.service<Input>())
    if (input->screenWidth() > 0 && input->screenHeight() > 0)
      return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
  return {kDesignWidth, kDesignHeight};
}

float designScale(Vec2 screen) {
  if (!(screen.x > 0) || !(screen.y > 0)) return 1;
  return std::min(screen.x / kDesignWidth, screen.y / kDesignHeight);
}

Vec2 screenToDesign(Vec2 screen, Vec2 screenSize) {
  const float scale = designScale(screenSize);
  return {kDesignWidth * 0.5f + (screen.x - screenSize.x * 0.5f) / scale,
          kDesignHeight * 0.5f + (screen.y - screenSize.y * 0.5f) / scale};
}

Vec2 designToScreen(Vec2 design, Vec2 screenSize) {
  const float scale = designScale(screenSize);
  return {screenSize.x * 0.5f + (design.x - kDesignWidth * 0.5f) * scale,
          screenSize.y * 0.5f + (design.y - kDesignHeight * 0.5f) * scale};
}

}  // namespace engine
