#pragma once
// The controller of "TitleScene": the title picture in the player's language, the music
// "intro", the start control whose exit animations lead to the stage menu, the cross-promotion
// strip, and the quit confirmation on the back key.
//
// Start-up: the title picture "Title/<code>/T_1" by the selected language's place in the
// localisation service's list (see titleCode), then the music. The title is entered uncovered,
// from the splash, and does not ask for an opening.
//
// Every frame:
//   back key (Escape)  the quit confirmation (not while paused, nor in the frame it closed)
//   H                  covers the screen with the transition's cover (no scene follows)
//   S                  uncovers it again
// H and S are ignored while the title is paused, so they cannot cancel the title's own scene
// change or leave it paused for good.
//
// Action message verbs of `setAniAction`, sent by the animation events through AniScript
// (fields count the verb; fewer fields, or a delay time that is not a number, stop the rest of
// the text):
//   delay/<tenths>[/nextani/<object>/<state>]   2   the shared delayed "nextani"
//   aniend                                      1   isPause = false
//   nextani/<object>/<state>                    3   play a state on the active object of that name
//   func/transition/<mode>/<scene>              4   mode "open" opens the covered screen, "none"
//                                                   changes the scene at once, any other word
//                                                   closes into <scene>; other func names do nothing
// The way to the menu is "func/transition/none/Menu1Scene" (or ".../close/Menu1Scene") at the
// end of "MoveMenu" or "MoveCanvas"; either way the menu starts its music.
//
// Scene data (on the controller object; AniScript on each animated object points here):
//   { "type": "TitleManagerScript", "AdScrollView": "Canvas/AdScroll", "PopupExit": "Canvas/PopupExit",
//     "TitleObject": "Title", "CanvasObject": "Canvas", "ImgTitle": "Title/ImgTitle",
//     "AdLinks": "settings/promotion.json" }
//   AdScrollView  the strip, inactive while closed, with an Animator with "ScrollOpen" and
//                 "ScrollClose"; the control that opens and closes it sends "OnAdScroll"
//   PopupExit     the quit confirmation (PopupExitScript), inactive at start
//   TitleObject   an Animator with "MoveMenu"; CanvasObject an Animator with "MoveCanvas"
//   ImgTitle      a world sprite for the title picture
//   AdLinks       the settings file with the strip's eight addresses; entry i, the child
//                 "onAdClick<i>" of the strip, sends "onAdClick" with argument i and is hidden at
//                 start when it has no address
//   AdOpeners     what leads to the strip (its tab, its caption): hidden with the strip at
//                 start when no entry has an address
//   the start control sends "NextScene".
//
// Registered fields: AdScrollView, PopupExit, TitleObject, CanvasObject, ImgTitle, isPause,
// listDelay, scrollVal, AdLinks, AdOpeners. Messages: setAniAction, NextScene, OnAdScroll, onAdClick,
// openPopupExit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/ActionMessage.h"
#include "game/core/AniActionReceiver.h"
#include "game/frontend/PromotionLinks.h"

namespace game {

class TitleManagerScript : public AniActionReceiver {
 public:
  TitleManagerScript();

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> AdScrollView;  // the cross-promotion strip
  engine::Handle<engine::GameObject> PopupExit;     // the quit confirmation
  engine::Handle<engine::GameObject> TitleObject;   // "MoveMenu"
  engine::Handle<engine::GameObject> CanvasObject;  // "MoveCanvas"
  engine::Handle<engine::GameObject> ImgTitle;      // the title picture
  PromotionLinks AdLinks;                           // the strip's addresses (a settings file)
  std::vector<engine::Handle<engine::GameObject>> AdOpeners;  // the strip's tab and caption

  // --- run-time state ------------------------------------------------------------------------
  bool isPause = false;                // buttons and the back key do nothing
  std::vector<std::string> listDelay;  // the last "delay" message's fields
  int scrollVal = 0;                   // 0 the strip is closed (or closing), 1 open

  // --- hooks ---------------------------------------------------------------------------------
  void start() override;
  void update() override;

  // --- messages ------------------------------------------------------------------------------
  void setAniAction(const std::string& msg) override;
  // The start control: the exit animations "MoveMenu" and "MoveCanvas".
  void NextScene();
  void openPopupExit();
  // Entry `idx` (0..7) of the strip opens its address in the browser.
  void onAdClick(int idx);
  // Opens or closes the strip; nothing when no entry has an address.
  void OnAdScroll();

  // --- operations ----------------------------------------------------------------------------
  // 0 close into `scaneName`, 1 open the covered screen, 2 change the scene at once; pauses the
  // title in every case.
  void runTransition(int Val, const std::string& scaneName);
  void TransitionCloseCallback();
  void TransitionOpenCallback();
  void callbackPopup(int reval);
  // Switches the strip off once "ScrollClose" has played to its end.
  engine::Routine CheckAnimationState();

  // The title picture's language folder for the selected locale's place in the list: 0 "ko",
  // 3 "vi", 4 "th", 5 "cn", 6 "tw", 7 "ja", any other (1, 2, none) "en".
  static const char* titleCode(int selectedIndex);
  // "Title/<code>/T_1".
  static std::string titlePicture(int selectedIndex);

  const ActionMessageReader& actionReader() const { return reader_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<TitleManagerScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  ActionMessageReader reader_;
  engine::RoutineId closing_;       // the running CheckAnimationState
  uint64_t popupClosedFrame_ = 0;   // the frame whose back key closed the popup
  bool popupClosed_ = false;

  // --- operations ----------------------------------------------------------------------------
  // Hides the entries without an address, and the strip's openers when none has one.
  void showPromotedEntries();
};

}  // namespace game
