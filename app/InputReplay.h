#pragma once
// --replay FILE: feeds a session's input file back frame by frame and compares what the game
// records in each frame with what it recorded then. The first frame that differs ends the
// replay with a failure naming it (a replay that drifts silently would show another session).
#include <functional>
#include <string>

#include "app/FrameEventDigest.h"
#include "app/InputFile.h"

namespace app {

class InputReplay {
 public:
  // Compares what `log` records in each frame.
  InputReplay(InputFile file, std::string name, engine::EventLog& log);

  const InputFileHeader& header() const { return file_.header; }
  // Every frame of the file has run.
  bool done() const { return next_ >= file_.frames.size(); }
  int framesReplayed() const { return static_cast<int>(next_); }
  // The length of the frame to run next (1/60 s once done).
  double nextSeconds() const;

  // Just before the frame runs: makes the screen the recorded size (through `resize`, when it
  // changed), feeds the recorded input and closes the game when the window was closed then.
  void beforeFrame(engine::Input& input, const std::function<void(int width, int height)>& resize);
  // Just after the frame: compares its events with the recorded ones.
  void afterFrame();

  // Empty while the events match; else one line naming the first frame that differs.
  const std::string& failure() const { return failure_; }

 private:
  InputFile file_;
  std::string name_;
  size_t next_ = 0;
  FrameEventDigest digest_;
  std::string failure_;
};

}  // namespace app
