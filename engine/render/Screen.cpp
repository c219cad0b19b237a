#include "engine/render/Screen.h"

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

}  // namespace engine
