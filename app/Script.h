#pragma once
// Headless steps read from a --script file, one a line ('#' starts a comment):
//   load SCENE · wait SECONDS · until EV [KEY=VALUE…] [TIMEOUT] · tap X Y · press X Y · move X Y ·
//   release · click X Y · focus · drag X1 Y1 X2 Y2 SECONDS · touch OBJECT · button OBJECT · key NAME ·
//   send OBJECT MESSAGE [TEXT] · state · where OBJECT · shot NAME · resize WxH · play MODE · guides
// Coordinates are design-screen pixels (1280 × 1920), x right, y down. OBJECT is a name (the
// first active object called so) or a slash path from a root ("MainGame/BsomObject").
// Input steps take the player's pointer route: `touch` presses the middle of the object's
// collider and `button` the middle of the button, so whatever of the interface lies over them
// takes the press (a `button` whose middle is covered fails, naming what covers it).
//   where OBJECT its screen rectangle (a `where` event: x, y, w, h in screen pixels, whether it
//                lies on the screen, and whether a touch at its middle reaches it, not something
//                drawn over it; touchW, touchH: the size of the area a touch reaches it through,
//                for an interface element or a collider)
//   resize WxH   the screen becomes W × H pixels (a window is resized; headless, the screen)
//   focus        what keys and controllers reach now (a `focus` event: `targets`, the names in
//                the focus's order, `focused`, and whether the ring shows)
//   click X Y    a press and its release that reach the game in one frame (a quick click in a
//                slow frame)
//   play MODE    the built-in player ("good", "sloppy") acts in every later frame; "off" stops it
//   guides       reports each open guide position now, and each one that opens later, once
//                (a `guide` event: where its guide is drawn, whether that is on screen and
//                whether a touch there hits the position)
#include <map>
#include <string>
#include <vector>

namespace app {

struct ScriptStep {
  // The runner's handler table follows this order and ends at the last kind: a new kind goes
  // before the last, or the table's check names the new last.
  enum class Kind { Load, Wait, Until, Tap, Press, Move, Release, Drag, Touch, Button, Key, Send, State, Where, Shot,
                    Resize, Play, Click, Focus, Guides };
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
