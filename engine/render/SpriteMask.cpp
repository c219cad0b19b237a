#include "engine/render/SpriteMask.h"

namespace engine {

void SpriteMask::describe(ClassBuilder<SpriteMask>& c) {
  c.field("sprite", &SpriteMask::sprite)
      .field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
      .field("frontSortingOrder", &SpriteMask::frontSortingOrder)
      .field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace engine
