/*
 * Colours the sugar loop's parts and runs its animation together with a looping sound. startAni()
 * and stopAni() form a pair: the first starts the sound, shows the object and sets the speed to 1,
 * and the second reverses all three.
 */
#include "game/making/SomLoopScript.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/making/ObjectOps.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"

namespace game {

void SomLoopScript::setColor(int Kind, int idx) {
  const bool changed = Kind != SugarKind;
  SugarKind = Kind;
  // An unknown kind is remembered but leaves pictures and tints as they are.
  if (Kind != 0 && Kind != 1) return;
  const GameManager* gm = GameManager::Instance();
  for (int i = 1; i <= kParts; ++i) {
    engine::GameObject* part = gameObject().findChild("ImageSomLoop" + std::to_string(i), true);
    if (!part) continue;
    if (Kind == 1) {
      // Rainbow sets picture and white tint on each call and ignores idx; plain sugar below swaps
      // pictures only on a change of kind.
      UtilsScript::ChangeImage(part, "MainGame/som/somRWLoop1_" + std::to_string(i));
      UtilsScript::ChangeColor(part, engine::Color::white());
    } else {
      if (changed) UtilsScript::ChangeImage(part, "MainGame/som/somLoop1_" + std::to_string(i));
      UtilsScript::ChangeColor(part, gm->getsomcolorColor(idx));
    }
  }
}

void SomLoopScript::startAni(const std::string& aniName) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play("snd14", true, true, 0, nullptr, 1.0f);
  gameObject().setActive(true);
  // The speed is raised first because stopAni() leaves it at 0; an object without an animator
  // plays nothing.
  if (ops::setAnimationSpeed(&gameObject(), 1.0f)) ops::playAnimation(&gameObject(), aniName);
}

void SomLoopScript::stopAni() {
  // The loop alone: the spin's last growth sound starts in the same frame and must be heard.
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffectLoop();
  ops::setAnimationSpeed(&gameObject(), 0.0f);
  gameObject().setActive(false);
}

void SomLoopScript::describe(engine::ClassBuilder<SomLoopScript>& c) {
  c.field("SugarKind", &SomLoopScript::SugarKind)
      .message("startAni", &SomLoopScript::startAni)
      .message("stopAni", &SomLoopScript::stopAni);
}

}  // namespace game
