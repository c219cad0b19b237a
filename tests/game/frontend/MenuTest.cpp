// The stage menu: the selected stage's look, the arrows and stage buttons, the start, when the
// menu music (re)starts, the popups that freeze the clock, the back key only when nothing else
// holds the pause, and the mascot's reaction to a touch.
#include "FrontWorld.h"
#include "engine/input/Collider2D.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/MenuAniScript.h"
#include "game/frontend/PopupExitScript.h"
#include "game/frontend/PopupSetScript.h"

namespace {

using namespace fronttest;
using game::MainMenuScript;
using POPUPSTATE = game::GameManager::POPUPSTATE;

// Checks the stage menu's controller from its start-up to the moment it leaves for another scene.
// MenuWorld wires the objects in code, and a test then presses buttons by calling the controller's
// methods, sends keys and taps through the input, and reads the result from the objects, the
// GameManager and the recorded events. The flag isPause ties the cases together: transitions and
// popups set it, and the buttons, the back key and the mascot do nothing while it is set. Arrows
// and stage buttons reload the menu scene, after which the first controller is gone. The last test
// loads the wiring from scene data instead.
constexpr Vec2 kZumoAt{3, -4};

// The menu's objects wired as the scene wires them. The scene "Menu1Scene" that the menu reloads
// holds a bare controller, so the music rules can be followed across reloads.
struct Start {
  int stage = 0;
  // Goes into MenuRestartSound: 1 asks the menu to start its music, 0 leaves alone whatever is
  // playing.
  int restartSound = 1;
  // Sets TransitionMode to 1, so the menu comes up paused behind a cover and plays its opening
  // first.
  bool covered = false;
  bool popupsFirst = false;  // the popups' components update before the controller's
};

class MenuWorld : public FrontWorld {
 public:
  explicit MenuWorld(Start start = {}) {
    // Takes the place of the scene FrontWorld wrote under this name, which holds no controller;
    // without it a reload would leave present() with nothing to find.
    writeScene("Menu1Scene", R"({ "objects": [ { "name": "MenuManager", "components": [ { "type": "MainMenuScript" } ] } ] })");
    // The stage, the sound flag and the cover are set before the controller exists, and every
    // field is wired before the closing step, because start-up reads them all.
    gm->GameStage = start.stage;
    gm->MenuRestartSound = start.restartSound;
    transition->TransitionMode = start.covered ? 1 : 0;
    // Components update in the order they were made, so making the popups here or after the menu
    // decides which of them sees a key first.
    if (start.popupsFirst) makePopups();
    menu = world.createObject("MenuManager")->addComponent<MainMenuScript>();
    buttons = world.createObject("Buttons");
    for (int i = 0; i < MainMenuScript::kStages; ++i) {
      GameObject* button = animated("btnDirectMove" + std::to_string(i), buttons);
      world.createObject("ImageSel", button)->setActive(false);
      menu->ButtonSelStage[static_cast<size_t>(i)] = button;
    }
    menu->ButtonObject = buttons;
    background = sprite("BG");
    menu->ImageBG_up = background;
    cloud = world.createObject("Cloud");
    menu->CloudObject = cloud;
    balloon = figure("Balloon", "Balloon");
    menu->spineBalloon = balloon;
    // The collider sits on the parent and the skeleton on its child, so a touch counts within 1
    // unit of kZumoAt whatever the figure shows.
    GameObject* touchArea = world.createObject("Zumo");
    touchArea->transform.localPosition = {kZumoAt.x, kZumoAt.y, 0};
    touchArea->addComponent<engine::CircleCollider2D>()->radius = 1.0f;
    zumo = figure("Figure", "Zumo", touchArea);
    zumo->setAnimation(0, "idle", true);
    menu->spineZumo = zumo;
    if (!start.popupsFirst) makePopups();
    menu->PopupExit = popupExit;
    menu->PopupSet = popupSet;
    step();  // start-up
  }

  // The controller of the menu now loaded (a reloaded menu has a new one).
  MainMenuScript* present() const {
    GameObject* manager = world.find("MenuManager");
    return manager ? manager->getComponent<MainMenuScript>() : nullptr;
  }
  // Goes through menu, so it may be used only until the first reload; after that the pointer and
  // the buttons behind it are gone.
  GameObject* mark(int stage) const { return menu->ButtonSelStage[static_cast<size_t>(stage)]->findChild("ImageSel"); }

