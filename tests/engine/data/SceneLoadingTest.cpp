// Building objects from scene and template data: every field kind, references resolved before
// awake, templates with overrides, instantiation, objects kept across scene loads and loading
// in the background.
#include <gtest/gtest.h>

#include "SceneDataComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScratchDir.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using scenetest::Flavour;
using scenetest::Partner;
using scenetest::Probe;
using testing_support::ScratchDir;

// The comments inside the text are part of the test, since the loader has to accept them. The
// order of the roots matters as well: Stand refers to Helper, which comes later, so its references
// cannot be resolved while Stand itself is being built. Jar is inactive, which makes two
// references point at an inactive object.
constexpr const char* kStandScene = R"(// The stand, with a field of every kind.
{
  "objects": [
    {
      "name": "Stand", "position": [1, 2], "rotation": 45, "scale": 2,
      /* the probe reads every kind of field */
      "components": [
        {
          "type": "TestProbe",
          "flag": true, "count": -3, "speed": 2.5, "weight": 0.125, "label": "cotton candy",
          "flavour": 2, "offset": [0.5, -1], "spot": [1, 2, 3],
          "tint": [0.5, 0.25, 1], "tintHex": "#FF800040",
          "target": "Stand/Shelf/Jar",
          "partner": "Helper",            // a root further down the file
          "prefab": "parts/Cup",
          "numbers": [1, 2, 3], "names": ["a", "b"],
          "targets": ["Helper", "Stand/Shelf", "Stand"],
          "partners": ["Helper", "Stand/Shelf/Jar"],
          "weights": [1, 2]
        }
      ],
      "children": [
        { "name": "Shelf", "scale": [2, 3],
          "children": [ { "name": "Jar", "active": false,
                          "components": [ { "type": "TestPartner", "value": 11 } ] } ] }
      ]
    },
    { "name": "Helper", "components": [ { "type": "TestPartner", "value": 7 } ] },
    { "template": "parts/Cup", "name": "LeftCup", "position": [-5, 6] },
    { "template": "parts/Cup", "name": "RightCup", "position": [5, 6], "rotation": 90, "active": false }
  ]
}
)";

// The template's own references are written from its root as named in the template file.
constexpr const char* kCupTemplate = R"({
  "root": {
    "name": "Cup", "position": [0, 1],
    "components": [
      { "type": "TestProbe", "target": "Cup/Handle", "partner": "Cup" },
      { "type": "TestPartner", "value": 3 }
    ],
    "children": [ { "name": "Handle", "position": [1, 0] } ]
  }
})";

// Writes the files but loads nothing, so a test can load the scene or work with the template
// alone, and the awake count starts from 0 either way. The members are declared in the order they
// depend on each other, with the directory first and the manager last.
struct Content {
  ScratchDir dir;
  engine::ContentLibrary library{dir.path()};
  World world;
  engine::SceneManager scenes{world, library};
  Content() {
    scenetest::registerClasses();
    Probe::awakes() = 0;
    dir.write("scenes/Stand.json", kStandScene);
    dir.write("templates/parts/Cup.json", kCupTemplate);
  }
};

