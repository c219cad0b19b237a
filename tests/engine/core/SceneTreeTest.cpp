// Queries over the object tree (find by name, by path), moving objects between parents, and
// named messages sent to an object's components.
#include <gtest/gtest.h>

#include <cmath>

#include "HookRecorder.h"
#include "engine/core/World.h"
#include "engine/data/ClassRegistry.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using hooktest::Journal;
using hooktest::Lines;
using hooktest::Recorder;

// Two roots; names repeat so that the order of the walk shows:
//   Shop                       Street
//     Counter (inactive)         Sign
//       Sign  <- "deepSign"      Lamp
//       Jar (inactive)             Sign
//     Sign  <- "shopSign"
//     Jar
struct Tree {
  // The world has to stay the first member: members are initialised in declaration order, and the
  // initialisers below call createObject on it. The same order decides the order of siblings, so
  // moving a line changes which match a walk meets first.
  World world;
  GameObject* shop = world.createObject("Shop");
  GameObject* counter = world.createObject("Counter", shop);
  GameObject* deepSign = world.createObject("Sign", counter);
  GameObject* innerJar = world.createObject("Jar", counter);
  GameObject* shopSign = world.createObject("Sign", shop);
  GameObject* jar = world.createObject("Jar", shop);
  GameObject* street = world.createObject("Street");
  GameObject* streetSign = world.createObject("Sign", street);
  GameObject* lamp = world.createObject("Lamp", street);
  GameObject* lampSign = world.createObject("Sign", lamp);
  Tree() {
    // This also hides deepSign from active-only searches, although that sign's own flag stays on.
    counter->setActive(false);
    innerJar->setActive(false);
  }
};

struct FindCase {
  const char* name;
  bool includeInactive;
  // A pointer to member lets a table name an object before any Tree exists; each test applies it
  // to its own tree with .* later.
  GameObject* Tree::*expected;  // null member: nothing found
};

// With inactive objects included, the search for "Sign" goes Shop, Counter, deepSign and stops
// there. Without them the whole Counter branch is left out, so the walk goes on to shopSign.
TEST(SceneTree, WorldFindWalksDepthFirstInPreOrderAndSkipsInactiveUnlessAsked) {
  const FindCase cases[] = {
      {"Sign", false, &Tree::shopSign},  // the inactive counter's sign is skipped
      {"Sign", true, &Tree::deepSign},   // a child's subtree comes before the next sibling
      {"Jar", false, &Tree::jar},
      {"Jar", true, &Tree::innerJar},
      {"Counter", false, nullptr},
      {"Counter", true, &Tree::counter},
      {"Shop", false, &Tree::shop},  // roots match too
      {"Lamp", false, &Tree::lamp},
      {"Nowhere", true, nullptr},
  };
  Tree t;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.includeInactive ? " (all)" : " (active)"));
    // Applying a null member pointer is undefined behaviour, so the null case is split off before
    // .* is used.
    EXPECT_EQ(t.world.find(c.name, c.includeInactive), c.expected ? t.*c.expected : nullptr);
  }
}

TEST(SceneTree, FindChildWalksOnlyBelowTheObjectInPreOrder) {
  const FindCase cases[] = {
      {"Sign", false, &Tree::shopSign},
      {"Sign", true, &Tree::deepSign},
      {"Jar", false, &Tree::jar},
      {"Jar", true, &Tree::innerJar},
      {"Shop", true, nullptr},  // not the object itself
      {"Lamp", true, nullptr},  // not another root's subtree
  };
  Tree t;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.includeInactive ? " (all)" : " (active)"));
    EXPECT_EQ(t.shop->findChild(c.name, c.includeInactive), c.expected ? t.*c.expected : nullptr);
  }
  // Street's own Sign comes before the Lamp branch, while a search started at the lamp sees only
  // the sign below it.
  EXPECT_EQ(t.street->findChild("Sign"), t.streetSign);
  EXPECT_EQ(t.lamp->findChild("Sign"), t.lampSign);
}

// A path is matched one segment at a time, starting with a root's name. An empty segment matches
// nothing, which is why an empty path and a leading, doubled or trailing slash all fail.
// "Shop/Lamp" fails because Lamp exists only below Street.
TEST(SceneTree, FindPathFollowsDirectChildrenFromARoot) {
  const FindCase cases[] = {
      {"Shop", true, &Tree::shop},
      {"Shop/Sign", true, &Tree::shopSign},
      {"Shop/Counter/Sign", true, &Tree::deepSign},  // inactive objects are reachable by path
      {"Street/Lamp/Sign", true, &Tree::lampSign},
      {"Sign", true, nullptr},  // not a root
      {"Shop/Lamp", true, nullptr},
      {"Shop/Counter/Sign/More", true, nullptr},
      {"", true, nullptr},
      {"Shop/", true, nullptr},
      {"Shop//Sign", true, nullptr},
      {"/Shop", true, nullptr},
  };
  Tree t;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string("path '") + c.name + "'");
    EXPECT_EQ(t.world.findPath(c.name), c.expected ? t.*c.expected : nullptr);
  }
}

