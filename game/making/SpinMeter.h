#pragma once
// How far the spin has come: a row of eleven pips on a small track that fill one by one as the
// candy on the chopsticks grows its eleven layers. It shows while the day waits for the candy to
// be spun and goes once the candy is complete.
//
// Scene data (an object of the day, beside the machine):
//   { "type": "SpinMeter", "Pips": ["…/Pip1", …, "…/Pip11"], "Track": "…/Track" }
//   Pips   eleven world sprites; the first `steps` get kPipOn, the others kPipOff
//   Track  the sprite behind them; the meter's own object is switched on and off as a whole
//          through its children
// It reads the day's controller on "MainGameManager" (whether it waits for the spin, and the
// candy on the chopsticks) and the candy's BSomScript (its `idx`).
//
// Registered fields: Pips, Track.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class DayController;

class SpinMeter : public engine::Component {
 public:
  static constexpr const char* kPipOn = "MainGame/machine/spin_pip_on";
  static constexpr const char* kPipOff = "MainGame/machine/spin_pip_off";

  // --- scene data ----------------------------------------------------------------------------
  std::vector<engine::Handle<engine::GameObject>> Pips;
  engine::Handle<engine::GameObject> Track;

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;
  void lateUpdate() override;

  // --- operations ----------------------------------------------------------------------------
  // Growth steps shown; -1 while the meter is hidden.
  int shownSteps() const { return shown_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SpinMeter>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<DayController> day_;
  int shown_ = -2;  // nothing drawn yet

  // --- operations ----------------------------------------------------------------------------
  void show(int steps);
};

}  // namespace game
