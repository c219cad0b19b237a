// Keyframe animation: events sent exactly once per crossing, to every component that declares
// them; states that hand over, hold or restart; speed and time scale; easing and the properties
// a track can key.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"

namespace {

using animtest::CueListener;
using animtest::Lines;
using animtest::Picture;
using animtest::Stage;
using animtest::take;
using engine::Animator;
using engine::GameObject;

// A looping state with cues at its start, middle and end, and a non-looping one that hands over.
constexpr const char* kCueController = R"({
  "layers": [ { "name": "Base", "states": {
    "loop": { "length": 1, "loop": true, "events": [
      { "time": 0, "function": "onCue", "text": "start" },
      { "time": 0.5, "function": "onCue", "text": "half" },
      { "time": 1, "function": "onCue", "text": "end" } ] },
    "intro": { "length": 1, "next": "outro", "events": [
      { "time": 1, "function": "onCue", "text": "intro1" },
      { "time": 0, "function": "onCue", "text": "intro0" } ] },
    "outro": { "length": 1, "events": [
      { "time": 0, "function": "onCue", "text": "outro0" },
      { "time": 0.5, "function": "onCue", "text": "outro5" },
      { "time": 1, "function": "onCue", "text": "outro1" } ] } } } ] })";

// One row of the crossing test: play the state from the given start, run the frames, then compare
// the journal, the state reached and its normalised time.
struct CrossingCase {
  const char* what;
  const char* state;
  float from;                  // normalised start
  std::vector<double> frames;  // seconds (exact in binary, so the crossings are exact)
  // Expected journal lines, each made of the listener's tag "c", a colon and the event's text.
  Lines cues;
  const char* finalState;
  // Whole loops count for a looping state, so two loops give 2; a state that has ended stays at 1.
  float finalNormalized;
};

// Seven cues and not six: second 2.0 ends loop two and begins loop three, so "start" follows once
// more. At a wrap the end of the old loop comes before the start of the new one.
const Lines kTwoLoops = {"c:start", "c:half", "c:end", "c:start", "c:half", "c:end", "c:start"};
// The controller lists intro1 before intro0, yet the cues must come in order of time. Outro's cue
// at 0 follows intro's cue at 1 directly, since the hand-over happens at that moment.
const Lines kIntroOutro = {"c:intro0", "c:intro1", "c:outro0", "c:outro5", "c:outro1"};

// The first four rows cut the same two seconds into different frames and expect the same cues.
// Starting at 0.5 sends "half" as well, because the start position itself counts as crossed. In
// the long frame of 1.75 s intro uses 1 s and outro gets 0.75 s, enough for outro0 and outro5; the
// next second brings outro1 and the hold at 1.
const CrossingCase kCrossings[] = {
    {"two loops in quarter frames", "loop", 0, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25}, kTwoLoops, "loop", 2},
    {"two loops in one frame", "loop", 0, {2.0}, kTwoLoops, "loop", 2},
    {"two loops in eighth frames", "loop", 0, std::vector<double>(16, 0.125), kTwoLoops, "loop", 2},
    {"two loops in uneven frames", "loop", 0, {0.75, 0.5, 0.75}, kTwoLoops, "loop", 2},
    {"from half way, the start waits for the loop", "loop", 0.5, {0.5, 1.0},
     {"c:half", "c:end", "c:start", "c:half", "c:end", "c:start"}, "loop", 2},
    {"into the next state in one long frame", "intro", 0, {1.75, 1.0}, kIntroOutro, "outro", 1},
    {"into the next state in half frames", "intro", 0, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, kIntroOutro, "outro", 1},
    {"a non-looping state sends nothing once ended", "outro", 0, {3.0, 1.0, 1.0}, {"c:outro0", "c:outro5", "c:outro1"},
     "outro", 1},
};

TEST(AnimatorEvents, EachEventIsSentExactlyOncePerCrossingWhateverTheFrameLengths) {
  for (const CrossingCase& c : kCrossings) {
    SCOPED_TRACE(c.what);
    // A new Stage for each row, so no journal line or elapsed time carries over from the row
    // before.
    Stage s;
    Animator* a = s.animated("Candy", kCueController);
    // The listener must be there before the state is played and stepped, or the cue at time 0
    // would have nobody to hear it.
    a->gameObject().addComponent<CueListener>(s.journal, "c");
    ASSERT_TRUE(a->play(c.state, 0, c.from));
    s.steps(c.frames);
    EXPECT_EQ(take(s.journal), c.cues);
    EXPECT_EQ(a->currentState(), c.finalState);
    EXPECT_FLOAT_EQ(a->normalizedTime(), c.finalNormalized);
  }
}

