#include "game/frontend/PopupStoreExitScript.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {
void playButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("button", true, false, 0, nullptr, 1.0f);
}
}  // namespace

void PopupStoreExitScript::onEnable() {
  openedFrame_ = world().clock().frameCount();
  record(true);
}
void PopupStoreExitScript::onDisable() { record(false); }

void PopupStoreExitScript::record(bool open) const {
  engine::EventLog::emit(world(), "popup", {{"kind", "PopupStoreExitScript"}, {"open", open}});
}

void PopupStoreExitScript::update() {
  const auto* input = world().service<engine::Input>();
  if (input && input->backPressed() && world().clock().frameCount() != openedFrame_) onCancel();
}

void PopupStoreExitScript::onCancel() {
  if (GameManager* gm = GameManager::Instance()) gm->MenuRestartSound = 1;
  playButton();
  world().clock().timeScale = 1.0f;
  gameObject().setActive(false);
  if (callback) callback(0);
}

void PopupStoreExitScript::onConfirm() {
  playButton();
  world().clock().timeScale = 1.0f;
  if (GameManager* gm = GameManager::Instance()) {
    gm->MenuRestartSound = 1;
    gm->ChangeScene("Menu1Scene");
  }
}

void PopupStoreExitScript::describe(engine::ClassBuilder<PopupStoreExitScript>& c) {
  c.message("onCancel", &PopupStoreExitScript::onCancel).message("onConfirm", &PopupStoreExitScript::onConfirm);
}

}  // namespace game
