/*
 * Leads a candy through its stages by moving one handle, curGameObject, along the scene lists,
 * while decoState and SubIndex record which list it is in and where. Stage changes during play end
 * in setDeco, which works on curGameObject, so that handle must be moved first. Touches lower
 * curGuideCount through setDecoRun, update pulses the guides as long as the sub-state is GUIDE,
 * and NextDeco closes the old stage and picks the next. FinishDeco skips this path and shows the
 * end result directly. Colours are stored in the members before any tinting reads them.
 */
#include "game/deco/DecoScript.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/deco/DecoAniEventScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/deco/GuideScript.h"
#include "game/making/ObjectOps.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsScript.h"
#include "game/core/DayController.h"

namespace game {
namespace {

using Outcome = ActionMessageReader::Outcome;
using Fields = ActionMessageReader::Fields;

// Sound is optional: without a SoundManager instance nothing plays and the stage change goes on.
void playEffect(const char* clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(clip, true, false, 0, nullptr, 1.0f);
}

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* g = object.get()) g->setActive(active);
}

// The empty test comes first because front() on an empty vector is undefined.
engine::GameObject* first(const std::vector<engine::Handle<engine::GameObject>>& list) {
  return list.empty() ? nullptr : list.front().get();
}

// An index outside the list gives null instead of reading past its end.
engine::GameObject* at(const std::vector<engine::Handle<engine::GameObject>>& list, int idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= list.size()) return nullptr;
  return list[static_cast<size_t>(idx)].get();
}

// The last index of a list as an int (-1 when empty), for the "is there a next one" tests.
int lastIndex(const std::vector<engine::Handle<engine::GameObject>>& list) {
  // The size becomes an int before 1 is taken off; in unsigned arithmetic an empty list would wrap
  // to a huge number and seem to have a next stage.
  return static_cast<int>(list.size()) - 1;
}

}  // namespace

DecoScript::DecoScript() {
  reader_.addDelay(*this, listDelay)
      .add("aniend", 1, [](const Fields&) { return Outcome::Next; })
      .add("nextani", 3,
           [this](const Fields& f) {
             if (f[1] == "-1") ActionMessageReader::playState(world().find(f[2]), f[2]);
             return Outcome::Next;
           })
      .add("func", 2, [this](const Fields& f) {
        // Without a controller the message is dropped, and Outcome::Next is still returned.
        if (f[1] == "giveend")
          if (DayController* mg = ops::findController(gameObject())) mg->giveEnd();
        return Outcome::Next;
      });
}

// =============================================================================================
// The guide cycle
// =============================================================================================

void DecoScript::update() {
  // In NONE and RUN the idle timer stands still, so no guide starts after the last position is
  // touched.
  if (decoSubState != SUBDECOSTATE::GUIDE) return;
  if (!bGuideIng) {
    DelayTime += world().clock().deltaTime();
    // Stage starts set DelayTime to maxDelayTime, so the first frame with a positive delta already
    // passes: 3.0 + 0.02 > 3.0. After a pulse the timer restarts at 0, and the full wait applies.
    if (DelayTime > maxDelayTime) {
      bGuideIng = true;
      runGuide(curGameObject.get());
    }
  } else if (!checkGuiding()) {
    // A stage without guides lands here on the frame after its start attempt, as checkGuiding is
    // false, and simply waits again.
    bGuideIng = false;
    DelayTime = 0;
  }
}

bool DecoScript::checkGuiding() const {
  GuideScript* guide = getGuideScript(curGameObject.get());
  if (!guide) return false;
  // The search runs from the back, and the first position found with a script decides alone. With
  // three positions whose last handle is empty, the second one's flag is the answer.
  for (auto it = guide->GuidePos.rbegin(); it != guide->GuidePos.rend(); ++it)
    if (engine::GameObject* pos = it->get())
      if (auto* script = pos->getComponent<GuidePosScript>()) return script->isGuiding();
  return false;
}

// =============================================================================================
// Stages
// =============================================================================================

