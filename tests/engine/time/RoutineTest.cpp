// Routines: what each wait waits for, where in the frame it resumes, and how a routine ends
// with the component that owns it.
#include <gtest/gtest.h>

#include <memory>

#include "../core/HookRecorder.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Routine.h"

namespace {

using engine::EndOfFrame;
using engine::GameObject;
using engine::Handle;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineId;
using engine::Runtime;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::World;
using hooktest::Journal;
using hooktest::Lines;
using hooktest::Recorder;

constexpr double kFrame = 1.0 / 60.0;

// Sets a flag when the routine frame that holds it is destroyed.
struct FrameGuard {
  // Shared with the test, so the flag can still be read after the routine frame and this guard are
  // gone. It must not be null, since the destructor writes through it.
  std::shared_ptr<bool> freed;
  ~FrameGuard() { *freed = true; }
};

// A component whose routines write "<what>@<frame>" into a journal.
class Runner : public engine::Component {
 public:
  explicit Runner(Journal& journal) : journal_(journal) {}
  int checks = 0;
  bool ready = false;
  // Set by the test once startRoutine has returned. A routine runs to its first wait inside that
  // call, so it can read its own id only after a wait.
  RoutineId selfId;

  // The frame number comes from the world's clock, so a line written before the first step ends in
  // "@0" and one written during the first step in "@1".
  void note(const std::string& what) { journal_.add(what + "@" + std::to_string(world().clock().frameCount())); }

  Routine afterNextFrame() {
    note("begin");
    co_await NextFrame{};
    note("next");
  }
  Routine afterSeconds(float seconds) {
    note("begin");
    co_await WaitForSeconds{seconds};
    note("seconds");
  }
  Routine afterRealSeconds(float seconds) {
    note("begin");
    co_await WaitForSecondsRealtime{seconds};
    note("realtime");
  }
  Routine untilReady() {
    // The condition counts its own calls, which lets a test see how often it is polled and that
    // polling ends with the routine. It reads the component through this, so the component has to
    // live as long as the wait.
    co_await WaitUntil{[this] {
      ++checks;
      return ready;
    }};
    note("ready");
  }
  Routine atEndOfFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await EndOfFrame{};
      note("endOfFrame");
    }
  }
  Routine thirtieths() {
    for (int i = 0; i < 30; ++i) {
      co_await WaitForSeconds{1.0f / 30.0f};
      note("tick");
    }
  }
  // Resumes every frame through a condition that reads the component, until it is ended.
  Routine everyFrame(std::shared_ptr<bool> freed) {
    // The guard is a local of the coroutine, so it lives in the routine frame and is destroyed
    // with it, even when the loop is cut off at a wait. It is built in place, so no temporary copy
    // sets the flag early.
    FrameGuard guard{std::move(freed)};
    for (;;) {
      co_await WaitUntil{[this] {
        ++checks;
        return true;
      }};
      note("tick");
    }
    note("after");  // never reached: a routine that is ended is not resumed
  }
  Routine stopsItself() {
    note("begin");
    co_await NextFrame{};
    // The body is still running when it asks for its own end, so control comes back here and goes
    // on to the next co_await. That wait is the point from which it is not resumed.
    stopRoutine(selfId);
    co_await NextFrame{};
    note("never");
  }
  Routine stopsAll() {
    co_await NextFrame{};
    stopAllRoutines();
    co_await NextFrame{};
    note("never");
  }

 private:
  Journal& journal_;
};

// Members are destroyed in reverse order: the runtime first, then the world it refers to, then the
// journal. Moving a member up or down changes what is still alive when the hooks run at the end.
struct Stage {
  Journal journal;  // outlives the world, whose end runs hooks
  World world;
  Runtime runtime{world};
  Runner* addRunner(GameObject* on) { return on->addComponent<Runner>(journal); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(kFrame);
  }
};

