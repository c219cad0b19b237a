#pragma once
// An interface picture drawn stretched over its element's rectangle (or fitted inside it with
// preserveAspect). With raycastTarget it takes the pointer: it hides what is below it from
// touches, and hands presses to the button, slider or dropdown it belongs to.
//
// Registered as "Image". Scene fields: sprite, color, preserveAspect, raycastTarget.
#include "engine/data/ClassRegistry.h"
#include "engine/render/Graphic.h"

namespace engine {

class UIImage : public Graphic {
 public:
  // --- scene data ----------------------------------------------------------------------------
  bool preserveAspect = false;
  bool raycastTarget = true;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<UIImage>& c);
};

}  // namespace engine
