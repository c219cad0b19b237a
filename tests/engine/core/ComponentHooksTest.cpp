// The order of a component's hooks over its life, and when per-frame hooks run at all.
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::World;
using hooktest::Journal;
using hooktest::Lines;
using hooktest::Recorder;

// One fixed step a frame: a frame of 0.02 s is a hair longer than the float fixed step.
constexpr double kFrame = 0.02;

struct Stage {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  // Holds a reference to world, so it must be declared after it; members are destroyed in reverse
  // order, and runtime goes first.
  Runtime runtime{world};
  // As a float, 0.02 is about 0.0199999996, just under kFrame, so the first frame already covers a
  // whole fixed step. The hooks expected below count on one fixedUpdate a frame.
  Stage() { world.clock().fixedDeltaTime = 0.02f; }
  void step() { runtime.step(kFrame); }
};

TEST(ComponentHooks, RunInLifeOrderFromAwakeToOnDestroy) {
  Stage s;
  GameObject* crate = s.world.createObject("Crate");
  crate->addComponent<Recorder>(s.journal, "c");
  // Both hooks run inside addComponent, before any frame. start does not: it waits for the first
  // step.
  EXPECT_EQ(s.journal.take(), (Lines{"c.awake", "c.onEnable"}));

  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.start", "c.fixedUpdate", "c.update", "c.lateUpdate"}));
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.fixedUpdate", "c.update", "c.lateUpdate"}));

  crate->setActive(false);
  EXPECT_EQ(s.journal.take(), (Lines{"c.onDisable"}));
  s.step();
  // A frame on an inactive object leaves no trace. take() also empties the journal, so each check
  // sees only what happened since the one before.
  EXPECT_EQ(s.journal.take(), Lines{});

  crate->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"c.onEnable"}));
  s.step();
  // No second start: it belongs to the component's life, not to each activation.
  EXPECT_EQ(s.journal.take(), (Lines{"c.fixedUpdate", "c.update", "c.lateUpdate"}));

  // Destruction is put off to the end of the next frame. The crate still gets all its per-frame
  // hooks there, and only then onDisable and onDestroy.
  s.world.destroy(crate);
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.fixedUpdate", "c.update", "c.lateUpdate", "c.onDisable", "c.onDestroy"}));
  s.step();
  EXPECT_EQ(s.journal.take(), Lines{});
}

TEST(ComponentHooks, ADisabledComponentGetsNoPerFrameHooksAndStartsOnlyOnceEnabled) {
  Stage s;
  GameObject* crate = s.world.createObject("Crate");
  Recorder* rec = crate->addComponent<Recorder>(s.journal, "c");
  // Comes too late to hold back awake and onEnable, which already ran in addComponent, but in time
  // to hold back start.
  rec->setEnabled(false);
  EXPECT_EQ(s.journal.take(), (Lines{"c.awake", "c.onEnable", "c.onDisable"}));
  EXPECT_FALSE(rec->isActiveAndEnabled());

  s.step();
  s.step();
  EXPECT_EQ(s.journal.take(), Lines{});

  rec->setEnabled(true);
  // The repeated call changes nothing, so onEnable appears once.
  rec->setEnabled(true);
  EXPECT_EQ(s.journal.take(), (Lines{"c.onEnable"}));
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.start", "c.fixedUpdate", "c.update", "c.lateUpdate"}));

  rec->setEnabled(false);
  // Off and on again between two frames: both hooks run at once, one after the other, and the
  // frame that follows does not repeat start.
  rec->setEnabled(true);
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.onDisable", "c.onEnable", "c.fixedUpdate", "c.update", "c.lateUpdate"}));
}

TEST(ComponentHooks, EnablingAComponentOnAnInactiveObjectWaitsForTheObject) {
  Stage s;
  GameObject* crate = s.world.createObject("Crate");
  Recorder* rec = crate->addComponent<Recorder>(s.journal, "c");
  rec->setEnabled(false);
  crate->setActive(false);
  // Throws away the setup's lines, so the checks below begin with an empty journal.
  s.journal.take();

  // The component's own flag is now on, but onEnable needs the object active as well, so it comes
  // with setActive below.
  rec->setEnabled(true);
  EXPECT_EQ(s.journal.take(), Lines{});
  crate->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"c.onEnable"}));
}

TEST(ComponentHooks, AwakeOfAComponentOnAnInactiveObjectWaitsUntilTheObjectIsActivated) {
  Stage s;
  GameObject* crate = s.world.createObject("Crate");
  // Set before the component is added. On an active object, awake would run within addComponent.
  crate->setActive(false);
  crate->addComponent<Recorder>(s.journal, "c");
  s.step();
  EXPECT_EQ(s.journal.take(), Lines{});

  crate->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"c.awake", "c.onEnable"}));
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"c.start", "c.fixedUpdate", "c.update", "c.lateUpdate"}));

  // Awake runs once: a second activation only enables.
  crate->setActive(false);
  crate->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"c.onDisable", "c.onEnable"}));
}

