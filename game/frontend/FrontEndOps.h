#pragma once
// What the front end's controllers (title, stage menu, result panel) share: the button sound,
// setting the stage with its record, the transition request every controller makes the same way,
// and the protocol by which a controller opens one of its modal popups.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/core/ActionMessage.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"

namespace game::frontend {

// The effect "button": one-shot, no loop, no delay, no completion action, speed 1.
void playButton();
// A music clip on the music channel, from its start (music always loops; `Loop` is passed on as
// the caller gives it).
void playMusic(const std::string& clip, bool Loop = false);

// Sets GameManager.GameStage and records a `stage` event with the new value. Every front-end
// write goes through here, also a write that leaves the stage as it was (the last stage after a
// day), so a run's record shows each stage the menu opens on.
void setStage(GameManager& gm, int stage);

// Registers `owner`'s TransitionCloseCallback and TransitionOpenCallback with the transition
// service. The service outlives every scene, so the calls hold the controller weakly: once its
// scene is gone they do nothing.
template <class Controller>
void registerTransitionCallbacks(Controller& owner) {
  TransitionScript* transition = TransitionScript::Instance();
  if (!transition) return;
  engine::Handle<Controller> self(&owner);
  transition->SetCloseCallback([self] {
    if (Controller* c = self.get()) c->TransitionCloseCallback();
  });
  transition->SetOpenCallback([self] {
    if (Controller* c = self.get()) c->TransitionOpenCallback();
  });
}

// The request of a controller's runTransition after it has paused itself:
//   0  register the callbacks, close with variant TKind into `sceneName`;
//   1  register the callbacks, open the screen when it is covered;
//   2  register the callbacks, change the scene at once;
//   any other value does nothing more.
// A close asked for while the screen is already covered would be ignored by the service and leave
// the controller paused for good; the screen is covered, so the scene changes at once instead and
// the next scene opens it.
template <class Controller>
void requestTransition(Controller& owner, int Val, const std::string& sceneName, int TKind) {
  if (Val < 0 || Val > 2) return;
  registerTransitionCallbacks(owner);
  TransitionScript* transition = TransitionScript::Instance();
  if (!transition) return;
  using STATE = TransitionScript::STATE;
  if (Val == 0) {
    if (transition->TransitionMode == 1 && !sceneName.empty())
      transition->startTransition(STATE::NONE, sceneName, 0);
    else
      transition->startTransition(STATE::CLOSE, sceneName, TKind);
  } else if (Val == 1) {
    if (transition->TransitionMode == 1) transition->startTransition(STATE::OPEN, "", 0);
  } else {
    transition->startTransition(STATE::NONE, sceneName, 0);
  }
}

// Opens a modal popup for `opener` (which has `isPause` and `callbackPopup(int)`):
//   nothing when the opener is paused, or when `popupObject` carries no `Popup` (without it the
//   opener would stay frozen with no way back);
//   otherwise the button sound, the opener paused, the game clock stopped, the opener's
//   callbackPopup (held weakly) as the popup's callback, and the popup object switched on.
// True when the popup was opened; the caller records the popup kind where it keeps one.
template <class Popup, class Opener>
bool openPopup(Opener& opener, engine::GameObject* popupObject) {
  if (opener.isPause || !popupObject) return false;
  Popup* popup = popupObject->getComponent<Popup>();
  if (!popup) return false;
  playButton();
  opener.isPause = true;
  opener.world().clock().timeScale = 0.0f;
  engine::Handle<Opener> self(&opener);
  popup->SetCallback([self](int reval) {
    if (Opener* o = self.get()) o->callbackPopup(reval);
  });
  popupObject->setActive(true);
  return true;
}

// The four verbs the title and the stage menu read (fields count the verb):
//   delay/<tenths>[/nextani/<object>/<state>]   2   the shared delayed "nextani"
//   aniend                                      1   isPause = false
//   nextani/<object>/<state>                    3   the state on the active object of that name
//   func/transition/<mode>/<scene>              4   transition(1 for "open", 2 for "none", 0 for
//                                                   any other mode, scene); a "func" with another
//                                                   name does nothing, "func/transition" with
//                                                   fewer than four fields stops the text
void addMenuVerbs(ActionMessageReader& reader, engine::Component& owner, bool& isPause,
                  std::vector<std::string>& listDelay, std::function<void(int Val, const std::string& scene)> transition);

}  // namespace game::frontend