TEST(SceneTree, FindPathTriesEveryRootOfThatName) {
  // A kept interface root and the scene's own one often share a name.
  World world;
  GameObject* keptCanvas = world.createObject("Canvas");
  GameObject* popup = world.createObject("Popup", keptCanvas);
  world.keepAcrossScenes(keptCanvas);
  GameObject* sceneCanvas = world.createObject("Canvas");
  GameObject* button = world.createObject("btnStartGame", sceneCanvas);
  // The scene's Layer is created before the kept one, so the result for "Canvas/Layer" below
  // cannot come from the order in which the layers were made.
  GameObject* sceneLayer = world.createObject("Layer", sceneCanvas);
  GameObject* keptLayer = world.createObject("Layer", keptCanvas);

  EXPECT_EQ(world.findPath("Canvas"), keptCanvas);
  EXPECT_EQ(world.findPath("Canvas/Popup"), popup);
  // The first Canvas has no such child, so the search must go on to the next root of that name and
  // not give up at the first.
  EXPECT_EQ(world.findPath("Canvas/btnStartGame"), button);
  EXPECT_EQ(world.findPath("Canvas/Layer"), keptLayer);  // kept roots come first
  EXPECT_NE(world.findPath("Canvas/Layer"), sceneLayer);
  EXPECT_EQ(world.findPath("Canvas/Nothing"), nullptr);
}

TEST(SceneTree, ObjectsKeptAcrossScenesComeFirstInTheRootsAndInFind) {
  World world;
  // Created first, so it would come first among the roots and in find if keeping another object
  // did not change the order.
  GameObject* sceneSign = world.createObject("Sign");
  GameObject* keeper = world.createObject("Keeper");
  GameObject* keptSign = world.createObject("Sign", keeper);
  // The call names a child, but it is the root, keeper, that becomes persistent and moves to the
  // front.
  world.keepAcrossScenes(keptSign);  // keeps its root

  EXPECT_TRUE(keeper->persistent());
  EXPECT_FALSE(sceneSign->persistent());
  // Two roots and not three: the kept sign stays below keeper and is not detached from it.
  ASSERT_EQ(world.roots().size(), 2u);
  EXPECT_EQ(world.roots()[0], keeper);
  EXPECT_EQ(world.find("Sign"), keptSign);
}

// Positions that pass through a rotation carry small rounding errors from sine and cosine, so they
// are compared with a tolerance on each axis.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SceneTree, SetParentKeepsTheWorldPositionAndRotationWhenAsked) {
  World world;
  GameObject* tray = world.createObject("Tray");
  tray->transform.localPosition = {10, 0, 1};
  tray->transform.localRotation = 90;
  tray->transform.localScale = {2, 2, 1};
  GameObject* cup = world.createObject("Cup");
  cup->transform.localPosition = {12, 4, 3};
  cup->transform.localRotation = 30;

  // The new local values are the world values with the tray undone. The offset is (12-10, 4-0) =
  // (2, 4); turned by -90 degrees it becomes (4, -2), and divided by the scale of 2 it becomes (2,
  // -1). Depth gives 3-1 = 2, and the rotation 30-90 = -60.
  cup->setParent(tray, true);
  EXPECT_EQ(cup->parent(), tray);
  expectNear(cup->transform.position(), {12, 4, 3});
  EXPECT_NEAR(cup->transform.rotation(), 30, 1e-4f);
  // In the tray's space: turned back by 90 degrees and halved.
  expectNear(cup->transform.localPosition, {2, -1, 2});
  EXPECT_NEAR(cup->transform.localRotation, -60, 1e-4f);

  // With no parent left, local and world values are the same again, so the way back has to undo
  // the same turn and scale.
  cup->setParent(nullptr, true);
  EXPECT_EQ(cup->parent(), nullptr);
  expectNear(cup->transform.position(), {12, 4, 3});
  EXPECT_NEAR(cup->transform.rotation(), 30, 1e-4f);
}

