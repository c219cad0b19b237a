#include "app/Monkey.h"

#include <algorithm>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/KeyRoute.h"
#include "engine/core/EventLog.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/UISystem.h"
#include "game/core/TransitionScript.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"
#include "game/frontend/PopupStoreExitScript.h"
#include "game/frontend/TitleManagerScript.h"
#include "game/services/ScreenShare.h"
#include "game/shop/MainGameScript.h"

namespace app {
namespace {

constexpr engine::Key kKeys[] = {engine::Key::Escape, engine::Key::H, engine::Key::S};

// The object a button's message goes to: its target, else its own object.
engine::GameObject& receiver(engine::Button& b) { return b.target ? *b.target.get() : b.gameObject(); }

template <class Handler>
bool sendsTo(engine::Button& b, const char* message) {
  return b.message == message && receiver(b).getComponent<Handler>() != nullptr;
}

bool onScreen(GameSession& s, engine::Vec2 p) {
  const engine::Vec2 size = s.screenSize();
  return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

// The present day's controller, or null outside a day.
game::MainGameScript* dayController(GameSession& s) {
  engine::GameObject* host = s.world().find("MainGameManager");
  return host ? host->getComponent<game::MainGameScript>() : nullptr;
}

}  // namespace

Monkey::Monkey(unsigned seed, double seconds, PlayerInput input)
    : seed_(seed), seconds_(seconds), input_(input), rng_(seed * 2246822519u + 7u) {}

Monkey::~Monkey() = default;

float Monkey::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
int Monkey::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

// =============================================================================================
// What a player sees
// =============================================================================================

std::vector<Monkey::Target> Monkey::tappableButtons(GameSession& s) {
  std::vector<Target> found;
  auto* ui = s.world().service<engine::UISystem>();
  if (!ui) return found;
  s.world().forEachObject(
      [&](engine::GameObject& o) {
        auto* b = o.getComponent<engine::Button>();
        if (!b || !b->isInteractable()) return true;
        auto rect = engine::UISystem::screenRect(o);
        if (!rect || rect->w <= 0 || rect->h <= 0) return true;
        const engine::Vec2 at = rect->center();
        if (!onScreen(s, at)) return true;
        // Something lies over it (a popup, a panel): a player cannot reach it there.
        if (ui->hitTest(at).selectable != b) return true;
        found.push_back({b, at});
        return true;
      },
      false);
  return found;
}

bool Monkey::wouldQuit(GameSession& s, engine::Vec2 screen) {
  auto* ui = s.world().service<engine::UISystem>();
  if (!ui) return false;
  auto* b = dynamic_cast<engine::Button*>(ui->hitTest(screen).selectable);
  return b && b->isInteractable() && sendsTo<game::PopupExitScript>(*b, "onConfirm");
}

void Monkey::look(GameSession& s, std::set<std::string>& visited) {
  visited.insert(s.world().presentSceneName());
  s.world().forEachObject(
      [&](engine::GameObject& o) {
        if (o.getComponent<game::PopupExitScript>()) visited.insert("popup:PopupExitScript");
        if (o.getComponent<game::PopupSetScript>()) visited.insert("popup:PopupSetScript");
        if (o.getComponent<game::PopupStoreExitScript>()) visited.insert("popup:PopupStoreExitScript");
        if (auto* share = o.getComponent<game::ScreenShare>(); share && share->cameraObject &&
                                                               share->cameraObject->activeInHierarchy())
          visited.insert("photo");
        if (auto* day = o.getComponent<game::MainGameScript>(); day && day->ResultObject &&
                                                                day->ResultObject->activeInHierarchy())
          visited.insert("result");
        return true;
      },
      false);
}

std::string Monkey::describeScreen(GameSession& s) {
  std::set<std::string> seen;
  look(s, seen);
  seen.erase(s.world().presentSceneName());
  std::string text = "scene " + s.world().presentSceneName();
  if (const auto* t = game::TransitionScript::Instance(); t && t->TransitionMode == 1) text += ", covered";
  for (const std::string& what : seen) text += ", " + what;
  text += "; buttons in view:";
  const auto buttons = tappableButtons(s);
  if (buttons.empty()) text += " none";
  for (const Target& t : buttons) {
    text += " " + t.button->gameObject().name + "(" + t.button->message;
    if (!t.button->argument.empty()) text += " " + t.button->argument;
    text += ")";
  }
  return text;
}

// =============================================================================================
// The play
// =============================================================================================

void Monkey::planWait(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back([](GameSession&) {});
}

void Monkey::planTap(engine::Vec2 at, int pauseAfter) {
  steps_.push_back([this, at](GameSession& s) {
    if (wouldQuit(s, at)) return;  // a tester does not end the game
    s.input().press(at);
    held_ = true;
    ++taps_;
  });
  steps_.push_back([this](GameSession& s) {
    if (held_) s.input().release();
    held_ = false;
  });
  planWait(pauseAfter);
}

void Monkey::planKey(int key) {
  const engine::Key k = kKeys[key];
  steps_.push_back([this, k](GameSession& s) {
    s.input().pressKey(k);
    ++keys_;
  });
  steps_.push_back([k](GameSession& s) { s.input().releaseKey(k); });
}

void Monkey::planDrag(engine::Vec2 from, engine::Vec2 to, int frames) {
  steps_.push_back([this, from](GameSession& s) {
    if (wouldQuit(s, from)) return;
    s.input().press(from);
    held_ = true;
    ++drags_;
  });
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // Now and then a wiggle across the path, as a finger spinning the machine does.
    const float wiggle = (i / 6) % 2 == 0 ? 1.0f : -1.0f;
    const engine::Vec2 p = from + (to - from) * t + engine::Vec2{0, wiggle * 20.0f};
    steps_.push_back([this, p](GameSession& s) {
      if (held_) s.input().move(p);
    });
  }
  steps_.push_back([this](GameSession& s) {
    if (held_) s.input().release();
    held_ = false;
  });
}

// A key (a controller's button) held for some frames; confirm is skipped where it would quit.
void Monkey::planNav(engine::Key key, int holdFrames) {
  steps_.push_back([this, key](GameSession& s) {
    if (key == engine::Key::Return || key == engine::Key::Space || key == engine::Key::PadA) {
      auto* focus = s.world().service<engine::FocusNavigator>();
      engine::GameObject* on = focus ? focus->focused() : nullptr;
      if (on)
        if (auto r = engine::UISystem::screenRect(*on); r && wouldQuit(s, r->center())) return;
    }
    s.input().pressKey(key);
    ++keys_;
  });
  planWait(holdFrames);
  steps_.push_back([key](GameSession& s) { s.input().releaseKey(key); });
}

void Monkey::planKeys() {
  const bool pad = input_ == PlayerInput::Controller;
  const engine::Key arrows[] = {pad ? engine::Key::PadUp : engine::Key::Up, pad ? engine::Key::PadDown : engine::Key::Down,
                                pad ? engine::Key::PadLeft : engine::Key::Left,
                                pad ? engine::Key::PadRight : engine::Key::Right};
  const engine::Key confirm = pad ? engine::Key::PadA : (chance(0.5) ? engine::Key::Return : engine::Key::Space);
  const double roll = uniform(0, 1);
  if (roll < 0.5) {
    // A run of moves, now quick, now slow.
    const int moves = between(1, 6);
    for (int i = 0; i < moves; ++i) {
      planNav(arrows[between(0, 3)], 0);
      planWait(between(1, 10));
    }
  } else if (roll < 0.8) {
    const int presses = chance(0.3) ? between(2, 5) : 1;
    for (int i = 0; i < presses; ++i) {
      planNav(confirm, 0);
      planWait(i + 1 < presses ? between(0, 3) : between(4, 30));
    }
  } else if (roll < 0.9) {
    // Held: on the candy a spin; a controller's trigger pulled as well.
    const int frames = between(10, 120);
    if (pad) {
      steps_.push_back([this](GameSession& g) {
        g.input().setSpin(uniform(0.2f, 1.0f));
        ++keys_;
      });
      planWait(frames);
      steps_.push_back([](GameSession& g) { g.input().setSpin(0); });
    } else {
      planNav(confirm, frames);
    }
    planWait(between(1, 15));
  } else if (roll < 0.96 || pad) {
    planNav(pad ? engine::Key::PadB : engine::Key::Escape, 0);
    planWait(between(1, 30));
  } else {
    planKey(chance(0.5) ? 1 : 2);
    planWait(between(1, 30));
  }
}

void Monkey::plan(GameSession& s) {
  if (input_ != PlayerInput::Pointer) {
    planKeys();
    return;
  }
  const engine::Vec2 size = s.screenSize();
  const double roll = uniform(0, 1);
  if (roll < 0.32) {
    planButtonTaps(s);
  } else if (roll < 0.52) {
    planWorldTouches(s);
  } else if (roll < 0.78) {
    planTap(anywhere(size), between(1, 25));
  } else if (roll < 0.90) {
    const engine::Vec2 from = anywhere(size);
    const engine::Vec2 to = chance(0.5) ? anywhere(size) : engine::Vec2{size.x - from.x, from.y};
    planDrag(from, to, between(4, 90));
    planWait(between(1, 15));
  } else if (roll < 0.96) {
    planKey(0);
    planWait(between(1, 30));
  } else {
    planKey(chance(0.5) ? 1 : 2);
    planWait(between(1, 30));
  }
}

engine::Vec2 Monkey::anywhere(engine::Vec2 size) { return {uniform(0, size.x - 1), uniform(0, size.y - 1)}; }

// A button in view; often mashed.
void Monkey::planButtonTaps(GameSession& s) {
  const auto buttons = tappableButtons(s);
  if (buttons.empty()) {
    planTap(anywhere(s.screenSize()), between(2, 20));
    return;
  }
  const Target& t = buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
  const int taps = chance(0.35) ? between(2, 8) : 1;
  for (int i = 0; i < taps; ++i) planTap(t.at, i + 1 < taps ? between(0, 3) : between(4, 30));
}

// Something in the world that takes a touch: a bin, the sticks, a guide point.
void Monkey::planWorldTouches(GameSession& s) {
  std::vector<engine::Vec2> points;
  if (engine::Camera* cam = engine::Camera::main(s.world())) {
    s.world().forEachObject(
        [&](engine::GameObject& o) {
          auto* c = o.getComponent<engine::Collider2D>();
          if (!c || !c->isActiveAndEnabled()) return true;
          const engine::Vec2 p = o.transform.worldMatrix().apply(c->offset);
          const engine::Vec2 at = cam->worldToScreen({p.x, p.y, 0});
          if (onScreen(s, at)) points.push_back(at);
          return true;
        },
        false);
  }
  if (points.empty()) {
    planTap(anywhere(s.screenSize()), between(2, 20));
    return;
  }
  const engine::Vec2 at = points[static_cast<size_t>(between(0, static_cast<int>(points.size()) - 1))];
  const int taps = chance(0.3) ? between(2, 6) : 1;
  for (int i = 0; i < taps; ++i) planTap(at, i + 1 < taps ? between(0, 3) : between(4, 30));
}

// Whatever a player handed over or a plan cut short still holds: keys, the trigger.
void Monkey::letGo(GameSession& s) {
  if (input_ == PlayerInput::Pointer) return;
  for (engine::Key k : {engine::Key::Return, engine::Key::Space, engine::Key::PadA})
    if (s.input().keyHeld(k)) s.input().releaseKey(k);
  if (s.input().spinStrength() > 0) s.input().setSpin(0);
}

void Monkey::beginPhase(GameSession& s, bool player) {
  steps_.clear();
  letGo(s);
  if (held_) s.input().release();
  held_ = false;
  const double now = s.world().clock().unscaledTime();
  if (player) {
    // A fresh player each time: the last one's half-done drag must not carry over.
    player_ = std::make_unique<Autoplayer>(chance(0.5) ? "good" : "sloppy", -1, 0, seed_ + handovers_, input_);
    ++handovers_;
    phaseEnds_ = now + uniform(20, 150);
  } else {
    player_.reset();
    phaseEnds_ = now + uniform(5, 45);
  }
}

void Monkey::tick(GameSession& s) {
  if (done_) return;
  const double now = s.world().clock().unscaledTime();
  if (!started_) {
    started_ = true;
    startTime_ = now;
    s.events().emit("monkey", {{"phase", "start"}, {"seed", seed_}, {"seconds", seconds_}});
    beginPhase(s, false);
  }
  if (s.world().clock().frameCount() >= lastLook_ + 15) {
    lastLook_ = s.world().clock().frameCount();
    look(s, visited_);
  }
  if (now - startTime_ >= seconds_) {
    finish(s);
    return;
  }
  if (now >= phaseEnds_) beginPhase(s, !player_ && chance(0.45));
  if (player_) {
    player_->tick(s);
    return;
  }
  if (steps_.empty()) plan(s);
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(s);
}

void Monkey::finish(GameSession& s) {
  done_ = true;
  steps_.clear();
  player_.reset();
  letGo(s);
  if (held_) s.input().release();
  held_ = false;
  look(s, visited_);
  nlohmann::json visited = nlohmann::json::array();
  for (const std::string& v : visited_) visited.push_back(v);
  s.events().emit("monkey", {{"phase", "played"},
                             {"seed", seed_},
                             {"visited", visited},
                             {"taps", taps_},
                             {"drags", drags_},
                             {"keys", keys_},
                             {"handovers", handovers_}});
}

// =============================================================================================
// The way back to the menu
// =============================================================================================

namespace {

void runFrames(GameSession& s, int n) {
  for (int i = 0; i < n && !s.finished(); ++i) s.frame();
}

// A tap or a key as a person gives one: down for a frame, then a moment for the game to answer.
void tapAndWait(GameSession& s, engine::Vec2 at) {
  s.input().press(at);
  runFrames(s, 1);
  s.input().release();
  runFrames(s, 20);
}

void keyAndWait(GameSession& s, engine::Key k, int frames = 20) {
  s.input().pressKey(k);
  runFrames(s, 1);
  s.input().releaseKey(k);
  runFrames(s, frames);
}

template <class Wanted>
const Monkey::Target* findTarget(const std::vector<Monkey::Target>& buttons, Wanted&& wanted) {
  for (const Monkey::Target& t : buttons)
    if (wanted(*t.button)) return &t;
  return nullptr;
}

// The stage menu as a person wants it: nothing over it, its start button in view.
bool atTheStageMenu(GameSession& s, const std::vector<Monkey::Target>& buttons) {
  const game::MainMenuScript* menu = nullptr;
  s.world().forEachObject(
      [&](engine::GameObject& o) {
        menu = o.getComponent<game::MainMenuScript>();
        return menu == nullptr;
      },
      false);
  const bool startInView = findTarget(buttons, [](engine::Button& b) { return b.message == "btnStartGame"; });
  return menu && !menu->isPause && startInView;
}

// Close what is open, leave what leads away from the menu; the first that applies.
const Monkey::Target* wayBack(GameSession& s, const std::string& scene, const std::vector<Monkey::Target>& buttons) {
  const Monkey::Target* t =
      findTarget(buttons, [](engine::Button& b) { return sendsTo<game::PopupExitScript>(b, "onCancel"); });
  if (!t) t = findTarget(buttons, [](engine::Button& b) { return b.message == "CameraButton" && b.argument == "3"; });
  if (!t) t = findTarget(buttons, [](engine::Button& b) { return sendsTo<game::PopupSetScript>(b, "btnExit"); });
  if (!t) t = findTarget(buttons, [](engine::Button& b) { return sendsTo<game::PopupStoreExitScript>(b, "onConfirm"); });
  if (!t) t = findTarget(buttons, [](engine::Button& b) { return b.message == "btnMainMenu"; });
  if (!t && scene == "MainGameScene") {
    game::MainGameScript* day = dayController(s);
    if (!day || !day->isPause)
      t = findTarget(buttons, [](engine::Button& b) { return sendsTo<game::MainGameScript>(b, "btnExit"); });
  }
  return t;
}

// The title under its cover, waiting for its key.
bool titleCovered() {
  const auto* cover = game::TransitionScript::Instance();
  return cover && cover->TransitionMode == 1 && !cover->bTransition;
}

}  // namespace

bool Monkey::useByKeys(GameSession& s, engine::GameObject& object) {
  auto* focus = s.world().service<engine::FocusNavigator>();
  const KeyStep step = focus ? nextKeyTowards(*focus, object, input_) : KeyStep{};
  if (step.kind == KeyStep::Unreachable) {
    runFrames(s, 5);  // still sliding in or covered: look again in a moment
    return false;
  }
  // The keys on the way come as quickly as a person's; after confirm the game answers.
  keyAndWait(s, routeKey(input_, step.action), step.kind == KeyStep::Confirm ? 20 : 3);
  return step.kind == KeyStep::Confirm;
}

std::string Monkey::findTheMenu(GameSession& s, double limitSeconds) {
  const bool byKeys = input_ != PlayerInput::Pointer;
  const engine::Key back = routeKey(input_, engine::NavAction::Back);
  if (byKeys) {
    letGo(s);
  } else {
    s.input().release();
    for (engine::Key k : kKeys) s.input().releaseKey(k);
  }
  const double start = s.world().clock().unscaledTime();
  double lastProgress = start;
  bool uncoverTried = false;
  runFrames(s, 1);
  while (!s.finished()) {
    const double now = s.world().clock().unscaledTime();
    if (now - start > limitSeconds) break;
    const std::string& scene = s.world().presentSceneName();
    const auto buttons = tappableButtons(s);
    if (scene == "Menu1Scene" && atTheStageMenu(s, buttons)) {
      s.events().emit("monkey", {{"phase", "menu"}, {"seconds", now - start}});
      return "";
    }
    const Target* t = wayBack(s, scene, buttons);
    if (!t && scene == "TitleScene") {
      if (titleCovered()) {
        // The title's own key uncovers the screen; when it does not, something unseen holds the
        // title (its quit popup, opened behind the cover): the back key closes that first.
        // A controller has no S: its back button is all it has here.
        const bool uncover = !uncoverTried && input_ != PlayerInput::Controller;
        keyAndWait(s, uncover ? engine::Key::S : back);
        uncoverTried = !uncoverTried;
        continue;
      }
      t = findTarget(buttons, [](engine::Button& b) { return b.message == "NextScene"; });
    }
    if (t && !byKeys) {
      tapAndWait(s, t->at);
      lastProgress = s.world().clock().unscaledTime();
      continue;
    }
    if (t) {
      if (useByKeys(s, t->button->gameObject())) lastProgress = s.world().clock().unscaledTime();
      continue;
    }
    // Nothing to tap: wait a moment (a splash, a transition, an animation); when nothing comes of
    // waiting, try the back key in a day, which asks whether to leave it.
    if (scene == "MainGameScene" && s.world().clock().unscaledTime() - lastProgress > 10) {
      keyAndWait(s, back);
      lastProgress = s.world().clock().unscaledTime();
      continue;
    }
    runFrames(s, 10);
  }
  if (s.finished()) return "the game ended in " + s.world().presentSceneName();
  const std::string screen = describeScreen(s);
  s.events().emit("monkey", {{"phase", "stuck"}, {"scene", s.world().presentSceneName()}, {"screen", screen}});
  return "stuck in " + s.world().presentSceneName() + " (" + screen + ")";
}

}  // namespace app
