// Fuzz target: a scene document from text to built objects, with every engine and game class
// registered and the game's own content root for the templates it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "game/GameClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::ContentLibrary* library = [] {
    engine::log::setQuiet(true);
    engine::registerEngineClasses();
    game::registerGameClasses();
    return new engine::ContentLibrary(SUGAR_SOURCE_DIR "/content");
  }();
  nlohmann::json doc;
  try {
    doc = engine::ContentLibrary::parseJsonText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  engine::World world;
  engine::World::setCurrent(&world);
  try {
    engine::DocumentBuilder::buildScene(world, *library, doc, "fuzz.json");
  } catch (const engine::ContentError&) {
  }
  engine::World::setCurrent(nullptr);
  return 0;
}
