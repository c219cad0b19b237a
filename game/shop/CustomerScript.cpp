/*
 * Runs one customer's visit: dressing the figure, walking in, showing the order, holding the
 * finished candy and walking out. `startWalk` and `endWalk` set `State` and start an animation;
 * `endComein` and `endComeOut`, registered as messages, close each walk by passing `State` to
 * `closecallback`, 0 for the arrival and 1 for the departure. The order and the hand are shown on
 * arrival and stay until `HideOrderObject`.
 */
#include "game/shop/CustomerScript.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/data/DocumentBuilder.h"
#include "game/core/CustomerSkin.h"
#include "game/core/GameManager.h"
#include "game/deco/DecoScript.h"
#include "game/making/ObjectOps.h"
#include "game/shop/OrderColorMark.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"

namespace game {

std::string CustomerScript::skinName(int idx) { return customerSkin(idx); }

std::string CustomerScript::handPicture(int idx) { return "Characters/" + skinName(idx) + "/hand"; }

void CustomerScript::SetCustomer(int idx) {
  if (engine::SkeletonAnimation* figure = guestChar.get()) {
    figure->setSkin(skinName(idx));
    // Follows the skin change, so that the slots are reset with the new skin in place.
    figure->setSlotsToSetupPose();
  }
  // The hand on the counter belongs to the skin: a penguin's flipper, a cat's paw.
  if (handObject)
    if (engine::GameObject* picture = UtilsScript::findChildObject(handObject.get(), "ImageHand"))
      UtilsScript::ChangeImage(picture, handPicture(idx));
  // The figure idles in a loop from here until `endComein` switches it to "wait".
  StateChange("idle");
}

void CustomerScript::SetOrder(int idx) {
  if (!orderObject) return;
  // The search reaches inactive objects, so the order can be set while it is still hidden. Index 3
  // shows "MainGame/Bsom2/Bsom3".
  if (engine::GameObject* picture = UtilsScript::findChildObject(orderObject.get(), "ImageCottonCandy"))
    UtilsScript::ChangeImage(picture, "MainGame/Bsom2/Bsom" + std::to_string(idx));
  if (auto* mark = orderObject->getComponentInChildren<OrderColorMark>(true)) mark->show(idx);
}

void CustomerScript::StateChange(const std::string& name) {
  if (engine::SkeletonAnimation* figure = guestChar.get()) figure->setAnimation(0, name, true);
}

void CustomerScript::startWalk(float /*sp*/) {
  // Clears the candy of the last visit, so the customer walks in empty-handed.
  destoryObject();
  if (goodObject) goodObject->setActive(false);
  // Set before the animation starts, because `endComein` reports whatever `State` holds when it
  // runs.
  State = 0;
  ops::playAnimation(&gameObject(), "comein");
}

void CustomerScript::endWalk(float /*sp*/) {
  State = 1;
  ops::playAnimation(&gameObject(), "comeout");
}

void CustomerScript::HideOrderObject() {
  if (orderObject) orderObject->setActive(false);
  if (handObject) handObject->setActive(false);
}

void CustomerScript::endComein() {
  StateChange("wait");
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("snd09", true, false, 0, nullptr, 1.0f);
  if (orderObject) orderObject->setActive(true);
  if (handObject) handObject->setActive(true);
  // Called last, so the callback finds the order and the hand already showing.
  if (closecallback) closecallback(State);
}

void CustomerScript::endComeOut() {
  if (closecallback) closecallback(State);
}

void CustomerScript::destoryObject() {
  if (!goodObject) return;
  // Only the children go; `goodObject` itself stays as the holder for the next candy.
  for (const auto& child : goodObject->children()) world().destroy(child.get());
}

// Puts the candy of order `idx` into the customer's hold. `idx` must be an index of an existing
// order. A candy already held is not removed here; `startWalk` does that.
void CustomerScript::setGood(int idx) {
  if (!goodObject) return;
  goodObject->setActive(true);
  GameManager* gm = GameManager::Instance();
  const OrderData& order = gm->orderD[static_cast<size_t>(idx)];
  const int kind = order.MakeKind;
  // With four prefabs, kinds 0 to 3 pass; -1 or 4 leaves the holder active with no new candy in
  // it.
  if (kind < 0 || static_cast<size_t>(kind) >= gm->DecoPrefabs.size()) return;
  engine::GameObject* candy = engine::instantiate(gm->DecoPrefabs[static_cast<size_t>(kind)], goodObject.get());
  if (!candy) return;
  // Drops the placement saved in the prefab, so the candy sits upright at the holder's origin; its
  // scale is kept.
  candy->transform.localPosition = {0, 0, 0};
  candy->transform.localRotation = 0;
  if (auto* deco = candy->getComponent<DecoScript>()) deco->FinishDeco(kind, order.CandyColor, order.lineColor, kHeldCandyOrder);
}

void CustomerScript::describe(engine::ClassBuilder<CustomerScript>& c) {
  c.field("State", &CustomerScript::State)
      .field("guestChar", &CustomerScript::guestChar)
      .field("goodObject", &CustomerScript::goodObject)
      .field("orderObject", &CustomerScript::orderObject)
      .field("handObject", &CustomerScript::handObject)
      .message("endComein", &CustomerScript::endComein)
      .message("endComeOut", &CustomerScript::endComeOut)
      .message("StateChange", &CustomerScript::StateChange)
      .message("HideOrderObject", &CustomerScript::HideOrderObject)
      .message("destoryObject", &CustomerScript::destoryObject);
}

}  // namespace game