// The journal is read before any step, so "begin@0" can only have been written inside
// startRoutine. After the one wait the body runs to its end, and the id stops counting as running.
TEST(Routines, ARoutineRunsUpToItsFirstWaitAsSoonAsItIsStarted) {
  Stage s;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  RoutineId id = runner->startRoutine(runner->afterNextFrame());
  EXPECT_TRUE(id);
  EXPECT_EQ(s.journal.take(), (Lines{"begin@0"}));
  EXPECT_TRUE(s.world.scheduler().isRunning(id));
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"next@1"}));
  EXPECT_FALSE(s.world.scheduler().isRunning(id));
}

TEST(Routines, NextFrameResumesInTheFrameAfterTheOneItWasStartedInWhereverItStarted) {
  const char* hooks[] = {"awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate"};
  for (const char* hook : hooks) {
    SCOPED_TRACE(std::string("started in ") + hook);
    Stage s;
    // Starting from a later frame keeps the result from depending on frame 0 being special.
    s.step(3);
    GameObject* obj = s.world.createObject("Runner");
    obj->setActive(false);  // wakes below, after the hook has its action
    Runner* runner = s.addRunner(obj);
    Recorder* starter = obj->addComponent<Recorder>(s.journal, "starter");
    bool started = false;
    starter->on(hook, [&](Recorder&) {
      // Hooks such as update run every frame, so the flag keeps the action to one start. A second
      // one would add more lines and break the count of two below.
      if (started) return;
      started = true;
      runner->startRoutine(runner->afterNextFrame());
    });
    obj->setActive(true);
    s.step(3);
    Lines lines;
    // The journal also holds the recorder's own hook lines, so only those written by the routine
    // are kept.
    for (const std::string& l : s.journal.take())
      if (l.rfind("begin", 0) == 0 || l.rfind("next", 0) == 0) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    // The starting frame depends on the hook, so it is read from the journal instead of being
    // fixed. For example, "begin@4" gives 4, and the next line must then be "next@5".
    const int began = std::stoi(lines[0].substr(lines[0].find('@') + 1));
    EXPECT_EQ(lines[1], "next@" + std::to_string(began + 1));
  }
}

TEST(Routines, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsAndInputGoOn) {
  Stage s;
  engine::Input input;
  s.runtime.hooks.input.push_back([&](World&) { input.beginFrame(); });
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  bool tapped = false;
  // A static function takes its pointers as parameters, which are copied into the routine frame.
  // The captures of a coroutine lambda would stay in the lambda object, which could be gone by the
  // time the routine resumes.
  struct TapWaiter {
    static Routine run(const engine::Input* in, bool* seen) {
      co_await WaitUntil{[in] { return in->pointerDown(); }};
      *seen = true;
    }
  };
  s.world.clock().timeScale = 0.0f;
  runner->startRoutine(runner->afterSeconds(0.5f));
  runner->startRoutine(runner->afterRealSeconds(0.5f));
  runner->startRoutine(TapWaiter::run(&input, &tapped));
  s.journal.take();

  s.step(10);
  // Press and release both happen between two steps, so the tap is already over when the next
  // frame begins. The waiter must still see it as a pointer down in that frame.
  input.press({100, 100});
  input.release();
  s.step();
  EXPECT_TRUE(tapped);

  s.step(19);  // frame 30: half a second of real time
  EXPECT_EQ(s.journal.take(), (Lines{"realtime@30"}));
  // These 120 frames bring the count to 150 with no game time passed. Once the scale is 1, the 0.5
  // s wait needs 30 more frames, hence nothing at 179 and the line at 180.
  s.step(120);
  EXPECT_EQ(s.journal.take(), Lines{});
  EXPECT_DOUBLE_EQ(s.world.clock().time(), 0.0);

  s.world.clock().timeScale = 1.0f;
  s.step(29);
  EXPECT_EQ(s.journal.take(), Lines{});
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"seconds@180"}));
}