TEST(ComponentHooks, AnObjectUnderAnInactiveParentWakesOnlyWhenTheParentIsActivated) {
  Stage s;
  GameObject* parent = s.world.createObject("Parent");
  parent->setActive(false);
  GameObject* child = s.world.createObject("Child", parent);
  GameObject* hidden = s.world.createObject("Hidden", parent);
  // Switched off by its own flag as well as by the parent, so activating the parent alone must not
  // wake it.
  hidden->setActive(false);
  child->addComponent<Recorder>(s.journal, "child");
  hidden->addComponent<Recorder>(s.journal, "hidden");

  child->setActive(false);
  child->setActive(true);  // its own flag alone does not make it active
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(s.journal.take(), Lines{});

  // Reaches down to child, whose own flag is on, and passes over hidden, which wakes only when its
  // own flag follows.
  parent->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"child.awake", "child.onEnable"}));
  hidden->setActive(true);
  EXPECT_EQ(s.journal.take(), (Lines{"hidden.awake", "hidden.onEnable"}));
}

TEST(ComponentHooks, AnObjectThatDeactivatesItselfInAwakeWakesTheRestOnlyWhenActivatedAgain) {
  Stage s;
  GameObject* popup = s.world.createObject("Popup");
  popup->setActive(false);
  GameObject* panel = s.world.createObject("Panel", popup);
  bool hideOnWake = true;
  // The callback holds hideOnWake by reference, so the change further down reaches it. It switches
  // the object off in the middle of the activation that is waking it.
  popup->addComponent<Recorder>(s.journal, "hider")->on("awake", [&](Recorder& r) {
    if (hideOnWake) r.gameObject().setActive(false);
  });
  popup->addComponent<Recorder>(s.journal, "sibling");
  panel->addComponent<Recorder>(s.journal, "panel");

  popup->setActive(true);
  EXPECT_FALSE(popup->activeSelf());
  // The activation stops right there: hider gets no onEnable, and neither its sibling nor the
  // child panel is awakened.
  EXPECT_EQ(s.journal.take(), (Lines{"hider.awake"}));
  s.step();
  EXPECT_EQ(s.journal.take(), Lines{});

  hideOnWake = false;
  popup->setActive(true);
  // hider has had its awake, so it is only enabled now. The others get awake and then onEnable,
  // one component at a time: first those of the object in the order they were added, then the
  // child's.
  EXPECT_EQ(s.journal.take(), (Lines{"hider.onEnable", "sibling.awake", "sibling.onEnable", "panel.awake",
                                     "panel.onEnable"}));
}

TEST(ComponentHooks, AComponentAddedDuringAnotherUpdateStartsAndUpdatesFromTheNextFrame) {
  Stage s;
  GameObject* spawner = s.world.createObject("Spawner");
  GameObject* target = s.world.createObject("Target");
  bool added = false;
  spawner->addComponent<Recorder>(s.journal, "spawner")->on("update", [&](Recorder&) {
    // update comes every frame, so without this guard each step would add another component.
    if (added) return;
    added = true;
    target->addComponent<Recorder>(s.journal, "late");
  });
  // Keeps the spawner's per-frame lines out of the journal, while its start is still written.
  // Without it they would mix with those of "late".
  spawner->getComponent<Recorder>()->quietFrames = true;
  s.journal.take();

  s.step();
  // The new component is awakened and enabled at once, inside the spawner's update, but gets
  // nothing more in this frame, not even the lateUpdate still to come.
  EXPECT_EQ(s.journal.take(), (Lines{"spawner.start", "late.awake", "late.onEnable"}));
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"late.start", "late.fixedUpdate", "late.update", "late.lateUpdate"}));
}

TEST(ComponentHooks, StartRunsForEveryComponentBeforeAnyFirstUpdate) {
  Stage s;
  GameObject* a = s.world.createObject("A");
  GameObject* b = s.world.createObject("B");
  a->addComponent<Recorder>(s.journal, "a");
  b->addComponent<Recorder>(s.journal, "b");
  s.journal.take();

  s.step();
  // Each phase is finished for both objects before the next begins, and within a phase they go in
  // the order they were created. A first update may therefore rely on every start having run.
  EXPECT_EQ(s.journal.take(), (Lines{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                                     "a.lateUpdate", "b.lateUpdate"}));
}

TEST(ComponentHooks, AComponentDeactivatedInAnotherUpdateSkipsTheRestOfThatFrame) {
  Stage s;
  GameObject* a = s.world.createObject("A");
  GameObject* b = s.world.createObject("B");
  // Works because a was created first and so updates before b. By then b has had its start and
  // fixedUpdate; it loses update and lateUpdate, and onDisable runs at once.
  a->addComponent<Recorder>(s.journal, "a")->on("update", [&](Recorder&) { b->setActive(false); });
  a->getComponent<Recorder>()->quietFrames = true;
  b->addComponent<Recorder>(s.journal, "b");
  s.step();  // a's start; b's start and fixed update, then a deactivates b
  EXPECT_EQ(s.journal.take(), (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start",
                                     "b.fixedUpdate", "b.onDisable"}));
}

}  // namespace
