#pragma once
// A relay inside a candy template. The positions' animation events reach it (on the object
// whose Animator plays them) and it passes every "guideend/<n>" on to the decoration controller
// of `DecoObject`; on a stage object it also lists the image objects that take the candy's
// colours (each with "ImageSom" holding "Image1".."Image6", and "ImageSomLine").
//
//   animation event: { "function": "setActionInfo", "text": "guideend/2" }
//
// Messages are read like every action message ("|" between messages, "/" between fields);
// "guideend" without a number, or with one that does not parse, is skipped; other verbs are
// ignored.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "game/core/ActionMessage.h"

namespace game {

class DecoAniEventScript : public engine::Component {
 public:
  DecoAniEventScript();

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> DecoObject;                   // the template root (DecoScript)
  std::vector<engine::Handle<engine::GameObject>> ImageObjects;  // tinted with the candy's colours

  // --- messages ------------------------------------------------------------------------------
  // Animation events: "guideend/<position number>" → DecoScript.guideEnd.
  void setActionInfo(const std::string& msg);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<DecoAniEventScript>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  ActionMessageReader reader_;
};

}  // namespace game
