#include "app/FrameEventDigest.h"

namespace app {

FrameEventDigest::FrameEventDigest(engine::EventLog& log) : log_(log) {
  listener_ = log_.listen([this](const std::string& kind, const nlohmann::json& fields) {
    if (!open_ || kind == "error" || kind == "launch") return;
    frame_.digest = fold(frame_.digest, kind, fields);
    frame_.kinds.push_back(kind);
  });
}

FrameEventDigest::~FrameEventDigest() { log_.unlisten(listener_); }

void FrameEventDigest::begin() {
  frame_ = {kEmpty, {}};
  open_ = true;
}

FrameEvents FrameEventDigest::take() {
  open_ = false;
  FrameEvents out = std::move(frame_);
  if (out.kinds.empty()) out.digest = 0;
  frame_ = {};
  return out;
}

uint64_t FrameEventDigest::fold(uint64_t digest, const std::string& kind, const nlohmann::json& fields) {
  nlohmann::json kept = fields;
  if (kept.is_object()) {
    kept.erase("path");
    kept.erase("argv");
  }
  const std::string text =
      kind + "\n" + kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  for (unsigned char c : text) {
    digest ^= c;
    digest *= 1099511628211ull;
  }
  return digest;
}

}  // namespace app
