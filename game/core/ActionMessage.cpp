#include "game/core/ActionMessage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"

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

std::vector<std::string> ActionMessageReader::split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t cut = text.find_first_of(separators, start);
    if (cut == std::string::npos) break;
    pieces.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool ActionMessageReader::read(const std::string& text) const {
  for (const std::string& message : split(text, "|")) {
    if (message.empty()) continue;
    const Fields fields = split(message, "/");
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

}  // namespace game