// The journal must name the two components on Cap that take the cue, and neither the Bystander
// beside them nor the listener on the child Lid.
TEST(AnimatorEvents, ReachEveryComponentOfTheAnimatedObjectThatDeclaresTheMessageAndNoOtherObject) {
  Stage s;
  animtest::EventRecorder messages(s.log, "message");
  Animator* a = s.animated("Cap", R"({"layers": [{"default": "open", "states": {"open": {"length": 1,
      "events": [{"time": 0.5, "function": "onCue", "text": "guide/1/chopsticks/x"}]}}}]})");
  GameObject& cap = a->gameObject();
  cap.addComponent<CueListener>(s.journal, "first");
  cap.addComponent<animtest::Bystander>(s.journal);
  cap.addComponent<animtest::CueCounter>(s.journal);
  s.world.createObject("Lid", &cap)->addComponent<CueListener>(s.journal, "child");

  // 0.25 s lies before the cue at 0.5, so nothing is due yet; the next step ends at 0.75 and
  // crosses it once.
  s.step(0.25);
  EXPECT_EQ(take(s.journal), Lines{});
  s.step(0.5);
  EXPECT_EQ(take(s.journal), (Lines{"first:guide/1/chopsticks/x", "counter:guide/1/chopsticks/x"}));
  // One log entry for the sending, although two components received the message.
  ASSERT_EQ(messages.events.size(), 1u);
  // The braced name and value pairs build a JSON object, so the order of the members does not
  // matter in the comparison.
  EXPECT_EQ(messages.events[0], (nlohmann::json{{"object", "Cap"}, {"name", "onCue"}, {"text", "guide/1/chopsticks/x"}}));
}

// The step of 0.875 s would cross both cues of swing. The handler of the first one plays rest, so
// the cue at 0.75 is dropped and rest sends its own cue at 0 within the same step.
TEST(AnimatorEvents, AHandlerThatPlaysAnotherStateStartsItInTheSameFrame) {
  Stage s;
  Animator* a = s.animated("Paddle", R"({"layers": [{"states": {
      "swing": {"length": 1, "events": [{"time": 0.5, "function": "onCue", "text": "switch"},
                                        {"time": 0.75, "function": "onCue", "text": "never"}],
                "tracks": [{"property": "positionX", "keys": [[0, 0], [1, 10]]}]},
      "rest": {"length": 1, "events": [{"time": 0, "function": "onCue", "text": "rest0"}],
               "tracks": [{"property": "positionX", "keys": [[0, 100], [1, 200]]}]}}}]})");
  auto* listener = a->gameObject().addComponent<CueListener>(s.journal, "p");
  // The handler calls play() from inside the animator's own step, so the walk over swing's events
  // has to notice that the state changed under it.
  listener->react = [a](const std::string& text) {
    if (text == "switch") a->play("rest");
  };
  a->play("swing");
  s.step(0.875);
  EXPECT_EQ(take(s.journal), (Lines{"p:switch", "p:rest0"}));
  EXPECT_EQ(a->currentState(), "rest");
  // 100 is rest's value at its time 0: the 0.375 s left of the frame is not spent on rest, which
  // would give 137.5.
  EXPECT_FLOAT_EQ(a->gameObject().transform.localPosition.x, 100);
  // Half a second into rest gives 150, and rest0, already sent in the frame before, must not come
  // again.
  s.step(0.5);
  EXPECT_FLOAT_EQ(a->gameObject().transform.localPosition.x, 150);
  EXPECT_EQ(take(s.journal), Lines{});
}

// Both cues lie at 0.5, so the cut has to work between two cues of the same moment and not just
// between two points in time.
TEST(AnimatorEvents, AHandlerThatSwitchesTheAnimatorOffEndsItsFrameThere) {
  const std::pair<const char*, std::function<void(Animator&)>> cases[] = {
      {"object deactivated", [](Animator& a) { a.gameObject().setActive(false); }},
      {"animator disabled", [](Animator& a) { a.setEnabled(false); }},
  };
  for (const auto& [what, switchOff] : cases) {
    SCOPED_TRACE(what);
    Stage s;
    Animator* a = s.animated("Popup", R"({"layers": [{"default": "close", "states": {"close": {"length": 1,
        "events": [{"time": 0.5, "function": "onCue", "text": "closed"},
                   {"time": 0.5, "function": "onCue", "text": "late"}]}}}]})");
    auto* listener = a->gameObject().addComponent<CueListener>(s.journal, "p");
    // The init-capture copies the function into the handler; C++17 does not let a lambda capture a
    // structured binding by its plain name.
    listener->react = [a, off = switchOff](const std::string& text) {
      if (text == "closed") off(*a);
    };
    s.step(1);
    EXPECT_EQ(take(s.journal), Lines{"p:closed"});
  }
}

