#pragma once
// The controller of one day at the stand ("MainGameScene"), on the object named
// "MainGameManager": sets the day up (background, sugar bins, four orders), brings the customers
// in one after another, runs the making of each candy from the goods choice to the spun candy,
// serves it, shows idle hints when the player waits, offers the leave-the-shop popup, and opens
// the result panel after the fourth customer.
//
// Most of a day is driven from outside: the scene's animation events send action messages to
// `setAniAction` (through the relays on the scene objects), the player's touches reach
// `selectSugar` / `touchChopsticks`, the goods panel calls `selectCandy`, and the customer's
// walks call back `CustomerCallback`.
//
// Working objects (`mainGameObjects`, by role):
//   0, 1  further objects, only moved or re-ordered by "move" / "order" messages
//   2     the chopsticks holder; its descendant "ImageChopTop" marks the tip (chopsticks hint)
//   3     the scoop paddle (PaddleScript; BaseObjectScript for its arrival)
//   4     the row of sugar bins; descendants "ImageSugar1".."ImageSugar5" mark the bins (hints)
//   5     the customer (CustomerScript)
//   6     the money object (coin animations; descendant "ImageGetMoney")
//   7     the spinning loop in the machine (SomLoopScript)
//   8     the candy on the chopsticks (BSomScript)
//   9     the decoration holder; the chosen candy template is placed under it
//
// Action message verbs of `setAniAction` (fields count the verb; fewer fields, an unparsable
// number or an object index outside `mainGameObjects` stop the rest of the text):
//   delay/<tenths>[/nextani/<object>/<state>]   2   the shared delayed "nextani"
//   aniend                                      1   isPause = false
//   nextani/<target>/<state>                    3   play a state (target "-1": the object named
//                                                   <state> plays <state>; "-2": nothing; else
//                                                   searched under mainGameObject; the target
//                                                   "SomLoopObject" starts the spinning loop)
//   snd/<clip>/<channel>/<play>/<loop>          5   the shared sound verb
//   guide/<kind>/<name>/<action>                4   STAY, waiting for <name>; hints when kind 1
//   func/transition/<open|other>/<scene>        4   open the screen, or close it into <scene>
//   func/chopsticksend                          2   the next customer walks in
//   func/moneyend/<value>                       3   the payment has ended
//   move/<kind>/<object>/<next>/<order>/<speed>/<spare>/<target>
//                                               8   send the paddle to a child of PaddlePosObject
//   order/<object>/<value|prev>                 3   shift an object's drawing order
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/data/TemplateRef.h"
#include "game/core/ActionMessage.h"
#include "game/core/DayController.h"
#include "game/core/OrderData.h"

namespace game {

class SugarScript;

class MainGameScript : public DayController {
 public:
  // The making process. Only STAY is tested by other components (the touch handlers and the
  // hint cycle act only there).
  enum class GAMESTATE : int {
    READY = 0,
    GUESTCOMEIN = 1,
    GUESTORDER = 2,
    GOODSSELECT = 3,  // the customer has ordered; the goods panel is open
    SUGARIN = 4,      // a sugar was chosen; the paddle scoops it
    MAKING = 5,       // the chopsticks were touched
    DECO = 6,         // the candy is spun and being decorated
    GIVE = 7,         // the candy was handed over
    PAY = 8,
    GUESTCOMEOUT = 9,
    ANIMATION = 10,
    STAY = 11,  // waiting for the touch named by guideObjName
  };

  // Customer kinds per stage (rows: GameManager::GameStage).
  static constexpr int kStageCustomers[5][4] = {
      {1, 2, 3, 4}, {3, 4, 5, 6}, {1, 2, 5, 6}, {2, 4, 5, 6}, {4, 6, 7, 8}};
  // Drawing-order shift of the paddle when it reaches sugar bin 0..4.
  static constexpr int kBinOrderShift[5] = {-24, -14, -4, -24, -14};
  static constexpr int kGuideSlots = 5;
  static constexpr int kSugarObjects = 6;  // bins 0..4 and the deal-again button 5

