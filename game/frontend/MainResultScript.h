#pragma once
// The day's result panel inside "MainGameScene": the four guests side by side, each looping the
// reaction that says whether its candy matched the order, each guest's candy under it exactly as
// it was made (finished, in its colours), the music "ending", and the button that goes back to
// the stage menu on the next stage (the last stage stays selected).
//
// The panel's object is inactive during the day; the day's controller activates it after the
// fourth guest has left, calls setGuest and plays the panel's "open" state.
//
// Scene data (on the panel object, which MainGameScript holds as `ResultObject`):
//   { "type": "MainResultScript",
//     "guestChars": ["Result/Guest0/Figure", …, "Result/Guest3/Figure"],
//     "ImageCandys": ["Result/Guest0/Candy", …, "Result/Guest3/Candy"] }
//   guestChars   four skeletons, index = the guest's place in the day, each with the skins
//                "character01" … "character08" and the animations "result01" (not matched) and
//                "result02" (matched)
//   ImageCandys  four anchors; each guest's candy template is placed at the anchor's origin and
//                shown finished with its drawing order raised by 100
//   the menu button sends "btnMainMenu".
//
// Registered fields: guestChars, ImageCandys, isPause. Messages: btnMainMenu, setGuest.
#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class MainResultScript : public engine::Component {
 public:
  static constexpr int kGuests = 4;
  static constexpr int kCandyOrder = 100;  // added to the drawing order of each shown candy

  // --- scene data ----------------------------------------------------------------------------
  std::array<engine::Handle<engine::SkeletonAnimation>, kGuests> guestChars{};
  std::array<engine::Handle<engine::GameObject>, kGuests> ImageCandys{};
  bool isPause = false;  // set once the way back has begun; the menu button is then ignored

  // --- messages ------------------------------------------------------------------------------
  // Fills the panel from GameManager.orderD[0..3] and starts the music "ending".
  void setGuest();
  // Back to the menu: stage + 1 (4 stays 4), the menu music to restart, the curtain.
  void btnMainMenu();

  // --- operations ----------------------------------------------------------------------------
  // Places guest `idx`'s candy (its MakeKind's template) under its anchor and finishes it.
  void setGood(int idx);
  // 0 close with variant TKind into `sceneName`, 1 open the covered screen, 2 change the scene
  // at once; pauses the panel in every case.
  void runTransition(int Val, const std::string& sceneName, int TKind);
  void TransitionCloseCallback();
  void TransitionOpenCallback();

  // "character07" for kind 7, "character12" for kind 12.
  static std::string skinName(int customerKind);
  // "result02" when the candy matched (result 1), "result01" for any other result.
  static const char* reaction(int result);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<MainResultScript>& c);
};

}  // namespace game