// --- playing ----------------------------------------------------------------------------------

constexpr const char* kTwoLayers = R"({"layers": [
  {"name": "Base", "states": {
    "wave": {"length": 2, "tracks": [{"property": "positionX", "keys": [[0, 0], [2, 20]]}]}}},
  {"name": "Arms", "default": "rest", "states": {
    "rest": {"length": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, -1]]}]},
    "wave": {"length": 2, "tracks": [{"property": "rotation", "keys": [[0, 0], [2, 90]]}]}}}]})";

// Base keys positionX alone and Arms keys rotation alone, so the two values show which layer was
// started. The state wave lasts 2 s, so a normalised 0.5 is second 1, where x is 10.
TEST(AnimatorPlay, StartsFromANormalisedTimeOnTheFirstLayerWithTheStateOnOneLayerOrOnAll) {
  Stage s;
  Animator* a = s.animated("Guest", kTwoLayers);
  engine::Transform& t = a->gameObject().transform;
  ASSERT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->layerIndex("Arms"), 1);
  EXPECT_EQ(a->currentState(1), "rest");

  EXPECT_TRUE(a->play("wave", -1, 0.5f));  // the first layer that has it
  // A step of 0 moves no time but writes the pose of the state just started to the transform.
  s.step(0);
  EXPECT_FLOAT_EQ(t.localPosition.x, 10);
  // -1 is the single key of rest, so Arms still runs its default state.
  EXPECT_FLOAT_EQ(t.localRotation, -1);
  EXPECT_EQ(a->currentState(1), "rest");

  // The result is the number of layers started. A quarter of 2 s is 0.5 s, which gives x = 5 and a
  // rotation of 22.5.
  EXPECT_EQ(a->playAll("wave", 0.25f), 2);
  s.step(0);
  EXPECT_FLOAT_EQ(t.localPosition.x, 5);
  EXPECT_FLOAT_EQ(t.localRotation, 22.5f);

  // Arms alone jumps to 1.5 s, where the rotation is 67.5; x stays at 5 because Base was not
  // restarted.
  EXPECT_TRUE(a->play("wave", 1, 0.75f));
  s.step(0);
  EXPECT_FLOAT_EQ(t.localPosition.x, 5);
  EXPECT_FLOAT_EQ(t.localRotation, 67.5f);
  EXPECT_FLOAT_EQ(a->normalizedTime(1), 0.75f);

  // A negative time continues the present state and starts any other from 0.
  s.step(0.25);
  // The 0.25 s just stepped are 0.125 of the 2 s length, so 0.75 became 0.875, and this call must
  // leave it there.
  EXPECT_TRUE(a->play("wave", 1, -1));
  EXPECT_FLOAT_EQ(a->normalizedTime(1), 0.875f);
  EXPECT_TRUE(a->play("rest", 1, -1));
  EXPECT_FLOAT_EQ(a->normalizedTime(1), 0);

  // Unknown states and layers change nothing.
  EXPECT_FALSE(a->play("dance"));
  EXPECT_FALSE(a->play("wave", 2));
  // The state rest exists, but only on Arms: naming a layer confines the search to that layer.
  EXPECT_FALSE(a->play("rest", 0));
  EXPECT_EQ(a->currentState(0), "wave");
  EXPECT_EQ(a->currentState(1), "rest");
  EXPECT_TRUE(a->hasState("rest"));
  EXPECT_FALSE(a->hasState("rest", 0));
}

