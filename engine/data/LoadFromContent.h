#pragma once
// A shared content file for a component (an animation controller, a skeleton), read through the
// content library among its world's services. Broken or missing data is logged with the object's
// name and the file and gives null; the component then plays nothing.
//
//   auto data = engine::loadFromContent<AnimatorController>(gameObject(), "controller", path);
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"

namespace engine {

// `Data::load(ContentLibrary&, path)` returns the shared data or throws ContentError.
template <class Data>
std::shared_ptr<const Data> loadFromContent(const GameObject& object, const char* what, const std::string& path) {
  ContentLibrary* library = object.world().service<ContentLibrary>();
  if (!library) {
    log::error("anim", object.name + ": no content library to load '" + path + "' from");
    return nullptr;
  }
  try {
    return Data::load(*library, path);
  } catch (const ContentError& e) {
    log::error("anim", object.name + ": " + what + " '" + path + "': " + e.what());
    return nullptr;
  }
}

}  // namespace engine
