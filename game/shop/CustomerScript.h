#pragma once
// The customer at the stand. One figure serves the four customers of a day: it is dressed as
// the present customer kind (skins "character01".."character08" of its skeleton), shows the
// ordered goods in its bubble, walks in and out with the keyframe states "comein" and
// "comeout" of its object, reports the end of each walk, and holds the finished candy.
//
// Scene data: the events at the end of "comein" and "comeout" call `endComein` and
// `endComeOut`; guestChar (the skeleton with the animations "idle", "wait", "result01" and
// "result02"), goodObject (the hand holder for the served candy), orderObject (the bubble, with
// a descendant "ImageCottonCandy") and handObject (the hand on the counter shown with the
// bubble; its child "ImageHand" takes the skin's own hand picture).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class CustomerScript : public engine::Component {
 public:
  // The walk that ended: 0 walked in, 1 walked out.
  using Callback = std::function<void(int)>;
  // Drawing-order shift of the candy in the hand relative to its template.
  static constexpr int kHeldCandyOrder = -28;

  // --- scene data ----------------------------------------------------------------------------
  int State = 0;           // 0 from the start of a walk in, 1 from the start of a walk out
  engine::Handle<engine::SkeletonAnimation> guestChar;
  engine::Handle<engine::GameObject> goodObject;
  engine::Handle<engine::GameObject> orderObject;
  engine::Handle<engine::GameObject> handObject;

  // --- run-time state ------------------------------------------------------------------------
  Callback closecallback;  // set by the day before every walk

  // --- messages ------------------------------------------------------------------------------
  // Plays the figure's animation `name` on track 0, looping.
  void StateChange(const std::string& name);
  void HideOrderObject();
  // End of "comein": waits, shows its order, and reports 0.
  void endComein();
  // End of "comeout": reports 1.
  void endComeOut();
  // Removes the candy held in the hand.
  void destoryObject();

  // --- operations ----------------------------------------------------------------------------
  void SetCloseCallback(Callback cal) { closecallback = std::move(cal); }
  // Dresses the figure as customer kind `idx` (skin "character<idx, two digits>", and the
  // hand on the counter to match) and lets it stand idle.
  void SetCustomer(int idx);
  // Shows goods number `idx` in the bubble ("MainGame/Bsom2/Bsom<idx>"), with the mark of the
  // colour it asks for when the bubble holds an OrderColorMark.
  void SetOrder(int idx);
  // Walks in ("comein"); the candy of the previous customer goes. `sp` is not used.
  void startWalk(float sp);
  // Walks out ("comeout"). `sp` is not used.
  void endWalk(float sp);
  // Places the candy made for order `idx` in the hand, fully decorated in the colours used.
  void setGood(int idx);
  int getState() const { return State; }

  // "character01" for kind 1.
  static std::string skinName(int idx);
  // "Characters/character01/hand" for kind 1: the hand, paw or flipper on the counter.
  static std::string handPicture(int idx);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<CustomerScript>& c);
};

}  // namespace game
