/*
 * Turns horizontal pointer travel, or a held spin input, into the growth of a candy. Each frame
 * update() picks one of the two sources, and both end in countTravel(), which adds to oneDistance,
 * advances idx, swaps the visible layer and rocks the chopsticks. startAni() resets that shared
 * state before a spin, and a "guide" animation event then shows the turning chopsticks. Once idx
 * has reached kLayers, the next counted travel reports "aniend" through endAni() to the day's
 * controller.
 */
#include "game/making/BSomScript.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/DayController.h"
#include "game/core/PlayerOptions.h"
#include "game/making/ObjectOps.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"

namespace game {

// Taken as soon as the candy first becomes active: the entry animation's first events may come
// before the candy's start.
void BSomScript::awake() {
  if (mainGameManger) mg = mainGameManger->getComponent<DayController>();
}

void BSomScript::start() {
  // Second try, for the case where awake() found no controller.
  if (!mg && mainGameManger) mg = mainGameManger->getComponent<DayController>();
}

bool BSomScript::inSpinBand(float x, int width, float designScale) {
  // The halving is in whole pixels, so a width of 1281 gives 640. At width 1280 and scale 1 the
  // band is 290 < x < 990.
  const float middle = static_cast<float>(width / 2);
  const float half = static_cast<float>(kBandHalfWidth) * designScale;
  return middle - half < x && x < middle + half;
}

// Only x is tested; the height of the pointer does not matter. A drag must pass this when it
// starts and again on each held frame that counts.
bool BSomScript::counting(float pointerX) const {
  const DayController* controller = mg.get();
  const engine::Vec2 screen = engine::screenSize(world());
  return controller && controller->waitsFor("make") && objKind == "Make" &&
         inSpinBand(pointerX, static_cast<int>(screen.x), engine::designScale(screen));
}

void BSomScript::update() {
  const auto* input = world().service<engine::Input>();
  if (!input || !mg) return;
  // While the day rests (a popup, the photo) the finger spins nothing, and the drag it was
  // making ends: nothing of it is counted when the day goes on.
  if (ops::worldTouchesPaused(world())) {
    isMove = false;
    heldSpin_ = false;
    return;
  }
  // A held spin goes before the pointer: while it counts, the frame returns without reading the
  // pointer.
  const float spin = input->spinStrength();
  if (spin > 0 && objKind == "Make" && mg->waitsFor("make")) {
    // Guides are stopped on the first frame of a held spin only; heldSpin_ falls back to false
    // when the spin lapses or the day rests.
    if (!heldSpin_) mg->stopAllGuide();
    heldSpin_ = true;
    // Scaling by the frame time keeps the growth rate independent of the frame rate: full strength
    // for 0.02 s gives 1 * 2500 * 0.02 = 50 design pixels.
    countTravel(spin * kHeldSpinPixelsPerSecond * world().clock().deltaTime());
    return;
  }
  heldSpin_ = false;
  const engine::Vec2 pointer = input->pointerPosition();
  if (input->worldPointerDown()) {
    if (counting(pointer.x)) {
      isMove = true;
      // Stored in design pixels because countDrag() subtracts positions in that unit.
      startPos = engine::screenToDesign(pointer, engine::screenSize(world()));
      mg->stopAllGuide();
    }
    // A tap that also ended in this frame leaves no drag behind.
    if (input->worldPointerUp()) isMove = false;
    return;
  }
  if (input->worldPointerHeld()) {
    if (isMove && counting(pointer.x)) countDrag(pointer);
    return;
  }
  if (input->pointerUp()) isMove = false;
}

void BSomScript::countDrag(engine::Vec2 screenPointer) {
  const engine::Vec2 pointer = engine::screenToDesign(screenPointer, engine::screenSize(world()));
  // The absolute difference lets both directions grow the candy: 30 to the left and then 30 back
  // add 60, not 0.
  const float d = std::fabs(startPos.x - pointer.x);
  startPos = pointer;
  countTravel(d);
}

// One call does one thing: finish, grow a step, or rock. With oneDistance at 990 and d = 40 the
// sum 1030 exceeds 1000, so idx goes up by one and oneDistance restarts at 0; a sum of exactly
// 1000 still only rocks.
void BSomScript::countTravel(float d) {
  oneDistance += d;
  SoundManager* sound = SoundManager::Instance();
  // Tested before the growth branch, so this function does not raise idx past the last layer. A
  // held frame without movement (d = 0) also ends the spin here.
  if (idx == kLayers) {
    if (sound) sound->Play("snd08", true, false, 0, nullptr, 1.0f);
    isMove = false;
    degree = 0;
    endAni("aniend");
  } else if (oneDistance > stepPixels()) {
    oneDistance = 0;
    ++idx;
    if (sound) sound->Play("snd08", true, false, 0, nullptr, 1.0f);
    if (engine::GameObject* shown = layer(idx)) shown->setActive(true);
    // Layer 1 has no layer before it, so hiding starts with the second step.
    if (idx >= 2)
      if (engine::GameObject* previous = layer(idx - 1)) previous->setActive(false);
  } else if (direct == 1) {
    // 50 design pixels turn the chopsticks by 50 / 100 = 0.5 degrees. The direction flips once the
    // limit is reached or passed.
    degree -= d / kRockPixelsPerDegree;
    if (degree <= -kRockDegrees) direct = 0;
  } else if (direct == 0) {
    degree += d / kRockPixelsPerDegree;
    if (degree >= kRockDegrees) direct = 1;
  }
  // Comes after the branches so that travel and growth still count; only the angle is held at 0.
  if (options::reduceMotion(world())) degree = 0;
  if (chopsticksObject2) chopsticksObject2->transform.setRotation(degree);
}

float BSomScript::stepPixels() const { return options::easierSpin(world()) ? kEasyStepPixels : kStepPixels; }

engine::GameObject* BSomScript::layer(int n) const {
  // Null when the turning chopsticks are unset or have no such child, so callers test the result.
  return chopsticksObject2 ? chopsticksObject2->findChild(layerName(n), true) : nullptr;
}

void BSomScript::startAni(const std::string& aniName) {
  // The turning chopsticks stay hidden until setAniActrion() receives a "guide" event.
  if (chopsticksObject2) chopsticksObject2->setActive(false);
  isMove = false;
  oneDistance = 0;
  direct = 0;
  degree = 0;
  idx = 0;
  for (int n = 1; n <= kLayers; ++n)
    if (engine::GameObject* l = layer(n)) l->setActive(false);
  gameObject().setActive(true);
  // stopAni() leaves the speed at 0, so it has to be raised again for the state to run. Without an
  // animator the first call returns false and nothing is played.
  if (ops::setAnimationSpeed(&gameObject(), 1.0f)) ops::playAnimation(&gameObject(), aniName);
}

void BSomScript::setColor(const std::optional<OrderData::CandyColors>& somColor, engine::Color lineColor) {
  engine::GameObject* holder = gameObject().findChild("ImageChopsticks2", true);
  if (!holder) return;
  for (int n = 1; n <= kLayers; ++n) {
    engine::GameObject* l = holder->findChild(layerName(n), true);
    if (!l) continue;
    if (engine::GameObject* bands = l->findChild("ImageSom", true); bands && somColor) {
      // Band names count from 1 and colours from 0: "Image1" takes colour 0.
      for (int j = 1; j <= Define::PARTMAXCOUNT; ++j)
        if (engine::GameObject* band = bands->findChild("Image" + std::to_string(j), true))
          UtilsScript::ChangeColor(band, (*somColor)[static_cast<size_t>(j - 1)]);
    }
    if (engine::GameObject* line = l->findChild("ImageSomLine", true)) UtilsScript::ChangeColor(line, lineColor);
  }
}

void BSomScript::setAniActrion(const std::string& msg) {
  DayController* controller = mg.get();
  if (!controller) return;
  controller->setAniAction(msg);
  // Compares the text before the first slash, so "guide/2" matches; without a slash the whole text
  // is compared.
  if (msg.substr(0, msg.find('/')) == "guide") {
    if (chopsticksObject) chopsticksObject->setActive(false);
    if (chopsticksObject2) chopsticksObject2->setActive(true);
  }
}

void BSomScript::endAni(const std::string& msg) {
  DayController* controller = mg.get();
  if (!controller) return;
  if (msg == "aniend")
    controller->makeEnd();
  else if (msg == "giveend")
    controller->giveEnd();
}

void BSomScript::stopAni() {
  ops::setAnimationSpeed(&gameObject(), 0.0f);
  gameObject().setActive(false);
}

void BSomScript::describe(engine::ClassBuilder<BSomScript>& c) {
  c.field("mainGameManger", &BSomScript::mainGameManger)
      .field("chopsticksObject", &BSomScript::chopsticksObject)
      .field("chopsticksObject2", &BSomScript::chopsticksObject2)
      .field("objKind", &BSomScript::objKind)
      .field("isMove", &BSomScript::isMove)
      .field("startPos", &BSomScript::startPos)
      .field("direct", &BSomScript::direct)
      .field("degree", &BSomScript::degree)
      .field("oneDistance", &BSomScript::oneDistance)
      .field("idx", &BSomScript::idx)
      .message("startAni", &BSomScript::startAni)
      .message("setAniActrion", &BSomScript::setAniActrion)
      .message("endAni", &BSomScript::endAni)
      .message("stopAni", &BSomScript::stopAni);
}

}  // namespace game