TEST(SceneData, ASceneWithCommentsBuildsItsObjectsWithEveryKindOfField) {
  Content c;
  ASSERT_TRUE(c.scenes.loadSceneNow("Stand")) << c.scenes.failure();
  EXPECT_EQ(c.world.presentSceneName(), "Stand");

  GameObject* stand = c.world.findPath("Stand");
  ASSERT_NE(stand, nullptr);
  // Two numbers set x and y and leave the third at its default, which is 0 for a position and 1
  // for a scale. A single scale number goes to both x and y, so 2 becomes {2, 2, 1}.
  EXPECT_EQ(stand->transform.localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(stand->transform.localRotation, 45);
  EXPECT_EQ(stand->transform.localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(c.world.findPath("Stand/Shelf")->transform.localScale, (Vec3{2, 3, 1}));
  // Jar is inactive, so this also shows that findPath reaches inactive objects.
  GameObject* jar = c.world.findPath("Stand/Shelf/Jar");
  ASSERT_NE(jar, nullptr);
  EXPECT_FALSE(jar->activeSelf());

  Probe* p = stand->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  // The name is the one given to the registry, not the name of the C++ class.
  EXPECT_EQ(p->className(), "TestProbe");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -3);
  // Fractions such as 2.5, 0.125 and 0.25 are exact in binary, so plain equality works here.
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->weight, 0.125);
  EXPECT_EQ(p->label, "cotton candy");
  EXPECT_EQ(p->flavour, Flavour::Grape);
  EXPECT_EQ(p->offset, (Vec2{0.5f, -1}));
  EXPECT_EQ(p->spot, (Vec3{1, 2, 3}));
  // The data lists three numbers, and the missing alpha becomes 1.
  EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 1}));
  // The digits are read in pairs as red, green, blue and alpha, each divided by 255: FF gives 1,
  // 80 gives 128/255, 00 gives 0 and 40 gives 64/255.
  EXPECT_EQ(p->tintHex, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_EQ(p->target.get(), jar);
  // The data names only the object; the field's type decides which of its components the handle
  // refers to.
  EXPECT_EQ(p->partner.get(), c.world.findPath("Helper")->getComponent<Partner>());
  EXPECT_EQ(p->prefab.name(), "parts/Cup");
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0].get(), c.world.findPath("Helper"));
  EXPECT_EQ(p->targets[1].get(), c.world.findPath("Stand/Shelf"));
  EXPECT_EQ(p->targets[2].get(), stand);
  ASSERT_EQ(p->partners.size(), 2u);
  EXPECT_EQ(p->partners[0]->value, 7);
  EXPECT_EQ(p->partners[1]->value, 11);
  EXPECT_EQ(p->weights, (std::array<float, 3>{1, 2, 9}));  // unlisted elements keep their default
}

// Reads what Probe noted during awake, not the fields as they are now, because references filled
// in late would look right by this point. Had Stand woken before Helper was built, the partner
// value would have been -1.
TEST(SceneData, EveryReferenceIsSetBeforeTheFirstAwakeOfTheScene) {
  Content c;
  ASSERT_TRUE(c.scenes.loadSceneNow("Stand")) << c.scenes.failure();
  Probe* p = c.world.findPath("Stand")->getComponent<Probe>();
  EXPECT_TRUE(p->awoken);
  EXPECT_EQ(p->awakeTarget, "Jar");
  EXPECT_EQ(p->awakePartnerValue, 7);  // the partner lives in a root built after the probe
  EXPECT_EQ(p->awakeLiveTargets, 3);
  // The active cup woke; the inactive one waits for activation.
  EXPECT_EQ(Probe::awakes(), 2);
  Probe* right = c.world.findPath("RightCup")->getComponent<Probe>();
  EXPECT_FALSE(right->awoken);
  // Runs the delayed awake before it returns, so the results can be read without stepping a frame.
  // The references were resolved during the load and only waited to be seen.
  c.world.findPath("RightCup")->setActive(true);
  EXPECT_EQ(right->awakeTarget, "Handle");
  EXPECT_EQ(right->awakePartnerValue, 3);
}

// Both copies come from one template whose paths start with Cup, although neither root carries
// that name here. Each path has to lead into the copy it belongs to; a search through the whole
// scene would find no Cup, or could mix up the two Handles.
TEST(SceneData, ATemplatePlacedInASceneTakesItsOverridesAndResolvesInsideItsOwnCopy) {
  Content c;
  ASSERT_TRUE(c.scenes.loadSceneNow("Stand")) << c.scenes.failure();
  GameObject* left = c.world.findPath("LeftCup");
  GameObject* right = c.world.findPath("RightCup");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(c.world.find("Cup", true), nullptr);  // the name is overridden
  // An override replaces the template's value and is not added to it: the template's [0, 1] plays
  // no part in {-5, 6, 0}.
  EXPECT_EQ(left->transform.localPosition, (Vec3{-5, 6, 0}));
  EXPECT_EQ(right->transform.localPosition, (Vec3{5, 6, 0}));
  EXPECT_EQ(right->transform.localRotation, 90);
  // LeftCup has no rotation in the data, so this would show the other copy's 90 leaking into it.
  EXPECT_EQ(left->transform.localRotation, 0);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());

  Probe* lp = left->getComponent<Probe>();
  Probe* rp = right->getComponent<Probe>();
  EXPECT_EQ(lp->target.get(), c.world.findPath("LeftCup/Handle"));
  EXPECT_EQ(rp->target.get(), c.world.findPath("RightCup/Handle"));
  EXPECT_EQ(lp->partner.get(), left->getComponent<Partner>());
  EXPECT_EQ(rp->partner.get(), right->getComponent<Partner>());
  // Overrides touch the root only; the child keeps its position from the template.
  EXPECT_EQ(c.world.findPath("RightCup/Handle")->transform.localPosition, (Vec3{1, 0, 0}));
}

