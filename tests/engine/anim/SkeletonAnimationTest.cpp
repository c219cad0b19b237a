// The skeletal figure: bone and slot objects, skins and leftovers, bone timelines over the setup
// pose, tracks, completion and event callbacks, and time scales.
#include <gtest/gtest.h>

#include "AnimFixture.h"

namespace {

using animtest::Lines;
using animtest::Stage;
using animtest::take;
using engine::GameObject;
using engine::Graphic;
using engine::SkeletonAnimation;

// The head bone has a rotation of 10 and a scale of 2 so that timelines relative to the setup pose
// give other results than absolute ones. Only fox has a hat, which is what leaves one over when
// the skin changes to owl.
constexpr const char* kFigure = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 1 },
    { "name": "head", "parent": "body", "y": 2, "rotation": 10, "scaleX": 2, "scaleY": 2 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "head", "bone": "head", "attachment": "head" },
    { "name": "hat", "bone": "head", "attachment": "hat" },
    { "name": "face", "bone": "head", "attachment": "smile", "order": 10, "color": [1, 1, 1, 0.5] }
  ],
  "skins": {
    "default": { "body": { "body": { "sprite": "Fig/body" } } },
    "fox": { "head": { "head": { "sprite": "Fox/head", "y": 0.5, "rotation": 15, "scale": 2 } },
             "hat": { "hat": { "sprite": "Fox/hat" } },
             "face": { "smile": { "sprite": "Fox/smile" }, "frown": { "sprite": "Fox/frown" } } },
    "owl": { "head": { "head": { "sprite": "Owl/head" } },
             "face": { "smile": { "sprite": "Owl/smile" }, "frown": { "sprite": "Owl/frown" } } }
  },
  "animations": {
    "nod": { "duration": 1, "bones": { "head": {
      "rotate": [[0, 0], [1, 20]], "translate": [[0, [0, 0]], [1, [2, 0]]], "scale": [[0, [1, 1]], [1, [2, 3]]] } } },
    "tilt": { "duration": 1, "bones": { "head": { "rotate": [[0, -30, "inOut"], [1, -30]] } } },
    "sulk": { "duration": 1, "slots": { "face": {
      "attachment": [[0, "frown"]], "color": [[0, [1, 1, 1, 1]], [1, [0, 0, 0, 0]]] } } },
    "wave": { "duration": 0.5, "events": [ { "time": 0.25, "name": "wave", "text": "hi" } ] }
  } })";

// The members depend on their order: guest is created in the stage's world and sa is added to
// guest, so stage must come first.
struct Figure {
  Stage stage;
  GameObject* guest = stage.world.createObject("Guest");
  SkeletonAnimation* sa = guest->addComponent<SkeletonAnimation>();
  Figure() {
    sa->sortingOrder = 40;
    sa->setSkeleton(stage.skeleton(kFigure));
  }
  // A missing graphic gets a text of its own, so that it cannot be mistaken for a slot whose
  // sprite is empty.
  std::string sprite(const std::string& slot) const {
    Graphic* g = sa->slotGraphic(slot);
    return g ? g->sprite() : "(no graphic)";
  }
  // For bones that exist in the figure: the object is used without a test for null.
  engine::Transform& bone(const std::string& name) const { return sa->boneObject(name)->transform; }
};