TEST(Routines, GameTimeWaitsFollowTheTimeScale) {
  struct Case {
    float scale;
    float seconds;
    int frames;  // frames of 1/60 s until it resumes
  };
  // One second at half speed takes 120 frames and at double speed 30. A wait of zero, or one
  // shorter than a frame such as 0.01 s, still takes one frame and does not resume inside
  // startRoutine.
  const Case cases[] = {{1.0f, 1.0f, 60}, {0.5f, 1.0f, 120}, {2.0f, 1.0f, 30}, {1.0f, 0.0f, 1}, {1.0f, 0.01f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", wait " + std::to_string(c.seconds));
    Stage s;
    s.world.clock().timeScale = c.scale;
    Runner* runner = s.addRunner(s.world.createObject("Runner"));
    runner->startRoutine(runner->afterSeconds(c.seconds));
    s.journal.take();
    // Stopping one frame short shows that the wait does not end early. For the one-frame rows this
    // is step(0), which runs nothing.
    s.step(c.frames - 1);
    EXPECT_EQ(s.journal.take(), Lines{});
    s.step();
    EXPECT_EQ(s.journal.take(), (Lines{"seconds@" + std::to_string(c.frames)}));
  }
}

// Each wait starts in the frame where the last one ended, so a single late wake would shift all
// later ticks. Two frames per wait put tick 30 on frame 60.
TEST(Routines, ThirtyWaitsOfAThirtiethOfASecondAtSixtyFramesASecondTakeExactlySixtyFrames) {
  Stage s;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  runner->startRoutine(runner->thirtieths());
  s.step(60);
  Lines expected;
  for (int i = 1; i <= 30; ++i) expected.push_back("tick@" + std::to_string(2 * i));
  EXPECT_EQ(s.journal.take(), expected);
}

TEST(Routines, EndOfFrameResumesAfterDrawingAndBeforeDestruction) {
  Stage s;
  s.runtime.hooks.draw.push_back([&](World&) { s.journal.add("draw"); });
  s.runtime.hooks.afterRender.push_back([&](World&) { s.journal.add("afterRender"); });
  s.runtime.hooks.endOfFrame.push_back([&](World&) { s.journal.add("endOfFrameHook"); });
  GameObject* obj = s.world.createObject("Runner");
  Runner* runner = s.addRunner(obj);
  Recorder* rec = obj->addComponent<Recorder>(s.journal, "rec");
  rec->quietFrames = true;
  // The object is marked for destruction before drawing, yet its routine still resumes at the end
  // of that frame. The expected order is draw, afterRender, the routine, onDisable and onDestroy,
  // then the endOfFrame hooks.
  rec->on("lateUpdate", [&](Recorder& r) {
    r.world().destroy(&r.gameObject());
    s.journal.add("lateUpdate");
  });
  runner->startRoutine(runner->atEndOfFrames(1));
  s.journal.take();

  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"rec.start", "lateUpdate", "draw", "afterRender", "endOfFrame@1", "rec.onDisable",
                                     "rec.onDestroy", "endOfFrameHook"}));
}

TEST(Routines, EndOfFrameResumesOnceAFrameAlsoWithoutDrawing) {
  Stage s;
  s.runtime.drawing = false;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  runner->startRoutine(runner->atEndOfFrames(3));
  // The fourth frame has no wait left to serve and must add no line.
  s.step(4);
  EXPECT_EQ(s.journal.take(), (Lines{"endOfFrame@1", "endOfFrame@2", "endOfFrame@3"}));
}

TEST(Routines, WaitUntilIsCheckedOnceAFrameAfterTheUpdatesAndResumesInTheFrameItHolds) {
  Stage s;
  GameObject* obj = s.world.createObject("Runner");
  Runner* runner = s.addRunner(obj);
  int frame = 0;
  Recorder* rec = obj->addComponent<Recorder>(s.journal, "rec");
  rec->quietFrames = true;
  rec->on("update", [&](Recorder&) {
    if (++frame == 4) runner->ready = true;
  });
  runner->startRoutine(runner->untilReady());
  s.journal.take();

  for (int i = 1; i <= 3; ++i) {
    s.step();
    // One check per step also means that startRoutine does not evaluate the condition, or the
    // count would be ahead by one.
    EXPECT_EQ(runner->checks, i);
  }
  // The update hook sets ready in its fourth call and the condition is checked later in the same
  // frame, so the routine resumes in frame 4 and not in 5.
  s.step();
  EXPECT_EQ(s.journal.take(), (Lines{"rec.start", "ready@4"}));
  const int checks = runner->checks;
  s.step(3);
  EXPECT_EQ(runner->checks, checks);
}

