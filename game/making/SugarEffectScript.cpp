/*
 * Plays one animation on its own object and destroys that object on request; nothing here calls
 * endAni, so removal depends on that message arriving.
 */
#include "game/making/SugarEffectScript.h"

#include "engine/core/World.h"
#include "game/making/ObjectOps.h"

namespace game {

void SugarEffectScript::startAni() { ops::playAnimation(&gameObject(), "effect1"); }

void SugarEffectScript::endAni() { world().destroy(&gameObject()); }

void SugarEffectScript::describe(engine::ClassBuilder<SugarEffectScript>& c) {
  c.message("startAni", &SugarEffectScript::startAni).message("endAni", &SugarEffectScript::endAni);
}

}  // namespace game
