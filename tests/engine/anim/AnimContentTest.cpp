// Controller and skeleton files named in scene data are loaded and checked with the scene: good
// ones play from the first frame, broken ones stop the load naming the scene's field and the
// file and place of the fault.
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/LogCapture.h"

namespace {

using animtest::Stage;
using engine::Animator;
using engine::SkeletonAnimation;

// A two-bone figure whose "nod" turns the head from 0 to 20 over one second. It has only the skin
// "fox" and the animation "nod", so the broken-skeleton test also uses it as a sound file for
// which the names "owl" and "dance" must be refused.
constexpr const char* kFigure = R"({
  "bones": [ { "name": "root" }, { "name": "head", "parent": "root", "y": 2 } ],
  "slots": [ { "name": "head", "bone": "head", "attachment": "head" } ],
  "skins": { "fox": { "head": { "head": { "sprite": "Fox/head" } } } },
  "animations": { "nod": { "duration": 1, "bones": { "head": { "rotate": [[0, 0], [1, 20]] } } } } })";

// Nothing here calls play or sets a skin: the controller's default state and the component's scene
// fields alone must start both animations. The content files are written before the load because
// the scene refers to them by path.
TEST(AnimContent, SceneFieldsLoadTheControllerAndTheSkeletonWithTheScene) {
  Stage s;
  // Works on the stage's own world and library, so it reads the files written to the scratch
  // folder below. Declared after the stage, it is also destroyed before the world and library it
  // was given.
  engine::SceneManager scenes(s.world, s.library);
  // "lift" raises y from 0 to 4 in one second. The scene plays it at speed 2, so a step of 0.25 s
  // advances it 0.5 s and y reaches 2.
  s.dir.write("anims/Cap.json", R"({"layers": [{"default": "lift", "states": {"lift": {"length": 1,
      "tracks": [{"property": "positionY", "keys": [[0, 0], [1, 4]]}]}}}]})");
  s.dir.write("skeletons/Figure.json", kFigure);
  s.dir.write("scenes/Stand.json", R"({"objects": [
      {"name": "Cap", "components": [{"type": "Animator", "controller": "anims/Cap", "speed": 2}]},
      {"name": "Guest", "components": [{"type": "SkeletonAnimation", "skeleton": "skeletons/Figure",
        "skin": "fox", "animation": "nod", "loop": false, "sortingOrder": 40}]}]})");
  // Must be an ASSERT: the lookups below dereference what they find without a check, which holds
  // only if the scene loaded.
  ASSERT_TRUE(scenes.loadSceneNow("Stand")) << scenes.failure();

  auto* cap = s.world.find("Cap")->getComponent<Animator>();
  auto* guest = s.world.find("Guest")->getComponent<SkeletonAnimation>();
  // Checked before the first step, so the state, skin and animation must already be set when the
  // load returns.
  EXPECT_EQ(cap->currentState(), "lift");
  EXPECT_EQ(guest->skinName(), "fox");
  EXPECT_EQ(guest->currentAnimation(0), "nod");
  // The guest has no speed field and runs at normal pace: a quarter of the one-second nod gives 20
  // * 0.25 = 5.
  s.step(0.25);
  EXPECT_FLOAT_EQ(cap->gameObject().transform.localPosition.y, 2);  // at double speed
  EXPECT_FLOAT_EQ(guest->boneObject("head")->transform.localRotation, 5);
  ASSERT_NE(guest->slotGraphic("head"), nullptr);
  EXPECT_EQ(guest->slotGraphic("head")->sprite(), "Fox/head");
  EXPECT_EQ(guest->slotGraphic("head")->sortingOrder, 40);
  // Brings the total to 1.25 s, past the nod's one-second duration. With "loop" false the head
  // stays at the last key, 20; a looping nod would have wrapped to 0.25 s and shown 5 again.
  s.step(1);
  EXPECT_FLOAT_EQ(guest->boneObject("head")->transform.localRotation, 20);  // held at the end
}

// One faulty skeleton setup and what the failure text must contain. The strings are borrowed
// pointers, so whatever they point to has to outlive the case table.
struct BrokenSkeletonCase {
  const char* what;
  const char* file;     // written as skeletons/Broken.json; null: no file
  const char* field;    // the scene field at fault: skeleton, skin or animation
  const char* place;    // "Broken.json at <place>", or "" when the file is not at fault
  const char* problem;
};

// A fragment of a state's body without its outer braces, so that a case can append one more faulty
// key to an otherwise valid state.
constexpr const char* kGoodState = R"("length": 1, "tracks": [{"property": "positionX", "keys": [[0, 0], [1, 1]]}])";