  void makePopups() {
    popupExit = world.createObject("PopupExit");
    popupExit->addComponent<game::PopupExitScript>();
    popupExit->setActive(false);
    popupSet = world.createObject("PopupSet");
    popupSet->addComponent<game::PopupSetScript>();
    popupSet->setActive(false);
  }

  MainMenuScript* menu = nullptr;
  GameObject* buttons = nullptr;
  GameObject* background = nullptr;
  GameObject* cloud = nullptr;
  engine::SkeletonAnimation* balloon = nullptr;
  engine::SkeletonAnimation* zumo = nullptr;
  GameObject* popupExit = nullptr;
  GameObject* popupSet = nullptr;
};

// --- start-up ---------------------------------------------------------------------------------

TEST(MenuStartUp, TheSelectedStageShowsItsBackgroundMarkBalloonAndCloud) {
  for (int stage = 0; stage < MainMenuScript::kStages; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    MenuWorld w({stage});
    // The look is set during the constructor's own step, so a recorder made here would have missed
    // the animation.
    const Events& events = w.fromTheStart;
    EXPECT_EQ(w.background->getComponent<engine::SpriteRenderer>()->sprite(), "Menu/MenuBG" + std::to_string(stage + 1));
    for (int i = 0; i < MainMenuScript::kStages; ++i) EXPECT_EQ(w.mark(i)->activeSelf(), i == stage) << i;
    const std::string button = "btnDirectMove" + std::to_string(stage);
    int selectAni = 0;
    for (const Json& e : events.of("anim"))
      if (e["state"] == "selectAni") {
        EXPECT_EQ(e["object"], button);
        // Layers count from 0, and selectAni stands on the second layer of the Front controller.
        EXPECT_EQ(e["layer"], 1);
        ++selectAni;
      }
    EXPECT_EQ(selectAni, 1);
    EXPECT_EQ(w.cloud->activeSelf(), stage == 0);
    // The skin number is the stage plus one in two digits, so stage 4 wears stage05.
    EXPECT_EQ(w.balloon->skinName(), MainMenuScript::balloonSkin(stage));
    EXPECT_EQ(w.balloon->currentAnimation(0), "idle");
  }
  EXPECT_EQ(MainMenuScript::balloonSkin(0), "stage01");
  EXPECT_EQ(MainMenuScript::balloonSkin(4), "stage05");
}

TEST(MenuMusic, TheMenuStartsItsMusicOnlyWhenAskedAndAfterTheOpeningWhenCovered) {
  struct Case {
    bool covered;
    int restartSound;
    bool musicAtStart, pausedAtStart, musicAfterOpening;
  };
  // Under a cover the menu starts paused and even a wanted start of the music waits until the
  // opening has ended. Uncovered it plays at once, and with restart 0 it never starts.
  const std::vector<Case> cases = {
      {false, 1, true, false, true},
      {false, 0, false, false, false},
      {true, 1, false, true, true},
      {true, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.covered ? "covered" : "uncovered") + " restart " + std::to_string(c.restartSound));
    MenuWorld w({0, c.restartSound, c.covered});
    const Events& events = w.fromTheStart;
    EXPECT_EQ(contains(events.played(), "menu"), c.musicAtStart);
    EXPECT_EQ(w.menu->isPause, c.pausedAtStart);
    // A record is the kind, a space and the scene name; an opening names no scene, which leaves
    // the space at the end.
    EXPECT_EQ(contains(events.transitions(), "OPEN "), c.covered);
    w.finishTransition();
    EXPECT_EQ(contains(events.played(), "menu"), c.musicAfterOpening);
    EXPECT_FALSE(w.menu->isPause);
  }
}

