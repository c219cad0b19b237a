#pragma once
// Loads scenes by name: at once (at the end of this frame) or in the background (parsed on a
// worker thread, built at the end of the next frame, so runs stay repeatable).
//
// Loading a scene destroys every object that is not kept across scenes, then builds the new one.
// A broken scene file stops the load with a message naming the file and the place; `failure()`
// then holds it and the runtime ends the program with it.
#include <functional>
#include <future>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ContentLibrary;
class World;

class SceneManager {
 public:
  SceneManager(World& world, ContentLibrary& library) : world_(world), library_(library) {}
  ~SceneManager();

  void loadScene(const std::string& name);
  void loadSceneAsync(const std::string& name);
  // Loads now, in the middle of the frame (start-up and tests).
  bool loadSceneNow(const std::string& name);

  bool loading() const { return pending_.has_value(); }
  const std::string& failure() const { return failure_; }

  // Called after a scene has been built (the runtime records a `scene` event).
  std::function<void(const std::string& name)> onLoaded;

  // The runtime's end-of-frame stage.
  void completePending();

 private:
  struct Pending {
    std::string name;
    bool async = false;
    int framesLeft = 0;
    std::future<nlohmann::json> parsed;
  };
  bool build(const std::string& name, const nlohmann::json& doc);
  nlohmann::json parse(const std::string& name) const;

  World& world_;
  ContentLibrary& library_;
  std::optional<Pending> pending_;
  std::string failure_;
};

}  // namespace engine