void DecoScript::startDeco(int sugarKind, const OrderData::CandyColors& colors, engine::Color line) {
  engine::GameObject* base = srcObject.get();
  if (base) base->setActive(true);
  curGameObject = base;
  curGuideCount = getGuideObjectCount(base);
  SugarKind = sugarKind;
  somcolors = colors;
  lineColor = line;
  SubIndex = 0;
  // NextDeco below switches on this state, so it must be BASE before an early departure from the
  // base.
  decoState = DECOSTATE::BASE;
  decoSubState = SUBDECOSTATE::GUIDE;
  setGuidePosTouch(base, true);
  DelayTime = maxDelayTime;

  if (ModifyObjects.empty() && DecoObjects.empty() && ToppingObjects.empty()) {
    // The finish has to become the present stage before setDeco runs; setDeco then hides the base
    // that was switched on above.
    curGameObject = finishObject();
    setDeco(DECOSTATE::FINISH, 0);
  } else if (getGuideObjectCount(base) == 0) {
    // With no positions, no touch could ever count the stage down, so it is left immediately.
    NextDeco();
  }

  // Tinting goes by the scene lists, not by curGameObject, so it works even if the base has
  // already been left. Decoration and topping stages are not tinted here.
  tintStage(base, true);
  for (const auto& stage : ModifyObjects) tintStage(stage.get(), false);
  for (const auto& stage : FinishObjects) tintStage(stage.get(), false);
}

// A null present stage is tolerated: state and index are still recorded, the object steps are
// skipped and the count becomes 0.
void DecoScript::setDeco(DECOSTATE dstate, int idx) {
  engine::GameObject* stage = curGameObject.get();
  decoState = dstate;
  decoSubState = SUBDECOSTATE::GUIDE;
  SubIndex = idx;
  setGuidePosTouch(stage, true);
  if (dstate == DECOSTATE::FINISH) {
    playEffect("snd10");
    // Hiding comes before the stage is activated below, so a finish object that also stood in one
    // of the hidden lists would still end up visible.
    hideDeco();
  }
  if (stage)
    if (engine::GameObject* picture = stage->directChild("Image1")) picture->setActive(true);
  bGuideIng = false;
  DelayTime = maxDelayTime;
  if (stage) stage->setActive(true);
  // Restarts the countdown for setDecoRun; a count left over from the previous stage would set RUN
  // at the wrong touch.
  curGuideCount = getGuideObjectCount(stage);
}

void DecoScript::enterStage(engine::GameObject* next, DECOSTATE state, int idx) {
  curGameObject = next;
  setDeco(state, idx);
}

void DecoScript::enterFirstStageFrom(DECOSTATE from) {
  const std::pair<DECOSTATE, const std::vector<engine::Handle<engine::GameObject>>*> kinds[] = {
      {DECOSTATE::MODEFY, &ModifyObjects}, {DECOSTATE::DECO, &DecoObjects}, {DECOSTATE::TOPPING, &ToppingObjects}};
  // Relies on the enum values rising in stage order. From DECO (3), MODEFY (2) is passed over and
  // TOPPING (4) is tried if there are no decorations; from FINISH (5) no entry qualifies and the
  // finish follows.
  for (const auto& [state, stages] : kinds) {
    if (state >= from && !stages->empty()) return enterStage(first(*stages), state, 0);
  }
  enterStage(finishObject(), DECOSTATE::FINISH, 0);
}

void DecoScript::NextDeco() {
  // Must run before the switch, while curGameObject still names the stage being left.
  setGuidePosTouch(curGameObject.get(), false);
  switch (decoState) {
    case DECOSTATE::BASE:
      // A reshaping stage replaces the base picture; decorations and toppings go on top of it.
      if (!ModifyObjects.empty()) setActive(srcObject, false);
      enterFirstStageFrom(DECOSTATE::MODEFY);
      break;
    case DECOSTATE::MODEFY:
      // With two reshaping stages, SubIndex 0 < 1 moves on to index 1; there 1 < 1 fails, so the
      // second stays visible under what follows.
      if (SubIndex < lastIndex(ModifyObjects)) {
        setActive(curGameObject, false);
        enterStage(at(ModifyObjects, SubIndex + 1), DECOSTATE::MODEFY, SubIndex + 1);
      } else {
        enterFirstStageFrom(DECOSTATE::DECO);
      }
      break;
    case DECOSTATE::DECO:
      if (SubIndex < lastIndex(DecoObjects)) {
        enterStage(at(DecoObjects, SubIndex + 1), DECOSTATE::DECO, SubIndex + 1);
      } else {
        enterFirstStageFrom(DECOSTATE::TOPPING);
      }
      break;
    case DECOSTATE::TOPPING:
      if (SubIndex < lastIndex(ToppingObjects)) {
        enterStage(at(ToppingObjects, SubIndex + 1), DECOSTATE::TOPPING, SubIndex + 1);
      } else {
        enterFirstStageFrom(DECOSTATE::FINISH);
      }
      break;
    case DECOSTATE::NONE:
    case DECOSTATE::FINISH:
      break;
  }
}

