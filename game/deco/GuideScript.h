#pragma once
// The touch positions of one decoration stage, on the stage's child "Guide". It records which
// positions have finished their decoration animation ("guideend", reported through the
// decoration controller) and completes the stage when all of them have.
//
// Template data: DecoObject (the candy template's root with its DecoScript) and GuidePos (the
// stage's positions, each with a GuidePosScript; position n in messages is entry n - 1). The
// flags `bGuideExe` are not template data: there is always one per position, made and cleared
// when the guide set first becomes active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class GuideScript : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> DecoObject;             // the template root (DecoScript)
  std::vector<engine::Handle<engine::GameObject>> GuidePos;  // the stage's positions

  // --- run-time state ------------------------------------------------------------------------
  std::vector<bool> bGuideExe;                               // entry n - 1: position n has ended

  // --- hooks ---------------------------------------------------------------------------------
  // Start of life: one cleared flag per position.
  void awake() override;

  // --- messages ------------------------------------------------------------------------------
  // Starts the guide of every position whose animation has not ended.
  void startGuide();
  // Stops the guide of every position whose animation has not ended.
  void stopGuide();
  // Position `pos` (1-based) has ended its animation; when every position has, the decoration
  // controller of DecoObject begins the next stage. Numbers outside the positions are ignored.
  void guideEnd(int pos);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<GuideScript>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  template <class Fn>
  void forOpenPositions(Fn fn);
};

}  // namespace game
