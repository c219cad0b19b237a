#include "app/Recorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace app {

Recorder::Recorder(engine::EventLog& log, const engine::Clock& clock, const std::filesystem::path& eventsFile,
                   std::filesystem::path shotDir)
    : log_(log), clock_(clock), shotDir_(std::move(shotDir)) {
  std::error_code ec;
  if (!shotDir_.empty()) {
    std::filesystem::create_directories(shotDir_, ec);
    if (ec) {
      ok_ = false;
      error_ = "cannot create " + shotDir_.string() + ": " + ec.message();
      return;
    }
  }
  if (!eventsFile.empty()) {
    if (eventsFile.has_parent_path()) std::filesystem::create_directories(eventsFile.parent_path(), ec);
    eventsFile_ = eventsFile;
    file_ = std::fopen(eventsFile.string().c_str(), "w");
    if (!file_) {
      ok_ = false;
      error_ = "cannot write " + eventsFile.string();
      return;
    }
  }
  listener_ = log_.listen([this](const std::string& k, const nlohmann::json& f) { onEvent(k, f); });
}

Recorder::~Recorder() {
  if (listener_) log_.unlisten(listener_);
  if (file_) std::fclose(file_);
}

void Recorder::onEvent(const std::string& kind, const nlohmann::json& fields) {
  nlohmann::json line = {{"t", std::round(clock_.unscaledTime() * 1000.0) / 1000.0},
                         {"frame", clock_.frameCount()},
                         {"ev", kind}};
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  if (file_) {
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
      const int err = errno;
      // Closed before the report: the report is an event too.
      std::fclose(file_);
      file_ = nullptr;
      writeFailed("cannot write events to " + eventsFile_.string() + ": " + std::strerror(err));
    }
  }
  if (keepEntries_) entries_.push_back({kind, fields});
  if (shotDir_.empty()) return;
  if (kind == "scene" && fields.contains("name")) requestShot("scene_" + fields["name"].get<std::string>());
  if (kind == "gameState" && fields.contains("value") && fields["value"].is_string())
    requestShot("gameState_" + fields["value"].get<std::string>());
}

void Recorder::writeFailed(const std::string& what) {
  if (!writeError_.empty()) return;
  writeError_ = what;
  engine::log::error("record", what);
}

void Recorder::requestShot(const std::string& name) {
  if (shotDir_.empty()) return;  // no pictures in this run: nothing would ever take the request
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04d_", ++shotCounter_);
  shots_.push_back(prefix + name);
}

std::vector<std::string> Recorder::takeShotRequests() {
  std::vector<std::string> out;
  out.swap(shots_);
  return out;
}

}  // namespace app
