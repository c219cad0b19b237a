#pragma once
// The day's controller as the stand's parts see it. The sugar bins, the paddle, the chopsticks,
// the spun candy and the decoration send it their animation events and touches through this
// interface, so the making and decoration code never includes the shop's controller (which
// implements it, and which includes them). Found on the object named "MainGameManager".
//
//   if (DayController* day = ops::findController(gameObject())) day->setAniAction("aniend");
#include <string>

#include "game/core/AniActionReceiver.h"

namespace game {

class DayController : public AniActionReceiver {
 public:
  // --- what the parts read -------------------------------------------------------------------
  // Whether the day waits in STAY for `what`: "sugar", "chopsticks" or "make".
  virtual bool waitsFor(const std::string& what) const = 0;
  // The candy on the chopsticks (the working object of that role), or null.
  virtual engine::GameObject* spunCandy() const = 0;
  // Whether no touch on the stand may act: the day is paused or its leave-the-shop popup is open.
  virtual bool holdsTouches() const = 0;

  // --- messages ------------------------------------------------------------------------------
  // A hint has ended: "shakeend/<slot>".
  virtual void setAniEnd(const std::string& msg) = 0;

  // --- making a candy ------------------------------------------------------------------------
  // The goods panel's choice: candy kind `kind` from button `idx`.
  virtual void selectCandy(int kind, int idx) = 0;
  virtual void selectSugar(int val) = 0;
  virtual void touchChopsticks() = 0;
  // The spin has ended.
  virtual void makeEnd() = 0;
  // Ends every hint now shown (the player has begun what it pointed at).
  virtual void stopAllGuide() = 0;

  // --- serving -------------------------------------------------------------------------------
  virtual void giveToGuest() = 0;
  virtual void giveEnd() = 0;
};

}  // namespace game
