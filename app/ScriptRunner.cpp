#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "engine/core/EventLog.h"
#include "engine/core/Handle.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/UISystem.h"
#include "game/deco/GuidePosScript.h"

namespace app {
namespace {

// Frames that cover `seconds`, rounded by `round`; kept within an int (the parser bounds
// durations, this keeps the conversion defined whatever reaches it).
template <typename Round>
int framesFor(double seconds, double frameSeconds, Round round) {
  const double frames = round(seconds / frameSeconds);
  if (!(frames > 0)) return 0;
  return frames >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(frames);
}

class Runner {
 public:
  explicit Runner(GameSession& s) : s_(s) {}

  const std::string& failure() const { return failure_; }

  // Advances one frame (the built-in player acting first, when it plays); false when the game
  // has ended (quit or a broken scene).
  bool frame() {
    if (s_.finished()) return false;
    if (watchGuides_) reportNewGuides();
    if (player_) {
      player_->tick(s_);  // a tap steps a frame of its own
      if (s_.finished()) return false;
      if (!player_->stuck().empty()) {
        failure_ = "the built-in player is " + player_->stuck();
        return false;
      }
    }
    s_.frame();
    return !s_.finished();
  }

  // Advances frames for this much virtual time.
  bool advance(double seconds) {
    const int frames = framesFor(seconds, s_.frameSeconds(), [](double f) { return std::ceil(f - 1e-9); });
    for (int i = 0; i < frames; ++i)
      if (!frame()) return false;
    return true;
  }

  // Runs one step through its kind's handler; empty text on success, else why it failed.
  std::string run(const ScriptStep& step) { return (this->*handlerFor(step.kind))(step); }

 private:
  using Handler = std::string (Runner::*)(const ScriptStep&);
  struct StepHandler {
    ScriptStep::Kind kind;
    Handler handler;
  };
  static Handler handlerFor(ScriptStep::Kind kind);

  // A design-screen point of the step (numbers i and i + 1) on the present screen.
  engine::Vec2 pointOf(const ScriptStep& step, size_t i) const {
    return s_.designToScreen({float(step.numbers[i]), float(step.numbers[i + 1])});
  }

  // A press and a release, a frame each, as a finger's tap.
  void tapAt(engine::Vec2 screen) {
    s_.input().press(screen);
    frame();
    s_.input().release();
    frame();
  }

  std::string load(const ScriptStep& step) {
    if (!s_.scenes().loadSceneNow(step.words[0])) return "cannot load scene '" + step.words[0] + "'";
    return "";
  }

  std::string wait(const ScriptStep& step) {
    advance(step.numbers[0]);
    return "";
  }

  std::string tap(const ScriptStep& step) {
    tapAt(pointOf(step, 0));
    return "";
  }

  std::string click(const ScriptStep& step) {
    s_.input().press(pointOf(step, 0));
    s_.input().release();
    frame();
    return "";
  }

  std::string press(const ScriptStep& step) {
    s_.input().press(pointOf(step, 0));
    frame();
    return "";
  }

  std::string move(const ScriptStep& step) {
    s_.input().move(pointOf(step, 0));
    frame();
    return "";
  }

  std::string release(const ScriptStep&) {
    s_.input().release();
    frame();
    return "";
  }

  std::string drag(const ScriptStep& step) {
    engine::Input& in = s_.input();
    const engine::Vec2 a = pointOf(step, 0), b = pointOf(step, 2);
    const int frames = std::max(1, framesFor(step.numbers[4], s_.frameSeconds(), [](double f) { return std::round(f); }));
    in.press(a);
    frame();
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / frames;
      in.move(a + (b - a) * t);
      if (!frame()) break;
    }
    in.release();
    frame();
    return "";
  }

  std::string touch(const ScriptStep& step) {
    engine::GameObject* o = findActive(step.words[0]);
    if (!o) return "no active object '" + step.words[0] + "'";
    auto* c = o->getComponent<engine::Collider2D>();
    if (!c) return "object '" + step.words[0] + "' has no collider";
    if (!s_.worldToScreen) return "touch needs a camera";
    tapAt(s_.worldToScreen(o->transform.worldMatrix().apply(c->offset)));
    return "";
  }

  std::string button(const ScriptStep& step) { return tapButton(step.words[0]); }

