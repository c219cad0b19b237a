// Broken scene data stops the load with a message that names the file and the place in it,
// and leaves no part of the broken scene behind.
#include <gtest/gtest.h>

#include "SceneDataComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScratchDir.h"

namespace {

using engine::GameObject;
using engine::World;
using scenetest::Probe;
using testing_support::ScratchDir;

// One row of the fault table. Place and problem are looked up as substrings of the failure
// message, so they need not be complete: the place "/" is also found at the start of any longer
// path, and "colour" matches any message with that word in it.
struct BadCase {
  const char* what;
  const char* scene;
  const char* place;    // "<file> at <place>" appears in the message
  const char* problem;  // and so does this
  // Changed only in rows whose fault lies inside a template. The place then counts from that
  // template's own /root, however deep in the scene the template is used.
  const char* file = "Broken.json";
};

// Every broken scene names its objects from A, B, Keep, Child and Jar only.
const BadCase kCases[] = {
    {"malformed JSON", "{\n  \"objects\": [\n    {\"name\": \"A\"}\n    {\"name\": \"B\"}\n  ]\n}", "line 4",
     "syntax error"},
    {"not a scene", R"({"objects": 3})", "/", "a list \"objects\""},
    {"unknown component type", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
     "/objects/1/components/0", "unknown component type 'Nope'"},
    {"component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
     "/objects/0/components/0", "needs a \"type\""},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "colour": 1}]}]})",
     "/objects/0/components/0/colour", "no field 'colour'"},
    {"unknown key in an object", R"({"objects": [{"name": "A", "positon": [1, 2]}]})", "/objects/0/positon",
     "unknown key 'positon'"},
    {"int field given a text", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "count": "3"}]}]})",
     "/objects/0/components/0/count", "expected an integer"},
    {"int field given a fraction",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "count": 2.5}]}]})",
     "/objects/0/components/0/count", "expected an integer"},
    {"int field out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "count": 99999999999}]}]})",
     "/objects/0/components/0/count", "out of range"},
    {"list element out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "numbers": [1, -3000000000]}]}]})",
     "/objects/0/components/0/numbers/1", "out of range"},
    {"enum field out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "flavour": 18446744073709551615}]}]})",
     "/objects/0/components/0/flavour", "out of range"},
    {"bool field given a number", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "flag": 1}]}]})",
     "/objects/0/components/0/flag", "expected true or false"},
    {"float field given a text",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "speed": "fast"}]}]})",
     "/objects/0/components/0/speed", "expected a number"},
    {"enum field given a name",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "flavour": "Grape"}]}]})",
     "/objects/0/components/0/flavour", "enumeration"},
    {"Vec2 with one number", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "offset": [1]}]}]})",
     "/objects/0/components/0/offset", "expected [x, y]"},
    {"bad colour text",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "tintHex": "#GG0000"}]}]})",
     "/objects/0/components/0/tintHex", "colour"},
    {"text field given a list", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "label": []}]}]})",
     "/objects/0/components/0/label", "expected a text"},
    {"bad list element",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "numbers": [1, 2, "x"]}]}]})",
     "/objects/0/components/0/numbers/2", "expected an integer"},
    {"array too long",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "weights": [1, 2, 3, 4]}]}]})",
     "/objects/0/components/0/weights", "at most 3"},
    {"position of the wrong kind", R"({"objects": [{"name": "A", "position": "left"}]})", "/objects/0/position",
     "expected [x, y]"},
    {"reference given a number", R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "target": 5}]}]})",
     "/objects/0/components/0/target", "expected an object path"},
    {"unresolved reference",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "target": "A/Nowhere"}]}]})",
     "/objects/0/components/0/target", "no object at path 'A/Nowhere'"},
    {"unresolved reference in a child",
     R"({"objects": [{"name": "A", "children": [{"name": "Child",
         "components": [{"type": "TestProbe", "targets": ["A", "Nowhere"]}]}]}]})",
     "/objects/0/children/0/components/0/targets/1", "no object at path 'Nowhere'"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "TestProbe", "partners": ["B", "A"]}]},
                     {"name": "B", "components": [{"type": "TestPartner"}]}]})",
     "/objects/0/components/0/partners/1", "no component of the field's type"},
    {"unknown template", R"({"objects": [{"name": "A"}, {"template": "parts/Missing"}]})", "/objects/1/template",
     "parts/Missing"},
    {"template use with a component override",
     R"({"objects": [{"name": "A"}, {"template": "parts/Bad", "components": []}]})", "/objects/1/components",
     "may only override"},
    {"broken field inside a template", R"({"objects": [{"name": "A"}, {"template": "parts/Bad"}]})",
     "/root/children/0/components/0/count", "expected an integer", "Bad.json"},
    {"template that contains itself", R"({"objects": [{"name": "A"}, {"template": "parts/Loop"}]})",
     "/root/children/0", "nest too deeply", "Loop.json"},
    {"broken field inside a template placed deep in the scene",
     R"({"objects": [{"name": "A", "children": [{"name": "Child", "children": [{"template": "parts/Bad"}]}]}]})",
     "/root/children/0/components/0/count", "expected an integer", "Bad.json"},
    {"persistent child", R"({"objects": [{"name": "A", "children": [{"name": "Child", "persistent": true}]}]})",
     "/objects/0/children/0/persistent", "only a root object"},
    {"kept root before the broken part",
     R"({"objects": [{"name": "Keep", "persistent": true, "components": [{"type": "TestPartner"}]},
                     {"name": "B", "components": [{"type": "Nope"}]}]})",
     "/objects/1/components/0", "unknown component type 'Nope'"},
};

