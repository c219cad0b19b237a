#pragma once
// Words that name a gesture ("Touch the chopsticks", "Drag across the machine", "Tap to start")
// say what to press instead while the player's last input was keys or a controller: the time the
// focus ring shows. Such a text has a twin in every language under its key + ".keys" ("Press
// Space or A to take the chopsticks"); a touch brings the touch words back.
//
// `keyFor` is the rule for code that picks a text's key itself (the first-day coach); the
// component applies it to an interface text whose key is scene data, every frame, so the words
// follow the input as the ring does.
//
// Scene data (beside a Text with a key):
//   { "type": "KeysWording" }
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Text.h"

namespace engine {
class World;
}

namespace game {

class KeysWording : public engine::Component {
 public:
  static constexpr const char* kSuffix = ".keys";

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;
  void lateUpdate() override;

  // --- operations ----------------------------------------------------------------------------
  // `key`, or its keys twin while keys or a controller were used last.
  static std::string keyFor(const engine::World& world, const std::string& key);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<KeysWording>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<engine::Text> text_;  // the text beside it, taken at start
  std::string touchKey_;               // its key as the scene gave it
};

}  // namespace game
