#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

std::optional<Vec2> SpriteRenderer::localSize() const {
  if (sprite_.empty()) return std::nullopt;
  RenderBackend* backend = world().service<RenderBackend>();
  if (!backend) return std::nullopt;
  auto px = backend->pictureSize(sprite_);
  if (!px) return std::nullopt;
  return Vec2{px->x / kDesignPixelsPerUnit, px->y / kDesignPixelsPerUnit};
}

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
  c.field("sprite", &SpriteRenderer::sprite_)
      .field("color", &SpriteRenderer::color)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("flipX", &SpriteRenderer::flipX)
      .field("maskInteraction", &SpriteRenderer::maskInteraction)
      .field("pivot", &SpriteRenderer::pivot);
}

}  // namespace engine
