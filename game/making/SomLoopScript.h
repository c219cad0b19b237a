#pragma once
// The cotton loop that turns inside the machine while the candy is spun, in the chosen sugar's
// colour, with the looping sound "snd14". Its four parts are "ImageSomLoop1".."ImageSomLoop4"
// below it; pictures "MainGame/som/somLoop1_<n>" (plain, tinted with the candy colour) and
// "MainGame/som/somRWLoop1_<n>" (rainbow, untinted).
//
// Started by the day's message "nextani/SomLoopObject/<state>", stopped when the candy is spun.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class SomLoopScript : public engine::Component {
 public:
  static constexpr int kParts = 4;

  // --- scene data ----------------------------------------------------------------------------
  int SugarKind = 0;  // the kind whose pictures the loop shows

  // --- messages ------------------------------------------------------------------------------
  // Starts the looping sound, shows the loop and plays `aniName` at speed 1.
  void startAni(const std::string& aniName);
  // Stops the loop's sound (the effects' looping clip; one-shots play out), freezes and hides
  // the loop.
  void stopAni();

  // --- operations ----------------------------------------------------------------------------
  // Shows sugar of kind `Kind` (0 plain, 1 rainbow; others leave the parts alone) with plain
  // colour index `idx`. Plain pictures are put back only when the kind changes.
  void setColor(int Kind, int idx);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<SomLoopScript>& c);
};

}  // namespace game