TEST(SceneTree, SetParentWithoutKeepingMovesTheObjectWithItsNewParent) {
  World world;
  GameObject* tray = world.createObject("Tray");
  tray->transform.localPosition = {10, 0, 0};
  tray->transform.localRotation = 90;
  GameObject* cup = world.createObject("Cup");
  cup->transform.localPosition = {1, 0, 0};

  // By default the local values are kept and the world position changes: (1, 0) turned by 90
  // degrees is (0, 1), and adding the tray's (10, 0) gives (10, 1).
  cup->setParent(tray);
  expectNear(cup->transform.localPosition, {1, 0, 0});
  expectNear(cup->transform.position(), {10, 1, 0});
  EXPECT_EQ(tray->childCount(), 1u);
  // The cup has left the list of roots, so only the tray remains in it.
  EXPECT_EQ(world.roots().size(), 1u);
}

// A cycle is a programmer's error: Debug builds stop at the assertion, Release refuses it.
TEST(SceneTree, SetParentRefusesToMakeACycle) {
  // The threadsafe style starts the test program again for the dying statement and does not just
  // fork it, which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  World world;
  GameObject* a = world.createObject("A");
  GameObject* b = world.createObject("B", a);
  // With assertions on, the statement runs and dies in a child process, so this process's tree is
  // never touched. In a build with NDEBUG it runs right here, and the checks after it then show
  // that the call was refused.
  EXPECT_DEBUG_DEATH(a->setParent(b), "its own ancestor");
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  // An object counts as its own ancestor here, so making it its own parent is refused in the same
  // way.
  EXPECT_DEBUG_DEATH(a->setParent(a), "its own ancestor");
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(SceneTree, ActiveInHierarchyFollowsTheParentsAndMovesRunTheEnableHooks) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* shelf = world.createObject("Shelf");
  GameObject* box = world.createObject("Box", shelf);
  GameObject* jar = world.createObject("Jar", box);
  jar->addComponent<Recorder>(journal, "jar");
  GameObject* closet = world.createObject("Closet");
  closet->setActive(false);
  journal.take();

  shelf->setActive(false);
  // The jar's own flag is untouched; only the combined state, which also depends on every object
  // above it, has changed.
  EXPECT_TRUE(jar->activeSelf());
  EXPECT_FALSE(jar->activeInHierarchy());
  EXPECT_FALSE(box->activeInHierarchy());
  EXPECT_EQ(journal.take(), (Lines{"jar.onDisable"}));

  shelf->setActive(true);
  EXPECT_TRUE(jar->activeInHierarchy());
  EXPECT_EQ(journal.take(), (Lines{"jar.onEnable"}));

  // Nothing is switched on or off here: moving the box from an active shelf to an inactive closet
  // is enough to disable the jar two levels down.
  box->setParent(closet);
  EXPECT_FALSE(jar->activeInHierarchy());
  EXPECT_EQ(journal.take(), (Lines{"jar.onDisable"}));

  box->setParent(shelf);
  EXPECT_TRUE(jar->activeInHierarchy());
  EXPECT_EQ(journal.take(), (Lines{"jar.onEnable"}));

  // Deactivating an object under an inactive parent runs no hook; it stays off when the parent
  // comes back.
  shelf->setActive(false);
  // The jar is already disabled through the shelf, so this changes only its own flag.
  jar->setActive(false);
  shelf->setActive(true);
  EXPECT_FALSE(jar->activeInHierarchy());
  // The single line comes from the shelf going off. When the shelf returns, the jar's own flag is
  // off, so no onEnable follows.
  EXPECT_EQ(journal.take(), (Lines{"jar.onDisable"}));
}

// --- named messages ---------------------------------------------------------------------------

class Till : public engine::Component {
 public:
  // The starting values differ from the 0 that unparsable text produces, so a test can tell a
  // field that was set to 0 from one that was never touched.
  int count = -1;
  float price = -1;
  std::string label = "?";
  std::string note = "?";
  bool open = false;
  int rings = 0;
  // Together the setters cover the argument kinds under test: int, float, string by value, string
  // by const reference, bool, and no argument at all.
  void setCount(int n) { count = n; }
  void setPrice(float p) { price = p; }
  void setLabel(std::string text) { label = std::move(text); }
  void setNote(const std::string& text) { note = text; }
  void setOpen(bool on) { open = on; }
  void ring() { ++rings; }
  // Ties each message name to a method, whose parameter type decides how the text is converted.
  // The handler form gets the raw text instead: addToCount adds its length.
  static void describe(engine::ClassBuilder<Till>& c) {
    c.message("setCount", &Till::setCount)
        .message("setPrice", &Till::setPrice)
        .message("setLabel", &Till::setLabel)
        .message("setNote", &Till::setNote)
        .message("setOpen", &Till::setOpen)
        .message("ring", &Till::ring)
        .handler("addToCount", [](Till& t, const std::string& text) { t.count += static_cast<int>(text.size()); });
  }
};