TEST(Routines, AConditionThatHoldsAfterTheRoutinesPassResumesTheNextFrame) {
  Stage s;
  GameObject* obj = s.world.createObject("Runner");
  Runner* runner = s.addRunner(obj);
  Recorder* rec = obj->addComponent<Recorder>(s.journal, "rec");
  rec->quietFrames = true;
  // Ready is true only from the lateUpdate of frame 2 to that of frame 3. The check in frame 2 has
  // already passed, so the one in frame 3 is the only one that can see it.
  rec->on("lateUpdate", [&](Recorder&) { runner->ready = s.world.clock().frameCount() == 2; });
  runner->startRoutine(runner->untilReady());
  s.journal.take();
  s.step(4);
  EXPECT_EQ(s.journal.take(), (Lines{"rec.start", "ready@3"}));
}

TEST(Routines, ARoutineEndsSilentlyWhenItsComponentGoesAwayOrItsObjectIsDeactivated) {
  struct Case {
    const char* how;
    std::function<void(World&, GameObject& parent, GameObject& obj, Runner&)> end;
    int ticksAfter;  // frames the routine still runs (destruction waits for the end of the frame)
    // Empty for the rows that do not try to bring the object back; the test at the end of the loop
    // skips those.
    std::function<void(GameObject& parent, GameObject& obj)> bringBack;
  };
  const Case cases[] = {
      {"component destroyed", [](World& w, GameObject&, GameObject&, Runner& r) { w.destroy(&r); }, 1, nullptr},
      {"object destroyed", [](World& w, GameObject&, GameObject& o, Runner&) { w.destroy(&o); }, 1, nullptr},
      {"parent destroyed", [](World& w, GameObject& p, GameObject&, Runner&) { w.destroy(&p); }, 1, nullptr},
      {"object deactivated", [](World&, GameObject&, GameObject& o, Runner&) { o.setActive(false); }, 0,
       [](GameObject&, GameObject& o) { o.setActive(true); }},
      {"parent deactivated", [](World&, GameObject& p, GameObject&, Runner&) { p.setActive(false); }, 0,
       [](GameObject& p, GameObject&) { p.setActive(true); }},
      {"moved under an inactive parent",
       [](World& w, GameObject&, GameObject& o, Runner&) {
         // The object's own active flag is not touched here: it becomes inactive only through its
         // new parent, and that has to end the routine as well.
         GameObject* closet = w.createObject("Closet");
         closet->setActive(false);
         o.setParent(closet);
       },
       0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Stage s;
    GameObject* parent = s.world.createObject("Parent");
    GameObject* obj = s.world.createObject("Runner", parent);
    Runner* runner = s.addRunner(obj);
    auto freed = std::make_shared<bool>(false);
    RoutineId id = runner->startRoutine(runner->everyFrame(freed));
    s.step(2);
    EXPECT_EQ(s.journal.take(), (Lines{"tick@1", "tick@2"}));

    c.end(s.world, *parent, *obj, *runner);
    // The end is requested between steps. A destroyed owner therefore gets one more tick in frame
    // 3, while a deactivated one gets none.
    s.step(3);
    EXPECT_EQ(s.journal.take().size(), static_cast<size_t>(c.ticksAfter));
    EXPECT_TRUE(*freed);
    EXPECT_FALSE(s.world.scheduler().isRunning(id));
    EXPECT_EQ(s.world.scheduler().count(), 0u);
    if (c.bringBack) {
      c.bringBack(*parent, *obj);
      s.step(2);
      EXPECT_EQ(s.journal.take(), Lines{});  // coming back does not revive it
    }
  }
}

TEST(Routines, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
  Stage s;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  auto freed = std::make_shared<bool>(false);
  runner->startRoutine(runner->everyFrame(freed));
  // Unlike deactivating the object, this switches off just the component, and the ticks go on in
  // both frames.
  runner->setEnabled(false);
  s.step(2);
  EXPECT_EQ(s.journal.take(), (Lines{"tick@1", "tick@2"}));
}

TEST(Routines, ARoutineCanStopItselfAndIsNeverResumedAgain) {
  Stage s;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  // The id is stored after "begin" is written but before frame 1, where the routine uses it to
  // stop itself.
  runner->selfId = runner->startRoutine(runner->stopsItself());
  s.step(4);
  EXPECT_EQ(s.journal.take(), (Lines{"begin@0"}));
  EXPECT_FALSE(s.world.scheduler().isRunning(runner->selfId));
  EXPECT_EQ(s.world.scheduler().count(), 0u);
}

TEST(Routines, StopAllRoutinesEndsEveryRoutineOfThatComponentOnly) {
  Stage s;
  Runner* stopper = s.addRunner(s.world.createObject("Stopper"));
  Runner* bystander = s.addRunner(s.world.createObject("Bystander"));
  auto freedOwn = std::make_shared<bool>(false);
  auto freedOther = std::make_shared<bool>(false);
  RoutineId own = stopper->startRoutine(stopper->everyFrame(freedOwn));
  RoutineId other = bystander->startRoutine(bystander->everyFrame(freedOther));
  stopper->startRoutine(stopper->stopsAll());
  s.step(3);
  EXPECT_TRUE(*freedOwn);
  EXPECT_FALSE(*freedOther);
  EXPECT_FALSE(s.world.scheduler().isRunning(own));
  EXPECT_TRUE(s.world.scheduler().isRunning(other));
  // Only the bystander's routine is left, so the routine that called stopAllRoutines was ended
  // along with the other one of its component.
  EXPECT_EQ(s.world.scheduler().count(), 1u);
  EXPECT_EQ(s.journal.count("never@3"), 0);
  EXPECT_EQ(bystander->checks, 3);
}

TEST(Routines, StopRoutineEndsOnlyTheRoutineWithThatId) {
  Stage s;
  Runner* runner = s.addRunner(s.world.createObject("Runner"));
  auto freedA = std::make_shared<bool>(false);
  auto freedB = std::make_shared<bool>(false);
  // Both routines belong to the same component and run the same body, so only the id tells them
  // apart. Separate flags show which of the two frames was freed.
  RoutineId a = runner->startRoutine(runner->everyFrame(freedA));
  RoutineId b = runner->startRoutine(runner->everyFrame(freedB));
  s.step();
  runner->stopRoutine(a);
  s.step(2);
  EXPECT_TRUE(*freedA);
  EXPECT_FALSE(*freedB);
  EXPECT_FALSE(s.world.scheduler().isRunning(a));
  EXPECT_TRUE(s.world.scheduler().isRunning(b));
}

TEST(Routines, RoutinesStillWaitingWhenTheWorldEndsAreFreedWithoutResuming) {
  auto freed = std::make_shared<bool>(false);
  // The flag and the journal are declared outside the block so that they can be checked after the
  // world has ended. A single "tick@1" shows that tearing the world down destroyed the waiting
  // frame without running its body again.
  Journal journal;
  {
    World world;
    Runtime runtime(world);
    Runner* runner = world.createObject("Runner")->addComponent<Runner>(journal);
    runner->startRoutine(runner->everyFrame(freed));
    runtime.step(kFrame);
  }
  EXPECT_TRUE(*freed);
  EXPECT_EQ(journal.take(), (Lines{"tick@1"}));
}

}  // namespace
