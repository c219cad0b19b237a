#pragma once
// The built-in player: plays the real scenes through injected input only, as a person would.
//
// It reads what a player sees (the game's public state: the order in the bubble, the colours
// on the bins, which guide points are open) and taps, touches and drags the screen. "good"
// always makes the ordered candy; "sloppy" now and then picks the wrong goods or sugar.
//
// With the keyboard or a controller (`PlayerInput`) it touches nothing: it steers the focus to
// what it would have tapped with arrow keys (the d-pad), the shortest way the focus's own moves
// allow, confirms with Return (A), and spins by holding Return on the candy (by holding a
// trigger).
#include <string>

#include "app/KeyRoute.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Random;
}  // namespace engine

namespace game {
class GameManager;
class MainGameScript;
}  // namespace game

namespace app {

class GameSession;

class Autoplayer {
 public:
  // `mode` is "good" or "sloppy"; `stage` the stage to pick in the menu (-1: the menu's own
  // choice); `days` the days to play before quitting (0: no end).
  Autoplayer(std::string mode, int stage, int days, unsigned seed, PlayerInput input = PlayerInput::Pointer);

  // Acts for this frame (before the session steps it).
  void tick(GameSession& session);

  int daysPlayed() const { return daysPlayed_; }

  // Empty while the game moves on; once nothing it watches (scene, the day's state and guide,
  // the customer, the spin's steps, the decoration, the days) has changed for kStuckSeconds of
  // game time, what it is stuck in ("stuck for 60 s in MainGameScene: STAY, waiting for make"),
  // also recorded as an `error` event.
  static constexpr double kStuckSeconds = 60;
  const std::string& stuck() const { return stuck_; }

 private:
  // The day, one step per state of the stand.
  void playDay(GameSession& s);
  void finishDay(GameSession& s);
  bool waitForNewState(const game::MainGameScript& mg);
  void pickGoods(GameSession& s, const game::MainGameScript& mg, int goods);
  void playStay(GameSession& s, const game::MainGameScript& mg, const game::GameManager& gm, int goods);
  void pickSugar(GameSession& s, const game::MainGameScript& mg, const game::GameManager& gm, int goods);
  void takeChopsticks(GameSession& s);
  void swing(GameSession& s);
  void holdSpin(GameSession& s);
  void decorate(GameSession& s);
  void liftFinger(GameSession& s);
  void watchProgress(GameSession& s);
  void playMenus(GameSession& s);
  engine::Button* findButton(GameSession& s, const std::string& message, const std::string& argument = "",
                             bool anyArgument = false);
  // Taps the button (steers to it and confirms); false while it is not done.
  bool tapButton(GameSession& s, const std::string& message, const std::string& argument = "", bool anyArgument = false);
  void tapScreen(GameSession& s, engine::Vec2 screen);
  // Taps the object at `screen`, or with keys steers the focus to it and confirms; false while
  // it cannot be reached.
  bool use(GameSession& s, engine::GameObject& object, engine::Vec2 screen);
  bool steerTo(GameSession& s, const engine::GameObject& object);
  void pressKey(GameSession& s, int action);
  bool touchObject(GameSession& s, engine::GameObject& object);
  bool sloppyNow();

  std::string mode_;
  PlayerInput input_;
  bool spinHeld_ = false;  // keys: Return held on the candy, or a trigger pulled
  int stage_;
  int days_;
  unsigned seedState_;
  int daysPlayed_ = 0;
  int cooldown_ = 0;       // frames to let the last action land
  int dragFrame_ = -1;     // frame within a spin drag, -1 when not dragging
  bool resultSeen_ = false;
  bool wrongThisOrder_ = false;
  int decidedFor_ = -1;    // the order the sloppiness was decided for
  int lastState_ = -1;     // the day's state last seen
  std::string progress_;   // what the game showed when it last moved on
  double stillFor_ = 0;    // seconds of game time since then
  std::string stuck_;
};

}  // namespace app