TEST(SceneData, InstantiatePlacesACopyUnderAParentAtAWorldPosition) {
  Content c;
  GameObject* tray = c.world.createObject("Tray");
  // The parent is both moved and scaled, so a world position wrongly stored as a local one would
  // show.
  tray->transform.localPosition = {10, 0, 0};
  tray->transform.localScale = {2, 2, 1};
  engine::TemplateRef cup = c.library.loadTemplate("parts/Cup");

  GameObject* copy = engine::DocumentBuilder::instantiate(c.world, c.library, cup, tray, Vec3{4, 4, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), tray);
  EXPECT_EQ(copy->name, "Cup");
  // position() is worked out through the parent's transform, so a small rounding error is allowed.
  EXPECT_NEAR(copy->transform.position().x, 4, 1e-5f);
  EXPECT_NEAR(copy->transform.position().y, 4, 1e-5f);
  // The world position is turned into the tray's space: x is (4 - 10) / 2 = -3 and y is (4 - 0) /
  // 2 = 2.
  EXPECT_EQ(copy->transform.localPosition, (Vec3{-3, 2, 0}));
  Probe* p = copy->getComponent<Probe>();
  // The tray is active, so the copy has already woken, with its references set, when instantiate
  // returns.
  EXPECT_EQ(p->awakeTarget, "Handle");
  EXPECT_EQ(p->target.get(), copy->directChild("Handle"));
  EXPECT_EQ(p->awakePartnerValue, 3);

  // Without a position the template's own position is kept, relative to the parent.
  GameObject* second = engine::DocumentBuilder::instantiate(c.world, c.library, cup, tray);
  EXPECT_EQ(second->transform.localPosition, (Vec3{0, 1, 0}));
  // The same template reference is used twice, and each copy must still have a Handle of its own.
  EXPECT_NE(second->getComponent<Probe>()->target.get(), p->target.get());
  EXPECT_EQ(tray->childCount(), 2u);
}

// The two levels use different names for the same object. The outer template reaches the inner
// roots by their overridden names, First and Second, while the paths inside each inner copy still
// begin with Cup.
TEST(SceneData, TemplatesNestAndAnOuterReferenceReachesIntoAnInnerCopy) {
  Content c;
  c.dir.write("templates/parts/Tray.json", R"({"root": {"name": "Tray",
    "components": [{"type": "TestProbe", "target": "Tray/Second/Handle", "partners": ["Tray/First", "Tray/Second"]}],
    "children": [{"template": "parts/Cup", "name": "First"},
                 {"template": "parts/Cup", "name": "Second", "position": [3, 0]}]}})");
  GameObject* tray =
      engine::DocumentBuilder::instantiate(c.world, c.library, c.library.loadTemplate("parts/Tray"), nullptr);
  ASSERT_NE(tray, nullptr);
  Probe* p = tray->getComponent<Probe>();
  GameObject* second = tray->directChild("Second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(p->target.get(), second->directChild("Handle"));
  EXPECT_EQ(p->awakeTarget, "Handle");
  ASSERT_EQ(p->partners.size(), 2u);
  // The path names the inner root, and the partner found there is the component that came with the
  // inner template.
  EXPECT_EQ(p->partners[0]->value, 3);
  EXPECT_EQ(p->partners[1].get(), second->getComponent<Partner>());
  // Each inner copy still resolves against itself.
  EXPECT_EQ(second->getComponent<Probe>()->target.get(), second->directChild("Handle"));
  EXPECT_EQ(tray->directChild("First")->getComponent<Probe>()->target.get(),
            tray->directChild("First")->directChild("Handle"));
}

// Waking depends on the object being active, not on the component being enabled. Neither class
// lists "enabled" in describe, yet the data can set it on both, and the fields after it are still
// read.
TEST(SceneData, AComponentDisabledInTheDataWakesButIsNotEnabled) {
  Content c;
  c.dir.write("scenes/Quiet.json", R"({"objects": [{"name": "A", "components": [
    {"type": "TestProbe", "enabled": false, "count": 4}, {"type": "TestPartner", "enabled": true}]}]})");
  ASSERT_TRUE(c.scenes.loadSceneNow("Quiet")) << c.scenes.failure();
  Probe* p = c.world.findPath("A")->getComponent<Probe>();
  EXPECT_TRUE(p->awoken);
  EXPECT_FALSE(p->enabled());
  EXPECT_FALSE(p->isActiveAndEnabled());
  EXPECT_EQ(p->count, 4);
  EXPECT_TRUE(c.world.findPath("A")->getComponent<Partner>()->isActiveAndEnabled());
}

