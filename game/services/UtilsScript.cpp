/*
 * Wraps the engine's object tree, sprites and animator in short calls for controllers. The two
 * picture swaps share one check that turns a path without a picture into an empty one, and text is
 * cut by the action message reader so that both cut alike.
 */
#include "game/services/UtilsScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "game/core/ActionMessage.h"

namespace game {

engine::GameObject* UtilsScript::findChildObject(engine::GameObject* pgo, const std::string& ObjName) {
  // The root is tested first, so it wins over an object of the same name below it.
  if (pgo->name == ObjName) return pgo;
  return pgo->findChild(ObjName, true);
}

std::vector<std::string> UtilsScript::getSplit(const std::string& msg, const std::string& identifier) {
  return ActionMessageReader::split(msg, identifier);
}

namespace {
// The path when a picture exists there, else none. Without a renderer (a run that draws
// nothing) the path is taken as it is.
std::string pictureAt(const engine::GameObject& object, const std::string& path) {
  auto* backend = object.world().service<engine::RenderBackend>();
  if (backend && !backend->pictureSize(path)) return std::string();
  return path;
}
}  // namespace

void UtilsScript::ChangeImage(engine::GameObject* srcObject, const std::string& path) {
  // Only a world sprite is looked for here; an object that carries a UIImage needs ChangeImage2.
  if (auto* sprite = srcObject->getComponent<engine::SpriteRenderer>()) sprite->setSprite(pictureAt(*srcObject, path));
}

void UtilsScript::ChangeImage2(engine::GameObject* srcObject, const std::string& path) {
  if (auto* image = srcObject->getComponent<engine::UIImage>()) image->setSprite(pictureAt(*srcObject, path));
}

void UtilsScript::ChangeColor(engine::GameObject* srcObject, engine::Color color) {
  // Replaces the colour and does not multiply it, so repeated tints do not add up.
  if (auto* sprite = srcObject->getComponent<engine::SpriteRenderer>()) sprite->color = color;
}

std::vector<const engine::AnimationClip*> UtilsScript::GetAnimationList(const engine::Animator& anim) {
  return anim.playingClips();
}

const engine::AnimationClip* UtilsScript::GetAnimation(const engine::Animator& anim, const std::string& strName) {
  // When two layers play clips of the same name, the earlier layer's is returned.
  for (const engine::AnimationClip* clip : anim.playingClips())
    if (clip->name == strName) return clip;
  return nullptr;
}

}  // namespace game
