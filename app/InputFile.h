#pragma once
// A session's input file (--save-input, --replay): how the run started and, frame by frame, the
// input the game received, the frame's length and a digest of the events the game recorded.
//
// Plain text, one item a line, '#' starts a comment. Format 1 (every kind and field is in
// docs/architecture.md, "Input files"):
//
//   sugarspin-input 1
//   version 0.1.0
//   content fnv1a64:5f0c…            the digest of the content folder the run read
//   seed 1
//   screen 720 1560                  the screen at start, pixels
//   stage 2 · scene NAME · locale de_DE.UTF-8 · setting KEY int|float|text VALUE
//   frame 1 0.016666666666666666     frame number and its length in seconds; then its lines:
//   screen 400 600                   the screen changed before this frame (0 0: minimised)
//   press 0 640 960 · move 0 641 962 · release 0 · key down escape · key up escape
//   quit                             the window was closed
//   events 9f1c2a3b4c5d6e7f scene sound   what the game recorded in the frame: digest, kinds
//   idle 120 0.016666666666666666    120 more frames of that length with none of the above
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

// What a run started from.
struct InputFileHeader {
  static constexpr int kFormat = 2;
  int format = kFormat;
  std::string version;  // the game's version
  std::string content;  // digest of the content folder
  unsigned seed = 0;
  int width = 0, height = 0;
  int stage = -1;           // --stage, or -1
  std::string scene;        // --scene, or empty
  std::string locale;       // the system locale the run saw
  std::map<std::string, engine::KeyValueStore::Value> settings;  // the stored settings at start
};

// The events the game recorded in one frame: an order-sensitive digest and their kinds.
struct FrameEvents {
  uint64_t digest = 0;
  std::vector<std::string> kinds;
  bool operator==(const FrameEvents&) const = default;
};

// One frame: what the game received before it ran, and what it recorded.
struct InputFrame {
  int number = 0;
  double seconds = 0;
  std::optional<std::pair<int, int>> screen;  // the screen size, when it changed
  std::vector<engine::Input::Event> input;
  bool quit = false;  // the window was closed
  FrameEvents events;
  // Nothing but time passed (an `idle` line holds a run of these).
  bool idle() const { return !screen && input.empty() && !quit && events.kinds.empty(); }
};

struct InputFile {
  InputFileHeader header;
  std::vector<InputFrame> frames;
};

// Reads a whole file; on failure nullopt and `error` names the file and line.
std::optional<InputFile> readInputFile(const std::filesystem::path& file, std::string& error);
std::optional<InputFile> parseInputFile(const std::string& text, const std::string& name, std::string& error);

// Writes a file as the run goes, frame by frame (runs of idle frames folded into one line).
class InputFileWriter {
 public:
  InputFileWriter() = default;
  ~InputFileWriter();
  InputFileWriter(const InputFileWriter&) = delete;
  InputFileWriter& operator=(const InputFileWriter&) = delete;

  // Opens `file` and writes the header; false with `error` set when it cannot.
  bool open(const std::filesystem::path& file, const InputFileHeader& header, std::string& error);
  // Appends one frame; false once a write has failed (the error then names the file).
  bool write(const InputFrame& frame);
  // Writes what is held back and closes; false when that fails.
  bool close();
  const std::string& error() const { return error_; }

 private:
  bool put(const std::string& text);
  bool flushIdle();

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string error_;
  int idleCount_ = 0;
  double idleSeconds_ = 0;
};

// One input line: "press 0 640 960", "key down escape".
std::string formatInput(const engine::Input::Event& event);
// The text of one frame (without a folded idle run), as the file holds it.
std::string formatFrame(const InputFrame& frame);

}  // namespace app