  std::string key(const ScriptStep& step) {
    const engine::Key key = engine::keyFromName(step.words[0]);
    if (key == engine::Key::Unknown) return "unknown key '" + step.words[0] + "'";
    s_.input().pressKey(key);
    frame();
    s_.input().releaseKey(key);
    frame();
    return "";
  }

  std::string send(const ScriptStep& step) {
    engine::GameObject* o = s_.world().find(step.words[0], true);
    if (!o) return "no object '" + step.words[0] + "'";
    s_.events().emit("message", {{"object", o->name}, {"name", step.words[1]}, {"text", step.words[2]}});
    if (o->sendMessage(step.words[1], step.words[2]) == 0)
      return "no component of '" + step.words[0] + "' handles '" + step.words[1] + "'";
    frame();
    return "";
  }

  std::string focus(const ScriptStep&) {
    auto* nav = s_.world().service<engine::FocusNavigator>();
    if (!nav) return "focus needs the focus layer";
    nlohmann::json names = nlohmann::json::array();
    for (const auto& t : nav->targets()) names.push_back(t.object->name);
    s_.events().emit("focus", {{"targets", names},
                               {"focused", nav->focused() ? nav->focused()->name : ""},
                               {"ring", nav->ringShown()}});
    return "";
  }

  std::string state(const ScriptStep&) {
    s_.events().emit("state", s_.stateReport ? s_.stateReport() : nlohmann::json::object());
    return "";
  }

  std::string where(const ScriptStep& step) {
    engine::GameObject* o = findActive(step.words[0]);
    if (!o) return "no active object '" + step.words[0] + "'";
    if (!s_.screenRect) return "where needs a screen";
    auto r = s_.screenRect(*o);
    const engine::Vec2 size = s_.screenSize();
    const bool on = r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= size.x && r[1] + r[3] <= size.y;
    nlohmann::json fields{{"object", o->name}, {"x", r[0]}, {"y", r[1]}, {"w", r[2]}, {"h", r[3]},
                          {"onScreen", on}, {"reaches", reaches(*o, {r[0] + r[2] / 2, r[1] + r[3] / 2})}};
    if (const auto touch = engine::UISystem::touchRect(*o)) {
      fields["touchW"] = touch->w;
      fields["touchH"] = touch->h;
    }
    s_.events().emit("where", fields);
    return "";
  }

  std::string shot(const ScriptStep& step) {
    if (!s_.saveShot(step.words[0])) return "cannot take a screenshot (is --record set?)";
    return "";
  }

  std::string resize(const ScriptStep& step) {
    const int w = static_cast<int>(step.numbers[0]), h = static_cast<int>(step.numbers[1]);
    std::string why = s_.resizeScreen(w, h);
    if (!why.empty()) return why;
    const engine::Vec2 got = s_.screenSize();
    s_.events().emit("resize", {{"w", got.x}, {"h", got.y}});
    // One frame, so that the camera and the canvases have taken the new shape.
    frame();
    return "";
  }

  std::string play(const ScriptStep& step) {
    if (step.words[0] == "off") {
      player_.reset();
      if (s_.input().pointerHeld()) s_.input().release();  // a swing it was making ends
    } else {
      player_ = std::make_unique<Autoplayer>(step.words[0], -1, 0, s_.options().seed.value_or(1),
                                             playerInputFromName(s_.options().autoplayInput));
    }
    return "";
  }

  std::string guides(const ScriptStep&) {
    watchGuides_ = true;
    reported_.clear();
    reportNewGuides();
    return "";
  }

  // Whether a touch at a screen point reaches the object: the topmost interface element there is
  // the object or inside it, or, with no interface element there, the object's collider is under
  // the point.
  bool reaches(engine::GameObject& o, engine::Vec2 screen) const {
    engine::World& world = s_.world();
    if (auto* ui = world.service<engine::UISystem>())
      if (engine::GameObject* hit = ui->hitTest(screen).object) {
        for (engine::GameObject* p = hit; p; p = p->parent())
          if (p == &o) return true;
        return false;
      }
    engine::Camera* cam = engine::Camera::main(world);
    if (!cam) return false;
    for (engine::Collider2D* c : engine::Physics2D::overlapPointAll(world, cam->screenToWorld(screen).xy()))
      if (&c->gameObject() == &o) return true;
    return false;
  }

