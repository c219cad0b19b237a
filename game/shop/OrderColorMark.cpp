/*
 * Turns a goods number into a sugar colour index and paints a two-layer mark with it, or hides the
 * object when there is no colour.
 */
#include "game/shop/OrderColorMark.h"

#include "game/core/GameManager.h"
#include "game/making/SugarScript.h"
#include "game/services/UtilsScript.h"

namespace game {

void OrderColorMark::show(int goods) {
  const GameManager* gm = GameManager::Instance();
  const bool isGoods = gm && goods >= 1 && goods <= GameManager::kGoodsCount;
  // Goods numbers start at 1, so goods 1 reads entry 0; out of range gives -1, which hides the
  // mark.
  shown_ = isGoods ? gm->getOrderColor(goods - 1) : -1;
  gameObject().setActive(shown_ >= 0);
  if (shown_ < 0) return;
  if (engine::GameObject* bg = ImageMarkBG.get()) {
    UtilsScript::ChangeImage(bg, "MainGame/sugar/sugarmarkbg");
    UtilsScript::ChangeColor(bg, gm->getsomcolorColor(shown_));
  }
  if (engine::GameObject* mark = ImageMark.get()) UtilsScript::ChangeImage(mark, SugarScript::markPicture(shown_));
}

void OrderColorMark::describe(engine::ClassBuilder<OrderColorMark>& c) {
  c.field("ImageMarkBG", &OrderColorMark::ImageMarkBG).field("ImageMark", &OrderColorMark::ImageMark);
}

}  // namespace game
