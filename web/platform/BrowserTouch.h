#pragma once
// The page's own input route for injected input: each press, move and release becomes a real
// TouchEvent dispatched on the canvas (keys a KeyboardEvent on the window), so the built-in
// player's day reaches the game the way a finger's does: through the browser, SDL's touch
// handling and the window's finger events.
#include <vector>

#include "engine/input/Input.h"

namespace engine::web {

// Dispatches at once: the browser hands each event to SDL before this returns, so the window
// reads them in the frame that is about to run. Positions are the screen's (canvas) pixels.
void dispatchAsBrowserInput(const std::vector<Input::Event>& events);

}  // namespace engine::web
