/*
 * Calls describePart() for the shared part, then registers the "shakeObject" message.
 */
#include "game/making/BaseObjectScript.h"

namespace game {

void BaseObjectScript::describe(engine::ClassBuilder<BaseObjectScript>& c) {
  describePart(c);
  c.message("shakeObject", &BaseObjectScript::shakeObject);
}

}  // namespace game
