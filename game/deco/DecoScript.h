#pragma once
// The decoration controller at the root of every candy template. After spinning, the day starts
// it with the candy's colours (`startDeco`); it then leads the player through the template's
// stages in a fixed order — the base, the reshaping steps, the decorations, the toppings and the
// finish — opening each stage's touch positions and pulsing their guides while the player idles.
// Touching every position of a stage plays the positions' animations; when all of them have
// reported "guideend" the next stage begins (`NextDeco`). Touching the finish position hands the
// candy over. Display copies (the customer's hand, the result screens) jump straight to the
// finished look with `FinishDeco`.
//
// Stage order (`NextDeco`):
//   BASE    → first reshaping (the base is hidden), else first decoration (the base stays),
//             else first topping, else the finish
//   MODEFY  → next reshaping (the present one is hidden), else first decoration, else first
//             topping, else the finish; the last reshaping stays visible
//   DECO    → next decoration, else first topping, else the finish; decorations pile up
//   TOPPING → next topping, else the finish; toppings pile up
//   FINISH, NONE → no next stage (only the present positions close)
// Entering FINISH plays "snd10" and hides every stage but the finish objects.
//
// Template structure:
//   root: DecoScript (+ Animator with the state "Finish", whose last event sends
//         setAniAction "func/giveend"); optional sprite "ImageChopsticks" somewhere below it
//     stage object (srcObject, ModifyObjects[i], DecoObjects[i], ToppingObjects[i],
//                   FinishObjects[0]), inactive in the template; direct children:
//       "Guide": GuideScript with the stage's positions (none: the stage has no positions)
//       "Image1": the stage's picture, activated when a later stage begins (startDeco does not
//                 touch the base's, so keep that one active); in the finish object the sprites
//                 below it (not its own) are shifted by FinishDeco, and an optional
//                 "ImagePattern" below it may carry a SpriteMask with a custom sorting range
//     DecoAniEventScript on stages whose pictures take the candy's colours
//
// Action messages read by `setAniAction` (fields count the verb; fewer fields or an unparsable
// number stop the rest of the text):
//   delay/<tenths>[/nextani/<object>/<state>]  2  the shared delayed "nextani" (object searched
//                                                 among the active objects of the scene)
//   aniend                                     1  accepted, no effect
//   nextani/-1/<name>                          3  the active object <name> plays its state
//                                                 <name>; any other second field does nothing
//   func/giveend                               2  MainGameScript.giveEnd() on "MainGameManager";
//                                                 other names do nothing
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/ActionMessage.h"
#include "game/core/OrderData.h"

namespace game {

class GuideScript;
class GuidePosScript;

class DecoScript : public engine::Component {
 public:
  // Kind of the present stage.
  enum class DECOSTATE : int { NONE = 0, BASE = 1, MODEFY = 2, DECO = 3, TOPPING = 4, FINISH = 5 };
  // Guide sub-state of the present stage: NONE no guide cycle, GUIDE waiting for touches and
  // pulsing, RUN every position touched (the cycle is over).
  enum class SUBDECOSTATE : int { NONE = 0, GUIDE = 1, RUN = 2 };

  DecoScript();

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> srcObject;                    // the base stage
  std::vector<engine::Handle<engine::GameObject>> ModifyObjects;   // reshaping stages, in order
  std::vector<engine::Handle<engine::GameObject>> DecoObjects;     // decoration stages, in order
  std::vector<engine::Handle<engine::GameObject>> ToppingObjects;  // topping stages, in order
  std::vector<engine::Handle<engine::GameObject>> FinishObjects;   // [0] the finished candy

  // --- run-time state ------------------------------------------------------------------------
  DECOSTATE decoState = DECOSTATE::NONE;
  SUBDECOSTATE decoSubState = SUBDECOSTATE::NONE;
  int SubIndex = 0;                              // index of the present stage in its list
  engine::Handle<engine::GameObject> curGameObject;  // the present stage
  int curGuideCount = 0;  // positions of the present stage not yet touched (counted down by them)
  int SugarKind = 0;      // recorded only
  OrderData::CandyColors somcolors{};            // the candy's six band colours
  engine::Color lineColor = engine::Color::white();  // the candy's outline
  bool bGuideIng = false;      // the present stage's guide effects are running
  float DelayTime = 0;         // idle seconds since the guides last stopped
  float maxDelayTime = 3.0f;   // idle seconds before the guides show again
  std::vector<std::string> listDelay;  // fields of the last "delay" message

