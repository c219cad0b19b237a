#include "game/core/ActionMessage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"

namespace game {

ActionMessageReader& ActionMessageReader::add(std::string verb, size_t minFields, Handler handler) {
  auto it = std::find_if(verbs_.begin(), verbs_.end(), [&](const Verb& v) { return v.name == verb; });
  if (it != verbs_.end()) {
    it->minFields = minFields;
    it->handler = std::move(handler);
  } else {
    verbs_.push_back({std::move(verb), minFields, std::move(handler)});
  }
  return *this;
}

const ActionMessageReader::Verb* ActionMessageReader::find(const std::string& verb) const {
  for (const Verb& v : verbs_)
    if (v.name == verb) return &v;
  return nullptr;
}

bool ActionMessageReader::read(const std::string& text) const {
  for (const std::string& message : UtilsScript::getSplit(text, "|")) {
    if (message.empty()) continue;
    const Fields fields = UtilsScript::getSplit(message, "/");
    const Verb* verb = find(fields[0]);
    if (!verb) continue;
    if (fields.size() < verb->minFields) return false;
    if (verb->handler(fields) == Outcome::Stop) return false;
  }
  return true;
}

bool ActionMessageReader::toInt(const std::string& field, int& out) { return engine::parseIntText(field, out); }
bool ActionMessageReader::toFloat(const std::string& field, float& out) { return engine::parseFloatText(field, out); }

ActionMessageReader& ActionMessageReader::addDelay(engine::Component& owner, std::vector<std::string>& listDelay) {
  return add("delay", 2, [&owner, &listDelay](const Fields& fields) {
    float tenths = 0;
    if (!toFloat(fields[1], tenths)) return Outcome::Stop;
    listDelay = fields;
    owner.startRoutine(delay(owner.world(), listDelay, tenths / 10.0f));
    return Outcome::Next;
  });
}

engine::Routine ActionMessageReader::delay(engine::World& world, const std::vector<std::string>& listDelay,
                                           float seconds) {
  co_await engine::WaitForSeconds{seconds};
  performDelayed(world, listDelay);
}

void ActionMessageReader::performDelayed(engine::World& world, const std::vector<std::string>& listDelay) {
  if (listDelay.size() < 5 || listDelay[2] != "nextani") return;
  playState(world.find(listDelay[3]), listDelay[4]);
}

void ActionMessageReader::playState(engine::GameObject* object, const std::string& state) {
  if (!object) return;
  if (auto* animator = object->getComponent<engine::Animator>()) animator->play(state, -1, 0.0f);
}

ActionMessageReader& ActionMessageReader::addSound() {
  return add("snd", 5, [](const Fields& fields) {
    int channel = 0, play = 0, loop = 0;
    if (!toInt(fields[2], channel) || !toInt(fields[3], play) || !toInt(fields[4], loop)) return Outcome::Stop;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return Outcome::Next;
    if (channel == 1) {
      if (play == 1)
        sound->Play(fields[1], true, loop != 0, 0, nullptr, 1.0f);
      else
        sound->StopEffectPlay();
    } else if (channel == 0) {
      // The loop field is required but music always loops.
      if (play == 1)
        sound->Play(fields[1], false, true, 0, nullptr, 1.0f);
      else
        sound->StopPlay();
    }
    return Outcome::Next;
  });
}

}  // namespace game
