/*
 * Hands an animation event's message to the MainMenuScript on the object in MangerObject, and
 * drops it when the object or the component is absent.
 */
#include "game/frontend/MenuAniScript.h"

#include "game/frontend/MainMenuScript.h"

namespace game {

void MenuAniScript::setAniEnd(const std::string& msg) {
  engine::GameObject* manager = MangerObject.get();
  if (!manager) return;
  if (auto* menu = manager->getComponent<MainMenuScript>()) menu->setAniAction(msg);
}

void MenuAniScript::describe(engine::ClassBuilder<MenuAniScript>& c) {
  c.field("MangerObject", &MenuAniScript::MangerObject).message("setAniEnd", &MenuAniScript::setAniEnd);
}

}  // namespace game
