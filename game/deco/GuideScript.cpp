/*
 * Passes guide starts and stops on to a stage's positions and tracks which of them have finished,
 * with one flag per position. The flags are sized in awake, and forOpenPositions passes over
 * entries whose flag is set. Once guideEnd has set the last flag, it calls NextDeco on the
 * DecoScript.
 */
#include "game/deco/GuideScript.h"

#include <algorithm>

#include "game/deco/DecoScript.h"
#include "game/deco/GuidePosScript.h"

namespace game {

void GuideScript::awake() { bGuideExe.assign(GuidePos.size(), false); }

template <class Fn>
void GuideScript::forOpenPositions(Fn fn) {
  for (size_t i = 0; i < GuidePos.size(); ++i) {
    // An index past the flags counts as not ended, so positions added after awake are still
    // visited.
    if (i < bGuideExe.size() && bGuideExe[i]) continue;
    if (engine::GameObject* pos = GuidePos[i].get())
      if (auto* script = pos->getComponent<GuidePosScript>()) fn(*script);
  }
}

void GuideScript::startGuide() {
  forOpenPositions([](GuidePosScript& pos) { pos.startGuide(); });
}

void GuideScript::stopGuide() {
  forOpenPositions([](GuidePosScript& pos) { pos.stopGuide(); });
}

void GuideScript::guideEnd(int pos) {
  // Positions given after the start of life (objects built in code) still get their flag.
  bGuideExe.resize(GuidePos.size(), false);
  // With three positions, 1 to 3 pass and map to entries 0 to 2. An empty list returns here,
  // before all_of, which is true for an empty range.
  if (pos < 1 || static_cast<size_t>(pos) > bGuideExe.size()) return;
  bGuideExe[static_cast<size_t>(pos - 1)] = true;
  if (!std::all_of(bGuideExe.begin(), bGuideExe.end(), [](bool ended) { return ended; })) return;
  if (engine::GameObject* root = DecoObject.get())
    if (auto* deco = root->getComponent<DecoScript>()) deco->NextDeco();
}

void GuideScript::describe(engine::ClassBuilder<GuideScript>& c) {
  c.field("DecoObject", &GuideScript::DecoObject)
      .field("GuidePos", &GuideScript::GuidePos)
      .message("startGuide", &GuideScript::startGuide)
      .message("stopGuide", &GuideScript::stopGuide)
      .message("guideEnd", &GuideScript::guideEnd);
}

}  // namespace game