TEST(SceneData, AComponentsTemplateFieldInstantiatesWithTheGamesLibrary) {
  Content c;
  ASSERT_TRUE(c.scenes.loadSceneNow("Stand")) << c.scenes.failure();
  // The instantiate call below is given a template and a parent but no library, so the library has
  // to be set on the world before it. The world holds a plain pointer; the library is declared
  // before the world in Content and so outlives it.
  c.world.setService(&c.library);
  Probe* p = c.world.findPath("Stand")->getComponent<Probe>();
  GameObject* shelf = c.world.findPath("Stand/Shelf");
  GameObject* copy = engine::instantiate(p->prefab, shelf);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), shelf);
  EXPECT_TRUE(copy->getComponent<Probe>()->awoken);
}

// The Cup is active in its own data, and only the parent holds it back. Its references are
// resolved when it is built, so awake finds them set when the box is activated much later.
TEST(SceneData, AnInstanceUnderAnInactiveParentWakesWhenTheParentIsActivated) {
  Content c;
  GameObject* box = c.world.createObject("Box");
  box->setActive(false);
  GameObject* copy =
      engine::DocumentBuilder::instantiate(c.world, c.library, c.library.loadTemplate("parts/Cup"), box);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->getComponent<Probe>()->awoken);
  box->setActive(true);
  EXPECT_EQ(copy->getComponent<Probe>()->awakeTarget, "Handle");
}

TEST(SceneData, ABrokenTemplateInstantiatesNothingAndSaysWhy) {
  Content c;
  testing_support::LogCapture log;
  // The JSON, the class and the field are all valid; only the path leads nowhere. The fault
  // therefore appears once the objects have been built and their references are looked up, when
  // there is already something to remove.
  c.dir.write("templates/Broken.json", R"({"root": {"name": "Broken", "children": [
    {"name": "Part", "components": [{"type": "TestProbe", "target": "Broken/Missing"}]}]}})");
  GameObject* copy =
      engine::DocumentBuilder::instantiate(c.world, c.library, c.library.loadTemplate("Broken"), nullptr);
  EXPECT_EQ(copy, nullptr);
  // Stops the test on a mismatch, since the next line reads the first entry. The exact count also
  // shows that one fault is reported once.
  ASSERT_EQ(log.count(engine::log::Level::Error), 1);
  EXPECT_NE(log.lines()[0].text.find("Broken.json at /root/children/0/components/0/target"), std::string::npos)
      << log.lines()[0].text;
  EXPECT_EQ(Probe::awakes(), 0);
  // Lets the destruction finish before the search, which covers the child as well as the root.
  c.world.flushDestroyed();
  EXPECT_EQ(c.world.find("Broken", true), nullptr);
  EXPECT_EQ(c.world.find("Part", true), nullptr);
}

// --- scene loads ---------------------------------------------------------------------------

struct Frames : Content {
  // The base class is built first, so world already exists here, and the runtime is destroyed
  // before it.
  engine::Runtime runtime{world};
  std::vector<std::string> loaded;
  Frames() {
    // Deferred loads finish only when completePending is called, and this hook is what calls it in
    // these tests. Both callbacks hold this, so a Frames object must stay where it was built.
    runtime.hooks.endOfFrame.push_back([this](World&) { scenes.completePending(); });
    scenes.onLoaded = [this](const std::string& name) { loaded.push_back(name); };
    // One persistent root with a child and one ordinary root, so that a single later load shows
    // what is kept and what goes.
    dir.write("scenes/Title.json", R"({"objects": [
      {"name": "Music", "persistent": true, "components": [{"type": "TestPartner", "value": 1}],
       "children": [{"name": "Track"}]},
      {"name": "Logo", "components": [{"type": "TestPartner", "value": 2}]}
    ]})");
    dir.write("scenes/Menu.json", R"({"objects": [{"name": "Buttons"}]})");
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(1.0 / 60.0);
  }
};

