#include "app/InputSaver.h"

namespace app {

bool InputSaver::open(const std::filesystem::path& file, const InputFileHeader& header, std::string& error) {
  screen_ = {header.width, header.height};
  return writer_.open(file, header, error);
}

void InputSaver::beforeFrame(int number, double seconds, const engine::Input& input, bool quit) {
  frame_ = {number, seconds};
  const std::pair<int, int> screen{input.screenWidth(), input.screenHeight()};
  if (screen != screen_) frame_.screen = screen;
  screen_ = screen;
  frame_.input = input.queued();
  frame_.quit = quit;
  digest_.begin();
}

void InputSaver::afterFrame() {
  frame_.events = digest_.take();
  writer_.write(frame_);
}

}  // namespace app
