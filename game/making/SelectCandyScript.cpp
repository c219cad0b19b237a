/*
 * Fills the goods buttons for the current stage and passes a press on to the day's controller.
 * awake() runs initSetting(), which copies one row of kStageGoods into listGoods, and btnSelect()
 * later reads the pressed goods from there. closing_ spans the time from onClose() to the next
 * onOpen() and makes btnSelect() refuse presses meanwhile.
 */
#include "game/making/SelectCandyScript.h"

#include "game/core/GameManager.h"
#include "game/making/ObjectOps.h"
#include "game/services/UtilsScript.h"
#include "game/core/DayController.h"

namespace game {

void SelectCandyScript::awake() { initSetting(); }

void SelectCandyScript::initSetting() {
  // The stage indexes the rows of kStageGoods directly, so it must be 0 to 4.
  const int stage = GameManager::Instance()->GameStage;
  // Stage 0 hides button 0 and starts one step further left, so the four shown are centred.
  float x = stage == 0 ? -615.0f : -492.0f;
  for (int i = 0; i < kButtons; ++i) {
    listGoods[static_cast<size_t>(i)] = kStageGoods[stage][i];
    engine::GameObject* button =
        static_cast<size_t>(i) < listSelectObjects.size() ? listSelectObjects[static_cast<size_t>(i)].get() : nullptr;
    if (button) {
      if (i == 0) button->setActive(stage != 0);
      UtilsScript::ChangeImage2(button, "MainGame/Bsom/Bsom" + std::to_string(kStageGoods[stage][i]));
      button->transform.localPosition = {x, button->transform.localPosition.y, 0};
    }
    // Moves on even past a hidden or absent button, so the others keep their places. On stage 0
    // buttons 1 to 4 land at -369, -123, 123 and 369.
    x += kButtonSpacing;
  }
}

void SelectCandyScript::btnSelect(int selnum) {
  DayController* mg = MainGameManager ? MainGameManager->getComponent<DayController>() : nullptr;
  if (!mg || closing_ || selnum < 0 || selnum >= kButtons) return;
  // Goods numbers start at 1 and the lookup is passed one less: on stage 1, button 0 shows goods 6
  // and passes 5.
  const int kind = GameManager::Instance()->getOrderPrefab(listGoods[static_cast<size_t>(selnum)] - 1);
  mg->selectCandy(kind, selnum);
}

void SelectCandyScript::onOpen() {
  closing_ = false;
  gameObject().setActive(true);
  ops::playAnimation(&gameObject(), "open");
}

void SelectCandyScript::onClose() {
  closing_ = true;
  ops::playAnimation(&gameObject(), "close");
}

void SelectCandyScript::endAni(const std::string& msg) {
  // One event may carry several messages: "|" separates the messages and "/" the fields within
  // each.
  for (const std::string& message : UtilsScript::getSplit(msg, "|")) {
    if (message.empty()) continue;
    const std::vector<std::string> fields = UtilsScript::getSplit(message, "/");
    if (fields.size() >= 2 && fields[0] == "aniend" && fields[1] == "close") gameObject().setActive(false);
  }
}

void SelectCandyScript::describe(engine::ClassBuilder<SelectCandyScript>& c) {
  c.field("MainGameManager", &SelectCandyScript::MainGameManager)
      .field("listSelectObjects", &SelectCandyScript::listSelectObjects)
      .field("listGoods", &SelectCandyScript::listGoods)
      .message("btnSelect", &SelectCandyScript::btnSelect)
      .message("onOpen", &SelectCandyScript::onOpen)
      .message("onClose", &SelectCandyScript::onClose)
      .message("endAni", &SelectCandyScript::endAni);
}

}  // namespace game
