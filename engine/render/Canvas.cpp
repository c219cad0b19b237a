#include "engine/render/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isLayer() const { return overrideSorting || rootCanvas() == this; }

void Canvas::describe(ClassBuilder<Canvas>& c) {
  c.field("sortingOrder", &Canvas::sortingOrder).field("overrideSorting", &Canvas::overrideSorting);
}

}  // namespace engine
