#pragma once
// Headless steps read from a --script file, one a line ('#' starts a comment):
//   load SCENE · wait SECONDS · until EV [KEY=VALUE…] [TIMEOUT] · tap X Y · press X Y · move X Y ·
//   release · drag X1 Y1 X2 Y2 SECONDS · touch OBJECT · button OBJECT · key NAME ·
//   send OBJECT MESSAGE [TEXT] · state · where OBJECT · shot NAME
// Coordinates are design-screen pixels (1280 × 1920), x right, y down.
#include <map>
#include <string>
#include <vector>

namespace app {

struct ScriptStep {
  enum class Kind { Load, Wait, Until, Tap, Press, Move, Release, Drag, Touch, Button, Key, Send, State, Where, Shot };
  Kind kind;
  int line = 0;
  std::string text;                        // the line as written, for messages
  std::vector<std::string> words;          // names and texts
  std::vector<double> numbers;             // coordinates, seconds
  std::map<std::string, std::string> match;  // `until` fields
  double timeout = 60;
};

struct ScriptParse {
  std::vector<ScriptStep> steps;
  std::string error;  // "script.txt line 4: tap needs X and Y"
};

ScriptParse parseScript(const std::string& text, const std::string& fileName);
ScriptParse loadScript(const std::string& path);

}  // namespace app