// Jar comes from the templates' roots, the rest from the scenes. A new row that uses another name
// needs it added here, otherwise an object left under that name goes unnoticed.
constexpr const char* kBrokenNames[] = {"A", "B", "Keep", "Child", "Jar"};

// The order of the members matters. The library is built from the directory's path, and the scene
// manager from the world and the library; members are built from top to bottom and destroyed from
// bottom to top, so the manager goes first and the directory last.
struct Content {
  ScratchDir dir;
  engine::ContentLibrary library{dir.path()};
  World world;
  engine::SceneManager scenes{world, library};
  Content() {
    scenetest::registerClasses();
    // The count outlives each fixture. Without the reset, a Probe woken by an earlier test would
    // fail the check for zero awakes.
    Probe::awakes() = 0;
    // This template places itself as its own child, so building it would go on for ever without a
    // limit on depth.
    dir.write("templates/parts/Loop.json", R"({"root": {"name": "Jar", "children": [{"template": "parts/Loop"}]}})");
    // The fault sits one level below the root, in a count given as text, so its place reads
    // /root/children/0/components/0/count.
    dir.write("templates/parts/Bad.json", R"({"root": {"name": "Jar",
      "children": [{"name": "Lid", "components": [{"type": "TestProbe", "count": "x"}]}]}})");
  }
  // Checks two things, since either can go wrong alone: objects still in the world, and components
  // that ran awake before the load was given up. The tests that use loadSceneNow flush destroyed
  // objects first, so that the search sees the world after destruction has finished.
  void expectNothingOfTheBrokenSceneIsLeft() {
    for (const char* name : kBrokenNames) EXPECT_EQ(world.find(name, true), nullptr) << name << " is left";
    EXPECT_EQ(Probe::awakes(), 0);
  }
};

// Every row gets a new Content, so no fault can affect the next through the world, the files or
// the awake count. Session exists before the load and is kept across scenes; finding it afterwards
// shows that the cleanup takes away the broken scene and not everything in the world.
TEST(SceneErrors, EachFaultStopsTheLoadNamingTheFileAndThePlaceAndLeavesNoHalfScene) {
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Content content;
    testing_support::LogCapture log;
    GameObject* session = content.world.createObject("Session");
    content.world.keepAcrossScenes(session);
    content.dir.write("scenes/Broken.json", c.scene);

    EXPECT_FALSE(content.scenes.loadSceneNow("Broken"));
    const std::string& failure = content.scenes.failure();
    EXPECT_NE(failure.find(std::string(c.file) + " at " + c.place), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.problem), std::string::npos) << failure;
    // The fault must reach the log as well as failure(). Only a lower bound is checked, so further
    // error lines are accepted.
    EXPECT_GE(log.count(engine::log::Level::Error), 1);
    content.world.flushDestroyed();
    content.expectNothingOfTheBrokenSceneIsLeft();
    // Compares pointers, so a new object that merely has the same name would not pass.
    EXPECT_EQ(content.world.findPath("Session"), session);
  }
}

