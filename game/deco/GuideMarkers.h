#pragma once
// Keeps every open decoration point in sight: a soft steady marker lies under each guide
// position that waits for a touch, for as long as it waits, while the positions' own guide
// effects pulse on top now and then. A position that is touched, closed or gone loses its marker
// in the same frame.
//
// Scene data (an object of the day):
//   { "type": "GuideMarkers", "Holder": "MainGame/DecoObject", "Markers": ["…/Marker0", …] }
//   Holder   the decoration holder; the candy placed under it holds the positions
//   Markers  world sprites (inactive at start, drawn under the guide effects); as many open
//            positions as there are markers get one
//
// The markers take no touch (no collider), so a touch where a marker is drawn reaches the
// position's own collider.
//
// Registered fields: Holder, Markers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class GuidePosScript;

class GuideMarkers : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> Holder;
  std::vector<engine::Handle<engine::GameObject>> Markers;

  // --- hooks ---------------------------------------------------------------------------------
  void lateUpdate() override;

  // --- operations ----------------------------------------------------------------------------
  // The positions under `root` that wait for a touch, in hierarchy order.
  static std::vector<const GuidePosScript*> openPositions(const engine::GameObject& root);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<GuideMarkers>& c);
};

}  // namespace game
