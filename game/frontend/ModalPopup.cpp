/*
 * Shared life of a popup: enabling and disabling its object records the event, and update turns
 * the back key into onBack.
 */
#include "game/frontend/ModalPopup.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/frontend/FrontEndOps.h"

namespace game {

void ModalPopup::onEnable() {
  openedFrame_ = world().clock().frameCount();
  record(true);
}

void ModalPopup::onDisable() { record(false); }

void ModalPopup::record(bool open) const {
  engine::EventLog::emit(world(), "popup", {{"kind", popupKind()}, {"open", open}});
}

void ModalPopup::update() {
  const auto* input = world().service<engine::Input>();
  if (input && input->backPressed() && world().clock().frameCount() != openedFrame_) onBack();
}

void ModalPopup::closeWithoutLeaving() {
  frontend::playButton();
  world().clock().timeScale = 1.0f;
  // Switched off before the callback, so the opener's handler already finds the popup closed and
  // may open another.
  gameObject().setActive(false);
  if (callback) callback(0);
}

}  // namespace game
