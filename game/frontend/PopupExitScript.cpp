/*
 * The two answers of the quit confirmation: cancelling reaches the opener through
 * closeWithoutLeaving, while confirming ends the application without calling it back.
 */
#include "game/frontend/PopupExitScript.h"

#include "engine/core/Application.h"
#include "game/frontend/FrontEndOps.h"

namespace game {

void PopupExitScript::onCancel() { closeWithoutLeaving(); }

void PopupExitScript::onConfirm() {
  frontend::playButton();
  engine::Application::quit(0);
}

void PopupExitScript::describe(engine::ClassBuilder<PopupExitScript>& c) {
  c.message("onCancel", &PopupExitScript::onCancel).message("onConfirm", &PopupExitScript::onConfirm);
}

}  // namespace game