TEST(Skeleton, BuildsNestedBoneObjectsAndASpritePerSlotInDrawOrder) {
  Figure f;
  GameObject* root = f.sa->boneObject("root");
  GameObject* body = f.sa->boneObject("body");
  GameObject* head = f.sa->boneObject("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(root->parent(), f.guest);
  EXPECT_EQ(body->parent(), root);
  EXPECT_EQ(head->parent(), body);
  // A slot's object hangs under its bone, so it follows the bone's movement.
  EXPECT_EQ(f.sa->slotObject("face")->parent(), head);
  EXPECT_FLOAT_EQ(head->transform.localPosition.y, 2);
  EXPECT_FLOAT_EQ(head->transform.localRotation, 10);
  EXPECT_FLOAT_EQ(head->transform.localScale.x, 2);

  // Without a skin only the default skin's pictures show.
  EXPECT_EQ(f.sa->skinName(), "");
  EXPECT_EQ(f.sprite("body"), "Fig/body");
  EXPECT_EQ(f.sprite("head"), "");

  ASSERT_TRUE(f.sa->setSkin("fox"));
  EXPECT_EQ(f.sprite("head"), "Fox/head");
  EXPECT_EQ(f.sprite("hat"), "Fox/hat");
  EXPECT_EQ(f.sprite("face"), "Fox/smile");
  // The fox skin has no entry for body, so the picture of the default skin goes on showing.
  EXPECT_EQ(f.sprite("body"), "Fig/body");
  // The attachment's own offset, rotation and scale go to the slot object; the bone above it keeps
  // its setup values.
  const engine::Transform& placed = f.sa->slotObject("head")->transform;
  EXPECT_FLOAT_EQ(placed.localPosition.y, 0.5f);
  EXPECT_FLOAT_EQ(placed.localRotation, 15);
  EXPECT_FLOAT_EQ(placed.localScale.x, 2);

  // A slot without an "order" gets 40 plus its place in the list, 0 to 2 here; face has its own
  // order of 10, which replaces its place 3 and gives 50.
  const std::pair<const char*, int> orders[] = {{"body", 40}, {"head", 41}, {"hat", 42}, {"face", 50}};
  for (auto& [slot, order] : orders) EXPECT_EQ(f.sa->slotGraphic(slot)->sortingOrder, order) << slot;
  EXPECT_EQ(f.sa->slotGraphic("face")->color, (engine::Color{1, 1, 1, 0.5f}));
}

TEST(Skeleton, ASkinSwapsTheShownAttachmentsAndTheSetupPoseClearsTheLeftovers) {
  Figure f;
  ASSERT_TRUE(f.sa->setSkin("fox"));
  f.sa->setAnimation(0, "sulk", false);
  f.stage.step(0.5);
  EXPECT_EQ(f.sprite("face"), "Fox/frown");
  EXPECT_EQ(f.sa->slotAttachment("face"), "frown");
  // Halfway through sulk the alpha has gone from 1 towards 0 and stands at 0.5.
  EXPECT_NEAR(f.sa->slotGraphic("face")->color.a, 0.5f, 1e-6f);

  ASSERT_TRUE(f.sa->setSkin("owl"));
  EXPECT_EQ(f.sa->skinName(), "owl");
  EXPECT_EQ(f.sprite("head"), "Owl/head");
  EXPECT_EQ(f.sprite("face"), "Owl/frown");  // the same attachment, the new skin's picture
  EXPECT_EQ(f.sprite("hat"), "Fox/hat");     // the owl has no hat: the fox's is left over
  EXPECT_EQ(f.sprite("body"), "Fig/body");

  // Back to the attachments named in the slots: hat has no picture in owl or in the default skin
  // and goes empty, and face returns from frown to smile and to its setup colour.
  f.sa->setSlotsToSetupPose();
  EXPECT_EQ(f.sprite("hat"), "");
  EXPECT_EQ(f.sprite("face"), "Owl/smile");
  EXPECT_EQ(f.sa->slotGraphic("face")->color, (engine::Color{1, 1, 1, 0.5f}));

  // An unknown skin is refused, and both the name and the pictures stay as they were.
  EXPECT_FALSE(f.sa->setSkin("badger"));
  EXPECT_EQ(f.sa->skinName(), "owl");
  EXPECT_EQ(f.sprite("head"), "Owl/head");
}

// Rotation and translation are added to the setup pose and scale is multiplied with it. At 0.5 s
// nod gives a translation of (1, 0), so the head's position is (1, 2).
TEST(Skeleton, BoneTimelinesWorkFromTheSetupPoseAndALaterTrackWins) {
  Figure f;
  ASSERT_TRUE(f.sa->setAnimation(0, "nod", true));
  f.stage.step(0.5);
  engine::Transform& head = f.bone("head");
  EXPECT_FLOAT_EQ(head.localRotation, 20);  // 10 + half of 20
  EXPECT_FLOAT_EQ(head.localPosition.x, 1);
  EXPECT_FLOAT_EQ(head.localPosition.y, 2);
  EXPECT_FLOAT_EQ(head.localScale.x, 3);  // 2 × 1.5
  EXPECT_FLOAT_EQ(head.localScale.y, 4);  // 2 × 2

  ASSERT_TRUE(f.sa->setAnimation(1, "tilt", true));
  // Now nod is at 0.75 s and by itself would turn the head to 10 + 15 = 25. The constant -30 of
  // tilt replaces that share and is again added to the setup's 10, which makes -20.
  f.stage.step(0.25);
  EXPECT_FLOAT_EQ(head.localRotation, -20);   // tilt on track 1 wins the rotation
  EXPECT_FLOAT_EQ(head.localPosition.x, 1.5f);  // nod still moves the head
  EXPECT_EQ(f.sa->currentAnimation(1), "tilt");

  f.sa->clearTrack(1);
  // Poses the figure again without moving time, so the rotation returns to nod's 25 at once.
  f.sa->refresh();
  EXPECT_FLOAT_EQ(head.localRotation, 25);
  EXPECT_EQ(f.sa->currentAnimation(1), "");
  // An unknown name is refused and leaves the running animation on its track.
  EXPECT_FALSE(f.sa->setAnimation(0, "dance", true));
  EXPECT_EQ(f.sa->currentAnimation(0), "nod");
}

struct CompletionCase {
  const char* what;
  bool loop;
  std::vector<double> frames;
  Lines calls;
};

// The animation wave lasts 0.5 s with its event at 0.25 s. Looping for 1.25 s gives events at
// 0.25, 0.75 and 1.25 and completions at 0.5 and 1.0, in that order even within one frame. Played
// once, it reports nothing more after 0.5 s.
TEST(Skeleton, CompletionIsReportedWhenAnAnimationEndsAndAtEveryLoopAfterItsEvents) {
  const Lines once = {"event:0:wave:hi", "complete:0:wave"};
  const Lines looping = {"event:0:wave:hi", "complete:0:wave", "event:0:wave:hi", "complete:0:wave",
                         "event:0:wave:hi"};
  const CompletionCase cases[] = {
      {"once, in quarter frames", false, {0.25, 0.25, 0.25, 0.25}, once},
      {"once, in one long frame", false, {2.0}, once},
      {"looping, in quarter frames", true, {0.25, 0.25, 0.25, 0.25, 0.25}, looping},
      {"looping, in one long frame", true, {1.25}, looping},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Figure f;
    Lines calls;
    f.sa->onComplete = [&](int track, const std::string& animation) {
      calls.push_back("complete:" + std::to_string(track) + ":" + animation);
    };
    f.sa->onEvent = [&](int track, const std::string& event, const std::string& text) {
      calls.push_back("event:" + std::to_string(track) + ":" + event + ":" + text);
    };
    ASSERT_TRUE(f.sa->setAnimation(0, "wave", c.loop));
    f.stage.steps(c.frames);
    EXPECT_EQ(calls, c.calls);
    // An animation that has ended stays on its track.
    EXPECT_EQ(f.sa->currentAnimation(0), "wave");
  }
}

TEST(Skeleton, ACompletionHandlerThatSetsTheNextAnimationStartsItAtOnce) {
  Figure f;
  int completions = 0;
  f.sa->onComplete = [&](int track, const std::string& animation) {
    ++completions;
    if (animation == "wave") f.sa->setAnimation(track, "nod", true);
  };
  f.sa->setAnimation(0, "wave", false);
  // The step passes the end of wave at 0.5 s. The 0.25 s left over are not given to nod, which
  // would turn the head to 15; it stands at time 0 and so at the setup rotation of 10.
  f.stage.step(0.75);
  EXPECT_EQ(f.sa->currentAnimation(0), "nod");
  EXPECT_FLOAT_EQ(f.sa->trackTime(0), 0);
  EXPECT_FLOAT_EQ(f.bone("head").localRotation, 10);
  f.stage.step(0.5);
  EXPECT_FLOAT_EQ(f.bone("head").localRotation, 20);
  // The handler also runs for nod, but nod lasts 1 s and has played only 0.5 s.
  EXPECT_EQ(completions, 1);
}

// Either scale at 0 is enough to stop the figure. The 1.5 s stepped here would otherwise take the
// 1 s loop of nod past its end and report a completion.
TEST(Skeleton, StandsStillAtTimeScaleZeroAndAtAGameTimeScaleOfZero) {
  const std::pair<float, float> cases[] = {{0, 1}, {1, 0}};  // figure, clock
  for (auto [figure, clock] : cases) {
    SCOPED_TRACE(std::to_string(figure) + " " + std::to_string(clock));
    Figure f;
    int completions = 0;
    f.sa->onComplete = [&](int, const std::string&) { ++completions; };
    f.sa->timeScale = figure;
    f.stage.world.clock().timeScale = clock;
    f.sa->setAnimation(0, "nod", true);
    f.stage.steps({0.5, 0.5, 0.5});
    EXPECT_FLOAT_EQ(f.sa->trackTime(0), 0);
    EXPECT_FLOAT_EQ(f.bone("head").localRotation, 10);
    EXPECT_EQ(completions, 0);
  }
}

}  // namespace
