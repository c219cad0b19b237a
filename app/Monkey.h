#pragma once
// The monkey: random input for a while, then a person who finds the way back to the stage menu.
//
// `--monkey --seed N --seconds T` plays T seconds of game time (unscaled: popups stop the game
// clock, not the monkey) with taps anywhere, drags, Escape, H and S, and bursts of rapid taps on
// the buttons and colliders in view. So that it gets everywhere (the day, its result panel, the
// popups) it hands the game to the built-in player now and then for a stretch. Everything goes
// through injected input, as the built-in player's does; it never confirms the quit popup, as a
// person testing the game would not.
//
// Afterwards `findTheMenu` plays a person who wants the stage menu: it closes popups, leaves the
// day through its exit button or the result panel, uncovers and leaves the title and waits out the
// splash, tapping only buttons it can see (topmost where it taps). It gives up after a bounded
// time and says where it is stuck and what is on screen.
//
// With `PlayerInput::Keyboard` or `Controller` it touches nothing while it plays: it mashes the
// arrows (d-pad), confirm, back and H/S, holds confirm (a trigger) for a while, and hands over to
// built-in players of the same input; it never confirms the quit popup. `findTheMenu` then goes
// back as a person without a pointer does: it steers the focus to the same buttons and confirms,
// and uses the back key (Escape, B) and the title's S where the pointer's way used them.
//
// Records `monkey` events: {"phase": "start", seed, seconds}, {"phase": "played", seed, visited,
// taps, drags, keys, handovers} and {"phase": "menu", seconds} or {"phase": "stuck", scene, screen}.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {

class GameSession;

class Monkey {
 public:
  Monkey(unsigned seed, double seconds, PlayerInput input = PlayerInput::Pointer);
  ~Monkey();

  // Acts for this frame (before the session steps it); does nothing once its time is up.
  void tick(GameSession& session);
  bool done() const { return done_; }

  // What it has seen: scene names, "popup:<kind>", "photo", "result".
  const std::set<std::string>& visited() const { return visited_; }

  // After the play: a person's way to the stage menu within `limitSeconds` of game time. Empty
  // when the menu is reached, else "stuck in <scene>: <what is on screen>".
  std::string findTheMenu(GameSession& session, double limitSeconds);

  // A button a player could tap now: active, interactable, on screen and topmost at its centre.
  struct Target {
    engine::Button* button = nullptr;
    engine::Vec2 at;
  };
  static std::vector<Target> tappableButtons(GameSession& session);
  // Whether a tap at this point would confirm the quit popup.
  static bool wouldQuit(GameSession& session, engine::Vec2 screen);
  // Notes what is on screen now into `visited`.
  static void look(GameSession& session, std::set<std::string>& visited);
  // A line on what a player sees: the scene, open popups and panels, the buttons in view.
  static std::string describeScreen(GameSession& session);

 private:
  using Step = std::function<void(GameSession&)>;
  void plan(GameSession& s);
  void planButtonTaps(GameSession& s);
  void planWorldTouches(GameSession& s);
  engine::Vec2 anywhere(engine::Vec2 size);  // a random point of a screen of this size
  void planTap(engine::Vec2 at, int pauseAfter);
  void planWait(int frames);
  void planKey(int key);
  void planKeys();
  void letGo(GameSession& s);
  // One key towards the button's object (see KeyStep) and a moment after it; true once it is used.
  bool useByKeys(GameSession& s, engine::GameObject& object);
  void planNav(engine::Key key, int holdFrames);
  void planDrag(engine::Vec2 from, engine::Vec2 to, int frames);
  void beginPhase(GameSession& s, bool player);
  void finish(GameSession& s);
  float uniform(float lo, float hi);
  int between(int lo, int hi);
  bool chance(double p);

  unsigned seed_;
  double seconds_;
  PlayerInput input_;
  std::mt19937 rng_;
  std::deque<Step> steps_;  // one per frame
  bool started_ = false;
  bool done_ = false;
  double startTime_ = 0;
  double phaseEnds_ = 0;
  std::unique_ptr<Autoplayer> player_;  // set while the built-in player has the game
  bool held_ = false;                   // a press is held (a drag)
  std::set<std::string> visited_;
  uint64_t lastLook_ = 0;
  int taps_ = 0, drags_ = 0, keys_ = 0, handovers_ = 0;
};

}  // namespace app