TEST(SceneLoads, KeptObjectsSurviveASceneLoadWhileTheRestIsDestroyed) {
  Frames f;
  GameObject* session = f.world.createObject("Session");
  // A handle turns false once its object is gone, while a raw pointer would be left dangling.
  // Objects expected to be destroyed are therefore held by handle; session is kept, so a pointer
  // will do.
  Handle<GameObject> scratch = f.world.createObject("Scratch");
  // Does in code what "persistent": true does in scene data.
  f.world.keepAcrossScenes(session);
  ASSERT_TRUE(f.scenes.loadSceneNow("Title")) << f.scenes.failure();
  Handle<GameObject> music = f.world.findPath("Music");
  Handle<GameObject> logo = f.world.findPath("Logo");
  EXPECT_FALSE(scratch);  // loading a scene clears the one before

  ASSERT_TRUE(f.scenes.loadSceneNow("Menu")) << f.scenes.failure();
  EXPECT_TRUE(music);
  EXPECT_TRUE(f.world.findPath("Music/Track"));
  EXPECT_EQ(f.world.findPath("Session"), session);
  EXPECT_FALSE(logo);
  EXPECT_TRUE(f.world.findPath("Buttons"));
  EXPECT_EQ(f.world.presentSceneName(), "Menu");

  // Loading the scene that is already present builds it afresh. The old Buttons is cleared first,
  // so there are three roots and not four.
  ASSERT_TRUE(f.scenes.loadSceneNow("Menu")) << f.scenes.failure();
  EXPECT_TRUE(music);
  EXPECT_EQ(f.world.roots().size(), 3u);  // Music, Session and the new Buttons
}

TEST(SceneLoads, LoadSceneCompletesAtTheEndOfThisFrame) {
  Frames f;
  ASSERT_TRUE(f.scenes.loadSceneNow("Title"));
  // Forgets whatever the first load reported, so the comparison at the end sees Menu alone.
  f.loaded.clear();
  Handle<GameObject> logo = f.world.findPath("Logo");
  // Only notes the request. The old scene stays whole until the frame ends, so code still running
  // in this frame can go on using its objects.
  f.scenes.loadScene("Menu");
  EXPECT_TRUE(f.scenes.loading());
  EXPECT_TRUE(logo);
  f.step();
  EXPECT_FALSE(f.scenes.loading());
  EXPECT_FALSE(logo);
  EXPECT_TRUE(f.world.findPath("Buttons"));
  EXPECT_EQ(f.loaded, (std::vector<std::string>{"Menu"}));
}

TEST(SceneLoads, ABackgroundLoadCompletesAtTheEndOfTheNextFrame) {
  Frames f;
  ASSERT_TRUE(f.scenes.loadSceneNow("Title"));
  f.loaded.clear();
  Handle<GameObject> logo = f.world.findPath("Logo");
  f.scenes.loadSceneAsync("Menu");
  // After the first frame nothing may have changed: the old scene is intact, no new object can be
  // seen and onLoaded has not been called. The test fixes the frame in which the switch happens,
  // however quickly the file was read.
  f.step();
  EXPECT_TRUE(f.scenes.loading());
  EXPECT_TRUE(logo);
  EXPECT_EQ(f.world.findPath("Buttons"), nullptr);
  EXPECT_TRUE(f.loaded.empty());
  f.step();
  EXPECT_FALSE(f.scenes.loading());
  EXPECT_FALSE(logo);
  EXPECT_TRUE(f.world.findPath("Buttons"));
  // Persistent roots survive a background load just as they do a direct one.
  EXPECT_TRUE(f.world.findPath("Music"));
  EXPECT_EQ(f.loaded, (std::vector<std::string>{"Menu"}));
}

TEST(SceneLoads, ASceneLoadedAtTheEndOfAFrameStartsItsComponentsInTheNextFrame) {
  // Needs no describe, because the scene names only its type and sets no fields.
  struct Starter : engine::Component {
    int starts = 0, updates = 0;
    void start() override { ++starts; }
    void update() override { ++updates; }
  };
  // The registry is shared by the whole process, so the name is one that no other test uses. It
  // has to be registered before the scene that mentions it is built.
  engine::ClassRegistry::instance().add<Starter>("SceneLoadsStarter");
  Frames f;
  f.dir.write("scenes/Counter.json", R"({"objects": [{"name": "C", "components": [{"type": "SceneLoadsStarter"}]}]})");
  f.scenes.loadScene("Counter");
  f.step();
  Starter* s = f.world.findPath("C")->getComponent<Starter>();
  // The scene was built by the end-of-frame hook, after this frame's starts and updates, so the
  // component exists but has not run yet.
  EXPECT_EQ(s->starts, 0);
  f.step();
  // The next frame brings start and the first update together, once each.
  EXPECT_EQ(s->starts, 1);
  EXPECT_EQ(s->updates, 1);
}

}  // namespace