  // Taps the middle of the button as a finger would, through the same pointer route: the step
  // fails, touching nothing, when the button is not interactable or something else of the
  // interface lies over its middle.
  std::string tapButton(const std::string& name) {
    engine::GameObject* o = findActive(name);
    if (!o) return "no active object '" + name + "'";
    auto* button = o->getComponent<engine::Button>();
    if (!button) return "object '" + name + "' is not a button";
    if (!button->isInteractable()) return "button '" + name + "' is not interactable";
    const auto* ui = s_.world().service<engine::UISystem>();
    const auto rect = engine::UISystem::screenRect(*o);
    if (!ui || !rect) return "no interface to tap buttons";
    const engine::Vec2 spot = rect->center();
    const engine::UISystem::Hit hit = ui->hitTest(spot);
    if (hit.selectable != button)
      return "button '" + name + "' is covered by '" + (hit.object ? hit.object->name : std::string("nothing")) +
             "' at its middle";
    s_.input().press(spot);
    frame();
    s_.input().release();
    frame();
    return "";
  }

  // A name, or a slash path from a root; only an active object.
  engine::GameObject* findActive(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') == std::string::npos) return s_.world().find(nameOrPath);
    engine::GameObject* o = s_.world().findPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }

  // Every open guide position not reported yet, and again once its guide effect shows: where
  // its guide is drawn on the screen (the effect's point, or the position itself, where the
  // effect appears, before it shows), whether that spot, the position's collider and the
  // effect's pictures lie on the screen, and whether a touch at the spot reaches the position's
  // own collider through the camera.
  void reportNewGuides() {
    engine::World& world = s_.world();
    engine::Camera* cam = engine::Camera::main(world);
    if (!cam) return;
    std::erase_if(reported_, [](const Reported& r) { return !r.position.get(); });
    world.forEachObject(
        [&](engine::GameObject& o) {
          auto* g = o.getComponent<game::GuidePosScript>();
          if (!g || !g->isActiveAndEnabled() || !g->bTouch || g->GuideTouchClick) return true;
          engine::GameObject* effect = g->guideObject.get();
          if (effect && !effect->activeInHierarchy()) effect = nullptr;
          if (std::any_of(reported_.begin(), reported_.end(),
                          [&](const Reported& r) { return r.position.get() == &o && r.effect.get() == effect; }))
            return true;
          reported_.push_back({&o, effect});
          s_.events().emit("guide", guideFields(o, effect, *cam));
          return true;
        },
        false);
  }

  // A `guide` event's fields for the position `o` showing `effect` (or none yet).
  nlohmann::json guideFields(engine::GameObject& o, engine::GameObject* effect, engine::Camera& cam) const {
    const engine::Vec2 screen = s_.screenSize();
    auto inside = [&](float x, float y) { return x >= 0 && y >= 0 && x <= screen.x && y <= screen.y; };
    auto rectInside = [&](const engine::ScreenRect& r) { return inside(r.x, r.y) && inside(r.x + r.w, r.y + r.h); };
    const engine::Vec3 at = (effect ? effect : &o)->transform.position();
    const engine::Vec2 spot = cam.worldToScreen({at.x, at.y, 0});
    bool hits = false;
    for (engine::Collider2D* c : engine::Physics2D::overlapPointAll(s_.world(), cam.screenToWorld(spot).xy()))
      hits = hits || &c->gameObject() == &o;
    const engine::GameObject* stage = o.parent() ? o.parent()->parent() : nullptr;
    nlohmann::json fields{{"object", o.name}, {"stage", stage ? stage->name : ""}, {"x", spot.x},
                          {"y", spot.y}, {"effect", effect != nullptr}, {"hits", hits}};
    bool onScreen = inside(spot.x, spot.y);
    if (const auto box = engine::UISystem::screenRect(o)) {
      fields["box"] = {box->x, box->y, box->w, box->h};
      onScreen = onScreen && rectInside(*box);
    }
    if (effect)
      if (const auto drawn = engine::UISystem::screenRect(*effect)) {
        fields["drawn"] = {drawn->x, drawn->y, drawn->w, drawn->h};
        onScreen = onScreen && rectInside(*drawn);
      }
    fields["onScreen"] = onScreen;
    return fields;
  }

