#pragma once
// Records what happens in a run (scene loaded, game state changed, sound played, …) for
// --record and --events. Each event is a kind and its fields; the recorder adds the time and
// the frame. Nothing is kept when no recorder listens.
//
//   engine::EventLog::emit("sound", {{"op", "play"}, {"clip", "snd08"}});
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class EventLog {
 public:
  using Listener = std::function<void(const std::string& kind, const nlohmann::json& fields)>;

  static void emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  // Adds a listener; returns its id for removal.
  static int listen(Listener listener);
  static void unlisten(int id);
  static bool listening();
};

}  // namespace engine
