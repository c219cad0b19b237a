#include "game/frontend/TitleManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/Localization.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/frontend/FrontEndOps.h"
#include "game/frontend/PopupExitScript.h"
#include "game/services/UtilsScript.h"

namespace game {

TitleManagerScript::TitleManagerScript() {
  frontend::addMenuVerbs(reader_, *this, isPause, listDelay,
                         [this](int Val, const std::string& scene) { runTransition(Val, scene); });
}

const char* TitleManagerScript::titleCode(int selectedIndex) {
  switch (selectedIndex) {
    case 0: return "ko";
    case 3: return "vi";
    case 4: return "th";
    case 5: return "cn";
    case 6: return "tw";
    case 7: return "ja";
    default: return "en";
  }
}

std::string TitleManagerScript::titlePicture(int selectedIndex) {
  return std::string("Title/") + titleCode(selectedIndex) + "/T_1";
}

void TitleManagerScript::start() {
  const auto* l10n = world().service<engine::Localization>();
  const int selected = l10n ? l10n->selectedIndex() : -1;
  if (ImgTitle) UtilsScript::ChangeImage(ImgTitle.get(), titlePicture(selected));
  showPromotedEntries();
  frontend::playMusic("intro");
}

void TitleManagerScript::showPromotedEntries() {
  if (engine::GameObject* strip = AdScrollView.get()) {
    for (int i = 0; i < PromotionLinks::kEntries; ++i)
      if (engine::GameObject* entry = strip->findChild("onAdClick" + std::to_string(i)))
        entry->setActive(!AdLinks.at(i).empty());
    if (!AdLinks.any()) strip->setActive(false);
  }
  if (AdLinks.any()) return;
  for (const auto& opener : AdOpeners)
    if (engine::GameObject* object = opener.get()) object->setActive(false);
}

void TitleManagerScript::update() {
  const auto* input = world().service<engine::Input>();
  if (!input) return;
  if (input->backPressed()) {
    // Not the back key that has just closed the popup.
    if (!(popupClosed_ && popupClosedFrame_ == world().clock().frameCount())) openPopupExit();
    return;
  }
  if (isPause) return;
  const bool cover = input->keyDown(engine::Key::H);
  const bool uncover = !cover && input->keyDown(engine::Key::S);
  if (!cover && !uncover) return;
  TransitionScript* transition = TransitionScript::Instance();
  if (!transition) return;
  transition->SetCloseCallback(nullptr);
  transition->SetOpenCallback(nullptr);
  if (cover)
    transition->startTransition(TransitionScript::STATE::CLOSE, "", 0);
  else if (transition->TransitionMode == 1)
    transition->startTransition(TransitionScript::STATE::OPEN, "", 0);
}

void TitleManagerScript::setAniAction(const std::string& msg) { reader_.read(msg); }

void TitleManagerScript::runTransition(int Val, const std::string& scaneName) {
  isPause = true;
  // The title leaves only for the stage menu, which must start its own music however the
  // title's animations leave: by "none" or by closing the cover first.
  if (Val == 2 || (Val == 0 && !scaneName.empty()))
    if (GameManager* gm = GameManager::Instance()) gm->MenuRestartSound = 1;
  frontend::requestTransition(*this, Val, scaneName, 0);
}

void TitleManagerScript::TransitionCloseCallback() {}

void TitleManagerScript::TransitionOpenCallback() { isPause = false; }

void TitleManagerScript::NextScene() {
  if (isPause) return;
  frontend::playButton();
  ActionMessageReader::playState(TitleObject.get(), "MoveMenu");
  ActionMessageReader::playState(CanvasObject.get(), "MoveCanvas");
}

void TitleManagerScript::openPopupExit() { frontend::openPopup<PopupExitScript>(*this, PopupExit.get()); }

void TitleManagerScript::callbackPopup(int /*reval*/) {
  isPause = false;
  popupClosed_ = true;
  popupClosedFrame_ = world().clock().frameCount();
}

void TitleManagerScript::onAdClick(int idx) {
  if (isPause) return;
  frontend::playButton();
  if (const std::string& link = AdLinks.at(idx); !link.empty()) engine::openExternalLink(link);
}

void TitleManagerScript::OnAdScroll() {
  if (isPause || !AdLinks.any()) return;
  frontend::playButton();
  engine::GameObject* strip = AdScrollView.get();
  if (!strip || !strip->getComponent<engine::Animator>()) return;
  if (scrollVal != 0) {
    scrollVal = 0;
    ActionMessageReader::playState(strip, "ScrollClose");
    if (closing_) stopRoutine(closing_);
    closing_ = startRoutine(CheckAnimationState());
  } else {
    // Reopened while closing: the strip stays on.
    if (closing_) stopRoutine(closing_);
    closing_ = {};
    strip->setActive(true);
    ActionMessageReader::playState(strip, "ScrollOpen");
    scrollVal = 1;
  }
}

engine::Routine TitleManagerScript::CheckAnimationState() {
  engine::Handle<engine::GameObject> strip = AdScrollView;
  auto animator = [strip]() -> const engine::Animator* {
    const engine::GameObject* object = strip.get();
    return object ? object->getComponent<engine::Animator>() : nullptr;
  };
  auto closing = [animator] {
    const engine::Animator* a = animator();
    return a && a->currentState(0) == "ScrollClose";
  };
  co_await engine::WaitUntil{closing};
  // Played to its end, or handed over to a following state. Reopening stops this routine.
  co_await engine::WaitUntil{[animator, closing] { return !closing() || animator()->normalizedTime(0) >= 1.0f; }};
  if (engine::GameObject* object = strip.get()) object->setActive(false);
}

void TitleManagerScript::describe(engine::ClassBuilder<TitleManagerScript>& c) {
  using T = TitleManagerScript;
  c.field("AdScrollView", &T::AdScrollView)
      .field("PopupExit", &T::PopupExit)
      .field("TitleObject", &T::TitleObject)
      .field("CanvasObject", &T::CanvasObject)
      .field("ImgTitle", &T::ImgTitle)
      .field("isPause", &T::isPause)
      .field("listDelay", &T::listDelay)
      .field("scrollVal", &T::scrollVal)
      .field("AdLinks", &T::AdLinks)
      .field("AdOpeners", &T::AdOpeners)
      .message("setAniAction", &T::setAniAction)
      .message("NextScene", &T::NextScene)
      .message("OnAdScroll", &T::OnAdScroll)
      .message("onAdClick", &T::onAdClick)
      .message("openPopupExit", &T::openPopupExit);
}

}  // namespace game
