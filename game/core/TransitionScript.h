#pragma once
// The transition service: scene changes happen behind an animated cover that lives, with the
// service, for the whole run.
//
// A controller registers its close and open callbacks, then asks for
//   CLOSE with a scene name  — cover the screen, then load the scene (the callback is not called);
//   CLOSE with ""            — cover the screen and call the close callback;
//   OPEN                     — uncover (when covered) and call the open callback;
//   NONE with a scene name   — change the scene at once, no animation, nothing else changes.
// The new scene's controller finds TransitionMode 1 (covered) and asks for OPEN at its start.
//
// The service's object carries the keyframe animation with the states of each kind, whose
// last event calls endClosing / endOpening:
//   TransitionKind 0: "closing" / "opening"     (the ordinary change: a curtain)
//   TransitionKind 1: "closing2" / "opening2"   (leaving a day's result: an iris)
//   TransitionKind 2: "closing3" / "opening3"   (changing stage in the menu: a striped wipe)
// With the player's "reduce motion" setting every kind plays "closingFade" / "openingFade" (the
// cover fades in and out) instead. Each `transition` event names the look that plays.
// The template "transition/TransitionManager" is that object with its cover.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

namespace game {

class TransitionScript : public Singleton<TransitionScript> {
 public:
  enum class STATE : int { OPEN = 0, CLOSE = 1, NONE = 2 };
  using Callback = std::function<void()>;

  // Seconds of game time between the end of the closing animation and the scene load.
  static constexpr float kSceneChangeDelay = 0.1f;

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> TransitionObject;  // the cover (scene data)
  int TransitionKind = 0;  // 0, 1 or 2; set by CLOSE, used again by the next OPEN
  bool bTransition = false;  // an opening or closing animation is running
  int TransitionMode = 0;    // 0 uncovered, 1 covered
  std::string sceneName;     // loaded when the running closing transition ends; "" for none

  // --- run-time state ------------------------------------------------------------------------
  Callback closecallback;  // after a closing transition without a scene to load
  Callback opencallback;   // after an opening transition

  // --- messages ------------------------------------------------------------------------------
  // The same request as a text "<kind>/<scene>/<TKind>" with the kind as OPEN, CLOSE or NONE
  // ("CLOSE/Menu1Scene/0", "OPEN//0"), for scene data and run scripts that name messages.
  // A text that is not of that form is ignored.
  void requestTransition(const std::string& text);
  // Animation events at the end of the closing and opening states.
  void endOpening();
  void endClosing();

  // --- operations ----------------------------------------------------------------------------
  void startTransition(STATE kind, const std::string& sceneName, int TKind);

  void SetCloseCallback(Callback cal) { closecallback = std::move(cal); }
  void SetOpenCallback(Callback cal) { opencallback = std::move(cal); }
  void setTransitionKind(int TKind) { TransitionKind = TKind; }
  bool getTransition() const { return bTransition; }
  int getTransitionMode() const { return TransitionMode; }

  // The animation states of a kind; null for a kind other than 0, 1 or 2.
  static const char* closingState(int TKind);
  static const char* openingState(int TKind);
  // What a kind looks like as it plays now: "curtain", "iris", "stripes", "fade" (reduced motion)
  // or "none" (a kind without states).
  const char* look(int TKind) const;

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<TransitionScript>& c);

 private:
  // --- operations ----------------------------------------------------------------------------
  engine::Routine changeSceneAfterDelay();
  void record(const char* kind, int TKind, const char* phase) const;
};

}  // namespace game
