#include "engine/render/Button.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"

namespace engine {

bool Button::click() {
  if (!isInteractable()) return false;
  // Held by handle: a handler may destroy this button's object (it stays until the frame ends).
  if (GameObject* t = target.get(); t && !message.empty()) {
    EventLog::emit(world(), "message", {{"object", t->name}, {"name", message}, {"text", argument}});
    t->sendMessage(message, argument);
  }
  if (onClick) {
    auto callback = onClick;  // the callback may replace itself
    callback();
  }
  return true;
}

void Button::onPointerUp(Vec2, bool over) {
  if (over) click();
}

void Button::describe(ClassBuilder<Button>& c) {
  c.field("target", &Button::target).field("message", &Button::message).field("argument", &Button::argument);
  describeSelectable(c);
}

}  // namespace engine