// The state open lasts 1 s and hands over to idle; pop names no next state and holds. The checks
// build on each other, so the order of the steps matters.
TEST(AnimatorPlay, ANonLoopingStateHandsOverToItsNextStateOrHoldsItsLastFrame) {
  Stage s;
  // Has to exist before the animator, or the start of the default state would be missing from the
  // record.
  animtest::EventRecorder starts(s.log, "anim");
  Animator* a = s.animated("Machine", R"({"layers": [{"default": "idle", "states": {
      "open": {"length": 1, "next": "idle", "tracks": [{"property": "positionY", "keys": [[0, 0], [1, 3]]}]},
      "idle": {"length": 2, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0], [2, 8]]}]},
      "pop": {"length": 0.5, "tracks": [{"property": "scaleX", "keys": [[0, 1], [0.5, 2]]}]}}}]})");
  engine::Transform& t = a->gameObject().transform;
  EXPECT_EQ(a->currentState(), "idle");

  a->play("open");
  s.step(0.5);
  EXPECT_FLOAT_EQ(t.localPosition.y, 1.5f);
  // 1.25 s in total: open uses 1 s and the remaining 0.25 s carries over into idle, unlike a
  // switch made by an event handler. The rotation is then 0.25 / 2 × 8 = 1.
  s.step(0.75);
  EXPECT_EQ(a->currentState(), "idle");
  EXPECT_FLOAT_EQ(t.localPosition.y, 3);    // open's last pose stays
  EXPECT_FLOAT_EQ(t.localRotation, 1);      // a quarter second into idle
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);
  // 0.25 + 4 = 4.25 s of idle, divided by its length of 2, gives 2.125.
  s.step(4);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 2.125f);  // loops count on
  EXPECT_TRUE(a->isPlaying());

  a->play("pop");
  s.step(1);
  // A second step after the end: pop lasts 0.5 s and must neither start over nor count past 1.
  s.step(1);
  EXPECT_EQ(a->currentState(), "pop");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
  EXPECT_FLOAT_EQ(t.localScale.x, 2);
  // A held state is still the current one but no longer counts as playing.
  EXPECT_FALSE(a->isPlaying());

  // Enabling again starts the default state afresh.
  a->gameObject().setActive(false);
  a->gameObject().setActive(true);
  // The state pop was current when the object went off; the default replaces it at time 0, before
  // any step.
  EXPECT_EQ(a->currentState(), "idle");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);

  std::vector<std::pair<std::string, int>> started;
  for (auto& e : starts.events) {
    EXPECT_EQ(e["object"], "Machine");
    started.push_back({e["state"].get<std::string>(), e["layer"].get<int>()});
  }
  // In order: the default at creation, play, the hand-over, play, and the enabling. The wraps of
  // idle add no entry.
  const std::vector<std::pair<std::string, int>> expected = {
      {"idle", 0}, {"open", 0}, {"idle", 0}, {"pop", 0}, {"idle", 0}};
  EXPECT_EQ(started, expected);
}

// Waking starts the default state, as the test above shows, unless a state was played in the
// meantime. After 0.5 s open gives a scaleY of 0.5, where closed would give 0.
TEST(AnimatorPlay, AStatePlayedWhileTheObjectIsInactiveIsKeptWhenItWakes) {
  Stage s;
  Animator* a = s.animated("Panel", R"({"layers": [{"default": "closed", "states": {
      "closed": {"length": 1, "tracks": [{"property": "scaleY", "keys": [[0, 0]]}]},
      "open": {"length": 1, "tracks": [{"property": "scaleY", "keys": [[0, 0], [1, 1]]}]}}}]})");
  a->gameObject().setActive(false);
  a->play("open");
  a->gameObject().setActive(true);
  s.step(0.5);
  EXPECT_EQ(a->currentState(), "open");
  EXPECT_FLOAT_EQ(a->gameObject().transform.localScale.y, 0.5f);
}

struct FreezeCase {
  const char* what;
  float speed;
  float timeScale;
  float x;  // after four quarter frames
  Lines cues;
};

// Time played is frame time × speed × time scale. In the third row that is 1 × 0.5 × 2 = 1 s,
// which lands on the wrap: x is 0 and not 10, and "start" comes a second time. The last row plays
// 0.5 s and reaches 5. The frozen rows still send the cue at 0, once for the four frames.
TEST(AnimatorPlay, SpeedZeroAndTimeScaleZeroFreezeItAndOtherSpeedsScaleIt) {
  const FreezeCase cases[] = {
      {"speed 0", 0, 1, 0, {"c:start"}},
      {"time scale 0", 1, 0, 0, {"c:start"}},
      {"half speed at double time", 0.5f, 2, 0, {"c:start", "c:half", "c:start"}},
      {"half speed", 0.5f, 1, 5, {"c:start", "c:half"}},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    Animator* a = s.animated("Loop", R"({"layers": [{"default": "spin", "states": {"spin": {"length": 1, "loop": true,
        "tracks": [{"property": "positionX", "keys": [[0, 0], [1, 10]]}],
        "events": [{"time": 0, "function": "onCue", "text": "start"},
                   {"time": 0.5, "function": "onCue", "text": "half"}]}}}]})");
    a->gameObject().addComponent<CueListener>(s.journal, "c");
    a->speed = c.speed;
    s.world.clock().timeScale = c.timeScale;
    s.steps({0.25, 0.25, 0.25, 0.25});
    EXPECT_FLOAT_EQ(a->gameObject().transform.localPosition.x, c.x);
    EXPECT_EQ(take(s.journal), c.cues);
  }
}

