#include "engine/sdl/SdlControllers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kLean = 0.5f;      // the stick counts as an arrow past this
constexpr float kLetGo = 0.33f;    // and lets go under this
constexpr float kAcross = 0.6f;    // a swing: the stick leant this far to one side, then the other
constexpr double kSwingHold = 0.3; // s the spin lasts after a swing

constexpr Key kStickKeys[4] = {Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight};

Key buttonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    default: return Key::Unknown;
  }
}

int buttonSlot(Key key) {
  switch (key) {
    case Key::PadUp: return 0;
    case Key::PadDown: return 1;
    case Key::PadLeft: return 2;
    case Key::PadRight: return 3;
    case Key::PadA: return 4;
    case Key::PadB: return 5;
    default: return -1;
  }
}

float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

SdlControllers::SdlControllers() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::warning("input", std::string("no game controllers: ") + SDL_GetError());
}

SdlControllers::~SdlControllers() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllers::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {
    SDL_GameControllerClose(c);  // already open: SDL took a second reference
    return;
  }
  pads_[id].controller = c;
}

void SdlControllers::close(SDL_JoystickID id, Input& input) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  for (int i = 0; i < 4; ++i)
    if (pad.held[i]) input.releaseKey(kStickKeys[i]);
  for (Key k : {Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight, Key::PadA, Key::PadB})
    if (pad.buttonHeld[buttonSlot(k)]) input.releaseKey(k);
  SDL_GameControllerClose(pad.controller);
  pads_.erase(it);
}

void SdlControllers::stick(Pad& pad, int axis, float value, Input& input) {
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  const int negative = horizontal ? 2 : 0, positive = horizontal ? 3 : 1;
  // Leant past half way it is an arrow; it lets go only under a third, so a stick resting near
  // the edge does not flicker.
  auto set = [&](int slot, float along) {
    const bool now = pad.held[slot] ? along > kLetGo : along > kLean;
    if (now == pad.held[slot]) return;
    pad.held[slot] = now;
    if (now) input.pressKey(kStickKeys[slot]);
    else input.releaseKey(kStickKeys[slot]);
  };
  set(negative, -value);
  set(positive, value);
  if (horizontal) {
    const int side = value > kAcross ? 1 : value < -kAcross ? -1 : 0;
    if (side != 0 && side != pad.side) {
      if (pad.side != 0) pad.swungSinceFrame = true;
      pad.side = side;
    }
  }
}

bool SdlControllers::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(e.cdevice.which, input);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      const Key key = buttonKey(e.cbutton.button);
      if (it == pads_.end() || key == Key::Unknown) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      bool& held = it->second.buttonHeld[buttonSlot(key)];
      if (held == down) return true;
      held = down;
      if (down) input.pressKey(key);
      else input.releaseKey(key);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      const float v = axisValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick(it->second, e.caxis.axis, v, input);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        it->second.trigger = std::max(0.0f, v);
      return true;
    }
    default:
      return false;
  }
}

void SdlControllers::endFrame(Input& input, double seconds) {
  float spin = 0;
  for (auto& [id, pad] : pads_) {
    if (pad.swungSinceFrame) {
      pad.lastSwing = seconds;
      pad.swungSinceFrame = false;
    }
    float shaken = 0;
    if (pad.lastSwing >= 0 && seconds - pad.lastSwing < kSwingHold) shaken = 1;
    spin = std::max({spin, pad.trigger, shaken});
  }
  // Sent only when it changes: a saved session holds one line per change.
  if (spin != spinSent_) {
    spinSent_ = spin;
    input.setSpin(spin);
  }
}

}  // namespace engine
