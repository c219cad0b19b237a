#pragma once
// The command line of sugarspin (see --help).
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  std::string recordDir;   // --record DIR: events.jsonl and screenshots
  std::string eventsFile;  // --events FILE: events only
  std::string scriptFile;  // --script FILE
  std::optional<unsigned> seed;
  int windowWidth = 0, windowHeight = 0;  // --window WxH
  std::string autoplay;    // "", "good" or "sloppy"
  // --autoplay-input: how the built-in player and the monkey drive the game: "pointer" (taps and
  // drags), "keyboard" or "controller" (keys or a controller's buttons through the focus).
  std::string autoplayInput = "pointer";
  int days = 0;            // --days N (0: no limit)
  int stage = -1;          // --stage S
  std::string scene;       // --scene NAME: start in this scene (development)
  double seconds = 30;     // --seconds N: length of a headless run, or of the monkey's play
  bool secondsGiven = false;
  bool monkey = false;     // --monkey: random input, then a person's way back to the stage menu
  // Not on the command line: a headless record draws only the frames it saves, unless this asks
  // for every frame (tests compare the two).
  bool recordEveryFrame = false;
  std::string saveInputFile;  // --save-input FILE: the run's input, frame by frame
  std::string replayFile;     // --replay FILE: feed a saved session's input back
  std::string playThroughFile;  // --play-through FILE: the player's input to FILE, for a desktop driver
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is fine
};

ParseResult parseCommandLine(int argc, const char* const* argv);
const char* usageText();

}  // namespace app
