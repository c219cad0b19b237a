#pragma once
// The colour an order asks for, shown in the customer's bubble beside the candy as the very mark
// the matching sugar bin wears (its symbol on a badge in its colour), so the order can be matched
// by shape as well as by hue. Goods that take any colour show no mark.
//
// Scene data (a child of the order bubble; CustomerScript.SetOrder finds it there):
//   { "name": "ColorMark", "components": [ { "type": "OrderColorMark",
//       "ImageMarkBG": "…/ColorMark/MarkBG", "ImageMark": "…/ColorMark/Mark" } ] }
//   ImageMarkBG  a sprite: MainGame/sugar/sugarmarkbg tinted with the colour
//   ImageMark    a sprite: the colour's symbol (SugarScript::markPicture)
//
// Registered fields: ImageMarkBG, ImageMark.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"

namespace game {

class OrderColorMark : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::GameObject> ImageMarkBG;
  engine::Handle<engine::GameObject> ImageMark;

  // --- operations ----------------------------------------------------------------------------
  // Shows the mark of the colour goods number `goods` (1..17) requires, or hides the mark when
  // it requires none (or the number is not a goods).
  void show(int goods);
  // The colour index shown; -1 when none.
  int shownColour() const { return shown_; }

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<OrderColorMark>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  int shown_ = -1;
};

}  // namespace game
