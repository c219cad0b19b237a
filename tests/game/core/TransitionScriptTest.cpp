// The transition service: which state each request plays, the covered and uncovered modes,
// the callbacks, the scene change behind the cover, and the cover that comes with the game.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/EventLog.h"
#include "engine/data/DocumentBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/TransitionScript.h"

namespace {

using game::TransitionScript;
using gametest::GameWorld;
using STATE = TransitionScript::STATE;
using Lines = std::vector<std::string>;

constexpr const char* kStates[] = {"closing",  "opening",  "closing2",    "opening2",
                                   "closing3", "opening3", "closingFade", "openingFade"};

// Records the states the service's object starts.
class PlayedStates {
 public:
  // The log carries the animations of every object, so the listener filters by object name. It
  // captures this, so a recorder must stay where it was built.
  PlayedStates(engine::EventLog& log, std::string object) : log_(log), object_(std::move(object)) {
    id_ = log_.listen([this](const std::string& kind, const nlohmann::json& f) {
      if (kind == "anim" && f["object"] == object_) states.push_back(f["state"]);
    });
  }
  // The log belongs to the world and outlives the recorder; a listener left behind would write
  // into a destroyed object.
  ~PlayedStates() { log_.unlisten(id_); }
  Lines states;

 private:
  engine::EventLog& log_;
  std::string object_;
  int id_ = 0;
};

// A stand-in cover: the six states, each a second long and ending with its event, on the
// service's own object; a cover child; two scenes to change between.
class TransitionWorld : public GameWorld {
 public:
  // With false the service gets no Animator, so no state plays and no end event ever arrives.
  explicit TransitionWorld(bool withAnimation = true) {
    engine::installAnimation(runtime);
    writeScene("Title", R"({ "objects": [ { "name": "TitleThing" } ] })");
    writeScene("Menu", R"({ "objects": [ { "name": "MenuThing" } ] })");
    loadNow("Title");
    engine::GameObject* service = world.createObject("TransitionManager");
    cover = world.createObject("Cover", service);
    // Hidden at first, so a visible cover later on must come from a request.
    cover->setActive(false);
    if (withAnimation) {
      nlohmann::json states = nlohmann::json::object();
      for (const char* state : kStates) {
        const bool closing = std::string(state).starts_with("closing");
        // The event sits at the very end of the one-second state. It calls the service's
        // endClosing or endOpening by name, and that call is what finishes a transition.
        states[state] = {{"length", 1.0},
                         {"events", {{{"time", 1.0}, {"function", closing ? "endClosing" : "endOpening"}}}}};
      }
      service->addComponent<engine::Animator>()->setController(
          engine::AnimatorController::fromJson({{"layers", {{{"states", states}}}}}, "transition-test"));
    }
    transition = service->addComponent<TransitionScript>();
    transition->TransitionObject = cover;
    transition->SetCloseCallback([this] { calls.push_back("close"); });
    transition->SetOpenCallback([this] { calls.push_back("open"); });
  }