// Declares the same "ring" message as Till, so that one send can reach components of two classes.
class Bell : public engine::Component {
 public:
  int rings = 0;
  void ring() { ++rings; }
  static void describe(engine::ClassBuilder<Bell>& c) { c.message("ring", &Bell::ring); }
};

class Mute : public engine::Component {};  // registered, declares no messages

// Both SendMessage tests call this on the one shared registry, so in a run of the whole program
// the same classes are added more than once, and add has to accept that.
void registerMessageClasses() {
  auto& r = engine::ClassRegistry::instance();
  r.add<Till>("SceneTreeTill");
  r.add<Bell>("SceneTreeBell");
  r.add<Mute>("SceneTreeMute");
}

TEST(SendMessage, CallsTheMessageOnEveryComponentOfTheObjectThatDeclaresIt) {
  registerMessageClasses();
  World world;
  GameObject* stand = world.createObject("Stand");
  GameObject* other = world.createObject("Other", stand);
  Till* till = stand->addComponent<Till>();
  stand->addComponent<Mute>();
  Bell* bell = stand->addComponent<Bell>();
  Bell* childBell = other->addComponent<Bell>();

  // The result counts the components that took the message: the Till and the Bell, but not the
  // Mute between them.
  EXPECT_EQ(stand->sendMessage("ring"), 2);
  EXPECT_EQ(till->rings, 1);
  EXPECT_EQ(bell->rings, 1);
  EXPECT_EQ(childBell->rings, 0);  // children are not asked

  EXPECT_EQ(stand->sendMessage("setCount", "4"), 1);
  EXPECT_EQ(till->count, 4);
  EXPECT_EQ(stand->sendMessage("addToCount", "abc"), 1);
  // The length of "abc" is added to the 4 set before, giving 7.
  EXPECT_EQ(till->count, 7);
  // A message that nobody declares is not an error; the count is simply 0.
  EXPECT_EQ(stand->sendMessage("nobodyListens", "1"), 0);
}

TEST(SendMessage, ConvertsTheTextToTheMessageArgument) {
  struct Case {
    const char* message;
    const char* text;
    int count;
    float price;
    const char* label;
    bool open;
  };
  // A number must fill the whole text and fit its type. "2.5" sent to an int gives 0 and not 2,
  // and 99999999999 is beyond the 32-bit maximum of 2147483647, so it gives 0 too.
  const Case cases[] = {
      {"setCount", "3", 3, -1, "?", false},
      {"setCount", "-12", -12, -1, "?", false},
      {"setCount", "0", 0, -1, "?", false},
      {"setCount", "abc", 0, -1, "?", false},  // an unparsable number gives 0
      {"setCount", "", 0, -1, "?", false},
      {"setCount", "2.5", 0, -1, "?", false},
      {"setCount", "99999999999", 0, -1, "?", false},
      {"setPrice", "2.5", -1, 2.5f, "?", false},
      {"setPrice", "-0.25", -1, -0.25f, "?", false},
      {"setPrice", "7", -1, 7.0f, "?", false},
      {"setPrice", "1e2", -1, 100.0f, "?", false},
      {"setPrice", "cheap", -1, 0.0f, "?", false},
      {"setPrice", "nan", -1, 0.0f, "?", false},
      {"setLabel", "Bsom3 2", -1, -1, "Bsom3 2", false},
      {"setLabel", "", -1, -1, "", false},
      {"setOpen", "true", -1, -1, "?", true},
      {"setOpen", "1", -1, -1, "?", true},
      {"setOpen", "false", -1, -1, "?", false},
      {"setOpen", "0", -1, -1, "?", false},
  };
  registerMessageClasses();
  World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " '" + c.text + "'");
    // A new object for each case starts with fresh field values, so nothing set by an earlier case
    // can hide a missing change.
    GameObject* stand = world.createObject("Stand");
    Till* till = stand->addComponent<Till>();
    // The count is 1 even for text that cannot be parsed: it says that the message was delivered,
    // not that its argument was usable.
    EXPECT_EQ(stand->sendMessage(c.message, c.text), 1);
    EXPECT_EQ(till->count, c.count);
    EXPECT_EQ(till->price, c.price);
    EXPECT_EQ(till->label, c.label);
    EXPECT_EQ(till->open, c.open);
  }
  GameObject* stand = world.createObject("Stand");
  Till* till = stand->addComponent<Till>();
  // The parameter is a const reference, so the conversion has to keep a string alive for the
  // length of the call.
  stand->sendMessage("setNote", "by reference");
  EXPECT_EQ(till->note, "by reference");
}

}  // namespace
