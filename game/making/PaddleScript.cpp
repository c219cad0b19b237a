/*
 * Dresses the paddle's part sprites and their outlines for the sugar it carries. setColor()
 * compares the new kind with SugarKind to decide whether pictures must be swapped, and gets object
 * and picture names from partName() and picture().
 */
#include "game/making/PaddleScript.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/services/UtilsScript.h"

namespace game {

// Object names and picture names count differently: part 2 is the object "ImagePaddleSSom2" but
// the picture "pad_Ssom1_3".
std::string PaddleScript::partName(int part) {
  return part == 0 ? std::string("ImagePaddleSSom") : "ImagePaddleSSom" + std::to_string(part);
}

std::string PaddleScript::picture(int part, bool rainbow, bool outline) {
  std::string name = rainbow ? (outline ? "pad_SsomRWline" : "pad_SsomRW") : (outline ? "pad_Ssomline" : "pad_Ssom1");
  // Picture number part + 1: no suffix for 1, "_<n>" otherwise.
  if (part > 0) name += "_" + std::to_string(part + 1);
  return "MainGame/Paddle/" + name;
}

void PaddleScript::setColor(int Kind, int idx) {
  // Must be read before SugarKind is overwritten, or no change would be seen.
  const bool changed = Kind != SugarKind;
  SugarKind = Kind;
  // The kind is already remembered here, so going from an undrawn kind back to 0 or 1 sets the
  // pictures again.
  if (Kind != 0 && Kind != 1) return;
  const GameManager* gm = GameManager::Instance();
  for (int part = 0; part < kParts; ++part) {
    engine::GameObject* image = gameObject().findChild(partName(part), true);
    if (!image) continue;
    engine::GameObject* line = image->findChild("ImageLine", true);
    if (Kind == 1) {
      if (!changed) continue;
      UtilsScript::ChangeImage(image, picture(part, true, false));
      // White replaces the tint that plain sugar may have left on the part.
      UtilsScript::ChangeColor(image, engine::Color::white());
      if (line) {
        UtilsScript::ChangeImage(line, picture(part, true, true));
        UtilsScript::ChangeColor(line, engine::Color::white());
      }
    } else {
      if (changed) {
        UtilsScript::ChangeImage(image, picture(part, false, false));
        if (line) UtilsScript::ChangeImage(line, picture(part, false, true));
      }
      UtilsScript::ChangeColor(image, gm->getsomcolorColor(idx));
      if (line) UtilsScript::ChangeColor(line, gm->getsomlineColor(idx));
    }
  }
}

void PaddleScript::describe(engine::ClassBuilder<PaddleScript>& c) { c.field("SugarKind", &PaddleScript::SugarKind); }

}  // namespace game