// --- values -----------------------------------------------------------------------------------

struct EaseCase {
  const char* what;
  // Pasted into the controller text as it stands, so it must be valid JSON members without the
  // enclosing braces.
  const char* track;  // members of a positionX track
  float x;            // a quarter second in
};

// At t = 0.25 of the way from 0 to 10, "in" covers t² = 0.0625 of the distance, "out" 1 − 0.75² =
// 0.4375 and "inOut" 3t² − 2t³ = 0.15625. A key's own ease overrides the track's. Outside the keys
// the nearest one holds, and of two keys at the same time the later one counts from that time on.
TEST(AnimatorValues, EasesAndKeysShapeTheValueBetweenKeys) {
  const EaseCase cases[] = {
      {"linear", R"("ease": "linear", "keys": [[0, 0], [1, 10]])", 2.5f},
      {"linear by default", R"("keys": [[0, 0], [1, 10]])", 2.5f},
      {"step", R"("ease": "step", "keys": [[0, 0], [1, 10]])", 0},
      {"in", R"("ease": "in", "keys": [[0, 0], [1, 10]])", 0.625f},
      {"out", R"("ease": "out", "keys": [[0, 0], [1, 10]])", 4.375f},
      {"inOut", R"("ease": "inOut", "keys": [[0, 0], [1, 10]])", 1.5625f},
      {"a key's own ease", R"("ease": "linear", "keys": [[0, 0, "in"], [1, 10]])", 0.625f},
      {"a step reaches its key on time", R"("ease": "step", "keys": [[0, 0], [0.25, 7], [1, 10]])", 7},
      {"before the first key", R"("keys": [[0.5, 4], [1, 8]])", 4},
      {"after the last key", R"("keys": [[0, 0], [0.125, 6]])", 6},
      {"equal times jump", R"("keys": [[0, 0], [0.25, 0], [0.25, 10], [1, 10]])", 10},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    Animator* a = s.animated("Dot", std::string(R"({"layers": [{"states": {"s": {"length": 1,
        "tracks": [{"property": "positionX", )") + c.track + "}]}}}]}");
    a->play("s");
    s.step(0.25);
    EXPECT_NEAR(a->gameObject().transform.localPosition.x, c.x, 1e-5f);
  }
}

struct PropertyCase {
  const char* what;
  // Child names from the animated object downwards, joined by slashes; empty means the animated
  // object itself.
  const char* path;
  const char* property;
  const char* keys;
  // Seconds, and also the normalised time, as the state lasts 1 s.
  double at;
  std::function<void(GameObject& target, Picture& picture)> check;
};