// Objects nested thousands deep would overflow the stack in the builder (and in every later walk
// of the tree); a hundred levels load, one more is refused, templates' levels counted in.
TEST(SceneErrors, ObjectsNestedBeyondAHundredLevelsStopTheLoadWithoutCrashing) {
  // Puts the leaf at the given level by wrapping it in levels - 1 parents. With levels = 3 the
  // loop runs for i = 1 and 2 and gives Child, Child, leaf; with levels = 1 it does not run and
  // the leaf is a root itself.
  const auto nested = [](int levels, const std::string& leaf) {
    std::string entry = leaf;
    for (int i = 1; i < levels; ++i) entry = R"({"name": "Child", "children": [)" + entry + "]}";
    return R"({"objects": [)" + entry + "]}";
  };
  // The scene is a std::string and not a pointer as in BadCase, because nested returns a temporary
  // and the row has to own its text.
  const struct {
    const char* what;
    std::string scene;
    bool loads;
  } cases[] = {
      {"a hundred levels", nested(100, R"({"name": "A"})"), true},
      {"a hundred and one levels", nested(101, R"({"name": "A"})"), false},
      {"twenty thousand levels", nested(20000, R"({"name": "A"})"), false},
      // The template adds its root and its child: two levels beyond the scene's ninety-nine.
      {"a template at the bottom", nested(99, R"({"template": "parts/Deep"})"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Content content;
    testing_support::LogCapture log;
    // Only the last case refers to this template; it is written for all of them to keep the loop
    // simple.
    content.dir.write("templates/parts/Deep.json", R"({"root": {"name": "Jar", "children": [{"name": "Lid"}]}})");
    content.dir.write("scenes/Broken.json", c.scene);
    EXPECT_EQ(content.scenes.loadSceneNow("Broken"), c.loads) << content.scenes.failure();
    // A scene that loads does leave A and Child in the world, so the search for leftovers applies
    // only to the refused ones.
    if (!c.loads) {
      EXPECT_NE(content.scenes.failure().find("nest more than 100 levels"), std::string::npos)
          << content.scenes.failure();
      content.world.flushDestroyed();
      content.expectNothingOfTheBrokenSceneIsLeft();
    }
  }
}

// Neither way of loading finishes inside its own call. Both wait for completePending, so the
// failure turns up in the middle of running frames, with no return value to report it; failure()
// is where the test reads it.
TEST(SceneErrors, ABrokenSceneLoadedAtTheEndOfAFrameOrInTheBackgroundLeavesNothingEither) {
  const bool background[] = {false, true};
  for (bool async : background) {
    SCOPED_TRACE(async ? "background" : "end of frame");
    Content content;
    testing_support::LogCapture log;
    // Declared after content and so destroyed before it, since the runtime works on content's
    // world and its hook refers to content.
    engine::Runtime runtime(content.world);
    runtime.hooks.endOfFrame.push_back([&](World&) { content.scenes.completePending(); });
    bool loaded = false;
    content.scenes.onLoaded = [&](const std::string&) { loaded = true; };
    // Keep is valid, persistent and listed before the fault, so it is the object most likely to be
    // left behind. The fault is a reference in the second root that names no object.
    content.dir.write("scenes/Broken.json",
                      R"({"objects": [{"name": "Keep", "persistent": true},
                                      {"name": "A", "components": [{"type": "TestProbe", "target": "Nowhere"}]}]})");
    if (async)
      content.scenes.loadSceneAsync("Broken");
    else
      content.scenes.loadScene("Broken");
    // An end-of-frame load needs one frame and a background load two, so three frames are enough
    // for both.
    for (int i = 0; i < 3; ++i) runtime.step(1.0 / 60.0);
    // A failed load has to end the request too; otherwise the manager would go on reporting that
    // it is loading.
    EXPECT_FALSE(content.scenes.loading());
    EXPECT_FALSE(loaded);
    EXPECT_NE(content.scenes.failure().find("Broken.json at /objects/1/components/0/target"), std::string::npos)
        << content.scenes.failure();
    content.expectNothingOfTheBrokenSceneIsLeft();
  }
}

// Covers a plain name with no file behind it, a path that climbs out of the scenes folder, an
// absolute path and an empty name. Each has to end as an ordinary failed load that returns false
// and gives a reason.
TEST(SceneErrors, AMissingSceneOrAnUnsafeNameFailsWithoutCrashing) {
  const char* names[] = {"Missing", "../Broken", "/etc/passwd", ""};
  for (const char* name : names) {
    // The quotes make the empty name visible in the trace.
    SCOPED_TRACE(std::string("'") + name + "'");
    Content content;
    testing_support::LogCapture log;
    EXPECT_FALSE(content.scenes.loadSceneNow(name));
    EXPECT_FALSE(content.scenes.failure().empty());
  }
}

}  // namespace
