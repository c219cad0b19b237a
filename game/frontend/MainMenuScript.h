#pragma once
// The controller of the stage menu "Menu1Scene", the hub between days: the selected stage's
// background, balloon and button mark, the arrows and stage buttons that change the stage, the
// start button, the mascot that reacts to a touch, the settings popup and the quit confirmation.
//
// The selected stage is GameManager.GameStage (0..4). The menu starts its music "menu" only when
// GameManager.MenuRestartSound is 1 (after the title, a day, or leaving a day); a stage button
// clears the flag, so the music runs on through the reloads that follow.
//
//   arrows            step the stage (wrapping 0 ↔ 4) and reload the menu at once, silently
//   stage button i    the selected stage's button starts the day; another one selects stage i
//                     and reloads the menu behind the striped wipe (variant 2)
//   start             "func/transition/close/MainGameScene": the curtain, then the day
//   back key          the quit confirmation; settings button: the settings popup
//   a touch on the collider named "Zumo"   the mascot plays "result02", then "idle" again
// While paused (a popup is open, a transition or a reload is under way) all of these do nothing.
//
// Action message verbs of `setAniAction`, sent by the animation events through MenuAniScript
// (fields count the verb; fewer fields, or a delay time that is not a number, stop the rest):
//   delay/<tenths>[/nextani/<object>/<state>]   2   the shared delayed "nextani"
//   aniend                                      1   isPause = false
//   nextani/<object>/<state>                    3   play a state on the active object of that name
//   func/transition/<mode>/<scene>              4   "open", "none" or any other word (close)
//
// Scene data (on the controller object):
//   { "type": "MainMenuScript", "ButtonObject": "Canvas/Buttons", "ImageBG_up": "BG",
//     "ImageBG_left": "BGLeft", "ImageBG_right": "BGRight",
//     "ButtonSelStage": ["Canvas/Buttons/btnDirectMove0", …, "Canvas/Buttons/btnDirectMove4"],
//     "CloudObject": "Cloud", "spineBalloon": "Balloon", "spineZumo": "Zumo/Figure",
//     "PopupExit": "Canvas/PopupExit", "PopupSet": "Canvas/PopupSet" }
//   ButtonObject    the group of the menu's buttons (arrows, stage buttons, start, settings),
//                   active at start; it is switched off while the menu reloads for an arrow, so
//                   the player sees that nothing more can be pressed
//   ImageBG_up      a world sprite for "Menu/MenuBG1" … "Menu/MenuBG5"
//   ImageBG_left/_right  world sprites for the scenery beside it on wide screens,
//                   "Menu/MenuBG<n>Left" and "Menu/MenuBG<n>Right"
//   ButtonSelStage  five stage buttons, each with a child "ImageSel" (inactive) and an Animator
//                   with "selectAni" (on its layer 1; on the first layer that has it otherwise)
//   CloudObject     shown only on stage 0
//   spineBalloon    a skeleton with skins "stage01" … "stage05" and a looping "idle"
//   spineZumo       a skeleton with "result02" and "idle"; its touch area is a collider on an
//                   object named "Zumo"
//   PopupExit       the quit confirmation (PopupExitScript); PopupSet the settings popup
//                   (PopupSetScript); both inactive at start
//   buttons send "btnLeftArrow", "btnRightArrow", "btnStartGame", "btnSetting", and
//   "btnDirectMove" with argument i.
//
// Registered fields: ButtonObject, ImageBG_up, ImageBG_left, ImageBG_right, ButtonSelStage, CloudObject, spineBalloon,
// spineZumo, PopupExit, PopupSet, isPause, listDelay. Messages: setAniAction, btnStartGame,
// btnLeftArrow, btnRightArrow, btnDirectMove, btnSetting, openPopupExit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/ActionMessage.h"
#include "game/core/AniActionReceiver.h"

namespace game {

class MainMenuScript : public AniActionReceiver {
 public:
  static constexpr int kStages = 5;

  MainMenuScript();

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> ButtonObject;
  engine::Handle<engine::GameObject> ImageBG_up;
  engine::Handle<engine::GameObject> ImageBG_left;
  engine::Handle<engine::GameObject> ImageBG_right;
  std::array<engine::Handle<engine::GameObject>, kStages> ButtonSelStage{};
  engine::Handle<engine::GameObject> CloudObject;
  engine::Handle<engine::SkeletonAnimation> spineBalloon;
  engine::Handle<engine::SkeletonAnimation> spineZumo;
  engine::Handle<engine::GameObject> PopupExit;
  engine::Handle<engine::GameObject> PopupSet;

  // --- run-time state ------------------------------------------------------------------------
  bool isPause = false;                // no touches, buttons or back key
  std::vector<std::string> listDelay;  // the last "delay" message's fields

  // --- hooks ---------------------------------------------------------------------------------
  // The selected stage's look, the transition callbacks, then the opening or the music.
  void start() override;
  // The back key and the touch on the mascot.
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  void setAniAction(const std::string& msg) override;
  void btnStartGame();
  void btnLeftArrow();
  void btnRightArrow();
  void btnDirectMove(int val);
  void openPopupExit();
  void btnSetting();

  // --- operations ----------------------------------------------------------------------------
  // The mascot's reaction has completed: back to "idle", one subscription fewer.
  void SpineEndEvent(int track, const std::string& animation);
  // 0 close with variant TKind into `sceneName`, 1 open the covered screen, 2 change the scene
  // at once; pauses the menu in every case.
  void runTransition(int Val, const std::string& sceneName, int TKind);
  void TransitionCloseCallback();
  void TransitionOpenCallback();
  void callbackPopup(int reval);

  // "stage01" … "stage05" for stage 0 … 4.
  static std::string balloonSkin(int stage);
  // "Menu/MenuBG1" … "Menu/MenuBG5".
  static std::string backgroundPicture(int stage);

  // Subscriptions of SpineEndEvent to the mascot's completion, one per touch since the last.
  int zumoSubscriptions() const { return zumoSubscriptions_; }
  const ActionMessageReader& actionReader() const { return reader_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<MainMenuScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  ActionMessageReader reader_;
  int zumoSubscriptions_ = 0;
  uint64_t popupClosedFrame_ = 0;  // the frame whose back key closed a popup
  bool popupClosed_ = false;

  // --- operations ----------------------------------------------------------------------------
  void showStage(int stage);
  void touchZumo();
  void stepStage(int by);
  void onZumoComplete(int track, const std::string& animation);
};

}  // namespace game
