#include "game/services/KeysWording.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

std::string KeysWording::keyFor(const engine::World& world, const std::string& key) {
  const auto* input = world.service<engine::Input>();
  if (!input || input->lastUse() != engine::InputUse::Keys) return key;
  return key + kSuffix;
}

void KeysWording::start() {
  text_ = gameObject().getComponent<engine::Text>();
  if (const engine::Text* text = text_.get()) touchKey_ = text->key;
}

void KeysWording::lateUpdate() {
  engine::Text* text = text_.get();
  if (!text || touchKey_.empty()) return;
  text->key = keyFor(world(), touchKey_);
}

void KeysWording::describe(engine::ClassBuilder<KeysWording>&) {}

}  // namespace game
