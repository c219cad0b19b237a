#include "game/deco/DecoAniEventScript.h"

#include "game/deco/DecoScript.h"

namespace game {

DecoAniEventScript::DecoAniEventScript() {
  using Fields = ActionMessageReader::Fields;
  // One field is enough to be read: a "guideend" without its number is skipped, not a fault
  // that stops the rest of the text.
  reader_.add("guideend", 1, [this](const Fields& f) {
    int pos = 0;
    if (f.size() < 2 || !ActionMessageReader::toInt(f[1], pos)) return ActionMessageReader::Outcome::Next;
    if (engine::GameObject* root = DecoObject.get())
      if (auto* deco = root->getComponent<DecoScript>()) deco->guideEnd(pos);
    return ActionMessageReader::Outcome::Next;
  });
}

void DecoAniEventScript::setActionInfo(const std::string& msg) { reader_.read(msg); }

void DecoAniEventScript::describe(engine::ClassBuilder<DecoAniEventScript>& c) {
  c.field("DecoObject", &DecoAniEventScript::DecoObject)
      .field("ImageObjects", &DecoAniEventScript::ImageObjects)
      .message("setActionInfo", &DecoAniEventScript::setActionInfo);
}

}  // namespace game
