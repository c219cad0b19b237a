/*
 * Fills the day's result panel from the orders kept in GameManager and leads back to the stage
 * menu. setGuest walks the four orders, dressing each guest and calling setGood to build the candy
 * beneath. btnMainMenu then stores the next stage and requests the transition. isPause, set by
 * runTransition, makes that a one-time step.
 */
#include "game/frontend/MainResultScript.h"

#include "engine/data/DocumentBuilder.h"
#include "game/core/CustomerSkin.h"
#include "game/core/GameManager.h"
#include "game/deco/DecoScript.h"
#include "game/frontend/FrontEndOps.h"

namespace game {

// The guests wear the skins they wore at the stand.
std::string MainResultScript::skinName(int customerKind) { return customerSkin(customerKind); }

// Anything but 1 counts as not matched, including an order that never received a result.
const char* MainResultScript::reaction(int result) { return result == 1 ? "result02" : "result01"; }

// The music starts even without a GameManager; the guests and candies need one.
void MainResultScript::setGuest() {
  frontend::playMusic("ending", true);
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (int idx = 0; idx < kGuests; ++idx) {
    const OrderData& order = gm->orderD[static_cast<size_t>(idx)];
    if (engine::SkeletonAnimation* guest = guestChars[static_cast<size_t>(idx)].get()) {
      guest->setSkin(skinName(order.CustomerKind));
      guest->setSlotsToSetupPose();
      guest->refresh();  // the new skin shows in this frame
      guest->setAnimation(0, reaction(order.result), true);
    }
    // Outside the skeleton check, so a guest without a figure still gets its candy.
    setGood(idx);
  }
}

// Each call adds a new candy and removes none, so it is meant to run once per guest and day. A
// missing anchor or template leaves the place empty.
void MainResultScript::setGood(int idx) {
  if (idx < 0 || idx >= kGuests) return;
  engine::GameObject* anchor = ImageCandys[static_cast<size_t>(idx)].get();
  const GameManager* gm = GameManager::Instance();
  if (!anchor || !gm) return;
  const OrderData& order = gm->orderD[static_cast<size_t>(idx)];
  const int kind = order.MakeKind;
  // A kind without a template would index past the table.
  if (kind < 0 || static_cast<size_t>(kind) >= gm->DecoPrefabs.size()) return;
  engine::GameObject* candy = engine::instantiate(gm->DecoPrefabs[static_cast<size_t>(kind)], anchor);
  if (!candy) return;
  // Rotation and position are reset so that the candy sits exactly on its anchor, whatever the
  // template carries.
  candy->transform.localRotation = 0;
  candy->transform.localPosition = {0, 0, 0};
  // Rebuilds the candy from what was made, MakeKind and its two colours, not from what the guest
  // asked for.
  if (auto* deco = candy->getComponent<DecoScript>()) deco->FinishDeco(kind, order.CandyColor, order.lineColor, kCandyOrder);
}

void MainResultScript::btnMainMenu() {
  if (isPause) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  frontend::playButton();
  // The menu's start or opening callback reads this flag and starts "menu" in place of "ending".
  gm->MenuRestartSound = 1;
  // Stage 3 becomes 4 and stage 4 stays 4. A second press would advance the stage once more, which
  // the isPause check above prevents.
  frontend::setStage(*gm, gm->GameStage <= 3 ? gm->GameStage + 1 : gm->GameStage);
  runTransition(0, "Menu1Scene", 0);
}

void MainResultScript::runTransition(int Val, const std::string& sceneName, int TKind) {
  isPause = true;
  frontend::requestTransition(*this, Val, sceneName, TKind);
}

void MainResultScript::TransitionCloseCallback() {}

// Makes the menu button work again once an opening has finished.
void MainResultScript::TransitionOpenCallback() { isPause = false; }

void MainResultScript::describe(engine::ClassBuilder<MainResultScript>& c) {
  c.field("guestChars", &MainResultScript::guestChars)
      .field("ImageCandys", &MainResultScript::ImageCandys)
      .field("isPause", &MainResultScript::isPause)
      .message("btnMainMenu", &MainResultScript::btnMainMenu)
      .message("setGuest", &MainResultScript::setGuest);
}

}  // namespace game
