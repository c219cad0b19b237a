#include "game/GameClasses.h"

#include "engine/data/ClassRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/services/AppServicesStartup.h"
#include "game/services/SoundManager.h"

namespace game {

void registerGameClasses() {
  // Each game class adds itself here as it arrives: registry.add<T>("T").
  auto& registry = engine::ClassRegistry::instance();
  registry.add<GameManager>("GameManager");
  registry.add<TransitionScript>("TransitionScript");
  registry.add<SoundManager>("SoundManager");
  registry.add<AppServicesStartup>("AppServicesStartup");
}

}  // namespace game