  // --- hooks ---------------------------------------------------------------------------------
  // The guide cycle, every frame while the stage is in GUIDE.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  // -- decoration
  // Closes the present stage's positions and begins the next stage (table above).
  void NextDeco();
  // Passes a position's "guideend" (1-based) to the present stage's guide set.
  void guideEnd(int idx);
  // Counts one position of the present stage as touched; the last one sets RUN.
  void setDecoRun();

  // -- looks
  // Hides the base, reshaping, decoration and topping stages (not the finish objects).
  void hideDeco();

  // -- action messages
  void setAniAction(const std::string& msg);

  // --- operations ----------------------------------------------------------------------------
  // -- decoration
  // Begins with the base stage and its guide cycle, tinting the base's first image object, the
  // reshaping and the finish objects with the candy's colours. A template without reshaping,
  // decoration and topping stages goes straight to the finish; a base without positions is
  // left at once.
  void startDeco(int SugarKind, const OrderData::CandyColors& colors, engine::Color lineColor);
  // Makes the present stage object the stage of kind `dstate` at index `idx` of its list: opens
  // its positions, shows it and its "Image1", and starts its guide cycle on the next frame.
  void setDeco(DECOSTATE dstate, int idx);
  // The finished look at once, every sprite below the finish's "Image1" and the
  // "ImageChopsticks" sprite shifted by `order` (a relative shift: a second call adds again).
  void FinishDeco(int SugarKind, const OrderData::CandyColors& colors, engine::Color lineColor, int order);
  DECOSTATE getState() const { return decoState; }

  // -- guide sets of stage objects
  // The direct child "Guide" of `p`; null when none.
  static engine::GameObject* getGuideObject(engine::GameObject* p);
  static GuideScript* getGuideScript(engine::GameObject* p);
  // Positions of p's guide set; 0 without one.
  static int getGuideObjectCount(engine::GameObject* p);
  // Position `idx` (0-based) of p's guide set; null when there is none.
  static engine::GameObject* getGuidePosObject(engine::GameObject* p, int idx);
  // Opens (true: bTouch set, active) or closes (false: bTouch cleared, inactive) every position.
  static void setGuidePosTouch(engine::GameObject* p, bool bTouch);
  // Sets only bTouch of position `idx`.
  static void setGuidePosTouch(engine::GameObject* p, int idx, bool bTouch);
  // Starts the guide effect of every position of p (touched positions ignore it).
  static void runGuide(engine::GameObject* p);
  // Whether the guides of the present stage still show: the flag of the last position of its
  // guide set; false without a guide set.
  bool checkGuiding() const;

  // -- looks
  // Tints the bands "Image1".."Image6" of the "ImageSom" at or below `imgObject` with the
  // candy's colours and its "ImageSomLine" with the outline colour; missing parts are skipped.
  void changeImageColor(engine::GameObject* imgObject);
  // Adds `val` to the sorting order of every sprite below `go` (not `go` itself).
  static void setOrder(engine::GameObject* go, int val);

  // -- action messages
  const ActionMessageReader& actionReader() const { return reader_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<DecoScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  ActionMessageReader reader_;

  // --- operations ----------------------------------------------------------------------------
  // Tints every image object of the relay on `stage`, or only its first; nothing without one.
  void tintStage(engine::GameObject* stage, bool firstOnly);
  // Makes `next` the present stage and begins it as `state` at `idx` (setDeco).
  void enterStage(engine::GameObject* next, DECOSTATE state, int idx);
  // Enters the first stage of the first kind from `from` on (reshaping, decoration, topping)
  // that has one, else the finish.
  void enterFirstStageFrom(DECOSTATE from);
  engine::GameObject* finishObject() const;
};

}  // namespace game
