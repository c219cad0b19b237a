/*
 * Reads and flips on/off settings held as integers in the key-value store, and passes the text
 * size on to the world's text scale.
 */
#include "game/core/PlayerOptions.h"

#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Text.h"

namespace game::options {

bool isOn(const engine::World& world, const std::string& key) {
  const auto* store = world.service<engine::KeyValueStore>();
  return store && store->getInt(key, 0) == 1;
}

bool toggle(engine::World& world, const std::string& key) {
  auto* store = world.service<engine::KeyValueStore>();
  if (!store) return false;
  // Any stored value other than 1 counts as off, so it turns to 1.
  const bool on = store->getInt(key, 0) != 1;
  store->setInt(key, on ? 1 : 0);
  // Runs after the write, because applyTextSize reads the setting back from the store.
  if (key == kTextSize) applyTextSize(world);
  return on;
}

void applyTextSize(engine::World& world) {
  if (auto* scale = world.service<engine::TextScale>()) scale->factor = largeText(world) ? kLargeTextScale : 1.0f;
}

}  // namespace game::options
