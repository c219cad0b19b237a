/*
 * Each late update walks the holder's subtree afresh, gathers the guide positions that still wait
 * for a touch, and pairs them with the markers by index. No pairing is kept between frames, so a
 * marker can move to another position when an earlier one closes. Without a holder the list is
 * empty and the markers go off.
 */
#include "game/deco/GuideMarkers.h"

#include "game/deco/GuidePosScript.h"

namespace game {
namespace {
void collect(const engine::GameObject& object, std::vector<const GuidePosScript*>& out) {
  if (!object.activeInHierarchy()) return;
  if (const auto* position = object.getComponent<GuidePosScript>())
    if (position->isActiveAndEnabled() && position->bTouch && !position->GuideTouchClick) out.push_back(position);
  for (size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), out);
}
}  // namespace

std::vector<const GuidePosScript*> GuideMarkers::openPositions(const engine::GameObject& root) {
  std::vector<const GuidePosScript*> out;
  collect(root, out);
  return out;
}

void GuideMarkers::lateUpdate() {
  const engine::GameObject* holder = Holder.get();
  const std::vector<const GuidePosScript*> open =
      holder ? openPositions(*holder) : std::vector<const GuidePosScript*>{};
  for (size_t i = 0; i < Markers.size(); ++i) {
    engine::GameObject* marker = Markers[i].get();
    if (!marker) continue;
    const bool used = i < open.size();
    if (used) {
      const engine::Vec3 at = open[i]->gameObject().transform.position();
      marker->transform.localPosition = {at.x, at.y, 0};
    }
    // With two open positions, the marker at index 2 gets used false; setActive runs only on a
    // change.
    if (marker->activeSelf() != used) marker->setActive(used);
  }
}

void GuideMarkers::describe(engine::ClassBuilder<GuideMarkers>& c) {
  c.field("Holder", &GuideMarkers::Holder).field("Markers", &GuideMarkers::Markers);
}

}  // namespace game
