#pragma once
// Records what happens in a run (scene loaded, game state changed, sound played, …) for
// --record and --events. Each event is a kind and its fields; the recorder adds the time and
// the frame. Nothing is kept when no recorder listens.
//
// A run's record is one of its world's services: the app registers the session's, a test world
// its own. Components record into their world's; a world that keeps none records nothing.
//
//   engine::EventLog::emit(world(), "sound", {{"op", "play"}, {"clip", "snd08"}});
//   int id = log.listen([](const std::string& kind, const nlohmann::json& fields) { … });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

class EventLog {
 public:
  using Listener = std::function<void(const std::string& kind, const nlohmann::json& fields)>;

  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // The world's record, or null when it keeps none.
  static EventLog* of(const World& world);
  // Records into the world's record; nothing when it keeps none.
  static void emit(const World& world, const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  void emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  // Adds a listener; returns its id for removal.
  int listen(Listener listener);
  void unlisten(int id);
  bool listening() const { return !listeners_.empty(); }

 private:
  struct Entry {
    int id;
    // Shared so that a listener that is running stays alive when it removes itself.
    std::shared_ptr<Listener> listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
