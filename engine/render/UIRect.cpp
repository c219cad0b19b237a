#include "engine/render/UIRect.h"

#include "engine/render/UILayout.h"

namespace engine {

std::optional<ScreenRect> UIRect::screenRect() const {
  auto g = UILayout::geometry(gameObject());
  if (!g) return std::nullopt;
  return g->screenBounds();
}

void UIRect::describe(ClassBuilder<UIRect>& c) {
  c.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("anchoredPosition", &UIRect::anchoredPosition)
      .field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