  MainGameScript();

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> mainGameObject;               // root of the "nextani" search
  std::vector<engine::Handle<engine::GameObject>> mainGameObjects;  // by role, see above
  engine::Handle<engine::GameObject> CandySelect;      // the goods panel (SelectCandyScript)
  engine::Handle<engine::GameObject> PaddlePosObject;  // "StartPos", "Sugar1Pos".."Sugar5Pos", …
  // [0] sugar hint, [2] machine and chopsticks hint, [3] sparkle over a re-dealt bin; [1] unused.
  std::vector<engine::TemplateRef> guidePrefabs;
  engine::Handle<engine::GameObject> ImageBG;                 // the stand's background sprite
  engine::Handle<engine::GameObject> ImageBGLeft;             // the booth beyond the frame on wide screens
  engine::Handle<engine::GameObject> ImageBGRight;
  std::vector<engine::Handle<engine::GameObject>> SugarObject;  // six SugarScript objects
  engine::Handle<engine::GameObject> PopupExit;     // leave-the-shop popup, inactive at start
  engine::Handle<engine::GameObject> ResultObject;  // the day's result panel, inactive at start

  // --- run-time state ------------------------------------------------------------------------
  bool isPause = false;  // no per-frame work, no sugar choice, no exit popup
  bool isInput = false;  // a sugar may be chosen
  GAMESTATE gameState = GAMESTATE::READY;
  int curCottonCandy = 0;     // candy kind chosen for the present customer
  int curSelectCandyIdx = 0;  // goods panel button pressed
  int curSugar = 0;           // index into SugarObject of the chosen sugar
  int curSugarKind = 0;       // 0 plain, 1 rainbow
  int GuestCount = 0;         // customers served today; index of the present order
  int GuestMaxCount = 4;
  bool bGuideIng = false;      // a hint shows, or the hint check waits for the next restart
  int guideKind = 0;           // 1: idle hints are shown
  std::string guideObjName;    // what the day waits for: "sugar", "chopsticks" or "make"
  std::string guideAction;     // kept from "guide" messages
  float DelayTime = 0;         // seconds counted in the hint cycle
  float maxDelayTime = 3.0f;   // idle seconds before a hint
  // Set by the first-day coach while its tip points at what the day waits for: the idle hint
  // waits (and its seconds stand still) rather than lay a second pointer on the same target.
  bool hintsHeld = false;
  int MoveKind = 0;            // 1: MoveObject reacts when the paddle arrives
  engine::Handle<engine::GameObject> MoveObject;
  std::string MoveNextAction;  // state MoveObject plays on arrival
  int MoveOrder = 0;           // drawing-order shift last applied
  float MoveSpeed = 3.0f;      // share of the remaining distance per second of the paddle trip
  int DecoPrefabID = 0;        // candy kind of the template placed for decoration
  std::array<int, 5> arrayGoods{};  // goods numbers of the day's orders, in serving order
  std::array<engine::Handle<engine::GameObject>, kGuideSlots> GuideEffects{};  // hints shown
  std::vector<std::string> listDelay;  // pending delayed message

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override;
  void start() override;
  // The hint cycle and the back key.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  // -- the day
  // The opening transition has ended: the machine opens its cap and the music starts.
  void TransitionOpenCallback();
  void CustomerIn();
  void CustomerOut();
  // 0 the customer has arrived, 1 it has left.
  void CustomerCallback(int val);
  // Ends every hint now shown.
  void stopAllGuide() override;
  // Opens the leave-the-shop popup (with the button's click) and freezes the day.
  void btnExit();
  void backButton();
  void callbackPopup(int reval);

  // -- action messages
  void setAniAction(const std::string& msg) override;
  // A hint has ended: "shakeend/<slot>".
  void setAniEnd(const std::string& msg) override;

