/*
 * Looks up the manager and its receiver on each call, so a message lacking either is dropped.
 */
#include "game/frontend/AniScript.h"

#include "game/core/AniActionReceiver.h"

namespace game {

void AniScript::setAniEnd(const std::string& msg) {
  engine::GameObject* manager = MangerObject.get();
  if (!manager) return;
  if (auto* controller = manager->getComponent<AniActionReceiver>()) controller->setAniAction(msg);
}

}  // namespace game
