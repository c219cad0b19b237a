#pragma once
// The first-day coach: the first time a player meets each step of making a candy, a short tip in
// the player's language appears beside what to touch, and goes once the step is done. A step done
// once is stored as done in the settings store ("CoachDone.<step>" = 1) and never tipped again;
// "show tips again" in the settings (forgetAll) brings every tip back.
//
// Steps, in the order a day meets them, and when each is done:
//   goods       the goods panel is open                  a goods is chosen
//   sugar       the day waits for a sugar, the goods panel has gone, and a bin holds the
//               order's colour (or any colour will do): arrows over exactly the bins that
//               match                                                        a sugar is chosen
//   reroll      the day waits for a sugar and no bin holds the order's colour: the tip and an
//               arrow beside the deal-again button                       the bins are dealt anew
//   chopsticks  the day waits for the chopsticks          they are touched
//   spin        the day waits for the candy to be spun    the candy is complete
//   deco        decoration points are open (before the finish)     the finishing stage opens
//   handover    the finishing stage's point is open       it is touched (the candy goes)
//
// The coach only watches the day (MainGameScript on "MainGameManager", its bins and decoration)
// and never takes a touch: its tip and arrows are interface images that let every touch through,
// so every touch lands as it would without it. Each tip shown and each step done is recorded as a
// `coach` event (step, op "show" / "done"). While a tip's arrows mark the target, the day's own
// idle hint waits (MainGameScript::hintsHeld), so one pointer, not two, lies on the target, and
// a keys or controller player's focus ring goes to what the arrows mark (the matching bin, not
// merely the nearest); while the ring is hidden nothing changes.
//
// Scene data (on an object of the day, with an interface canvas that scales like the camera, so a
// world point w sits at anchored position w × 100 of a centre-anchored element):
//   { "type": "FirstDayCoach", "Tip": "CoachCanvas/Tip", "TipText": "CoachCanvas/Tip/Text",
//     "Arrows": ["CoachCanvas/Arrow0", …, "CoachCanvas/Arrow4"] }
//   Tip      a centre-anchored element (the tip's bubble), inactive at start
//   TipText  its text; the coach sets its key ("coach.<step>", its ".keys" twin while keys or a
//            controller were used last: KeysWording)
//   Arrows   five centre-anchored elements pointing down, inactive at start
//
// Registered fields: Tip, TipText, Arrows.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Text.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class MainGameScript;

class FirstDayCoach : public engine::Component {
 public:
  static constexpr const char* kSteps[] = {"goods", "sugar", "reroll", "chopsticks", "spin", "deco", "handover"};
  static constexpr int kArrows = 5;

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> Tip;
  engine::Handle<engine::Text> TipText;
  std::vector<engine::Handle<engine::GameObject>> Arrows;

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;
  void lateUpdate() override;

  // --- operations ----------------------------------------------------------------------------
  // "CoachDone.<step>".
  static std::string doneKey(const std::string& step);
  static bool isDone(const engine::KeyValueStore& store, const std::string& step);
  // Every step becomes new again ("show tips again").
  static void forgetAll(engine::KeyValueStore& store);

  // The step tipped now; "" when none.
  const std::string& shownStep() const { return shown_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<FirstDayCoach>& c);

 private:
  // What the day asks of the player now: the step, where its tip goes (world units) and the
  // world points its arrows mark.
  struct Wanted {
    std::string step;
    engine::Vec2 tipAt;
    std::vector<engine::Vec2> arrowsAt;
    std::string textKey;  // "" for "coach.<step>"
    bool later = false;   // the step has come but its tip waits (the goods panel still covers it)
    std::vector<const engine::GameObject*> marked;  // what the arrows mark
  };

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<MainGameScript> day_;
  std::string shown_;
  std::array<int, 4> dealtWhenShown_{};
  bool focusGiven_ = false;  // the focus went to what the shown tip's arrows mark
  std::set<std::string> doneThisRun_;  // also without a settings store, a tip shows once a run

  // --- operations ----------------------------------------------------------------------------
  Wanted wanted() const;
  Wanted sugarStep() const;
  void show(const Wanted& w);
  void hide();
  void holdHints(bool hold);
  void focusMarked(const Wanted& w);
  void markDone(const std::string& step);
  std::array<int, 4> dealtColours() const;
};

}  // namespace game
