#pragma once
// A screen-space interface layer drawn over the world. Canvases draw by sortingOrder (ties in
// hierarchy order); the elements of a canvas draw in hierarchy order. The outermost canvas covers
// the whole screen in layout units (reference px: screen px ÷ the scaler's factor); a canvas
// inside another is laid out like any element and, with overrideSorting, draws as a layer of its
// own (a dropdown's open list uses that to stay on top).
//
// Scene fields: sortingOrder, overrideSorting.
#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Canvas : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  int sortingOrder = 0;
  bool overrideSorting = false;  // for a canvas inside another: sort by its own order

  // --- operations ----------------------------------------------------------------------------
  // Whether the canvas draws as its own layer (outermost, or nested with overrideSorting).
  bool isLayer() const;
  // The outermost canvas above (or at) this one.
  Canvas* rootCanvas() const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Canvas>& c);
};

}  // namespace engine