  TransitionScript* transition = nullptr;
  engine::GameObject* cover = nullptr;
  Lines calls;
  // Built before the constructor body runs, so it is listening before the service exists. The name
  // must match the object created there.
  PlayedStates played{log, "TransitionManager"};
};

TEST(TransitionRequests, EachKindAndModePlaysItsStateOrNothing) {
  // The before fields prepare the service, the others are the expected result. A closing stores
  // its TKind; an opening ignores its own and plays the stored kind. With kind 2 stored, OPEN with
  // TKind 0 plays "opening3" and the kind stays 2.
  struct Case {
    STATE kind;
    int TKind;
    int modeBefore;
    int kindBefore;
    const char* played;  // null: nothing
    int kindAfter;
    bool running;
    bool coverShown;
  };
  const Case cases[] = {
      {STATE::CLOSE, 0, 0, 0, "closing", 0, true, true},
      {STATE::CLOSE, 1, 0, 0, "closing2", 1, true, true},
      {STATE::CLOSE, 2, 0, 0, "closing3", 2, true, true},
      {STATE::CLOSE, 1, 1, 0, nullptr, 0, false, false},  // already covered: ignored
      {STATE::OPEN, 0, 1, 0, "opening", 0, true, false},
      {STATE::OPEN, 0, 1, 1, "opening2", 1, true, false},
      {STATE::OPEN, 0, 1, 2, "opening3", 2, true, false},  // the kind of the closing, not the opener's 0
      {STATE::OPEN, 2, 0, 0, "opening", 0, true, false},   // uncovered: plays all the same
      {STATE::CLOSE, 5, 0, 0, nullptr, 5, true, true},     // an unknown kind runs but plays nothing
      {static_cast<STATE>(7), 0, 0, 0, nullptr, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << "/" << c.TKind << " mode " << c.modeBefore
                                    << " kind " << c.kindBefore);
    TransitionWorld w;
    // Set by hand instead of through a real closing, so the cover is still hidden in the opening
    // rows and their coverShown is false.
    w.transition->TransitionMode = c.modeBefore;
    w.transition->setTransitionKind(c.kindBefore);
    w.transition->startTransition(c.kind, "Menu", c.TKind);
    // Read without a step: the state starts within startTransition itself.
    EXPECT_EQ(w.played.states, c.played ? Lines{c.played} : Lines{});
    EXPECT_EQ(w.transition->TransitionKind, c.kindAfter);
    EXPECT_EQ(w.transition->getTransition(), c.running);
    EXPECT_EQ(w.cover->activeSelf(), c.coverShown);
    EXPECT_EQ(w.transition->sceneName, "Menu");  // stored also when the request is ignored
    // A request alone never moves the mode; it changes only when the transition ends.
    EXPECT_EQ(w.transition->getTransitionMode(), c.modeBefore);
  }
}

TEST(TransitionRequests, AClosingWithoutASceneEndsCoveredAndCallsTheCloseCallback) {
  TransitionWorld w;
  w.transition->startTransition(STATE::CLOSE, "", 0);
  // Just short of the event at 1.0. The next 0.2 goes past it, and running flag, mode and callback
  // all change together.
  w.run(0.9);
  EXPECT_TRUE(w.transition->getTransition());
  EXPECT_EQ(w.transition->getTransitionMode(), 0);
  w.run(0.2);
  EXPECT_FALSE(w.transition->getTransition());
  EXPECT_EQ(w.transition->getTransitionMode(), 1);
  EXPECT_EQ(w.calls, (Lines{"close"}));
  EXPECT_EQ(w.world.presentSceneName(), "Title");
}

TEST(TransitionRequests, AClosingWithASceneLoadsItATenthOfASecondLaterWithoutTheCallback) {
  TransitionWorld w;
  w.transition->startTransition(STATE::CLOSE, "Menu", 0);
  w.run(1.02);  // the closing has ended
  // For the tenth of a second before the load, the service is neither running nor covered. Code
  // that waits for getTransition() to turn false must not conclude that the scene has changed.
  EXPECT_FALSE(w.transition->getTransition());
  EXPECT_EQ(w.transition->getTransitionMode(), 0);
  w.world.clock().timeScale = 0;  // the wait is game time
  w.run(1.0);
  EXPECT_EQ(w.transition->getTransitionMode(), 0);
  w.world.clock().timeScale = 1;
  // The frozen second did not count, so the whole 0.1 still has to pass; 0.12 leaves a margin for
  // the frame length.
  w.run(0.12);
  EXPECT_EQ(w.transition->getTransitionMode(), 1);  // covered before the scene is there
  w.run(0.1);
  EXPECT_EQ(w.world.presentSceneName(), "Menu");
  EXPECT_EQ(w.calls, Lines{});
  EXPECT_EQ(TransitionScript::Instance(), w.transition);  // the service and its cover stay
  EXPECT_EQ(w.cover->activeSelf(), true);
}

TEST(TransitionRequests, TheOpeningUncoversAndCallsTheOpenCallbackAlsoWhenNotCovered) {
  TransitionWorld w;
  // The first opening starts covered and the second uncovered, so two "open" calls show that the
  // mode does not matter.
  w.transition->TransitionMode = 1;
  w.transition->startTransition(STATE::OPEN, "", 0);
  w.run(1.1);
  EXPECT_EQ(w.transition->getTransitionMode(), 0);
  EXPECT_FALSE(w.transition->getTransition());
  w.transition->startTransition(STATE::OPEN, "", 0);
  w.run(1.1);
  EXPECT_EQ(w.calls, (Lines{"open", "open"}));
  EXPECT_EQ(w.played.states, (Lines{"opening", "opening"}));
}

// The second request is accepted because the mode stays 0 until a closing has ended; once covered
// it would be ignored.
TEST(TransitionRequests, ASecondCloseDuringTheClosingRestartsItAndReplacesTheScene) {
  TransitionWorld w;
  w.writeScene("Game", R"({ "objects": [ { "name": "GameThing" } ] })");
  w.transition->startTransition(STATE::CLOSE, "Menu", 0);
  w.run(0.5);
  w.transition->startTransition(STATE::CLOSE, "Game", 2);
  EXPECT_EQ(w.played.states, (Lines{"closing", "closing3"}));
  // 1.3 seconds after the first request, whose event was due at 1.0. The new closing began at 0.5
  // and ends at 1.5, then waits a tenth before loading "Game".
  w.run(0.8);
  EXPECT_TRUE(w.transition->getTransition());  // the first closing's end never comes
  w.run(0.6);
  EXPECT_EQ(w.world.presentSceneName(), "Game");
}

TEST(TransitionRequests, NoneChangesTheSceneAtOnceAndLeavesTheModeAsItWas) {
  TransitionWorld w;
  w.transition->startTransition(STATE::NONE, "Menu", 1);
  EXPECT_EQ(w.played.states, Lines{});
  EXPECT_FALSE(w.transition->getTransition());
  // The TKind of 1 is not stored by this kind of request, so a later opening would still play the
  // look of the last closing.
  EXPECT_EQ(w.transition->TransitionKind, 0);
  w.step(3);
  EXPECT_EQ(w.world.presentSceneName(), "Menu");
  EXPECT_EQ(w.transition->getTransitionMode(), 0);  // the new scene does not ask for an opening
  EXPECT_FALSE(w.cover->activeSelf());
}

TEST(TransitionRequests, CallbacksThatAreNotSetAreSkippedAndAServiceWithoutAnimationNeverEnds) {
  {
    TransitionWorld w;
    // The constructor set both callbacks, so they have to be cleared here for the ends to meet
    // empty ones.
    w.transition->closecallback = nullptr;
    w.transition->opencallback = nullptr;
    w.transition->startTransition(STATE::CLOSE, "", 1);
    w.run(1.1);
    w.transition->startTransition(STATE::OPEN, "", 0);
    w.run(1.1);
    EXPECT_EQ(w.transition->getTransitionMode(), 0);
  }
  {
    // Twice the length of a closing passes, yet the service still counts as running and the scene
    // stays. There is no time limit that would end a transition in place of the event.
    TransitionWorld w(false);
    w.transition->startTransition(STATE::CLOSE, "Menu", 0);
    w.run(2.0);
    EXPECT_TRUE(w.transition->getTransition());
    EXPECT_EQ(w.world.presentSceneName(), "Title");
  }
}

// The text is KIND/scene/TKind, and all three parts are needed, the last one a number. "OPEN//1"
// plays "opening", not "opening2", because an opening uses the stored kind, which is 0 here.
TEST(TransitionRequests, ANamedMessageCarriesARequestAsText) {
  struct Case {
    const char* text;
    Lines played;
  };
  const Case cases[] = {
      {"CLOSE/Menu/2", {"closing3"}},
      {"OPEN//1", {"opening"}},
      {"close/Menu/2", {}},  // kinds by their exact names
      {"CLOSE/Menu", {}},
      {"CLOSE/Menu/x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TransitionWorld w;
    // A text that cannot be read still counts as delivered: the 1 says that the method was
    // reached, not that a transition started.
    EXPECT_EQ(w.transition->gameObject().sendMessage("startTransition", c.text), 1);
    EXPECT_EQ(w.played.states, c.played);
  }
  // NONE plays no state, just like a rejected text, so only the scene change can prove that it was
  // understood.
  TransitionWorld w;
  w.transition->gameObject().sendMessage("startTransition", "NONE/Menu/0");
  w.step(3);
  EXPECT_EQ(w.world.presentSceneName(), "Menu");
}

TEST(TransitionRequests, WithReducedMotionEveryKindFadesAndSaysSo) {
  TransitionWorld w;
  // Set after the service was created, so the setting has to be read at each request and not
  // remembered from the start.
  w.prefs.setInt(game::options::kReduceMotion, 1);
  Lines looks;
  const int id = w.log.listen([&](const std::string& kind, const nlohmann::json& f) {
    if (kind == "transition" && f["phase"] == "start") looks.push_back(f["look"]);
  });
  for (int TKind : {0, 1, 2}) {
    // The kind is still passed on, but the setting outranks it. Only the look changes: modes and
    // callbacks follow the usual course.
    w.transition->startTransition(STATE::CLOSE, "", TKind);
    w.run(1.1);
    EXPECT_EQ(w.transition->getTransitionMode(), 1) << TKind;
    w.transition->startTransition(STATE::OPEN, "", TKind);
    w.run(1.1);
    EXPECT_EQ(w.transition->getTransitionMode(), 0) << TKind;
  }
  // The listener writes to a local list that is destroyed before the world and its log, so it has
  // to be removed here.
  w.log.unlisten(id);
  EXPECT_EQ(w.played.states, (Lines{"closingFade", "openingFade", "closingFade", "openingFade", "closingFade",
                                    "openingFade"}));
  // Six copies of "fade", one for each start: three kinds, each closed and opened.
  EXPECT_EQ(looks, Lines(6, "fade"));
  EXPECT_EQ(w.calls, (Lines{"close", "open", "close", "open", "close", "open"}));
}

// The end record repeats the kind, look and scene of its start. The second request comes while
// covered, so it is recorded as "ignored" with its own TKind and scene, and no start follows.
TEST(TransitionRequests, RequestsAndEndsAreRecorded) {
  TransitionWorld w;
  std::vector<nlohmann::json> events;
  const int id = w.log.listen([&](const std::string& kind, const nlohmann::json& f) {
    if (kind == "transition") events.push_back(f);
  });
  w.transition->startTransition(STATE::CLOSE, "", 2);
  w.run(1.1);
  w.transition->startTransition(STATE::CLOSE, "Menu", 0);
  w.log.unlisten(id);
  const std::vector<nlohmann::json> expected = {
      {{"kind", "CLOSE"}, {"TKind", 2}, {"look", "stripes"}, {"scene", ""}, {"phase", "start"}},
      {{"kind", "CLOSE"}, {"TKind", 2}, {"look", "stripes"}, {"scene", ""}, {"phase", "end"}},
      {{"kind", "CLOSE"}, {"TKind", 0}, {"look", "curtain"}, {"scene", "Menu"}, {"phase", "ignored"}},
  };
  EXPECT_EQ(events, expected);
}

// The game's own cover, from the content.
class CoverWorld : public GameWorld {
 public:
  // Two content sources are in play: the scenes are written into the test's own content, while the
  // cover's template is read from the game's.
  CoverWorld() : game(SUGAR_CONTENT_DIR) {
    engine::installAnimation(runtime);
    writeScene("Title", R"({ "objects": [ { "name": "TitleThing" } ] })");
    writeScene("Menu", R"({ "objects": [ { "name": "MenuThing" } ] })");
    loadNow("Title");
    engine::GameObject* root =
        engine::DocumentBuilder::instantiate(world, game, game.loadTemplate("transition/TransitionManager"), nullptr);
    // A template that fails to load leaves this null, so each test checks it with a fatal
    // assertion before use.
    transition = root ? root->getComponent<TransitionScript>() : nullptr;
  }
  engine::ContentLibrary game;
  TransitionScript* transition = nullptr;
};

TEST(TransitionCover, TheGamesCoverCarriesTheSixStatesAndEachEndsWithItsEvent) {
  CoverWorld w;
  ASSERT_NE(w.transition, nullptr);
  auto* animator = w.transition->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The fade pair is included, so the real cover has to serve reduced motion too.
  for (const char* state : kStates) EXPECT_TRUE(animator->hasState(state)) << state;
  engine::GameObject* cover = w.transition->TransitionObject.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->activeSelf());

  // Positions match the TKind values: 0 shows Curtain, 1 Iris and 2 Stripes, and the other two
  // must stay hidden.
  const char* variants[] = {"Curtain", "Iris", "Stripes"};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    int closed = 0, opened = 0;
    // Set anew in every round, because the counters are locals of the loop body and the callbacks
    // hold references to them.
    w.transition->SetCloseCallback([&] { ++closed; });
    w.transition->SetOpenCallback([&] { ++opened; });
    w.transition->startTransition(STATE::CLOSE, "", kind);
    // Early enough to catch the closing under way. After 0.6 more it must be over, so the real
    // cover has less than 0.9 seconds for each closing.
    w.run(0.3);
    EXPECT_TRUE(cover->activeSelf());
    for (int v = 0; v < 3; ++v) EXPECT_EQ(cover->directChild(variants[v])->activeSelf(), v == kind) << variants[v];
    w.run(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(w.transition->getTransitionMode(), 1);

    // Always asks with 0, so the rounds for Iris and Stripes also depend on the kind stored by the
    // closing.
    w.transition->startTransition(STATE::OPEN, "", 0);
    w.run(0.9);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.transition->getTransitionMode(), 0);
    EXPECT_FALSE(cover->activeSelf());  // hidden again once open
  }
}

TEST(TransitionCover, TheCoverSurvivesTheSceneChangeItHides) {
  CoverWorld w;
  ASSERT_NE(w.transition, nullptr);
  w.transition->startTransition(STATE::CLOSE, "Menu", 1);
  // Long enough for the closing, the tenth of a second of waiting and the load behind the cover.
  w.run(1.2);
  ASSERT_EQ(w.world.presentSceneName(), "Menu");
  EXPECT_EQ(w.world.find("TitleThing"), nullptr);
  EXPECT_EQ(TransitionScript::Instance(), w.transition);
  EXPECT_TRUE(w.transition->TransitionObject->activeInHierarchy());
  EXPECT_EQ(w.transition->getTransitionMode(), 1);
  // The Menu scene written here does not ask for an opening, so the test has to; until then the
  // cover stays up over the new scene.
  w.transition->startTransition(STATE::OPEN, "", 0);
  w.run(0.9);
  EXPECT_EQ(w.transition->getTransitionMode(), 0);
}

}  // namespace
