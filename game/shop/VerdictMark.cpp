#include "game/shop/VerdictMark.h"

namespace game {

void VerdictMark::show(bool right) {
  if (hiding_) stopRoutine(hiding_);
  if (engine::GameObject* wrong = ImageWrong.get()) wrong->setActive(!right);
  if (engine::GameObject* good = ImageRight.get()) good->setActive(right);
  hiding_ = startRoutine(hideLater(showSeconds));
}

void VerdictMark::hide() {
  if (hiding_) stopRoutine(hiding_);
  hiding_ = {};
  if (engine::GameObject* good = ImageRight.get()) good->setActive(false);
  if (engine::GameObject* wrong = ImageWrong.get()) wrong->setActive(false);
}

engine::Routine VerdictMark::hideLater(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  hiding_ = {};
  hide();
}

void VerdictMark::describe(engine::ClassBuilder<VerdictMark>& c) {
  c.field("ImageRight", &VerdictMark::ImageRight)
      .field("ImageWrong", &VerdictMark::ImageWrong)
      .field("showSeconds", &VerdictMark::showSeconds)
      .message("hide", &VerdictMark::hide);
}

}  // namespace game
