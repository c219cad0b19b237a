#pragma once
// --save-input FILE: writes the run's input file as it goes (see app/InputFile.h). Each frame,
// the input the game is about to apply (whoever fed it: the window, a script, the built-in
// player), the screen size when it changed and the frame's length; after the frame, what the
// game recorded in it.
#include <filesystem>
#include <string>

#include "app/FrameEventDigest.h"
#include "app/InputFile.h"

namespace app {

class InputSaver {
 public:
  // Digests what `log` records in each frame.
  explicit InputSaver(engine::EventLog& log) : digest_(log) {}

  // Opens the file and writes the header; false with `error` set when it cannot.
  bool open(const std::filesystem::path& file, const InputFileHeader& header, std::string& error);

  // Just before the frame runs: what it will apply. `quit` when the window was closed.
  void beforeFrame(int number, double seconds, const engine::Input& input, bool quit);
  // Just after the frame: writes it with its events.
  void afterFrame();
  // Writes what is held back; false when the file could not be written whole.
  bool close() { return writer_.close(); }

  // Empty while every frame has been written.
  const std::string& error() const { return writer_.error(); }

 private:
  InputFileWriter writer_;
  FrameEventDigest digest_;
  InputFrame frame_;
  std::pair<int, int> screen_;
};

}  // namespace app
