#pragma once
// The rectangle of an interface element, in layout units (reference px, y up), relative to its
// parent element's rectangle (or the canvas's):
//   the anchors pick two points of the parent's rectangle (0..1 each axis); sizeDelta is added to
//   the distance between them; the pivot (0..1 in the element) sits at the anchors' point for
//   the pivot plus anchoredPosition.
// The object's transform adds on top: localPosition as an offset in layout units, localScale and
// localRotation about the pivot (animations and the pressed look of buttons use them).
//
// Scene fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

class UIRect : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // --- operations ----------------------------------------------------------------------------
  // The rectangle's size in layout units for a parent rectangle of that size.
  Vec2 sizeIn(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  // Where the element is on the present screen (pixels, bounding box); nullopt when it is not
  // under an active canvas.
  std::optional<ScreenRect> screenRect() const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<UIRect>& c);
};

}  // namespace engine
