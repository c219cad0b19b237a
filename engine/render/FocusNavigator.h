#pragma once
// Keys and controllers move a focus over what a finger could touch now, and use it as a tap.
//
// Reachable ("targets"): interface elements that take the pointer (buttons, sliders, dropdowns)
// while interactable and uncovered at their middle (the topmost there, so nothing under a popup's
// dim or another element), and world objects with a `Focusable` whose middle is on screen,
// under no interface element, and that the game's rule (`worldGate`) says take a touch now. An
// open dropdown list keeps the focus among its options. The arrows (d-pad) move to the nearest
// target in that direction on screen; Tab goes to the next in draw order. Confirm taps the
// focused element through the pointer route (`Input::tapAt`, the same press and release a finger
// makes, so the game answers with the same sounds); on a `Focusable` with `hold`, confirm held is
// the held spin instead. A focused slider moves with left and right; back closes an open list.
// An arrow held down repeats after 0.45 s, every 0.12 s (unscaled game time).
//
// The ring (four corner pictures on a canvas above everything) shows only while keys were the
// player's last input: a touch or a click hides it, the next key shows it again where it was
// (that first key only shows it).
//
//   engine::FocusNavigator focus(world, {"UI/focus/corner"});
//   focus.install(runtime);   // after the hook that feeds Input, before the UISystem's
//
// The frame's own updates can change what is reachable (the game's next step appears with its
// tip): `settle`, after the late updates, moves the focus and the ring before the frame is drawn.
// The game may point the focus at what it marks for the player (`focusOnOneOf`), while the ring
// shows; a touch player's frame is left as it was.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

class GameObject;
class Runtime;
class World;

class FocusNavigator {
 public:
  struct Options {
    std::string ringCorner;  // picture of the ring's top-left corner; the others are it turned
    float cornerSize = 72;   // design px a side
    float margin = 14;       // design px the ring stands outside the element
  };
  FocusNavigator(World& world, Options options);
  ~FocusNavigator();
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  // Runs `update` at the frame's input and `settle` after its late updates.
  void install(Runtime& runtime);
  // One frame: reads the world's Input, moves, taps, holds, places the ring.
  void update();
  // After the frame's updates: follows what they changed (a step that appeared, the focused
  // element gone) and places the ring, so the drawn frame shows it where the next key acts.
  void settle();

  // The game's rule for a world `Focusable`: whether the object takes a touch now, given its
  // `when`. Without one, every active world focusable is reachable.
  std::function<bool(const GameObject&, const std::string& when)> worldGate;

  struct Target {
    GameObject* object = nullptr;
    ScreenRect rect;       // where it is on screen, px
    bool world = false;    // a world object (not an interface element)
    bool hold = false;
    bool takesFocus = false;
  };
  // What the focus can reach now, interface elements in draw order, then world objects.
  std::vector<Target> targets() const;
  GameObject* focused() const { return focus_.get(); }
  // While the ring shows: keeps the focus if it is on one of `objects`, else moves it to the one
  // of them nearest to it that is a target now. False when the ring is hidden or none is a
  // target (the caller may ask again in a later frame).
  bool focusOnOneOf(const std::vector<const GameObject*>& objects);
  bool ringShown() const;

  // The target a move from `from` goes to: the nearest whose middle lies that way (ahead counts
  // once, sideways twice); -1 for none. Next: the one after `from` in the list, round.
  static int neighbour(const std::vector<Target>& targets, int from, NavAction direction);

 private:
  void follow(const std::vector<Target>& targets);
  // Takes `targets` as what was reachable, so only what appears after them is a new step.
  void remember(const std::vector<Target>& targets);
  void act(Input& in, const std::vector<Target>& targets);
  // The arrows held down repeat, as a text cursor's do: after kRepeatDelay, every kRepeatEvery.
  void countHeldArrows(const Input& in, float seconds);
  bool moved(const Input& in, NavAction direction) const;
  void showRing(const std::vector<Target>& now, bool wasShown);
  void placeRing(const Target* target);

  World& world_;
  Options options_;
  Handle<GameObject> focus_;
  Vec2 lastPlace_{-1, -1};              // the middle of the last focused element, px
  std::vector<Handle<GameObject>> reachable_;  // last frame's targets
  Handle<GameObject> ring_;
  static constexpr float kRepeatDelay = 0.45f, kRepeatEvery = 0.12f;
  float heldFor_[4] = {}, nextRepeat_[4] = {};  // per arrow: s held, s of the next repeat
  bool repeats_[4] = {};                        // the arrow repeats in this frame
};

}  // namespace engine
