#pragma once
// Scales a canvas with the screen: layout units are reference pixels, and one reference pixel is
// `scaleFactor` screen pixels, blending (in log space) between matching the screen's width
// (matchWidthOrHeight 0) and its height (1).
//
// Scene fields: referenceResolution, matchWidthOrHeight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  Vec2 referenceResolution{1280, 1920};
  float matchWidthOrHeight = 0;  // 0 width … 1 height

  // --- operations ----------------------------------------------------------------------------
  // exp(lerp(log(w / refW), log(h / refH), match)) for a screen of that size.
  float scaleFactor(Vec2 screen) const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<CanvasScaler>& c);
};

}  // namespace engine
