#include "game/services/PlayerOptions.h"

#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

namespace game::options {

bool isOn(const engine::World& world, const std::string& key) {
  const auto* store = world.service<engine::KeyValueStore>();
  return store && store->getInt(key, 0) == 1;
}

bool toggle(engine::World& world, const std::string& key) {
  auto* store = world.service<engine::KeyValueStore>();
  if (!store) return false;
  const bool on = store->getInt(key, 0) != 1;
  store->setInt(key, on ? 1 : 0);
  return on;
}

}  // namespace game::options