void DecoScript::FinishDeco(int sugarKind, const OrderData::CandyColors& colors, engine::Color line, int order) {
  gameObject().setActive(true);
  SugarKind = sugarKind;
  somcolors = colors;
  lineColor = line;
  decoState = DECOSTATE::FINISH;
  // NONE keeps update from running a guide cycle on a candy that is only displayed.
  decoSubState = SUBDECOSTATE::NONE;
  hideDeco();
  for (const auto& stage : FinishObjects) tintStage(stage.get(), false);

  engine::GameObject* finish = finishObject();
  curGameObject = finish;
  // Without a finish object the method ends here, so the chopsticks are not shifted either.
  if (!finish) return;
  finish->setActive(true);
  if (engine::GameObject* picture = finish->directChild("Image1")) {
    picture->setActive(true);
    setOrder(picture, order);
    // The mask's range moves with the sprites it covers, or they would fall out of it.
    if (engine::GameObject* pattern = picture->findChild("ImagePattern"))
      if (auto* mask = pattern->getComponent<engine::SpriteMask>(); mask && mask->isCustomRangeActive) {
        // Both ends move by the same amount: with order 100, a range of 5 to 10 becomes 105 to
        // 110. A mask without an active custom range is left alone.
        mask->frontSortingOrder += order;
        mask->backSortingOrder += order;
      }
  }
  // The search starts at the root, so the sprite need not belong to the finish object.
  if (engine::GameObject* chopsticks = UtilsScript::findChildObject(&gameObject(), "ImageChopsticks"))
    if (auto* sprite = chopsticks->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder += order;
}

// The event goes to whichever stage is present when it arrives, not to the stage that sent it.
void DecoScript::guideEnd(int idx) {
  if (GuideScript* guide = getGuideScript(curGameObject.get())) guide->guideEnd(idx);
}

void DecoScript::setDecoRun() {
  // The old value is compared, then lowered: from 3, the calls see 3, 2 and 1, and the third sets
  // RUN. Further calls see 0 or less and change no state.
  if (curGuideCount-- == 1) decoSubState = SUBDECOSTATE::RUN;
}

engine::GameObject* DecoScript::finishObject() const { return first(FinishObjects); }

// =============================================================================================
// Guide sets
// =============================================================================================

engine::GameObject* DecoScript::getGuideObject(engine::GameObject* p) {
  // Only a direct child counts; a "Guide" nested deeper is not taken for this stage's set.
  return p ? p->directChild("Guide") : nullptr;
}

GuideScript* DecoScript::getGuideScript(engine::GameObject* p) {
  engine::GameObject* guide = getGuideObject(p);
  return guide ? guide->getComponent<GuideScript>() : nullptr;
}

int DecoScript::getGuideObjectCount(engine::GameObject* p) {
  GuideScript* guide = getGuideScript(p);
  // This is the length of the list, so an entry with an empty handle counts as a position too.
  return guide ? static_cast<int>(guide->GuidePos.size()) : 0;
}

engine::GameObject* DecoScript::getGuidePosObject(engine::GameObject* p, int idx) {
  GuideScript* guide = getGuideScript(p);
  return guide ? at(guide->GuidePos, idx) : nullptr;
}

void DecoScript::setGuidePosTouch(engine::GameObject* p, bool bTouch) {
  GuideScript* guide = getGuideScript(p);
  if (!guide) return;
  for (const auto& handle : guide->GuidePos) {
    engine::GameObject* pos = handle.get();
    if (!pos) continue;
    // The script is optional; a position without one is still shown or hidden.
    if (auto* script = pos->getComponent<GuidePosScript>()) script->setTouch(bTouch);
    pos->setActive(bTouch);
  }
}

void DecoScript::setGuidePosTouch(engine::GameObject* p, int idx, bool bTouch) {
  if (engine::GameObject* pos = getGuidePosObject(p, idx))
    if (auto* script = pos->getComponent<GuidePosScript>()) script->setTouch(bTouch);
}

void DecoScript::runGuide(engine::GameObject* p) {
  GuideScript* guide = getGuideScript(p);
  if (!guide) return;
  for (const auto& handle : guide->GuidePos)
    if (engine::GameObject* pos = handle.get())
      if (auto* script = pos->getComponent<GuidePosScript>()) script->startGuide();
}

// =============================================================================================
// Looks
// =============================================================================================

void DecoScript::hideDeco() {
  setActive(srcObject, false);
  // The loop goes over pointers to the lists, which avoids copying the vectors.
  for (const auto& list : {&ModifyObjects, &DecoObjects, &ToppingObjects})
    for (const auto& stage : *list) setActive(stage, false);
}

void DecoScript::changeImageColor(engine::GameObject* imgObject) {
  if (!imgObject) return;
  // Bands are searched below "ImageSom", so the stage picture, also named "Image1", is not
  // mistaken for one. Names count from 1 and colours from 0: "Image1" takes somcolors[0].
  if (engine::GameObject* bands = UtilsScript::findChildObject(imgObject, "ImageSom"))
    for (int k = 1; k <= Define::PARTMAXCOUNT; ++k)
      if (engine::GameObject* band = UtilsScript::findChildObject(bands, "Image" + std::to_string(k)))
        UtilsScript::ChangeColor(band, somcolors[static_cast<size_t>(k - 1)]);
  if (engine::GameObject* outline = UtilsScript::findChildObject(imgObject, "ImageSomLine"))
    UtilsScript::ChangeColor(outline, lineColor);
}

void DecoScript::setOrder(engine::GameObject* go, int val) { ops::setOrder(go, val); }

void DecoScript::tintStage(engine::GameObject* stage, bool firstOnly) {
  if (!stage) return;
  auto* relay = stage->getComponent<DecoAniEventScript>();
  if (!relay) return;
  for (const auto& image : relay->ImageObjects) {
    changeImageColor(image.get());
    // Stops after the first entry even if its handle is empty; the second is not used as a
    // substitute.
    if (firstOnly) break;
  }
}

// =============================================================================================
// Action messages and registration
// =============================================================================================

void DecoScript::setAniAction(const std::string& msg) { reader_.read(msg); }

void DecoScript::describe(engine::ClassBuilder<DecoScript>& c) {
  using D = DecoScript;
  // Scene data and messages reach the members by these strings, so renaming a C++ member must
  // leave its string unchanged.
  c.field("srcObject", &D::srcObject)
      .field("ModifyObjects", &D::ModifyObjects)
      .field("DecoObjects", &D::DecoObjects)
      .field("ToppingObjects", &D::ToppingObjects)
      .field("FinishObjects", &D::FinishObjects)
      .field("decoState", &D::decoState)
      .field("decoSubState", &D::decoSubState)
      .field("SubIndex", &D::SubIndex)
      .field("curGameObject", &D::curGameObject)
      .field("curGuideCount", &D::curGuideCount)
      .field("SugarKind", &D::SugarKind)
      .field("somcolors", &D::somcolors)
      .field("lineColor", &D::lineColor)
      .field("bGuideIng", &D::bGuideIng)
      .field("DelayTime", &D::DelayTime)
      .field("maxDelayTime", &D::maxDelayTime)
      .field("listDelay", &D::listDelay)
      .message("setAniAction", &D::setAniAction)
      .message("NextDeco", &D::NextDeco)
      .message("guideEnd", &D::guideEnd)
      .message("setDecoRun", &D::setDecoRun)
      .message("hideDeco", &D::hideDeco);
}

}  // namespace game
