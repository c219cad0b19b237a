// Destroying objects and components: requested at any time, done at the end of the frame, and
// every handle to what was destroyed reads as empty afterwards.
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Runtime;
using engine::World;
using hooktest::Journal;
using hooktest::Lines;
using hooktest::Recorder;

// The tests build a small world, request destruction through world.destroy, and then end the frame
// either with flushDestroyed or with a Runtime step of kFrame. Handles taken before the request
// are used to look afterwards, because a raw pointer to something destroyed must not be followed
// once the flush has run. Where hooks matter, Recorder components write into a Journal, and take()
// empties it so that the next comparison covers only what happened since.
constexpr double kFrame = 1.0 / 60.0;

TEST(Destroy, AnObjectStaysThroughTheFrameAndItsHandlesReadEmptyAfterTheFlush) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* crate = world.createObject("Crate");
  Recorder* rec = crate->addComponent<Recorder>(journal, "crate");
  Handle<GameObject> object = crate;
  Handle<Recorder> component = rec;

  world.destroy(crate);
  EXPECT_TRUE(crate->destroyRequested());
  EXPECT_EQ(object.get(), crate);
  EXPECT_EQ(component.get(), rec);
  // find skips inactive objects by default, so this hit also shows that a request alone does not
  // deactivate the crate.
  EXPECT_EQ(world.find("Crate"), crate);
  EXPECT_EQ(journal.count("crate.onDestroy"), 0);

  world.flushDestroyed();
  EXPECT_FALSE(object);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_FALSE(component);
  // Passing true searches inactive objects as well, so null here means the crate has left the tree
  // and is not merely switched off.
  EXPECT_EQ(world.find("Crate", true), nullptr);
  EXPECT_EQ(journal.count("crate.onDestroy"), 1);
}

TEST(Destroy, AnObjectDestroyedDuringUpdateIsStillThereForLateUpdateAndGoneAfterTheStep) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  Runtime runtime(world);
  GameObject* victim = world.createObject("Victim");
  Recorder* victimRec = victim->addComponent<Recorder>(journal, "victim");
  victimRec->quietFrames = true;
  Handle<GameObject> handle = victim;
  bool seenInLateUpdate = false;
  GameObject* killer = world.createObject("Killer");
  killer->addComponent<Recorder>(journal, "killer")
      ->on("update", [&](Recorder& r) {
        // The request leaves the handle set, which is what the lateUpdate action relies on later
        // in the same step.
        if (handle) r.world().destroy(handle.get());
      })
      .on("lateUpdate", [&](Recorder&) { seenInLateUpdate = handle && handle->name == "Victim"; });

  // One step covers the whole story: update makes the request, lateUpdate still sees the victim,
  // and the end of the step destroys it. No flushDestroyed is called here, so the step itself has
  // to do the flush.
  runtime.step(kFrame);
  EXPECT_TRUE(seenInLateUpdate);
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal.count("victim.onDestroy"), 1);
}

TEST(Destroy, DestroyingAParentDestroysItsWholeSubtreeChildrenFirst) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* parent = world.createObject("Parent");
  GameObject* child = world.createObject("Child", parent);
  GameObject* grandchild = world.createObject("Grandchild", child);
  GameObject* sibling = world.createObject("Sibling");
  parent->addComponent<Recorder>(journal, "parent");
  child->addComponent<Recorder>(journal, "child");
  grandchild->addComponent<Recorder>(journal, "grandchild");
  Recorder* siblingRec = sibling->addComponent<Recorder>(journal, "sibling");
  Handle<GameObject> hc = child, hg = grandchild;
  Handle<Recorder> hgRec = grandchild->getComponent<Recorder>();
  // Drops the lines written while the tree was built, so that the comparison below holds only
  // hooks of the destruction.
  journal.take();

  world.destroy(parent);
  world.flushDestroyed();

  EXPECT_FALSE(hc);
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hgRec);
  // Each object finishes both of its hooks before its parent starts, so a parent's onDisable runs
  // when its children have already had onDestroy.
  EXPECT_EQ(journal.take(), (Lines{"grandchild.onDisable", "grandchild.onDestroy", "child.onDisable",
                                   "child.onDestroy", "parent.onDisable", "parent.onDestroy"}));
  EXPECT_EQ(world.find("Sibling"), sibling);
  EXPECT_TRUE(siblingRec->isActiveAndEnabled());
}

TEST(Destroy, DisableAndDestroyHooksRunOnceHoweverOftenDestructionIsRequested) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* parent = world.createObject("Parent");
  GameObject* child = world.createObject("Child", parent);
  Recorder* rec = child->addComponent<Recorder>(journal, "child");
  journal.take();

  world.destroy(child);
  world.destroy(child);
  // The requests overlap on purpose: the child twice, its component, then its parent. The
  // component is therefore due for destruction by three routes but may get its hooks only once.
  world.destroy(rec);
  world.destroy(parent);
  world.flushDestroyed();
  // A second flush finds nothing left to do and must add no lines.
  world.flushDestroyed();

  EXPECT_EQ(journal.take(), (Lines{"child.onDisable", "child.onDestroy"}));
}

