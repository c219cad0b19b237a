// Fuzz target: a skeleton file built into a figure (its bones become nested objects, as in the
// game) with every skin put on and every animation played for a few frames, looping.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/EngineClasses.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (engine::log::setQuiet(true), engine::registerEngineClasses(), true);
  (void)ready;
  std::shared_ptr<const engine::SkeletonData> skeleton;
  try {
    const nlohmann::json doc = engine::ContentLibrary::parseJsonText(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    skeleton = engine::SkeletonData::fromJson(doc, "fuzz.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  engine::log::resetOnce();
  engine::World world;
  engine::World::setCurrent(&world);
  engine::GameObject* figure = world.createObject("Figure");
  auto* animation = figure->addComponent<engine::SkeletonAnimation>();
  animation->setSkeleton(skeleton);
  for (const auto& skin : skeleton->skins) animation->setSkin(skin.name);
  for (const auto& clip : skeleton->animations) {
    animation->setAnimation(0, clip.name, true);
    for (int frame = 0; frame < 3; ++frame) animation->advance(0.25f);
  }
  world.destroy(figure);
  world.flushDestroyed();
  engine::World::setCurrent(nullptr);
  return 0;
}