TEST(AnimatorValues, TracksKeyTheTransformPictureAndActiveFlagOfDescendants) {
  using engine::Color;
  const PropertyCase cases[] = {
      {"position keeps z", "Body/Arm", "position", "[[0, [0, 0]], [1, [4, 8]]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localPosition.x, 2);
         EXPECT_FLOAT_EQ(o.transform.localPosition.y, 4);
         // The keys give only x and y, so the z of 3 set up below must survive.
         EXPECT_FLOAT_EQ(o.transform.localPosition.z, 3);
       }},
      {"positionX alone", "Body/Arm", "positionX", "[[0, 0], [1, 4]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localPosition.x, 2);
         // 1 is the y from the setup below: a track for one axis leaves the other alone.
         EXPECT_FLOAT_EQ(o.transform.localPosition.y, 1);
       }},
      {"positionY alone", "Body/Arm", "positionY", "[[0, 0], [1, 4]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localPosition.x, 1);
         EXPECT_FLOAT_EQ(o.transform.localPosition.y, 2);
       }},
      {"rotation", "Body/Arm", "rotation", "[[0, 0], [1, 90]]", 0.5,
       [](GameObject& o, Picture&) { EXPECT_FLOAT_EQ(o.transform.localRotation, 45); }},
      {"scale", "Body/Arm", "scale", "[[0, [1, 1]], [1, [3, 5]]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localScale.x, 2);
         EXPECT_FLOAT_EQ(o.transform.localScale.y, 3);
       }},
      {"scaleX alone", "Body/Arm", "scaleX", "[[0, 1], [1, 3]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localScale.x, 2);
         EXPECT_FLOAT_EQ(o.transform.localScale.y, 1);
       }},
      {"scaleY alone", "Body/Arm", "scaleY", "[[0, 1], [1, 3]]", 0.5,
       [](GameObject& o, Picture&) {
         EXPECT_FLOAT_EQ(o.transform.localScale.x, 1);
         EXPECT_FLOAT_EQ(o.transform.localScale.y, 2);
       }},
      {"color", "Body/Arm", "color", R"([[0, [0, 0, 0, 1]], [1, "#FF800000"]])", 0.5,
       [](GameObject&, Picture& p) {
         // The string reads as red FF, green 80, blue 00 and alpha 00. Halfway from opaque black
         // that makes 0.5, 128/255/2, 0 and 0.5.
         EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
         EXPECT_NEAR(p.color.g, 128 / 255.0f / 2, 1e-5f);
         EXPECT_NEAR(p.color.b, 0, 1e-5f);
         EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
       }},
      {"alpha leaves the tint", "Body/Arm", "alpha", "[[0, 1], [1, 0]]", 0.5,
       [](GameObject&, Picture& p) { EXPECT_EQ(p.color, (Color{0.2f, 0.4f, 0.6f, 0.5f})); }},
      {"active wakes an inactive child", "Hat", "active", "[[0, false], [0.25, true]]", 0.5,
       [](GameObject& o, Picture&) { EXPECT_TRUE(o.activeSelf()); }},
      {"active on its key's time", "Body/Arm", "active", "[[0, true], [0.5, false]]", 0.5,
       [](GameObject& o, Picture&) { EXPECT_FALSE(o.activeSelf()); }},
      {"sprite", "Body/Arm", "sprite", R"([[0, "Parts/one"], [0.5, "Parts/two"], [0.75, null]])", 0.5,
       [](GameObject&, Picture& p) { EXPECT_EQ(p.sprite(), "Parts/two"); }},
      {"sprite cleared", "Body/Arm", "sprite", R"([[0, "Parts/one"], [0.5, "Parts/two"], [0.75, null]])", 0.875,
       [](GameObject&, Picture& p) { EXPECT_EQ(p.sprite(), ""); }},
      {"sortingOrder steps", "Body/Arm", "sortingOrder", "[[0, 3], [0.75, 7]]", 0.5,
       [](GameObject&, Picture& p) { EXPECT_EQ(p.sortingOrder, 3); }},
      {"the object itself", "", "positionX", "[[0, 0], [1, 4]]", 0.5,
       [](GameObject& o, Picture&) { EXPECT_FLOAT_EQ(o.transform.localPosition.x, 2); }},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    GameObject* guest = s.world.createObject("Guest");
    GameObject* body = s.world.createObject("Body", guest);
    GameObject* arm = s.world.createObject("Arm", body);
    GameObject* hat = s.world.createObject("Hat", guest);
    // Switched off before the animator exists, so the "active" row proves that a path finds an
    // inactive child and can wake it.
    hat->setActive(false);
    for (GameObject* o : {guest, arm, hat}) {
      // Known values to recognise what a track must not touch; the alpha row expects this tint
      // back with only its alpha halved.
      o->transform.localPosition = {1, 1, 3};
      o->addComponent<Picture>()->color = {0.2f, 0.4f, 0.6f, 1};
    }
    auto* a = guest->addComponent<Animator>();
    a->setController(s.controller(std::string(R"({"layers": [{"states": {"s": {"length": 1, "tracks": [{"path": ")") +
                                  c.path + R"(", "property": ")" + c.property + R"(", "keys": )" + c.keys +
                                  "}]}}}]}"));
    a->play("s");
    s.step(c.at);
    // The std::string makes this a comparison of text and not of pointers. A path other than ""
    // and "Hat" is taken for the arm, so a row with a new target needs its own branch here, and
    // that object needs a Picture.
    GameObject* target = std::string(c.path).empty() ? guest : std::string(c.path) == "Hat" ? hat : arm;
    c.check(*target, *target->getComponent<Picture>());
  }
}

}  // namespace