TEST(MenuMusic, ArrowsRestartItAfterADayButNotAfterAStageButton) {
  MenuWorld w({0, 1});
  // Made after start-up, so the first start of the music is not counted and the 1 below belongs to
  // the reloaded menu.
  Events events{w.log};
  const engine::Handle<MainMenuScript> first(w.menu);
  w.menu->btnRightArrow();
  w.step(3);
  ASSERT_FALSE(first);
  ASSERT_NE(w.present(), nullptr);
  EXPECT_EQ(count(events.played(), "menu"), 1);  // the reloaded menu started it again

  w.present()->btnDirectMove(3);
  w.finishTransition();
  w.finishTransition();  // the reloaded menu opens behind the wipe
  // The stage button cleared the flag and the arrow below leaves it so. Two more reloads therefore
  // add no start, and the count stays at 1.
  EXPECT_EQ(w.gm->MenuRestartSound, 0);
  EXPECT_FALSE(w.present()->isPause);
  w.present()->btnLeftArrow();
  w.step(3);
  EXPECT_EQ(w.gm->GameStage, 2);
  EXPECT_EQ(count(events.played(), "menu"), 1);
  EXPECT_EQ(w.musicClip(), "menu");  // still playing from before
}

// --- arrows, stage buttons and start -----------------------------------------------------------

TEST(MenuArrows, TheyWrapAroundAndReloadTheMenuAtOnceWithoutASound) {
  struct Case {
    int stage;
    bool right;
    int after;
  };
  // The stages form a ring of five: left from 0 gives 4 and right from 4 gives 0.
  const std::vector<Case> cases = {{0, false, 4}, {4, true, 0}, {2, false, 1}, {2, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.right ? " right" : " left"));
    // Restart 0 keeps the music of the reloaded menu out of the record, so the list of played
    // sounds is empty only if the arrows are silent too.
    MenuWorld w({c.stage, 0});
    Events events{w.log};
    if (c.right)
      w.menu->btnRightArrow();
    else
      w.menu->btnLeftArrow();
    EXPECT_EQ(w.gm->GameStage, c.after);
    // The buttons are hidden in the same call, before the reload has happened.
    EXPECT_FALSE(w.buttons->activeSelf());
    EXPECT_EQ(events.stages(), std::vector<int>{c.after});
    // A second press before the reload is ignored.
    w.menu->btnRightArrow();
    EXPECT_EQ(w.gm->GameStage, c.after);
    const engine::Handle<MainMenuScript> first(w.menu);
    w.step(3);
    EXPECT_FALSE(first);  // replaced by the reloaded menu
    EXPECT_NE(w.present(), nullptr);
    EXPECT_TRUE(events.played().empty());
    EXPECT_TRUE(events.transitions().empty());
    EXPECT_EQ(w.gm->MenuRestartSound, 0);
  }
}

TEST(MenuStageButtons, TheSelectedStagesButtonStartsTheDayAnotherSelectsThatStage) {
  {
    MenuWorld w({2});
    Events events{w.log};
    w.menu->btnDirectMove(2);
    EXPECT_EQ(events.transitions(), Lines{"CLOSE MainGameScene"});
    // Starting the day uses transition kind 0, while the move to another stage further down closes
    // with closing3.
    EXPECT_EQ(w.transition->TransitionKind, 0);
    EXPECT_EQ(events.played(), Lines{"button"});
    EXPECT_TRUE(w.menu->isPause);
    w.finishTransition();
    EXPECT_EQ(w.world.presentSceneName(), "MainGameScene");
    EXPECT_EQ(w.gm->GameStage, 2);
  }
  {
    MenuWorld w({2});
    Events events{w.log};
    w.menu->btnDirectMove(4);
    EXPECT_EQ(w.gm->GameStage, 4);
    // The music plays on behind the wipe, so the reloaded menu must not start it again.
    EXPECT_EQ(w.gm->MenuRestartSound, 0);
    EXPECT_EQ(events.transitions(), Lines{"CLOSE Menu1Scene"});
    EXPECT_TRUE(contains(events.anims(), "TransitionManager:closing3"));
    EXPECT_EQ(events.stages(), std::vector<int>{4});
    // The move has set the pause, so a second button neither changes the stage nor starts another
    // transition.
    w.menu->btnDirectMove(1);  // paused now
    EXPECT_EQ(w.gm->GameStage, 4);
  }
}

TEST(MenuStageButtons, StartLeavesForTheDayAndNothingStartsWhilePaused) {
  MenuWorld w({1});
  Events events{w.log};
  // With the pause held, four different entry points are tried, and each must return before it
  // makes a sound, a transition or a change of stage.
  w.menu->isPause = true;
  w.menu->btnStartGame();
  w.menu->btnDirectMove(1);
  w.menu->btnLeftArrow();
  w.menu->btnSetting();
  EXPECT_TRUE(events.transitions().empty());
  EXPECT_TRUE(events.played().empty());
  EXPECT_EQ(w.gm->GameStage, 1);
  w.menu->isPause = false;
  w.menu->btnStartGame();
  EXPECT_EQ(events.transitions(), Lines{"CLOSE MainGameScene"});
  EXPECT_TRUE(events.played().empty());  // the start button itself makes no sound
}

