#pragma once
// Touches, mouse and keys of the present frame: what went down, is held and went up.
//
// The platform (SDL events) or injected input (scripts, the built-in player) feed events at
// any time; `beginFrame` applies them at the frame's input stage. Screen positions are pixels of
// the drawable area, x right, y down. With multi-touch off only the primary touch (the first
// finger, or the mouse) is reported.
//
// The pointer route: every press of the primary pointer is offered to the interface first. At
// the input stage, right after `beginFrame`, the interface (UISystem) claims the press when one
// of its elements takes it, and the whole gesture (press, drags, release) is then the
// interface's. The world's touch handlers (colliders, drags across the scene) read the
// `world…` queries, which report only a gesture that nothing of the interface took.
// Platform events, scripts and the built-in player all feed the same queue, so they all take
// this route.
//
// Keys and controllers: the window feeds a game controller's buttons as keys of their own
// (`Key::PadA` …) and its spin (a held trigger, a shaken stick) as `spin` events; the abstract
// actions (`navDown(NavAction)`) read keyboard and controller alike. The focus layer
// (FocusNavigator) turns them into taps on the focused element (`tapAt`) and a held spin
// (`setHeldSpin`), so whatever the player holds, the game sees the pointer route and one spin
// strength.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  Escape, H, S, F11, Space, Return, Left, Right, Up, Down,
  Tab, PadUp, PadDown, PadLeft, PadRight, PadA, PadB,  // a game controller's d-pad, A and B
  Unknown
};

// "escape", "h", "s", "f11", "space", "return", "left", "right", "up", "down", "tab",
// "pad_up", "pad_down", "pad_left", "pad_right", "pad_a", "pad_b".
Key keyFromName(const std::string& name);
const char* keyName(Key key);

// What a key or a controller button means for moving about the screen.
enum class NavAction { Up, Down, Left, Right, Confirm, Back, Next };

// Which kind of input the player used last: the focus ring shows only after keys.
enum class InputUse { Pointer, Keys };

struct Touch {
  int finger = 0;
  Vec2 position;
  bool down = false;  // went down this frame
  bool held = false;  // is down (also on the frame it went down)
  bool up = false;    // went up this frame
};

class Input {
 public:
  // One fed event, as queued until the frame's input stage.
  struct Event {
    enum Kind { Press, Move, Release, KeyPress, KeyRelease, Spin } kind;
    Vec2 position;
    int finger = 0;
    Key key = Key::Unknown;
    float value = 0;  // Spin: the controller's spin strength from now on, 0..1
    bool operator==(const Event&) const = default;
  };

  // --- feeding ---------------------------------------------------------------------------
  void press(Vec2 screen, int finger = 0);
  void move(Vec2 screen, int finger = 0);
  void release(int finger = 0);
  void pressKey(Key key);
  void releaseKey(Key key);
  // A controller's spin strength (0 none … 1 full) from now on, until the next one.
  void setSpin(float strength);
  void setScreenSize(int width, int height);
  void feed(const Event& event) { queue_.push_back(event); }
  // What has been fed since the last frame's input stage, in order (a session's input file
  // reads it there, whoever fed it: the window, a script, the built-in player).
  const std::vector<Event>& queued() const { return queue_; }
  // Applies the queued events as this frame's state.
  void beginFrame();

  // --- reading ---------------------------------------------------------------------------
  bool multiTouchEnabled = true;

  // The primary pointer (first finger or mouse).
  bool pointerDown() const { return primary_.down; }
  bool pointerHeld() const { return primary_.held; }
  bool pointerUp() const { return primary_.up; }
  Vec2 pointerPosition() const { return primary_.position; }

  // The interface took the present press: the gesture is its own until the pointer is lifted.
  void claimPointer() { claimed_ = true; }
  bool pointerClaimed() const { return claimed_; }
  // The primary pointer as the world sees it: only a gesture that the interface did not take.
  bool worldPointerDown() const { return primary_.down && !claimed_; }
  bool worldPointerHeld() const { return primary_.held && !claimed_; }
  bool worldPointerUp() const { return primary_.up && !claimed_; }

  // Every finger reported this frame (only the primary one with multi-touch off).
  std::vector<Touch> touches() const;

  bool keyDown(Key key) const;
  bool keyHeld(Key key) const;
  bool keyUp(Key key) const;
  // The back key (Escape on desktops, B on a controller) went down this frame and nobody took it.
  bool backPressed() const { return !backTaken_ && navDown(NavAction::Back); }
  // The focus layer used this frame's back key (to close a list): the game does not see it.
  void takeBack() { backTaken_ = true; }

  // Any key of the action went down this frame / is held.
  bool navDown(NavAction action) const;
  bool navHeld(NavAction action) const;
  InputUse lastUse() const { return lastUse_; }

  // The focus layer's tap: the primary pointer goes down and up at `screen` within this frame,
  // as a quick tap would, unless a finger is down. Call between `beginFrame` and the interface.
  bool tapAt(Vec2 screen);
  // The spin the player holds: the controller's (`setSpin`) or, for this frame, the focus
  // layer's (`setHeldSpin`, reset every frame), whichever is stronger.
  void setHeldSpin(float strength) { heldSpin_ = strength; }
  float spinStrength() const { return spinAxis_ > heldSpin_ ? spinAxis_ : heldSpin_; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

 private:
  Touch* findTouch(int finger);

  std::vector<Event> queue_;
  std::vector<Touch> fingers_;
  Touch primary_;
  int primaryFinger_ = -1;
  bool claimed_ = false;  // the present gesture belongs to the interface
  bool backTaken_ = false;
  InputUse lastUse_ = InputUse::Pointer;
  float spinAxis_ = 0, heldSpin_ = 0;
  static constexpr int kKeys = static_cast<int>(Key::Unknown) + 1;
  bool keyHeld_[kKeys] = {};
  bool keyDown_[kKeys] = {};
  bool keyUp_[kKeys] = {};
  int width_ = 1280, height_ = 1920;
};

}  // namespace engine
