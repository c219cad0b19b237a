#pragma once
// A picture in the world, centred on its object (or on `pivot`), drawn at its design size
// (the SVG viewBox in design px, 100 design px to a world unit) times the object's world scale,
// turned with the object. World sprites draw by sortingOrder, ties in hierarchy order.
//
// Scene fields: sprite, color, sortingOrder, flipX, maskInteraction, pivot.
#include <optional>

#include "engine/data/ClassRegistry.h"
#include "engine/render/Graphic.h"

namespace engine {

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Graphic {
 public:
  // --- scene data ----------------------------------------------------------------------------
  bool flipX = false;
  MaskInteraction maskInteraction = MaskInteraction::None;
  Vec2 pivot{0.5f, 0.5f};  // point of the picture on the object's position (0..1, y up)

  // --- operations ----------------------------------------------------------------------------
  // The picture's size in world units at scale 1 (design px / 100); nullopt without a picture
  // or a renderer that knows it.
  std::optional<Vec2> localSize() const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<SpriteRenderer>& c);
};

}  // namespace engine