TEST(MenuStageButtons, AButtonOutsideTheFiveStagesSelectsNothing) {
  MenuWorld w({1});
  Events events{w.log};
  // The values lie just outside 0 to 4. An empty record shows that the range is checked before the
  // button sound, the pause or the stage record.
  for (int val : {5, -1}) w.menu->btnDirectMove(val);
  EXPECT_EQ(w.gm->GameStage, 1);
  EXPECT_FALSE(w.menu->isPause);
  EXPECT_TRUE(events.all.empty());
}

// --- popups and the back key ------------------------------------------------------------------

TEST(MenuPopups, EachPopupFreezesTheClockUntilItClosesAndRecordsItsKind) {
  struct Case {
    bool settings;
    POPUPSTATE kind;
    const char* record;
  };
  for (const Case& c : {Case{false, POPUPSTATE::POPUPEXIT, "PopupExitScript"}, Case{true, POPUPSTATE::POPUPSETTING, "PopupSetScript"}}) {
    SCOPED_TRACE(c.record);
    MenuWorld w;
    Events events{w.log};
    // This delay counts on the world's clock: 0.5 s before the popup and 1.05 s after it bring it
    // to its end, while the 3 s under the popup add nothing.
    w.menu->setAniAction("delay/15/nextani/btnDirectMove3/x");
    w.run(0.5);
    if (c.settings)
      w.menu->btnSetting();
    else
      w.menu->openPopupExit();
    GameObject* popup = c.settings ? w.popupSet : w.popupExit;
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(w.menu->isPause);
    // The popup stops the clock through timeScale, so whatever closes it must also put the scale
    // back to 1, or every delay in the menu would stand still for good.
    EXPECT_EQ(w.world.clock().timeScale, 0.0f);
    EXPECT_EQ(w.gm->PopupKind, c.kind);
    w.run(3.0);
    EXPECT_FALSE(contains(events.anims(), "btnDirectMove3:x"));  // the delay stands still too
    // Keys are still read while the clock stands, otherwise the popup could not be closed this
    // way.
    w.pressKey(engine::Key::Escape);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(w.menu->isPause);
    EXPECT_EQ(w.world.clock().timeScale, 1.0f);
    w.run(1.05);
    EXPECT_TRUE(contains(events.anims(), "btnDirectMove3:x"));
    EXPECT_EQ(events.popups(), (Lines{std::string(c.record) + " open", std::string(c.record) + " closed"}));
  }
}

TEST(MenuPopups, EscapeOpensTheQuitConfirmationOnlyWhenNothingElseHoldsThePause) {
  for (bool popupsFirst : {false, true}) {
    SCOPED_TRACE(popupsFirst ? "popups update first" : "menu updates first");
    // The popup and the menu read the same key in the same frame. If the popup comes first it has
    // already lifted the pause when the menu looks, so both orders are tried.
    MenuWorld w({0, 1, false, popupsFirst});
    w.pressKey(engine::Key::Escape);
    ASSERT_TRUE(w.popupExit->activeSelf());
    w.pressKey(engine::Key::Escape);  // closes it, and the same key does not open it again
    EXPECT_FALSE(w.popupExit->activeSelf());
    EXPECT_FALSE(w.menu->isPause);
  }
  MenuWorld w;
  w.menu->btnSetting();
  w.pressKey(engine::Key::Escape);  // closes the settings popup and opens nothing else
  EXPECT_FALSE(w.popupSet->activeSelf());
  EXPECT_FALSE(w.popupExit->activeSelf());
  w.pressKey(engine::Key::Escape);
  EXPECT_TRUE(w.popupExit->activeSelf());
  w.pressKey(engine::Key::Escape);
  EXPECT_FALSE(w.popupExit->activeSelf());

  // Here the pause belongs to a transition and not to a popup: Escape must open nothing and leave
  // the clock running.
  w.menu->btnStartGame();  // a transition now holds the pause
  w.pressKey(engine::Key::Escape);
  EXPECT_FALSE(w.popupExit->activeSelf());
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
}

