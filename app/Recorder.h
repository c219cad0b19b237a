#pragma once
// Writes a run's events to events.jsonl (one JSON object a line with `t`, `frame` and `ev`) and
// asks for a screenshot at every scene start and every change of the day's state.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Clock;
class EventLog;
}

namespace app {

class Recorder {
 public:
  // Writes what `log` records. `eventsFile` may be empty (no file); `shotDir` empty means no
  // screenshots.
  Recorder(engine::EventLog& log, const engine::Clock& clock, const std::filesystem::path& eventsFile,
           std::filesystem::path shotDir);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // Empty while every event and screenshot has been written; else the first that could not be
  // (a full disk): the run then ends and fails, since its record is incomplete. Logged once.
  const std::string& writeError() const { return writeError_; }
  void writeFailed(const std::string& what);

  // Every event seen so far (scripts wait on them with `until`), while kept.
  struct Entry {
    std::string kind;
    nlohmann::json fields;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  // Runs that nobody reads back in-process (the built-in player's, the monkey's: hundreds of
  // days) write the file alone, so memory does not grow with the run's length.
  void keepEntries(bool keep) {
    keepEntries_ = keep;
    if (!keep) std::vector<Entry>().swap(entries_);
  }

  // Screenshots asked for since the last call ("0003_scene_TitleScene"), taken after drawing.
  std::vector<std::string> takeShotRequests();
  void requestShot(const std::string& name);
  bool shotsRequested() const { return !shots_.empty(); }
  const std::filesystem::path& shotDir() const { return shotDir_; }

 private:
  void onEvent(const std::string& kind, const nlohmann::json& fields);

  engine::EventLog& log_;
  const engine::Clock& clock_;
  std::FILE* file_ = nullptr;
  std::filesystem::path eventsFile_;
  std::string writeError_;
  std::filesystem::path shotDir_;
  int listener_ = 0;
  bool ok_ = true;
  std::string error_;
  std::vector<Entry> entries_;
  bool keepEntries_ = true;
  std::vector<std::string> shots_;
  int shotCounter_ = 0;
};

}  // namespace app
