#pragma once
// The game's rule for the focus layer's world objects (engine::Focusable's `when`): whether a
// touch on the object would do something now, so keys and controllers reach only what a finger
// could use. Nothing takes a touch while the day rests (a popup, the photo panel).
//   "" : whenever touches are not paused
//   "guide" : a decoration point while it is open and not yet touched
//   any other word: while the day waits for it ("sugar", "chopsticks", "make")
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

bool takesTouchNow(const engine::GameObject& object, const std::string& when);

}  // namespace game
