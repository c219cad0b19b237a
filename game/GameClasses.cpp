#include "game/GameClasses.h"

#include "engine/data/ClassRegistry.h"

namespace game {

void registerGameClasses() {
  // Each game class adds itself here as it arrives: registry.add<T>("T").
  [[maybe_unused]] auto& registry = engine::ClassRegistry::instance();
}

}  // namespace game
