#pragma once
// A mask shaped by a picture's alpha, placed like a sprite (centred, design size × world scale).
// It is not drawn itself. Sprites with a mask interaction show only inside (or only outside) the
// union of the masks that apply to them: with a custom range, the masks whose range
// (backSortingOrder, frontSortingOrder] holds the sprite's sortingOrder; without one, every
// sprite that has a mask interaction.
//
// Scene fields: sprite, isCustomRangeActive, frontSortingOrder, backSortingOrder.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class SpriteMask : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string sprite;
  bool isCustomRangeActive = false;
  int frontSortingOrder = 0;
  int backSortingOrder = 0;

  // --- operations ----------------------------------------------------------------------------
  // Whether this mask applies to a masked sprite of that sorting order.
  bool masks(int sortingOrder) const {
    return !isCustomRangeActive || (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
  }

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<SpriteMask>& c);
};

}  // namespace engine
