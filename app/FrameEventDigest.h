#pragma once
// Collects the events the game records while a frame runs into a FrameEvents (an order-sensitive
// digest and the kinds), so a replay can tell at which frame a run went another way.
//
// Only what the game itself reports counts: events outside a frame (a script's `state` and
// `where`, the built-in player's `memory`) are not input's consequences; `error` lines and the
// fields `path` and `argv` name this machine's folders; `launch` is only recorded where nothing
// is opened (headless, a replay), while a window opens the link: all are left out.
#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"

#include "app/InputFile.h"

namespace app {

class FrameEventDigest {
 public:
  explicit FrameEventDigest(engine::EventLog& log);
  ~FrameEventDigest();
  FrameEventDigest(const FrameEventDigest&) = delete;
  FrameEventDigest& operator=(const FrameEventDigest&) = delete;

  // Starts a frame's collection; events until take() count.
  void begin();
  // What the frame recorded; nothing counts until the next begin().
  FrameEvents take();

  // The digest of one event appended to `digest` (FNV-1a 64 over kind and fields).
  static uint64_t fold(uint64_t digest, const std::string& kind, const nlohmann::json& fields);
  static constexpr uint64_t kEmpty = 14695981039346656037ull;

 private:
  engine::EventLog& log_;
  int listener_ = 0;
  bool open_ = false;
  FrameEvents frame_;
};

}  // namespace app
