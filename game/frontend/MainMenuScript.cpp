/*
 * Runs the stage menu from its first frame to the change of scene. start dresses the scene for the
 * selected stage, then either opens the covered screen or lets the player in at once. From there
 * update takes the back key and touches, while button messages and animation events arrive through
 * their own methods and mostly end in runTransition or a popup. The shared gate is isPause:
 * whatever leaves the menu sets it, and TransitionOpenCallback or callbackPopup clears it again.
 * The selected stage itself lives in GameManager, so it survives the reloads.
 */
#include "game/frontend/MainMenuScript.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionScript.h"
#include "game/frontend/FrontEndOps.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"
#include "game/services/UtilsScript.h"

namespace game {
namespace {
constexpr const char* kZumo = "Zumo";
}  // namespace

// Scene changes requested by action messages go through runTransition with variant 0, so they
// pause the menu just as those requested by buttons do.
MainMenuScript::MainMenuScript() {
  frontend::addMenuVerbs(reader_, *this, isPause, listDelay,
                         [this](int Val, const std::string& scene) { runTransition(Val, scene, 0); });
}

// The stage counts from 0 and the skins from 1, padded to two digits: stage 0 gives "stage01",
// stage 4 gives "stage05".
std::string MainMenuScript::balloonSkin(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "stage%02d", stage + 1);
  return name;
}

// Unlike the skin, the number is not padded: stage 2 gives "Menu/MenuBG3", to which showStage adds
// "Left" or "Right" for the side scenery.
std::string MainMenuScript::backgroundPicture(int stage) { return "Menu/MenuBG" + std::to_string(stage + 1); }

// =============================================================================================
// Start-up and the frame
// =============================================================================================

void MainMenuScript::start() {
  const GameManager* gm = GameManager::Instance();
  // Without a GameManager the menu still shows itself as stage 0.
  showStage(gm ? gm->GameStage : 0);
  if (engine::SkeletonAnimation* zumo = spineZumo.get()) {
    // The callback holds a handle instead of a bare `this`, so a completion that comes after the
    // menu is gone finds nothing and does nothing.
    engine::Handle<MainMenuScript> self(this);
    zumo->onComplete = [self](int track, const std::string& animation) {
      if (MainMenuScript* menu = self.get()) menu->onZumoComplete(track, animation);
    };
  }
  // Registered before an opening is requested, because TransitionOpenCallback is what ends the
  // pause that runTransition(1) begins.
  frontend::registerTransitionCallbacks(*this);
  const TransitionScript* transition = TransitionScript::Instance();
  if (transition && transition->TransitionMode == 1) {
    runTransition(1, "", 0);  // the music follows in TransitionOpenCallback
    return;
  }
  isPause = false;
  if (gm && gm->MenuRestartSound == 1) frontend::playMusic("menu");
}

// Each part is optional and skipped when its handle is empty. The range check covers just the
// button array; the pictures and the balloon take the stage as it comes.
void MainMenuScript::showStage(int stage) {
  if (ImageBG_up) UtilsScript::ChangeImage(ImageBG_up.get(), backgroundPicture(stage));
  if (ImageBG_left) UtilsScript::ChangeImage(ImageBG_left.get(), backgroundPicture(stage) + "Left");
  if (ImageBG_right) UtilsScript::ChangeImage(ImageBG_right.get(), backgroundPicture(stage) + "Right");
  if (stage >= 0 && stage < kStages) {
    if (engine::GameObject* button = ButtonSelStage[static_cast<size_t>(stage)].get()) {
      if (engine::GameObject* mark = button->findChild("ImageSel", true)) mark->setActive(true);
      // Layer 1 is used when it has the state; otherwise -1 leaves the choice of layer to the
      // animator.
      if (auto* animator = button->getComponent<engine::Animator>())
        animator->play("selectAni", animator->hasState("selectAni", 1) ? 1 : -1, 0.0f);
    }
  }
  // The cloud is only ever switched off here, so the scene must have it active for stage 0 to show
  // it.
  if (stage != 0 && CloudObject) CloudObject->setActive(false);
  if (engine::SkeletonAnimation* balloon = spineBalloon.get()) {
    balloon->setSkin(balloonSkin(stage));
    // A new skin does not replace attachments already in the slots, so they go back to the setup
    // pose before "idle" starts.
    balloon->setSlotsToSetupPose();
    balloon->refresh();
    balloon->setAnimation(0, "idle", true);
  }
}

// The back key goes first and ends the frame's work, so a touch in that same frame is not looked
// at.
void MainMenuScript::update() {
  if (isPause) return;
  const auto* input = world().service<engine::Input>();
  if (!input) return;
  if (input->backPressed()) {
    // Not the back key that has just closed a popup.
    if (!(popupClosed_ && popupClosedFrame_ == world().clock().frameCount())) openPopupExit();
    return;
  }
  if (input->worldPointerDown()) touchZumo();
}

void MainMenuScript::touchZumo() {
  const auto* input = world().service<engine::Input>();
  const engine::Camera* camera = engine::Camera::main(world());
  engine::SkeletonAnimation* zumo = spineZumo.get();
  if (!input || !camera || !zumo) return;
  const engine::Vec3 at = camera->screenToWorld(input->pointerPosition());
  // Every collider under the point is examined, so one lying over the mascot does not hide it.
  for (const engine::Collider2D* hit : engine::Physics2D::overlapPointAll(world(), {at.x, at.y})) {
    if (hit->gameObject().name != kZumo) continue;
    zumo->setAnimation(0, "result02", false);
    // Counts each reaction started. A second touch before the first reaction completes starts
    // "result02" afresh and leaves the count at 2.
    ++zumoSubscriptions_;
  }
}