  // -- making a candy
  // 0 deals colours 0..3 to the plain bins in order; 1 deals four shuffled colours, sparkling.
  void SugarSetting(int Kind);
  void setRainbowSugar();
  void btnColorRandom();
  void selectSugar(int val) override;
  void touchChopsticks() override;
  void makeEnd() override;

  // -- serving
  void giveToGuest() override;
  void giveEnd() override;
  void startMoney();
  void endMoney(const std::string& msg);

  // --- operations ----------------------------------------------------------------------------
  // -- what the stand's parts read
  bool waitsFor(const std::string& what) const override {
    return gameState == GAMESTATE::STAY && guideObjName == what;
  }
  engine::GameObject* spunCandy() const override;
  bool holdsTouches() const override { return isPause || (PopupExit && PopupExit->activeInHierarchy()); }

  // -- the day
  void GameInit();
  // 0 close into `sceneName`, 1 open the covered screen, 2 change the scene at once.
  void runTransition(int Val, const std::string& sceneName);
  void TransitionCloseCallback();

  // -- action messages
  // With no parent the active object of that name anywhere; else the first of that name among
  // `parent` and its descendants.
  engine::GameObject* getGameObject(engine::GameObject* parent, const std::string& objectName) const;
  const ActionMessageReader& actionReader() const { return reader_; }

  // -- making a candy
  void selectCandy(int num, int idx) override;
  // The paddle trip, a routine of the controller: after one frame's wait, every frame closes
  // Speed × frame time (at most all) of the remaining distance, easing out, until `g` is within
  // 0.1 units of `target` (it is not snapped onto it); then a kind-1 trip lets MoveObject shift
  // the paddle's drawing order by MoveOrder and play MoveNextAction. The first frame of the trip
  // steps twice (in the routines' pass and at the frame's end), every later frame once, at its
  // end. The paddle stands still while the clock is frozen; trips started in a row run side by
  // side.
  engine::Routine startMove(engine::Handle<engine::GameObject> g, engine::Vec2 target, float Speed);

  // The chosen sugar's six band colours; none without a sugar component.
  std::optional<OrderData::CandyColors> getColors() const;
  // The chosen sugar's outline; white without a sugar component.
  engine::Color getLineColor() const;
  int getSugarKind(int idx) const;
  // The chosen sugar's colour index (-1 rainbow); 0 without a sugar component.
  int getSugerColorIndex() const;

  // -- records
  // The enumeration's name ("STAY"), as the records write it.
  static const char* stateName(GAMESTATE state);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<MainGameScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  ActionMessageReader reader_;
  GAMESTATE recordedState_ = GAMESTATE::READY;
  uint64_t popupClosedFrame_ = 0;  // the frame whose Escape closed the popup
  std::string recordedGuide_;

  // --- operations ----------------------------------------------------------------------------
  void buildVerbs();
  // What tells a right candy from a wrong one beyond the face: the "miss" sound for a wrong one,
  // the customer's VerdictMark, and a `verdict` record (reason "kind" or "colour" when wrong).
  void reactToVerdict(engine::GameObject& figure, bool right, bool wrongKind);
  void setState(GAMESTATE state);
  engine::GameObject* workObject(int role) const;
  engine::TemplateRef guidePrefabAt(int index) const;
  SugarScript* sugarAt(int idx) const;
  OrderData* presentOrder() const;
  void registerTransitionCallbacks();
  engine::GameObject* placeHint(const engine::TemplateRef& prefab, engine::Vec3 position, int slot, int kind,
                                const std::string& guideName);
  ActionMessageReader::Outcome moveVerb(const ActionMessageReader::Fields& f);
  ActionMessageReader::Outcome orderVerb(const ActionMessageReader::Fields& f);
  ActionMessageReader::Outcome nextaniVerb(const ActionMessageReader::Fields& f);
  ActionMessageReader::Outcome funcVerb(const ActionMessageReader::Fields& f);
};

}  // namespace game