// Wraps a state's body as state "s" of the first layer, which is why the places expected from
// these cases start with /layers/0/states/s.
std::string controllerWith(const std::string& state) {
  return R"({"layers": [{"name": "Base", "states": {"s": {)" + state + "}}}]}";
}

TEST(AnimContent, ABrokenControllerStopsTheSceneLoadNamingTheFieldTheFileAndThePlace) {
  const std::string cases[][4] = {
      // what, controller file, place in it, problem
      {"unknown property",
       controllerWith(R"("tracks": [{"property": "positon", "keys": [[0, [0, 0]]]}])"),
       "/layers/0/states/s/tracks/0/property", "unknown property 'positon'"},
      {"unknown ease",
       controllerWith(R"("tracks": [{"property": "positionX", "ease": "fast", "keys": [[0, 0]]}])"),
       "/layers/0/states/s/tracks/0/ease", "unknown ease 'fast'"},
      {"keys out of order",
       controllerWith(R"("tracks": [{"property": "positionX", "keys": [[0.5, 0], [0.25, 1]]}])"),
       "/layers/0/states/s/tracks/0/keys/1", "time order"},
      {"a value of the wrong kind",
       controllerWith(R"("tracks": [{"path": "Arm", "property": "sprite", "keys": [[0, 3]]}])"),
       "/layers/0/states/s/tracks/0/keys/0/1", "expected a sprite path or null"},
      {"a colour that does not parse",
       controllerWith(R"("tracks": [{"property": "color", "keys": [[0, "#GG0000"]]}])"),
       "/layers/0/states/s/tracks/0/keys/0/1", "colour"},
      {"a misspelt key", controllerWith(R"("lenght": 1)"), "/layers/0/states/s/lenght", "unknown key 'lenght'"},
      {"a next state that does not exist", controllerWith(std::string(kGoodState) + R"(, "next": "nope")"),
       "/layers/0/states/s/next", "no state 'nope'"},
      {"a default state that does not exist",
       R"({"layers": [{"default": "nope", "states": {"s": {"length": 1}}}]})", "/layers/0/default",
       "no state 'nope'"},
      {"an event after the end",
       controllerWith(R"("length": 1, "events": [{"time": 1.5, "function": "onCue"}])"),
       "/layers/0/states/s/events/0/time", "within its state"},
      {"an event without a message",
       controllerWith(R"("length": 1, "events": [{"time": 0.5, "text": "x"}])"), "/layers/0/states/s/events/0",
       "needs a \"function\""},
      {"a looping state without length", controllerWith(R"("loop": true)"), "/layers/0/states/s/length",
       "length of at least 0.001 s"},
      // Every frame would cross more loops than a frame may: its events would never fire.
      {"a looping state too short to loop", controllerWith(R"("loop": true, "length": 1e-40)"),
       "/layers/0/states/s/length", "length of at least 0.001 s"},
      {"a sorting order beyond what a float holds",
       controllerWith(R"("tracks": [{"property": "sortingOrder", "keys": [[0, 3000000000]]}])"),
       "/layers/0/states/s/tracks/0/keys/0/1", "integer from -1000000 to 1000000"},
      {"malformed JSON", "{\n  \"layers\": [\n    {\"states\": {} }\n    {\"states\": {} }\n  ]\n}", "line 4",
       "syntax error"},
  };
  // The columns go by position: c[0] labels the case, c[1] is the file's text, c[2] the place and
  // c[3] a part of the problem text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    Stage s;
    testing_support::LogCapture log;
    engine::SceneManager scenes(s.world, s.library);
    s.dir.write("anims/Broken.json", c[1]);
    // "Lid" comes first so that the faulty component sits in object 1: the failure has to give the
    // real index, not just 0.
    s.dir.write("scenes/Stand.json", R"({"objects": [{"name": "Lid"},
        {"name": "Cap", "components": [{"type": "Animator", "controller": "anims/Broken"}]}]})");
    EXPECT_FALSE(scenes.loadSceneNow("Stand"));
    const std::string& failure = scenes.failure();
    EXPECT_NE(failure.find("Stand.json at /objects/1/components/0/controller"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Broken.json at " + c[2]), std::string::npos) << failure;
    EXPECT_NE(failure.find(c[3]), std::string::npos) << failure;
  }
}

// Bones become nested objects: a skeleton of `count` bones, each the child of the one before.
std::string boneChain(int count) {
  // The first bone has no parent, so it is written outside the loop; a count below 1 still yields
  // this one bone.
  std::string bones = R"({"name": "b0"})";
  // Parents are written before their children, as the loader demands. A count of 2 gives b0, then
  // b1 with parent b0.
  for (int i = 1; i < count; ++i)
    bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})";
  return R"({"bones": [)" + bones + "]}";
}