// With a count of 2, one completion calls SpineEndEvent twice and the count goes 2, 1, 0. With a
// count of 0 nothing happens, so a completion reported by the looping "idle" does not start it
// again. The loop runs on a copy because SpineEndEvent lowers the member.
void MainMenuScript::onZumoComplete(int track, const std::string& animation) {
  // Every subscription runs once for this completion, and each removes itself.
  for (int n = zumoSubscriptions_; n > 0; --n) SpineEndEvent(track, animation);
}

void MainMenuScript::SpineEndEvent(int /*track*/, const std::string& /*animation*/) {
  if (engine::SkeletonAnimation* zumo = spineZumo.get()) zumo->setAnimation(0, "idle", true);
  // The check keeps the count from going below 0 when this public method is called with no
  // reaction pending.
  if (zumoSubscriptions_ > 0) --zumoSubscriptions_;
}

// =============================================================================================
// Action messages and transitions
// =============================================================================================

void MainMenuScript::setAniAction(const std::string& msg) { reader_.read(msg); }

// The pause is set before the request, so a callback that arrived during the request could still
// lift it; set afterwards, it would undo that.
void MainMenuScript::runTransition(int Val, const std::string& sceneName, int TKind) {
  isPause = true;
  frontend::requestTransition(*this, Val, sceneName, TKind);
}

// Nothing to do: the menu stays paused while the screen is covered.
void MainMenuScript::TransitionCloseCallback() {}

// Ends the pause begun in start. The flag is tested again here because start returned before its
// own music check.
void MainMenuScript::TransitionOpenCallback() {
  isPause = false;
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->MenuRestartSound == 1) frontend::playMusic("menu");
}

// =============================================================================================
// Buttons and popups
// =============================================================================================

void MainMenuScript::btnStartGame() {
  // Takes the same road as an animation event's message: reader_ splits off the verb and ends in
  // runTransition, which pauses the menu.
  if (!isPause) setAniAction("func/transition/close/MainGameScene");
}

void MainMenuScript::btnLeftArrow() { stepStage(-1); }
void MainMenuScript::btnRightArrow() { stepStage(+1); }

void MainMenuScript::stepStage(int by) {
  if (isPause) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (ButtonObject) ButtonObject->setActive(false);
  // The menu is reloading: no second step, popup or start may begin before it is replaced.
  isPause = true;
  // Adding kStages before the remainder keeps the left step from going negative: from stage 0, (0
  // - 1 + 5) % 5 is 4; from stage 4 to the right, (4 + 1 + 5) % 5 is 0.
  frontend::setStage(*gm, (gm->GameStage + by + kStages) % kStages);
  gm->ChangeScene("Menu1Scene");
}

void MainMenuScript::btnDirectMove(int val) {
  if (isPause) return;
  // A button outside the five stages is a content error; it must not select a stage that
  // nothing can show or play.
  if (val < 0 || val >= kStages) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  frontend::playButton();
  // This must come before isPause is set, because btnStartGame ignores a press while the menu is
  // paused.
  if (val == gm->GameStage) {
    btnStartGame();
    return;
  }
  isPause = true;
  // Cleared before the reload, so the next menu's start does not begin the music again.
  gm->MenuRestartSound = 0;
  frontend::setStage(*gm, val);
  runTransition(0, "Menu1Scene", 2);
}

// PopupKind changes only once the popup has really opened; a refused opening leaves it as it was.
void MainMenuScript::openPopupExit() {
  if (!frontend::openPopup<PopupExitScript>(*this, PopupExit.get())) return;
  GameManager::Instance()->PopupKind = GameManager::POPUPSTATE::POPUPEXIT;
}

void MainMenuScript::btnSetting() {
  if (!frontend::openPopup<PopupSetScript>(*this, PopupSet.get())) return;
  GameManager::Instance()->PopupKind = GameManager::POPUPSTATE::POPUPSETTING;
}

// The result is ignored, since any return from a popup resumes the menu. The frame is kept for the
// back key check in update.
void MainMenuScript::callbackPopup(int /*reval*/) {
  isPause = false;
  popupClosed_ = true;
  popupClosedFrame_ = world().clock().frameCount();
}

void MainMenuScript::describe(engine::ClassBuilder<MainMenuScript>& c) {
  using M = MainMenuScript;
  // The quoted names are what scene data and button messages refer to, so changing one here means
  // changing it there too.
  c.field("ButtonObject", &M::ButtonObject)
      .field("ImageBG_up", &M::ImageBG_up)
      .field("ImageBG_left", &M::ImageBG_left)
      .field("ImageBG_right", &M::ImageBG_right)
      .field("ButtonSelStage", &M::ButtonSelStage)
      .field("CloudObject", &M::CloudObject)
      .field("spineBalloon", &M::spineBalloon)
      .field("spineZumo", &M::spineZumo)
      .field("PopupExit", &M::PopupExit)
      .field("PopupSet", &M::PopupSet)
      .field("isPause", &M::isPause)
      .field("listDelay", &M::listDelay)
      .message("setAniAction", &M::setAniAction)
      .message("btnStartGame", &M::btnStartGame)
      .message("btnLeftArrow", &M::btnLeftArrow)
      .message("btnRightArrow", &M::btnRightArrow)
      .message("btnDirectMove", &M::btnDirectMove)
      .message("btnSetting", &M::btnSetting)
      .message("openPopupExit", &M::openPopupExit);
}

}  // namespace game
