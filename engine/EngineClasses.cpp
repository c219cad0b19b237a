#include "engine/EngineClasses.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/ClassRegistry.h"
#include "engine/input/Collider2D.h"

namespace engine {

void registerEngineClasses() {
  auto& r = ClassRegistry::instance();
  r.add<BoxCollider2D>("BoxCollider2D");
  r.add<CircleCollider2D>("CircleCollider2D");
  r.add<AudioSource>("AudioSource");
  // Module registrations follow as modules arrive (render, anim, audio).
}

}  // namespace engine
