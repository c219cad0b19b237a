/*
 * Plays the closing and opening animations around a scene change and acts when they end. A request
 * enters through startTransition, directly or as a text message; the end events then call
 * endClosing or endOpening, which update TransitionMode. After a closing, sceneName decides what
 * follows: a name loads that scene after a short delay, an empty one runs the close callback.
 */
#include "game/core/TransitionScript.h"

#include "engine/core/EventLog.h"
#include "game/core/ActionMessage.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"

namespace game {
namespace {
constexpr const char* kClosing[] = {"closing", "closing2", "closing3"};
constexpr const char* kOpening[] = {"opening", "opening2", "opening3"};
constexpr const char* kLooks[] = {"curtain", "iris", "stripes"};
// Every kind's stand-in when the player asked for less motion: the cover only fades.
constexpr const char* kFadeClosing = "closingFade";
constexpr const char* kFadeOpening = "openingFade";

// The names serve both the event log and the matching in requestTransition, so changing one also
// changes which messages are accepted.
const char* kindName(TransitionScript::STATE kind) {
  switch (kind) {
    case TransitionScript::STATE::OPEN: return "OPEN";
    case TransitionScript::STATE::CLOSE: return "CLOSE";
    case TransitionScript::STATE::NONE: return "NONE";
  }
  return "OTHER";
}
}  // namespace

// Kinds 0 to 2 have animation states; others give null, which startTransition takes as nothing to
// play.
const char* TransitionScript::closingState(int TKind) { return TKind >= 0 && TKind < 3 ? kClosing[TKind] : nullptr; }
const char* TransitionScript::openingState(int TKind) { return TKind >= 0 && TKind < 3 ? kOpening[TKind] : nullptr; }

const char* TransitionScript::look(int TKind) const {
  if (TKind < 0 || TKind >= 3) return "none";
  return options::reduceMotion(world()) ? "fade" : kLooks[TKind];
}

void TransitionScript::startTransition(STATE kind, const std::string& name, int TKind) {
  sceneName = name;  // also when the request is then ignored
  const char* state = nullptr;
  switch (kind) {
    case STATE::NONE:
      record(kindName(kind), TKind, "start");
      if (GameManager* gm = GameManager::Instance()) gm->ChangeScene(sceneName);
      return;
    case STATE::CLOSE:
      // The mode turns 1 after a closing, not at its start, so a second CLOSE during the animation
      // passes this test and starts it anew.
      if (TransitionMode == 1) {  // already covered
        record(kindName(kind), TKind, "ignored");
        return;
      }
      TransitionKind = TKind;
      if (TransitionObject) TransitionObject->setActive(true);
      state = closingState(TransitionKind);
      // Only a kind that has a state is swapped for the fade, so a kind outside 0..2 still plays
      // nothing.
      if (state && options::reduceMotion(world())) state = kFadeClosing;
      break;
    case STATE::OPEN:
      // The opening follows the kind stored by the last closing, not the TKind passed in: after
      // CLOSE with 1, OPEN with 0 plays "opening2".
      state = openingState(TransitionKind);
      if (state && options::reduceMotion(world())) state = kFadeOpening;
      break;
    default:
      return;
  }
  bTransition = true;
  record(kindName(kind), TransitionKind, "start");  // the kind that plays
  // A kind without animation states plays nothing, so no end event comes.
  if (state) ActionMessageReader::playState(&gameObject(), state);
}

void TransitionScript::requestTransition(const std::string& text) {
  const std::vector<std::string> fields = ActionMessageReader::split(text, "/");
  int TKind = 0;
  // The scene field may be empty but must be present: "CLOSE//1" gives three fields and closes
  // without a scene change, while "CLOSE/1" is dropped.
  if (fields.size() != 3 || !engine::parseIntText(fields[2], TKind)) return;
  for (STATE kind : {STATE::OPEN, STATE::CLOSE, STATE::NONE})
    if (fields[0] == kindName(kind)) startTransition(kind, fields[1], TKind);
}

void TransitionScript::endClosing() {
  bTransition = false;
  record("CLOSE", TransitionKind, "end");
  // With a scene to load, the close callback is not run; the mode stays unchanged until the delay
  // has passed.
  if (!sceneName.empty()) {
    startRoutine(changeSceneAfterDelay());
    return;
  }
  TransitionMode = 1;
  if (closecallback) closecallback();
}

engine::Routine TransitionScript::changeSceneAfterDelay() {
  co_await engine::WaitForSeconds{kSceneChangeDelay};
  TransitionMode = 1;  // covered before the new scene's controller starts
  // The name is read after the wait, so a request made during the delay changes which scene is
  // loaded.
  if (GameManager* gm = GameManager::Instance()) gm->ChangeScene(sceneName);
}

void TransitionScript::endOpening() {
  // State is settled before the callback runs, so a callback that starts the next transition does
  // not have its bTransition overwritten.
  TransitionMode = 0;
  bTransition = false;
  record("OPEN", TransitionKind, "end");
  if (opencallback) opencallback();
}

void TransitionScript::record(const char* kind, int TKind, const char* phase) const {
  engine::EventLog::emit(world(), "transition", {{"kind", kind}, {"TKind", TKind}, {"look", look(TKind)}, {"scene", sceneName}, {"phase", phase}});
}

void TransitionScript::describe(engine::ClassBuilder<TransitionScript>& c) {
  c.field("TransitionObject", &TransitionScript::TransitionObject)
      .field("TransitionKind", &TransitionScript::TransitionKind)
      .field("bTransition", &TransitionScript::bTransition)
      .field("TransitionMode", &TransitionScript::TransitionMode)
      .field("sceneName", &TransitionScript::sceneName)
      .message("startTransition", &TransitionScript::requestTransition)
      .message("endOpening", &TransitionScript::endOpening)
      .message("endClosing", &TransitionScript::endClosing);
}

}  // namespace game
