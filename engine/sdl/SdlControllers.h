#pragma once
// Game controllers through SDL's game-controller layer, fed to Input as keys and a spin.
//
// The d-pad and the left stick (past half way, let go under a third) are the pad's arrows, A
// confirms, B is back. The spin is the stronger of a held trigger (how far it is pulled) and a
// shaken left stick (full while it swings across from side to side, fading within 0.3 s after
// the last swing). Controllers come and go at any time (SDL_CONTROLLERDEVICEADDED / REMOVED);
// one taken away lets go of everything it held.
//
//   SdlControllers pads;          // starts SDL's game-controller subsystem
//   pads.handle(event, input);    // every SDL event of the frame
//   pads.endFrame(input, now);    // once a frame, after the events (seconds, any clock)
#include <SDL.h>

#include <map>

#include "engine/input/Input.h"

namespace engine {

class SdlControllers {
 public:
  SdlControllers();
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Whether SDL's game-controller layer started (without it no controller is ever seen).
  bool available() const { return started_; }
  int count() const { return static_cast<int>(pads_.size()); }

  // True when the event was a controller's.
  bool handle(const SDL_Event& event, Input& input);
  // The spin for this frame; `seconds` a steady clock.
  void endFrame(Input& input, double seconds);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool held[4] = {};        // the stick's up, down, left, right
    bool buttonHeld[7] = {};  // d-pad up, down, left, right, A, B, (unused)
    int side = 0;             // which way the stick last leant far across: -1, 0, 1
    double lastSwing = -1;    // when it last swung across, s
    bool swungSinceFrame = false;
    float trigger = 0;        // 0..1
  };
  void open(int deviceIndex);
  void close(SDL_JoystickID id, Input& input);
  void stick(Pad& pad, int axis, float value, Input& input);

  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
  float spinSent_ = 0;
};

}  // namespace engine