  static bool matches(const nlohmann::json& fields, const std::map<std::string, std::string>& want) {
    for (auto& [key, value] : want) {
      if (!fields.contains(key)) return false;
      const auto& f = fields[key];
      const std::string text = f.is_string() ? f.get<std::string>() : f.dump();
      if (text != value) return false;
    }
    return true;
  }

  std::string until(const ScriptStep& step) {
    Recorder* rec = s_.recorder();
    if (!rec) return "until needs --record or --events";
    size_t seen = seenEvents_;
    const int frames = framesFor(step.timeout, s_.frameSeconds(), [](double f) { return std::ceil(f); });
    for (int i = 0; i <= frames; ++i) {
      const auto& all = rec->entries();
      for (; seen < all.size(); ++seen) {
        if (all[seen].kind == step.words[0] && matches(all[seen].fields, step.match)) {
          seenEvents_ = seen + 1;
          return "";
        }
      }
      if (i == frames || !frame()) break;
    }
    seenEvents_ = rec->entries().size();
    return "no '" + step.words[0] + "' event" + (step.match.empty() ? "" : " with those fields") + " within " +
           std::to_string(static_cast<int>(step.timeout)) + " s";
  }

  GameSession& s_;
  std::unique_ptr<Autoplayer> player_;  // `play`: the built-in player acts before every frame
  bool watchGuides_ = false;            // `guides`: open guide positions are reported
  struct Reported {
    engine::Handle<engine::GameObject> position, effect;  // the effect it showed then, if any
  };
  std::vector<Reported> reported_;  // what `guides` has reported so far
  std::string failure_;             // why the run cannot go on (the built-in player is stuck)
  size_t seenEvents_ = 0;  // `until` looks at events after the last one it matched
};

// The handler of each step kind, in the order of ScriptStep::Kind, which indexes the table.
Runner::Handler Runner::handlerFor(ScriptStep::Kind kind) {
  static constexpr StepHandler kHandlers[] = {
      {ScriptStep::Kind::Load, &Runner::load},       {ScriptStep::Kind::Wait, &Runner::wait},
      {ScriptStep::Kind::Until, &Runner::until},     {ScriptStep::Kind::Tap, &Runner::tap},
      {ScriptStep::Kind::Press, &Runner::press},     {ScriptStep::Kind::Move, &Runner::move},
      {ScriptStep::Kind::Release, &Runner::release}, {ScriptStep::Kind::Drag, &Runner::drag},
      {ScriptStep::Kind::Touch, &Runner::touch},     {ScriptStep::Kind::Button, &Runner::button},
      {ScriptStep::Kind::Key, &Runner::key},         {ScriptStep::Kind::Send, &Runner::send},
      {ScriptStep::Kind::State, &Runner::state},     {ScriptStep::Kind::Where, &Runner::where},
      {ScriptStep::Kind::Shot, &Runner::shot},       {ScriptStep::Kind::Resize, &Runner::resize},
      {ScriptStep::Kind::Play, &Runner::play},       {ScriptStep::Kind::Click, &Runner::click},
      {ScriptStep::Kind::Focus, &Runner::focus},     {ScriptStep::Kind::Guides, &Runner::guides},
  };
  constexpr bool inKindOrder = [] {
    for (size_t i = 0; i < std::size(kHandlers); ++i)
      if (static_cast<size_t>(kHandlers[i].kind) != i) return false;
    return static_cast<size_t>(ScriptStep::Kind::Guides) + 1 == std::size(kHandlers);
  }();
  static_assert(inKindOrder, "every step kind has its handler, in the enumeration's order");
  return kHandlers[static_cast<size_t>(kind)].handler;
}

}  // namespace

std::string runScript(GameSession& session, const ScriptParse& script) {
  Runner runner(session);
  for (const ScriptStep& step : script.steps) {
    if (session.finished()) return "line " + std::to_string(step.line) + ": the game ended before this step";
    std::string why = runner.run(step);
    if (!runner.failure().empty()) why = runner.failure();
    if (!why.empty()) return "line " + std::to_string(step.line) + " (" + step.text + "): " + why;
  }
  return "";
}

}  // namespace app
