#include "game/making/BaseObjectScript.h"

#include "game/making/ObjectOps.h"
#include "game/core/DayController.h"

namespace game {

void BaseObjectScript::start() { mg = ops::findController(gameObject()); }

void BaseObjectScript::update() { ops::relayTouch(gameObject(), mg.get(), objKind, objIndex); }

void BaseObjectScript::setActionInfo(const std::string& msg) {
  if (DayController* controller = mg.get()) controller->setAniAction(msg);
}

void BaseObjectScript::setPlayAni(const std::string& aniName) { ops::playAnimation(&gameObject(), aniName); }

void BaseObjectScript::setPlayAni(const std::string& aniName, float sp) {
  ops::setAnimationSpeed(&gameObject(), sp);
  ops::playAnimation(&gameObject(), aniName);
}

void BaseObjectScript::setOrder(engine::GameObject* go, int val) { ops::setOrder(go, val); }

void BaseObjectScript::describe(engine::ClassBuilder<BaseObjectScript>& c) {
  c.field("objKind", &BaseObjectScript::objKind)
      .field("objIndex", &BaseObjectScript::objIndex)
      .message("setActionInfo", &BaseObjectScript::setActionInfo)
      .message("setPlayAni",
               static_cast<void (BaseObjectScript::*)(const std::string&)>(&BaseObjectScript::setPlayAni))
      .message("setStopAni", &BaseObjectScript::setStopAni)
      .message("shakeObject", &BaseObjectScript::shakeObject);
}

}  // namespace game
