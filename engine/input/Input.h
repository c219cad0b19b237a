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
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape, H, S, F11, Space, Return, Left, Right, Up, Down, Unknown };

// "escape", "h", "s", "f11", "space", "return", "left", "right", "up", "down".
Key keyFromName(const std::string& name);
const char* keyName(Key key);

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
    enum Kind { Press, Move, Release, KeyPress, KeyRelease } kind;
    Vec2 position;
    int finger = 0;
    Key key = Key::Unknown;
    bool operator==(const Event&) const = default;
  };

  // --- feeding ---------------------------------------------------------------------------
  void press(Vec2 screen, int finger = 0);
  void move(Vec2 screen, int finger = 0);
  void release(int finger = 0);
  void pressKey(Key key);
  void releaseKey(Key key);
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
  // The back key (Escape on desktops) went down this frame.
  bool backPressed() const { return keyDown(Key::Escape); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

 private:
  Touch* findTouch(int finger);

  std::vector<Event> queue_;
  std::vector<Touch> fingers_;
  Touch primary_;
  int primaryFinger_ = -1;
  bool claimed_ = false;  // the present gesture belongs to the interface
  static constexpr int kKeys = static_cast<int>(Key::Unknown) + 1;
  bool keyHeld_[kKeys] = {};
  bool keyDown_[kKeys] = {};
  bool keyUp_[kKeys] = {};
  int width_ = 1280, height_ = 1920;
};

}  // namespace engine