TEST(AnimContent, ABrokenSkeletonOrAWrongSkinOrAnimationNameStopsTheSceneLoadAtItsPlace) {
  // One bone more than the 64 levels allowed: b0 to b63 fill them, and b64, at index 64, is the
  // first one too deep, hence the expected place /bones/64. Kept in a named string because the
  // table holds only its c_str() pointer.
  const std::string chain = boneChain(65);
  const BrokenSkeletonCase cases[] = {
      {"a parent after its child",
       R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "hand"}, {"name": "hand", "parent": "root"}]})",
       "skeleton", "/bones/1/parent", "no bone 'hand' before this one"},
      {"a slot on a bone that does not exist",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "tail", "bone": "tail"}]})", "skeleton",
       "/slots/0/bone", "no bone 'tail'"},
      {"a skin for a slot that does not exist",
       R"({"bones": [{"name": "root"}], "skins": {"fox": {"tail": {"tail": {"sprite": "Fox/tail"}}}}})",
       "skeleton", "/skins/fox/tail", "no slot 'tail'"},
      {"a setup attachment no skin has",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "head", "bone": "root", "attachment": "head"}]})",
       "skeleton", "/slots/0/attachment", "no skin has an attachment 'head'"},
      {"an attachment key no skin has",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "head", "bone": "root"}],
           "animations": {"a": {"duration": 1, "slots": {"head": {"attachment": [[0, "hat"]]}}}}})",
       "skeleton", "/animations/a/slots/head/attachment/0/1", "no skin has an attachment 'hat'"},
      {"an animation without a duration",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [[0, 1]]}}}}})",
       "skeleton", "/animations/a/duration", "above 0"},
      {"a misspelt bone key", R"({"bones": [{"name": "root", "rotaton": 5}]})", "skeleton", "/bones/0/rotaton",
       "unknown key 'rotaton'"},
      {"an animation too short to loop",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"duration": 1e-40}}})", "skeleton",
       "/animations/a/duration", "at least 0.001 s"},
      {"a chain of bones deeper than any figure", chain.c_str(), "skeleton", "/bones/64",
       "nest more than 64 levels"},
      {"a missing file", nullptr, "skeleton", "", "cannot be read"},
      {"a skin the skeleton does not have", kFigure, "skin", "", "skin 'owl' is not in skeletons/Broken"},
      {"an animation the skeleton does not have", kFigure, "animation", "",
       "animation 'dance' is not in skeletons/Broken"},
  };
  for (const BrokenSkeletonCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world, scratch folder and library for each case, since all cases reuse the names
    // Broken and Stand.
    Stage s;
    testing_support::LogCapture log;
    engine::SceneManager scenes(s.world, s.library);
    // The case with a null file writes nothing, so the scene names a skeleton that is not there.
    if (c.file) s.dir.write("skeletons/Broken.json", c.file);
    const std::string field = c.field;
    // Only the case aimed at this field asks for a skin the figure lacks; the animation below is
    // chosen the same way.
    const std::string skin = field == "skin" ? "owl" : "";
    const std::string animation = field == "animation" ? "dance" : "";
    s.dir.write("scenes/Stand.json", R"({"objects": [{"name": "Guest", "components": [{"type": "SkeletonAnimation",
        "skeleton": "skeletons/Broken", "skin": ")" + skin + R"(", "animation": ")" + animation + R"("}]}]})");
    EXPECT_FALSE(scenes.loadSceneNow("Stand"));
    const std::string& failure = scenes.failure();
    // The skin and animation are checked by whichever of them and the skeleton is read second.
    EXPECT_NE(failure.find("Stand.json at /objects/0/components/0/"), std::string::npos) << failure;
    // For a fault in the skeleton file the exact scene field is known, so the looser check above
    // is tightened here.
    if (field == "skeleton") {
      EXPECT_NE(failure.find("Stand.json at /objects/0/components/0/skeleton"), std::string::npos) << failure;
    }
    // The closing colon pins the whole place: a report at /bones/1/parent would not pass for an
    // expected /bones/1.
    if (*c.place) {
      EXPECT_NE(failure.find(std::string("Broken.json at ") + c.place + ":"), std::string::npos) << failure;
    }
    EXPECT_NE(failure.find(c.problem), std::string::npos) << failure;
    // A load that fails must not leave the object it was reading behind in the world.
    EXPECT_EQ(s.world.find("Guest", true), nullptr);
  }
}

}  // namespace