TEST(MenuPopups, WithoutItsPopupTheMenuIsNeitherPausedNorFrozen) {
  MenuWorld w;
  // One reference is null and the other leads to an object without a PopupSetScript. The menu has
  // to notice both before it pauses, because no popup would be there to lift the pause again.
  w.menu->PopupExit = nullptr;
  w.menu->PopupSet = w.popupExit;  // an object without the settings popup
  w.pressKey(engine::Key::Escape);
  w.menu->btnSetting();
  EXPECT_FALSE(w.menu->isPause);
  EXPECT_EQ(w.world.clock().timeScale, 1.0f);
}

// --- the mascot -------------------------------------------------------------------------------

TEST(MenuMascot, ATouchPlaysItsReactionOnceThenIdle) {
  MenuWorld w;
  w.tapWorld(kZumoAt);
  EXPECT_EQ(w.zumo->currentAnimation(0), "result02");
  // Halfway through the 0.6 s reaction, so the second tap finds it still running.
  w.run(0.3);
  w.tapWorld(kZumoAt);  // during the reaction: it starts over, subscribed twice
  EXPECT_EQ(w.menu->zumoSubscriptions(), 2);
  // Longer than the 0.6 s of result02, so the restarted reaction ends, idle returns and both
  // subscriptions are dropped together.
  w.run(0.7);
  EXPECT_EQ(w.zumo->currentAnimation(0), "idle");
  EXPECT_EQ(w.menu->zumoSubscriptions(), 0);
  w.run(2.5);  // idle loops
  EXPECT_EQ(w.zumo->currentAnimation(0), "idle");
  // One round of idle lasts 2 s; the track time counts on across rounds, so a value above 2 shows
  // that it loops.
  EXPECT_GT(w.zumo->trackTime(0), 2.0f);
}

TEST(MenuMascot, TouchesElsewhereOrWhilePausedDoNothing) {
  MenuWorld w;
  // Far outside the circle of radius 1 around (3, -4).
  w.tapWorld({-3, 4});
  EXPECT_EQ(w.zumo->currentAnimation(0), "idle");
  w.menu->isPause = true;
  w.tapWorld(kZumoAt);
  EXPECT_EQ(w.zumo->currentAnimation(0), "idle");
  EXPECT_EQ(w.menu->zumoSubscriptions(), 0);
}

// --- action messages --------------------------------------------------------------------------

TEST(MenuMessages, TheRelayPassesTheVerbsOnToTheMenu) {
  struct Case {
    const char* text;
    bool pauseAfter;
    Lines anims;
    Lines transitions;
  };
  // A bar joins verbs that run in turn: the second row starts state x on btnDirectMove1, then
  // aniend lifts the pause. A transition keeps the menu paused, and one without its kind and scene
  // starts nothing and stays paused even with aniend behind it. The snd verb plays nothing here.
  const std::vector<Case> cases = {
      {"aniend", false, {}, {}},
      {"nextani/btnDirectMove1/x|aniend", false, {"btnDirectMove1:x"}, {}},
      {"func/transition/close/MainGameScene", true, {"TransitionManager:closing"}, {"CLOSE MainGameScene"}},
      {"func/transition/none/MainGameScene", true, {}, {"NONE MainGameScene"}},
      {"func/transition|aniend", true, {}, {}},
      {"snd/menu/0/1/0|aniend", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MenuWorld w;
    auto* relay = w.buttons->addComponent<game::MenuAniScript>();
    // MangerObject is where the relay sends what it receives; the message itself goes to the
    // buttons object, which has no controller of its own.
    relay->MangerObject = &w.menu->gameObject();
    // Set beforehand so that a lifted pause can be told from one that was never there.
    w.menu->isPause = true;
    Events events{w.log};
    w.buttons->sendMessage("setAniEnd", c.text);
    EXPECT_EQ(w.menu->isPause, c.pauseAfter);
    EXPECT_EQ(events.anims(), c.anims);
    EXPECT_EQ(events.transitions(), c.transitions);
    EXPECT_TRUE(events.played().empty());
  }
}

}  // namespace

