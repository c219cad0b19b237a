#include "game/shop/FirstDayCoach.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/UIRect.h"
#include "game/core/CoachProgress.h"
#include "game/core/GameManager.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuideMarkers.h"
#include "game/making/SugarScript.h"
#include "game/services/KeysWording.h"
#include "game/shop/MainGameScript.h"

namespace game {
namespace {
using State = MainGameScript::GAMESTATE;

// Where the tips go, in world units: each beside its target, over nothing the step needs
// touched (the goods panel's top edge, the machine's foot, the counter's front).
constexpr engine::Vec2 kAboveGoodsPanel{0.0f, -2.85f};
constexpr engine::Vec2 kAboveBins{0.0f, -3.5f};
constexpr engine::Vec2 kLeftOfDealAgain{-0.2f, -7.45f};
constexpr engine::Vec2 kBelowChopsticks{-2.2f, 2.85f};
constexpr engine::Vec2 kBelowMachine{0.0f, -4.0f};
// An arrow stands this far above the middle of the bin it marks, over the bin's rim, clear of
// its symbol.
constexpr float kArrowAboveBin = 1.05f;
constexpr float kArrowAboveChopsticks = 1.95f;
constexpr float kArrowAboveDealAgain = 1.15f;
constexpr float kUnitsToLayout = 100.0f;

void place(engine::GameObject* element, engine::Vec2 world) {
  if (!element) return;
  if (auto* rect = element->getComponent<engine::UIRect>()) rect->anchoredPosition = world * kUnitsToLayout;
  element->setActive(true);
}

engine::Vec2 flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

std::string FirstDayCoach::doneKey(const std::string& step) { return coach::doneKey(step); }

bool FirstDayCoach::isDone(const engine::KeyValueStore& store, const std::string& step) {
  return store.getInt(doneKey(step), 0) == 1;
}

void FirstDayCoach::forgetAll(engine::KeyValueStore& store) { coach::forgetAll(store); }

void FirstDayCoach::start() {
  if (engine::GameObject* manager = world().find("MainGameManager")) day_ = manager->getComponent<MainGameScript>();
  hide();
}

std::array<int, 4> FirstDayCoach::dealtColours() const {
  std::array<int, 4> colours{-1, -1, -1, -1};
  const MainGameScript* day = day_.get();
  if (!day) return colours;
  for (size_t k = 0; k < colours.size() && k < day->SugarObject.size(); ++k)
    if (const engine::GameObject* bin = day->SugarObject[k].get())
      if (const auto* sugar = bin->getComponent<SugarScript>()) colours[k] = sugar->getColorIdx();
  return colours;
}

FirstDayCoach::Wanted FirstDayCoach::sugarStep() const {
  const MainGameScript* day = day_.get();
  const GameManager* gm = GameManager::Instance();
  Wanted w{"sugar", kAboveBins, {}, {}};
  const int goods = gm ? gm->orderD[static_cast<size_t>(std::clamp(day->GuestCount, 0, 4))].CandyKind : 0;
  const int colour = gm && goods >= 1 && goods <= GameManager::kGoodsCount ? gm->getOrderColor(goods - 1) : -1;
  const size_t bins = std::min<size_t>(day->SugarObject.size(), 5);
  for (size_t k = 0; k < bins; ++k) {
    const engine::GameObject* bin = day->SugarObject[k].get();
    const auto* sugar = bin ? bin->getComponent<SugarScript>() : nullptr;
    if (!sugar) continue;
    // Any colour will do: every bin, rainbow too. Else only a plain bin of that colour.
    const bool matches = colour < 0 || (sugar->getSugarKind() == SugarScript::kPlain && sugar->getColorIdx() == colour);
    if (!matches) continue;
    w.arrowsAt.push_back(flat(bin->transform.position()) + engine::Vec2{0, kArrowAboveBin});
    w.marked.push_back(bin);
  }
  if (colour < 0) w.textKey = "coach.sugar_any";
  if (!w.arrowsAt.empty()) return w;
  w.step = "reroll";
  w.tipAt = kLeftOfDealAgain;
  if (day->SugarObject.size() > 5)
    if (const engine::GameObject* button = day->SugarObject[5].get()) {
      w.arrowsAt.push_back(flat(button->transform.position()) + engine::Vec2{0, kArrowAboveDealAgain});
      w.marked.push_back(button);
    }
  return w;
}

FirstDayCoach::Wanted FirstDayCoach::wanted() const {
  const MainGameScript* day = day_.get();
  if (!day) return {};
  if (day->gameState == State::GOODSSELECT) return {"goods", kAboveGoodsPanel, {}, {}};
  if (day->gameState == State::STAY && day->guideObjName == "sugar") {
    Wanted w = sugarStep();
    // The goods panel still slides away over the bins: the tip would lie under it.
    const engine::GameObject* panel = day->CandySelect.get();
    w.later = panel && panel->activeInHierarchy();
    return w;
  }
  if (day->gameState == State::STAY && day->guideObjName == "chopsticks") {
    Wanted w{"chopsticks", kBelowChopsticks, {}, {}};
    if (day->mainGameObjects.size() > 2)
      if (const engine::GameObject* sticks = day->mainGameObjects[2].get()) {
        w.arrowsAt.push_back(flat(sticks->transform.position()) + engine::Vec2{0, kArrowAboveChopsticks});
        w.marked.push_back(sticks);
      }
    return w;
  }
  if (day->gameState == State::STAY && day->guideObjName == "make") return {"spin", kBelowMachine, {}, {}};
  if (day->gameState == State::DECO && day->mainGameObjects.size() > 9) {
    const engine::GameObject* holder = day->mainGameObjects[9].get();
    const engine::GameObject* candy = holder && holder->childCount() ? holder->child(0) : nullptr;
    const auto* deco = candy ? candy->getComponent<DecoScript>() : nullptr;
    // Between stages, and once the last point is touched while the candy goes to the customer,
    // nothing waits for a touch: no tip.
    if (!deco || deco->getState() == DecoScript::DECOSTATE::NONE || GuideMarkers::openPositions(*candy).empty())
      return {};
    return {deco->getState() == DecoScript::DECOSTATE::FINISH ? "handover" : "deco", kBelowMachine, {}, {}};
  }
  return {};
}

void FirstDayCoach::lateUpdate() {
  Wanted now = wanted();
  if (!shown_.empty() && now.step != shown_) {
    // Moving between the sugar and the deal-again tips is not doing either, unless the bins
    // were dealt anew.
    const bool sideways = (shown_ == "sugar" && now.step == "reroll") ||
                          (shown_ == "reroll" && now.step == "sugar" && dealtColours() == dealtWhenShown_);
    if (!sideways) markDone(shown_);
    hide();
  }
  const auto* store = world().service<engine::KeyValueStore>();
  const bool done = now.step.empty() || doneThisRun_.count(now.step) || (store && isDone(*store, now.step));
  if (done) {
    if (!shown_.empty()) hide();
    holdHints(false);  // also after a step done before its tip could show
    return;
  }
  if (now.later) {
    holdHints(true);
    return;
  }
  show(now);
}

void FirstDayCoach::show(const Wanted& w) {
  const bool fresh = shown_ != w.step;
  if (fresh) {
    shown_ = w.step;
    dealtWhenShown_ = dealtColours();
    focusGiven_ = false;
    engine::EventLog::emit(world(), "coach", {{"step", w.step}, {"op", "show"}, {"arrows", w.arrowsAt.size()}});
  }
  holdHints(!w.arrowsAt.empty());
  place(Tip.get(), w.tipAt);
  // Set every frame: a key pressed or a touch while the tip shows changes its words at once.
  if (engine::Text* text = TipText.get())
    text->key = KeysWording::keyFor(world(), w.textKey.empty() ? "coach." + w.step : w.textKey);
  for (size_t i = 0; i < Arrows.size(); ++i) {
    engine::GameObject* arrow = Arrows[i].get();
    if (!arrow) continue;
    if (i < w.arrowsAt.size())
      place(arrow, w.arrowsAt[i]);
    else
      arrow->setActive(false);
  }
  focusMarked(w);
}

// Once per tip: the ring goes to what the arrows mark. Asked again each frame until the
// navigator takes it (the ring hidden, or the mark not reachable yet), so a player who takes up
// the keys while the tip shows finds the ring there too.
void FirstDayCoach::focusMarked(const Wanted& w) {
  if (focusGiven_ || w.marked.empty()) return;
  if (auto* focus = world().service<engine::FocusNavigator>()) focusGiven_ = focus->focusOnOneOf(w.marked);
}

// While the tip's arrows mark the target, the day's own idle hint would point at it too. It
// waits; one that came earlier (in this frame, or while the tip itself waited) goes before it is
// drawn again.
void FirstDayCoach::holdHints(bool hold) {
  MainGameScript* day = day_.get();
  if (!day) return;
  if (hold && !day->hintsHeld) day->stopAllGuide();
  day->hintsHeld = hold;
}

void FirstDayCoach::hide() {
  shown_.clear();
  holdHints(false);
  if (engine::GameObject* tip = Tip.get()) tip->setActive(false);
  for (const auto& arrow : Arrows)
    if (engine::GameObject* a = arrow.get()) a->setActive(false);
}

void FirstDayCoach::markDone(const std::string& step) {
  doneThisRun_.insert(step);
  if (auto* store = world().service<engine::KeyValueStore>()) store->setInt(doneKey(step), 1);
  engine::EventLog::emit(world(), "coach", {{"step", step}, {"op", "done"}});
}

void FirstDayCoach::describe(engine::ClassBuilder<FirstDayCoach>& c) {
  c.field("Tip", &FirstDayCoach::Tip).field("TipText", &FirstDayCoach::TipText).field("Arrows", &FirstDayCoach::Arrows);
}

}  // namespace game
