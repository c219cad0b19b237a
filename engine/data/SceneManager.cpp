/*
 * Carries out scene changes asked for by name, with at most one request pending. The two deferred
 * loads only record a request, replacing an earlier one; completePending() later takes the parsed
 * document and hands it to build(). A parse error leaves the present scene standing, while a build
 * error comes after the old scene has been cleared.
 */
#include "engine/data/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentError.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"

namespace engine {
SceneManager::~SceneManager() {
  // The worker parses through this object, so it must finish before the members go.
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
}

nlohmann::json SceneManager::parse(const std::string& name) const {
  auto path = library_.locate("scenes", name, ".json");
  if (!path) throw ContentError(name, "", "not a valid scene name");
  return ContentLibrary::parseJsonFile(*path);
}

void SceneManager::loadScene(const std::string& name) {
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
  pending_ = Pending{name, false, 0, {}};
}

void SceneManager::loadSceneAsync(const std::string& name) {
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
  // The count of 1 makes the first completePending() only decrement; the second one builds,
  // however soon the parse finished.
  Pending p{name, true, 1, {}};
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without worker threads parses when the scene is built, at the same frame's end.
  p.parsed = std::async(std::launch::deferred, [this, name] { return parse(name); });
#else
  p.parsed = std::async(std::launch::async, [this, name] { return parse(name); });
#endif
  pending_ = std::move(p);
}

bool SceneManager::loadSceneNow(const std::string& name) {
  try {
    return build(name, parse(name));
  } catch (const ContentError& e) {
    failure_ = e.what();
    log::error("scene", failure_);
    return false;
  }
}

void SceneManager::completePending() {
  if (!pending_) return;
  if (pending_->framesLeft > 0) {
    --pending_->framesLeft;
    return;
  }
  Pending p = std::move(*pending_);
  // Cleared before building, so a scene requested during the build stays pending instead of being
  // wiped.
  pending_.reset();
  try {
    // get() rethrows a ContentError from the worker here.
    build(p.name, p.async ? p.parsed.get() : parse(p.name));
  } catch (const ContentError& e) {
    failure_ = e.what();
    log::error("scene", failure_);
  }
}

bool SceneManager::build(const std::string& name, const nlohmann::json& doc) {
  world_.beginScene(name);
  auto path = library_.locate("scenes", name, ".json");
  try {
    DocumentBuilder::buildScene(world_, library_, doc, path ? path->string() : name);
  } catch (const ContentError& e) {
    failure_ = e.what();
    log::error("scene", failure_);
    world_.beginScene(name);  // never run half a scene
    return false;
  }
  if (onLoaded) onLoaded(name);
  return true;
}

}  // namespace engine