TEST(Destroy, AnInactiveObjectGetsOnDestroyButNoSecondOnDisable) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* crate = world.createObject("Crate");
  crate->addComponent<Recorder>(journal, "crate");
  // This already runs onDisable, and take() discards that line, so a second onDisable from the
  // flush would show up in the final comparison.
  crate->setActive(false);
  journal.take();

  world.destroy(crate);
  world.flushDestroyed();

  EXPECT_EQ(journal.take(), (Lines{"crate.onDestroy"}));
}

TEST(Destroy, AnOnDestroyHookMayDestroyOtherObjectsAndTheyGoInTheSameFlush) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* a = world.createObject("A");
  GameObject* b = world.createObject("B");
  GameObject* c = world.createObject("C");
  GameObject* bChild = world.createObject("BChild", b);
  Handle<GameObject> hb = b, hc = c, hbChild = bChild;
  // These actions hold the handles by reference, and the handles are locals that die before the
  // world does. That works because the objects carrying the actions are already destroyed when the
  // world ends.
  a->addComponent<Recorder>(journal, "a")->on("onDestroy", [&](Recorder& r) { r.world().destroy(hb.get()); });
  b->addComponent<Recorder>(journal, "b")->on("onDestroy", [&](Recorder& r) { r.world().destroy(hc.get()); });
  c->addComponent<Recorder>(journal, "c");
  bChild->addComponent<Recorder>(journal, "bChild")->on("onDisable", [&](Recorder& r) {
    // Destroying something that is already going away changes nothing.
    r.world().destroy(hb.get());
    r.world().destroy(&r.gameObject());
  });
  journal.take();

  world.destroy(a);
  world.flushDestroyed();

  EXPECT_FALSE(hb);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hbChild);
  EXPECT_EQ(world.find("A", true), nullptr);
  // One flush call follows the whole chain: a's onDestroy requests b, and b's onDestroy requests
  // c. BChild goes before b because children come first, and its own two requests, made while it
  // is being disabled, add no lines.
  EXPECT_EQ(journal.take(), (Lines{"a.onDisable", "a.onDestroy", "bChild.onDisable", "bChild.onDestroy",
                                   "b.onDisable", "b.onDestroy", "c.onDisable", "c.onDestroy"}));
}

TEST(Destroy, AnOnDestroyHookMayDestroyAComponentOfAnObjectThatStays) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  GameObject* leaving = world.createObject("Leaving");
  GameObject* staying = world.createObject("Staying");
  Recorder* badge = staying->addComponent<Recorder>(journal, "badge");
  Recorder* body = staying->addComponent<Recorder>(journal, "body");
  Handle<Recorder> hBadge = badge;
  leaving->addComponent<Recorder>(journal, "leaving")->on("onDestroy", [&](Recorder& r) {
    r.world().destroy(hBadge.get());
  });
  journal.take();

  world.destroy(leaving);
  world.flushDestroyed();

  EXPECT_FALSE(hBadge);
  EXPECT_EQ(world.find("Staying"), staying);
  // getComponent returned the earliest added recorder while both existed, so getting body here
  // shows that badge was taken out of the object's list.
  EXPECT_EQ(staying->getComponent<Recorder>(), body);
  EXPECT_TRUE(body->isActiveAndEnabled());
  EXPECT_EQ(journal.take(), (Lines{"leaving.onDisable", "leaving.onDestroy", "badge.onDisable", "badge.onDestroy"}));
}

TEST(Destroy, ADestroyedComponentLeavesItsObjectAndTheOtherComponents) {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  Runtime runtime(world);
  GameObject* crate = world.createObject("Crate");
  Recorder* first = crate->addComponent<Recorder>(journal, "first");
  Recorder* second = crate->addComponent<Recorder>(journal, "second");
  Handle<Recorder> hFirst = first;
  // Both components live through a full frame first, so the destruction below hits a component
  // that is already running.
  runtime.step(kFrame);
  journal.take();

  world.destroy(first);
  EXPECT_EQ(crate->getComponent<Recorder>(), first);  // still there during the frame
  runtime.step(kFrame);
  EXPECT_FALSE(hFirst);
  EXPECT_EQ(crate->getComponent<Recorder>(), second);
  EXPECT_EQ(crate->components().size(), 1u);
  EXPECT_EQ(journal.count("first.onDestroy"), 1);
  journal.take();

  runtime.step(kFrame);
  // A step of kFrame should bring exactly one call of each update hook to the survivor, and
  // nothing from the destroyed component.
  EXPECT_EQ(journal.take(), (Lines{"second.fixedUpdate", "second.update", "second.lateUpdate"}));
}

TEST(Destroy, AStaleHandleStaysEmptyWhenItsSlotIsReused) {
  World world;
  GameObject* old = world.createObject("Old");
  Handle<GameObject> stale = old;
  world.destroy(old);
  world.flushDestroyed();

  std::vector<Handle<GameObject>> fresh;
  // Creating many objects while holding on to them makes it likely that the freed slot is taken
  // again. A handle that remembered only the slot would then find a new object in it.
  for (int i = 0; i < 64; ++i) fresh.emplace_back(world.createObject("New"));
  EXPECT_FALSE(stale);
  for (auto& h : fresh) EXPECT_TRUE(h);
  EXPECT_FALSE(stale == fresh.front());
}

}  // namespace
