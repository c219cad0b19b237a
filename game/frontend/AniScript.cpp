#include "game/frontend/AniScript.h"

#include "game/frontend/TitleManagerScript.h"

namespace game {

void AniScript::setAniEnd(const std::string& msg) {
  engine::GameObject* manager = MangerObject.get();
  if (!manager) return;
  if (auto* title = manager->getComponent<TitleManagerScript>()) title->setAniAction(msg);
}

void AniScript::describe(engine::ClassBuilder<AniScript>& c) {
  c.field("MangerObject", &AniScript::MangerObject).message("setAniEnd", &AniScript::setAniEnd);
}

}  // namespace game
