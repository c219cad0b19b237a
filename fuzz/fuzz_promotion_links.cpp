// Fuzz target: the promotion links file (settings/promotion.json), read as the title's field
// reads it when its scene is built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "game/GameClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::log::setQuiet(true);
    engine::registerEngineClasses();
    game::registerGameClasses();
    return true;
  }();
  (void)ready;
  fuzzing::writeScratch("content/settings/promotion.json", {reinterpret_cast<const char*>(data), size});
  engine::ContentLibrary library(fuzzing::scratchFolder() / "content");  // new: loaded files are cached
  static const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"name": "Title",
      "components": [{"type": "TitleManagerScript", "AdLinks": "settings/promotion.json"}]}]})");
  engine::World world;
  engine::World::setCurrent(&world);
  try {
    engine::DocumentBuilder::buildScene(world, library, scene, "fuzz.json");
  } catch (const engine::ContentError&) {
  }
  engine::World::setCurrent(nullptr);
  return 0;
}
