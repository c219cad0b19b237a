#pragma once
// How a player without a pointer gets about: which keys they have (a keyboard's or a
// controller's), and the way the focus takes to what a finger would have tapped.
//
// The way is searched over the focus's own moves (`FocusNavigator::neighbour`: the arrows or the
// d-pad; Tab too on a keyboard), so it goes only where a person's keys can go. The built-in
// player and the monkey's person both walk it, one key at a time.
#include <string>

#include "engine/input/Input.h"

namespace engine {
class FocusNavigator;
class GameObject;
}  // namespace engine

namespace app {

enum class PlayerInput { Pointer, Keyboard, Controller };
// "pointer", "keyboard", "controller"; Pointer for anything else.
PlayerInput playerInputFromName(const std::string& name);

// The key that gives the focus's action on this input (Escape and Return for a pointer too).
engine::Key routeKey(PlayerInput input, engine::NavAction action);

// The next key on the way to `object`: the first brings the ring up, then the first move of the
// shortest way there, then confirm. Unreachable while the focus cannot get there (the object is
// not a target yet, still sliding in or covered, or no move leads to it).
struct KeyStep {
  enum Kind { ShowRing, Move, Confirm, Unreachable };
  Kind kind = Unreachable;
  engine::NavAction action = engine::NavAction::Confirm;
};
KeyStep nextKeyTowards(const engine::FocusNavigator& focus, const engine::GameObject& object, PlayerInput input);

}  // namespace app
