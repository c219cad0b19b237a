#include "app/InputReplay.h"

#include "engine/core/Application.h"

namespace app {
namespace {

std::string kindsText(const std::vector<std::string>& kinds) {
  if (kinds.empty()) return "nothing";
  std::string out;
  for (const std::string& k : kinds) out += (out.empty() ? "" : " ") + k;
  return out;
}

}  // namespace

InputReplay::InputReplay(InputFile file, std::string name, engine::EventLog& log)
    : file_(std::move(file)), name_(std::move(name)), digest_(log) {}

double InputReplay::nextSeconds() const { return done() ? 1.0 / 60.0 : file_.frames[next_].seconds; }

void InputReplay::beforeFrame(engine::Input& input, const std::function<void(int, int)>& resize) {
  if (done()) return;
  const InputFrame& f = file_.frames[next_];
  if (f.screen && resize) resize(f.screen->first, f.screen->second);
  for (const engine::Input::Event& e : f.input) input.feed(e);
  if (f.quit) engine::Application::quit(0);
  digest_.begin();
}

void InputReplay::afterFrame() {
  if (done()) return;
  const InputFrame& f = file_.frames[next_++];
  const FrameEvents now = digest_.take();
  if (!failure_.empty() || now == f.events) return;
  failure_ = name_ + ": frame " + std::to_string(f.number) + " went another way: the game recorded " +
             kindsText(now.kinds) + " where the session recorded " + kindsText(f.events.kinds);
  if (now.kinds == f.events.kinds) failure_ += " (the same kinds with other fields)";
}

}  // namespace app