namespace {

// --- scene data -------------------------------------------------------------------------------

TEST(MenuSceneData, TheMenuSceneWiresEveryFieldByTheDocumentedNames) {
  FrontWorld w;
  // Must come before the load, since start-up chooses the background, mark and balloon by this
  // value.
  w.gm->GameStage = 1;
  // The controller comes first and names objects listed below it, some of them inactive, so paths
  // have to resolve against the finished scene. Buttons 2 to 4 carry neither an Animator nor an
  // ImageSel, which start-up has to put up with.
  w.writeScene("Menu", R"({ "objects": [
    { "name": "MenuManager", "components": [ { "type": "MainMenuScript",
        "ButtonObject": "Canvas/Buttons", "ImageBG_up": "BG",
        "ButtonSelStage": ["Canvas/Buttons/btnDirectMove0", "Canvas/Buttons/btnDirectMove1", "Canvas/Buttons/btnDirectMove2",
                           "Canvas/Buttons/btnDirectMove3", "Canvas/Buttons/btnDirectMove4"],
        "CloudObject": "Cloud", "spineBalloon": "Balloon", "spineZumo": "Zumo/Figure",
        "PopupExit": "Canvas/PopupExit", "PopupSet": "Canvas/PopupSet" } ] },
    { "name": "BG", "components": [ { "type": "SpriteRenderer" } ] },
    { "name": "Cloud" },
    { "name": "Balloon", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/Balloon" } ] },
    { "name": "Zumo", "components": [ { "type": "CircleCollider2D", "radius": 1 } ], "children": [
      { "name": "Figure", "components": [ { "type": "SkeletonAnimation", "skeleton": "skeletons/Zumo", "animation": "idle" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Animator", "controller": "anims/Front" },
                                        { "type": "MenuAniScript", "MangerObject": "MenuManager" } ], "children": [
      { "name": "Buttons", "children": [
        { "name": "btnDirectMove0", "children": [ { "name": "ImageSel", "active": false } ] },
        { "name": "btnDirectMove1", "components": [ { "type": "Animator", "controller": "anims/Front" } ],
          "children": [ { "name": "ImageSel", "active": false } ] },
        { "name": "btnDirectMove2" }, { "name": "btnDirectMove3" }, { "name": "btnDirectMove4" } ] },
      { "name": "PopupExit", "active": false, "components": [ { "type": "PopupExitScript" } ] },
      { "name": "PopupSet", "active": false, "components": [
          { "type": "PopupSetScript", "EffectSlider": "Canvas/PopupSet/EffectSlider", "BGMSlider": "Canvas/PopupSet/BGMSlider" } ],
        "children": [
          { "name": "EffectSlider", "components": [ { "type": "Slider" } ] },
          { "name": "BGMSlider", "components": [ { "type": "Slider" } ] },
          { "name": "LanguageDropdown", "components": [ { "type": "Dropdown" },
              { "type": "LocaleDropdown", "dropdown": "Canvas/PopupSet/LanguageDropdown" } ] } ] } ] } ] })");
  ASSERT_TRUE(w.scenes->loadSceneNow("Menu")) << w.scenes->failure();
  w.step();
  auto* menu = w.world.find("MenuManager")->getComponent<MainMenuScript>();
  EXPECT_TRUE(w.world.findPath("Canvas/Buttons/btnDirectMove1/ImageSel")->activeSelf());
  // The cloud shows on stage 0 only, so on stage 1 it is inactive and the search must be told to
  // include such objects.
  EXPECT_FALSE(w.world.find("Cloud", true)->activeSelf());
  EXPECT_EQ(menu->spineBalloon->skinName(), "stage02");

  // Sent to the Canvas, yet the delay turns up in the controller's list, so the relay's
  // MangerObject was wired from the data.
  w.world.find("Canvas")->sendMessage("setAniEnd", "delay/5/nextani/Canvas/x");
  EXPECT_EQ(menu->listDelay.size(), 5u);
  w.world.find("MenuManager")->sendMessage("btnSetting");
  GameObject* settings = w.world.findPath("Canvas/PopupSet");
  EXPECT_TRUE(settings->activeSelf());
  // Closing the popup also lifts its pause; without that the stage button below would be ignored.
  settings->sendMessage("btnExit");
  EXPECT_FALSE(settings->activeSelf());
  // A message carries its argument as text, so "3" has to arrive at btnDirectMove as the number 3.
  w.world.find("MenuManager")->sendMessage("btnDirectMove", "3");
  EXPECT_EQ(w.gm->GameStage, 3);
}

}  // namespace
