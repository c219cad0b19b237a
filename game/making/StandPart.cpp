/*
 * Hands this part's own object to the shared `ops` helpers for touches, animation and drawing
 * order; without a controller, setActionInfo drops its text.
 */
#include "game/making/StandPart.h"

#include "game/making/ObjectOps.h"

namespace game {

void StandPart::start() { mg = ops::findController(gameObject()); }

void StandPart::update() { ops::relayTouch(gameObject(), mg.get(), objKind, objIndex); }

void StandPart::setActionInfo(const std::string& msg) {
  if (DayController* controller = mg.get()) controller->setAniAction(msg);
}

void StandPart::setPlayAni(const std::string& aniName) { ops::playAnimation(&gameObject(), aniName); }

void StandPart::setPlayAni(const std::string& aniName, float sp) {
  // The speed is set first, so the state started next is requested with it in place.
  ops::setAnimationSpeed(&gameObject(), sp);
  ops::playAnimation(&gameObject(), aniName);
}

void StandPart::setOrder(engine::GameObject* go, int val) { ops::setOrder(go, val); }

}  // namespace game
