#include "app/Autoplayer.h"

#include "app/GameSession.h"
#include "app/KeyRoute.h"
#include "engine/core/Application.h"
#include "engine/core/EventLog.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/Screen.h"
#include "engine/render/UISystem.h"
#include "game/core/GameManager.h"
#include "game/deco/DecoScript.h"
#include "game/deco/GuidePosScript.h"
#include "game/making/BSomScript.h"
#include "game/making/BaseObjectScript.h"
#include "game/making/SelectCandyScript.h"
#include "game/making/SugarScript.h"
#include "game/shop/MainGameScript.h"

namespace app {
namespace {
using GS = game::MainGameScript::GAMESTATE;

// A person needs a moment between taps; it also lets animations answer.
constexpr int kPause = 12;
// Horizontal swing of a spin drag, in design pixels either side of the screen's middle: inside
// the band (350). A stroke is this many sweeps, each held for kSweepFrames, before the finger
// lifts and comes down again.
constexpr float kSwing = 300;
constexpr int kSweepFrames = 6;
constexpr int kSweepsPerStroke = 8;

// The first active object, in hierarchy order, that has a collider and that `wanted` takes.
template <class Wanted>
engine::GameObject* firstTouchable(engine::World& world, Wanted wanted) {
  engine::GameObject* found = nullptr;
  world.forEachObject(
      [&](engine::GameObject& o) {
        if (!o.getComponent<engine::Collider2D>() || !wanted(o)) return true;
        found = &o;
        return false;
      },
      false);
  return found;
}
}  // namespace

Autoplayer::Autoplayer(std::string mode, int stage, int days, unsigned seed, PlayerInput input)
    : mode_(std::move(mode)), input_(input), stage_(stage), days_(days), seedState_(seed * 2654435761u + 1) {}

bool Autoplayer::sloppyNow() {
  if (mode_ != "sloppy") return false;
  // Its own small generator: the player's whims must not shift the game's random draws.
  seedState_ = seedState_ * 1664525u + 1013904223u;
  return (seedState_ >> 16) % 3 == 0;
}

void Autoplayer::tapScreen(GameSession& s, engine::Vec2 screen) {
  s.input().press(screen);
  s.frame();
  s.input().release();
  cooldown_ = kPause;
}

void Autoplayer::pressKey(GameSession& s, int action) {
  const engine::Key key = routeKey(input_, static_cast<engine::NavAction>(action));
  s.input().pressKey(key);
  s.frame();
  s.input().releaseKey(key);
}

bool Autoplayer::use(GameSession& s, engine::GameObject& object, engine::Vec2 screen) {
  if (input_ == PlayerInput::Pointer) {
    tapScreen(s, screen);
    return true;
  }
  return steerTo(s, object);
}

// One key a tick: the first brings the ring up, then arrows towards the object, then confirm.
bool Autoplayer::steerTo(GameSession& s, const engine::GameObject& object) {
  auto* focus = s.world().service<engine::FocusNavigator>();
  if (!focus) return false;
  const KeyStep step = nextKeyTowards(*focus, object, input_);
  if (step.kind == KeyStep::Unreachable) {
    cooldown_ = 5;  // not reachable yet (still sliding in, covered): look again soon
    return false;
  }
  pressKey(s, static_cast<int>(step.action));
  // After the ring's first key, a person's next key; after confirm, a moment for the tap to land.
  cooldown_ = step.kind == KeyStep::Confirm ? kPause : step.kind == KeyStep::Move ? 3 : 2;
  return step.kind == KeyStep::Confirm;
}

engine::Button* Autoplayer::findButton(GameSession& s, const std::string& message, const std::string& argument,
                                       bool anyArgument) {
  engine::Button* found = nullptr;
  s.world().forEachObject(
      [&](engine::GameObject& o) {
        auto* b = o.getComponent<engine::Button>();
        if (b && b->isActiveAndEnabled() && b->interactable && b->message == message &&
            (anyArgument || b->argument == argument)) {
          found = b;
          return false;
        }
        return true;
      },
      false);
  return found;
}

bool Autoplayer::tapButton(GameSession& s, const std::string& message, const std::string& argument, bool anyArgument) {
  engine::Button* found = findButton(s, message, argument, anyArgument);
  if (!found) return false;
  auto rect = engine::UISystem::screenRect(found->gameObject());
  if (!rect) return false;
  return use(s, found->gameObject(), rect->center());
}

bool Autoplayer::touchObject(GameSession& s, engine::GameObject& object) {
  auto* collider = object.getComponent<engine::Collider2D>();
  engine::Camera* cam = engine::Camera::main(s.world());
  if (!collider || !cam) return false;
  const engine::Vec2 p = object.transform.worldMatrix().apply(collider->offset);
  const engine::Vec2 screen = cam->worldToScreen({p.x, p.y, 0});
  // Something of the interface still lies over it (the goods panel sliding away): wait.
  if (auto* ui = s.world().service<engine::UISystem>(); ui && ui->isOverUI(screen)) {
    cooldown_ = 5;
    return false;
  }
  return use(s, object, screen);
}

void Autoplayer::tick(GameSession& s) {
  watchProgress(s);
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (s.world().find("MainGameManager"))
    playDay(s);
  else
    playMenus(s);
}

// Game time, unscaled: a popup that froze the clock and never closed is stuck too.
void Autoplayer::watchProgress(GameSession& s) {
  std::string now = s.world().presentSceneName() + "|" + std::to_string(daysPlayed_);
  std::string where = s.world().presentSceneName();
  if (engine::GameObject* host = s.world().find("MainGameManager"))
    if (auto* mg = host->getComponent<game::MainGameScript>()) {
      const char* state = game::MainGameScript::stateName(mg->gameState);
      now += std::string("|") + state + "|" + mg->guideObjName + "|" + std::to_string(mg->GuestCount) +
             (mg->isPause ? "|paused" : "");
      where += std::string(": ") + state + (mg->guideObjName.empty() ? "" : ", waiting for " + mg->guideObjName) +
               (mg->isPause ? ", paused" : "");
      auto work = [&](size_t role) { return mg->mainGameObjects.size() > role ? mg->mainGameObjects[role].get() : nullptr; };
      if (engine::GameObject* candy = work(8))
        if (auto* som = candy->getComponent<game::BSomScript>()) now += "|som" + std::to_string(som->idx);
      if (engine::GameObject* holder = work(9); holder && holder->childCount() > 0)
        if (auto* deco = holder->child(0)->getComponent<game::DecoScript>())
          now += "|deco" + std::to_string(static_cast<int>(deco->decoState)) + "/" + std::to_string(deco->curGuideCount) + "/" + std::to_string(deco->SubIndex);
    }
  if (now != progress_) {
    progress_ = std::move(now);
    stillFor_ = 0;
    return;
  }
  stillFor_ += s.frameSeconds();
  if (stillFor_ >= kStuckSeconds && stuck_.empty()) {
    stuck_ = "stuck for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in " + where;
    s.events().emit("error", {{"what", "the built-in player is " + stuck_}});
  }
}

void Autoplayer::playMenus(GameSession& s) {
  resultSeen_ = false;
  const std::string& scene = s.world().presentSceneName();
  if (scene == "TitleScene") {
    tapButton(s, "NextScene", "", true);
  } else if (scene == "Menu1Scene") {
    if (stage_ >= 0 && daysPlayed_ == 0 && findButton(s, "btnDirectMove", std::to_string(stage_))) {
      if (tapButton(s, "btnDirectMove", std::to_string(stage_))) stage_ = -1;  // chosen once; later days follow the menu
      return;
    }
    tapButton(s, "btnStartGame", "", true);
  }
}

void Autoplayer::playDay(GameSession& s) {
  engine::GameObject* host = s.world().find("MainGameManager");
  auto* mg = host ? host->getComponent<game::MainGameScript>() : nullptr;
  game::GameManager* gm = game::GameManager::Instance();
  if (!mg || !gm) return;

  if (mg->ResultObject && mg->ResultObject->activeInHierarchy()) {
    finishDay(s);
    return;
  }
  if (mg->isPause && mg->gameState != GS::STAY && mg->gameState != GS::DECO) return;
  if (waitForNewState(*mg)) return;

  const int guest = std::clamp(mg->GuestCount, 0, 4);
  const int goods = gm->orderD[guest].CandyKind;
  if (decidedFor_ != guest) {
    decidedFor_ = guest;
    wrongThisOrder_ = sloppyNow();
  }

  switch (mg->gameState) {
    case GS::GOODSSELECT: pickGoods(s, *mg, goods); return;
    case GS::STAY: playStay(s, *mg, *gm, goods); return;
    case GS::DECO: decorate(s); return;
    default: liftFinger(s); return;
  }
}

// The result panel: the day is done. A look at the candies first, then a picture of the day's
// result for the record once the panel has settled, then back to the menu (or the end).
void Autoplayer::finishDay(GameSession& s) {
  if (!resultSeen_) {
    resultSeen_ = true;
    ++daysPlayed_;
    cooldown_ = 90;
    return;
  }
  if (Recorder* rec = s.recorder()) rec->requestShot("result_day" + std::to_string(daysPlayed_));
  if (days_ > 0 && daysPlayed_ >= days_) {
    s.frame();  // the picture is taken after this frame is drawn
    engine::Application::quit(0);
    return;
  }
  // With keys the wait comes after the confirm, not after each step towards the button.
  if (tapButton(s, "btnMainMenu", "", true) || input_ == PlayerInput::Pointer) cooldown_ = 30;
}

// A person waits for what a new step shows (the goods panel slides in) before touching it.
bool Autoplayer::waitForNewState(const game::MainGameScript& mg) {
  if (static_cast<int>(mg.gameState) == lastState_) return false;
  lastState_ = static_cast<int>(mg.gameState);
  if (mg.gameState != GS::GOODSSELECT) return false;
  cooldown_ = 45;
  return true;
}

void Autoplayer::pickGoods(GameSession& s, const game::MainGameScript& mg, int goods) {
  auto* panel = mg.CandySelect ? mg.CandySelect->getComponent<game::SelectCandyScript>() : nullptr;
  if (!panel) return;
  int button = -1;
  for (int i = 0; i < game::SelectCandyScript::kButtons; ++i)
    if (panel->listGoods[i] == goods) button = i;
  const int shown = static_cast<int>(panel->listSelectObjects.size());
  auto visible = [&](int i) {
    return i >= 0 && i < shown && panel->listSelectObjects[i] && panel->listSelectObjects[i]->activeInHierarchy();
  };
  if (wrongThisOrder_ && button >= 0) {
    // A wrong goods, but one that is on the panel (a stage may hide a button).
    for (int step = 1; step < game::SelectCandyScript::kButtons; ++step) {
      const int other = (button + step) % game::SelectCandyScript::kButtons;
      if (visible(other)) {
        button = other;
        break;
      }
    }
  }
  if (!visible(button)) return;
  engine::GameObject* b = panel->listSelectObjects[button].get();
  if (!b) return;
  if (auto rect = engine::UISystem::screenRect(*b)) use(s, *b, rect->center());
}

// The stand waits for one thing at a time: the sugar, the chopsticks, then the spin.
void Autoplayer::playStay(GameSession& s, const game::MainGameScript& mg, const game::GameManager& gm, int goods) {
  if (mg.guideObjName == "sugar") pickSugar(s, mg, gm, goods);
  else if (mg.guideObjName == "chopsticks") takeChopsticks(s);
  else if (mg.guideObjName == "make") swing(s);
}

void Autoplayer::pickSugar(GameSession& s, const game::MainGameScript& mg, const game::GameManager& gm, int goods) {
  const int wanted = goods > 0 ? gm.getOrderColor(goods - 1) : -1;
  int bin = wanted < 0 ? 4 : -1;
  for (int k = 0; k < 4 && bin < 0; ++k) {
    auto* sugar = mg.SugarObject.size() > size_t(k) && mg.SugarObject[k]
                      ? mg.SugarObject[k]->getComponent<game::SugarScript>()
                      : nullptr;
    if (sugar && sugar->getColorIdx() == wanted) bin = k;
  }
  if (wrongThisOrder_ && bin >= 0) bin = (bin + 2) % 5;
  if (bin < 0) {
    // The ordered colour is not on a bin: deal the sugars again.
    const bool dealt = mg.SugarObject.size() > 5 && mg.SugarObject[5] && touchObject(s, *mg.SugarObject[5].get());
    if (dealt || input_ == PlayerInput::Pointer) cooldown_ = 30;
    return;
  }
  if (mg.SugarObject[bin]) touchObject(s, *mg.SugarObject[bin].get());
}

void Autoplayer::takeChopsticks(GameSession& s) {
  engine::GameObject* sticks = firstTouchable(s.world(), [](engine::GameObject& o) {
    auto* b = o.getComponent<game::BaseObjectScript>();
    return b && b->objKind == "Chopsticks";
  });
  if (sticks) touchObject(s, *sticks);
}

// A drag held over from the spin is lifted first; then the first open guide point is touched.
void Autoplayer::decorate(GameSession& s) {
  if (dragFrame_ >= 0 || spinHeld_) {
    liftFinger(s);
    cooldown_ = kPause;
    return;
  }
  engine::GameObject* open = firstTouchable(s.world(), [](engine::GameObject& o) {
    auto* g = o.getComponent<game::GuidePosScript>();
    return g && g->isActiveAndEnabled() && g->bTouch && !g->GuideTouchClick;
  });
  if (open) touchObject(s, *open);
}

// Ends a spin drag, if one is held (with keys: lets go of Return, or of the trigger).
void Autoplayer::liftFinger(GameSession& s) {
  if (spinHeld_) {
    if (input_ == PlayerInput::Controller) s.input().setSpin(0);
    else s.input().releaseKey(routeKey(input_, engine::NavAction::Confirm));
    spinHeld_ = false;
  }
  if (dragFrame_ < 0) return;
  s.input().release();
  dragFrame_ = -1;
}

// A controller's trigger pulled all the way; on a keyboard, the focus brought to the candy and
// Return held there.
void Autoplayer::holdSpin(GameSession& s) {
  if (spinHeld_) return;
  if (input_ == PlayerInput::Controller) {
    s.input().setSpin(1);
    spinHeld_ = true;
    return;
  }
  auto* focus = s.world().service<engine::FocusNavigator>();
  engine::GameObject* candy = nullptr;
  if (engine::GameObject* host = s.world().find("MainGameManager"))
    if (auto* mg = host->getComponent<game::MainGameScript>(); mg && mg->mainGameObjects.size() > 8)
      candy = mg->mainGameObjects[8].get();
  if (!focus || !candy) return;
  if (focus->ringShown() && focus->focused() == candy) {
    s.input().pressKey(routeKey(input_, engine::NavAction::Confirm));
    spinHeld_ = true;
    return;
  }
  steerTo(s, *candy);
}

// Swings a finger across the candy as a person does: down inside the band, sweeps from side to
// side within it, up, and down again. Measured from the present screen every frame, so a screen
// that has just changed shape (a window resized in the middle of the spin) gets a swing of its
// own size; a stroke that went down where it did not count is lifted soon after.
void Autoplayer::swing(GameSession& s) {
  if (input_ != PlayerInput::Pointer) {
    holdSpin(s);
    return;
  }
  const engine::Vec2 size = s.screenSize();
  const float middle = static_cast<float>(static_cast<int>(size.x) / 2);
  const float reach = kSwing * engine::designScale(size);
  const float y = size.y * 0.5f;
  if (dragFrame_ < 0) {
    s.input().press({middle - reach, y});
    dragFrame_ = 0;
    return;
  }
  ++dragFrame_;
  if (dragFrame_ >= kSweepFrames * kSweepsPerStroke) {
    s.input().release();
    dragFrame_ = -1;
    cooldown_ = 2;
    return;
  }
  s.input().move({(dragFrame_ / kSweepFrames) % 2 == 0 ? middle + reach : middle - reach, y});
}

}  // namespace app
