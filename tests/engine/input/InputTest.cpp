// Touches and keys as the game reads them each frame: what went down, is held and went up.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::Vec2;

// Plays events into an Input as a frame loop would: presses, moves, releases and keys are queued,
// beginFrame turns the queue into the state of one frame, and the queries are checked after it.
// The table tests hold one step per frame beside a row of expected down, held and up flags, and
// start each case with a fresh Input. The other tests cover several fingers, navigation actions
// shared by keys and controller, and key names. takeBack and tapAt differ from the queued events:
// they change the current frame at once.
struct PointerFrame {
  bool down, held, up;
};

// Feeds each frame's events, then checks the primary pointer after that frame's input stage.
TEST(Input, ThePrimaryPointerReportsDownHeldAndUpOncePerFrame) {
  struct Case {
    const char* what;
    std::vector<std::function<void(Input&)>> frames;
    // One row per entry of frames. The loop indexes this list with the frame number, so a shorter
    // list would be read past its end.
    std::vector<PointerFrame> expected;
  };
  auto press = [](Input& in) { in.press({10, 20}); };
  auto release = [](Input& in) { in.release(); };
  // Both events land before the same beginFrame, so that frame has to show down and up together
  // with held false. Looking only at the final state of the finger would lose the tap.
  auto tap = [](Input& in) {
    in.press({10, 20});
    in.release();
  };
  auto nothing = [](Input&) {};
  // In the first case down shows in frame 0 alone, held in frames 0 to 2, up in frame 3 alone, and
  // frame 4 is quiet again.
  const Case cases[] = {
      {"press, hold, release",
       {press, nothing, nothing, release, nothing},
       {{true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
      {"a tap within one frame", {tap, nothing}, {{true, false, true}, {false, false, false}}},
      {"two taps in a row", {tap, tap, nothing}, {{true, false, true}, {true, false, true}, {false, false, false}}},
      {"release without a press", {release, nothing}, {{false, false, false}, {false, false, false}}},
      {"press again in the frame after a release",
       {press, release, press, nothing},
       {{true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      c.frames[f](input);
      // The step runs before beginFrame, so what is fed for frame f shows in row f and not one
      // frame later.
      input.beginFrame();
      EXPECT_EQ(input.pointerDown(), c.expected[f].down);
      EXPECT_EQ(input.pointerHeld(), c.expected[f].held);
      EXPECT_EQ(input.pointerUp(), c.expected[f].up);
    }
  }
}

TEST(Input, ThePointerPositionFollowsMovesWhileHeldAndHovering) {
  Input input;
  input.move({5, 6});  // a mouse hovering
  input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{5, 6}));
  EXPECT_FALSE(input.pointerHeld());

  input.press({10, 20});
  input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));
  // Two moves in one frame leave only the last one visible: 31, 41 and not 30, 40.
  input.move({30, 40});
  input.move({31, 41});
  input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{31, 41}));
  // A release carries no position of its own, so the up frame keeps the place of the last move.
  input.release();
  input.beginFrame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), (Vec2{31, 41}));  // where it went up
}

// Queries between two beginFrame calls keep answering for the current frame, so early and late
// readers in a frame see the same input.
TEST(Input, EventsFedDuringAFrameApplyOnlyAtTheNextInputStage) {
  Input input;
  input.press({1, 1});
  EXPECT_FALSE(input.pointerDown());
  input.pressKey(Key::Space);
  EXPECT_FALSE(input.keyDown(Key::Space));
  input.beginFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.keyDown(Key::Space));
}

TEST(Input, WithMultiTouchEveryFingerIsReportedAndTheFirstIsThePointer) {
  Input input;
  input.press({1, 1}, 0);
  input.press({2, 2}, 1);
  input.beginFrame();
  std::vector<Touch> touches = input.touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].finger, 0);
  EXPECT_EQ(touches[1].finger, 1);
  EXPECT_TRUE(touches[1].down);
  EXPECT_EQ(input.pointerPosition(), (Vec2{1, 1}));

  // Finger 1 moves and lifts in one frame. It stays listed with up set, at 9, 9 where the move
  // took it. Finger 0 has no event, so the pointer stays held and reports no up.
  input.move({9, 9}, 1);
  input.release(1);
  input.beginFrame();
  touches = input.touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_TRUE(touches[1].up);
  EXPECT_FALSE(touches[1].held);
  EXPECT_EQ(touches[1].position, (Vec2{9, 9}));
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerUp());

  input.beginFrame();
  EXPECT_EQ(input.touches().size(), 1u);  // a finger that went up is gone the frame after
}

TEST(Input, WithMultiTouchOffOnlyThePrimaryTouchIsReported) {
  Input input;
  input.multiTouchEnabled = false;
  input.press({7, 7}, 2);  // the first finger down is the primary one, whatever its number
  // Fingers 0 and 1 have lower numbers and land in the same frame, yet neither may take over from
  // finger 2.
  input.press({8, 8}, 0);
  input.press({9, 9}, 1);
  input.beginFrame();
  std::vector<Touch> touches = input.touches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].finger, 2);
  EXPECT_EQ(touches[0].position, (Vec2{7, 7}));
  EXPECT_TRUE(touches[0].down);
  EXPECT_EQ(input.pointerPosition(), (Vec2{7, 7}));

  input.release(0);  // another finger going up is not the pointer going up
  input.beginFrame();
  EXPECT_FALSE(input.pointerUp());
  // The size is asserted because the next lines read the first element, which an empty list does
  // not have.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].finger, 2);
  EXPECT_TRUE(input.touches()[0].held);

  // Finger 1 is still down at this point and does not inherit the pointer. The list shows finger 2
  // going up for one frame and is then empty.
  input.release(2);
  input.beginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_TRUE(input.touches()[0].up);
  input.beginFrame();
  EXPECT_TRUE(input.touches().empty());
}

TEST(Input, KeysGoDownAndUpOnceAndHeldKeysDoNotRepeat) {
  struct KeyFrame {
    bool down, held, up;
  };
  struct Case {
    const char* what;
    std::vector<std::function<void(Input&)>> frames;
    std::vector<KeyFrame> expected;
  };
  auto press = [](Input& in) { in.pressKey(Key::H); };
  auto release = [](Input& in) { in.releaseKey(Key::H); };
  auto both = [](Input& in) {
    in.pressKey(Key::H);
    in.releaseKey(Key::H);
  };
  auto nothing = [](Input&) {};
  // A press fed again while the key is held gives no second down: rows 1 and 2 of the auto-repeat
  // case show held alone. A second release gives no second up either.
  const Case cases[] = {
      {"press, hold, release",
       {press, nothing, release, nothing},
       {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
      {"auto-repeat while held", {press, press, press}, {{true, true, false}, {false, true, false}, {false, true, false}}},
      {"pressed and released in one frame", {both, nothing}, {{true, false, true}, {false, false, false}}},
      {"released twice", {press, release, release}, {{true, true, false}, {false, false, true}, {false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      c.frames[f](input);
      input.beginFrame();
      EXPECT_EQ(input.keyDown(Key::H), c.expected[f].down);
      EXPECT_EQ(input.keyHeld(Key::H), c.expected[f].held);
      EXPECT_EQ(input.keyUp(Key::H), c.expected[f].up);
      // A key that was not pressed must stay quiet, which catches state shared between keys.
      EXPECT_FALSE(input.keyDown(Key::S));
    }
  }
}

TEST(Input, TheBackKeyIsEscapeGoingDown) {
  Input input;
  input.pressKey(Key::Escape);
  input.beginFrame();
  EXPECT_TRUE(input.backPressed());
  // No release is fed, so Escape stays held, but back belongs only to the frame in which the key
  // went down.
  input.beginFrame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.keyHeld(Key::Escape));
}

TEST(Input, TheControllersBIsBackAndKeysAndControllerShareTheActions) {
  Input input;
  input.pressKey(Key::PadB);
  input.beginFrame();
  EXPECT_TRUE(input.backPressed());
  // takeBack uses up the press within the current frame, without waiting for the next beginFrame.
  input.takeBack();
  EXPECT_FALSE(input.backPressed()) << "a back key the focus used is not the game's";
  input.beginFrame();
  struct Case {
    Key key;
    engine::NavAction action;
  };
  const Case cases[] = {
      {Key::Up, engine::NavAction::Up},          {Key::PadUp, engine::NavAction::Up},
      {Key::PadLeft, engine::NavAction::Left},   {Key::Right, engine::NavAction::Right},
      {Key::Return, engine::NavAction::Confirm}, {Key::Space, engine::NavAction::Confirm},
      {Key::PadA, engine::NavAction::Confirm},   {Key::Tab, engine::NavAction::Next},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::keyName(c.key));
    input.pressKey(c.key);
    input.beginFrame();
    EXPECT_TRUE(input.navDown(c.action));
    EXPECT_EQ(input.lastUse(), engine::InputUse::Keys);
    // The key's release and a whole tap share one frame. The action stops being held and the
    // pointer becomes the last thing used, which also resets lastUse for the next case to change.
    input.releaseKey(c.key);
    input.press({1, 1});
    input.release();
    input.beginFrame();
    EXPECT_FALSE(input.navHeld(c.action));
    EXPECT_EQ(input.lastUse(), engine::InputUse::Pointer) << "a touch takes over again";
  }
  // lastUse is still Pointer from the last case. H and Escape go down without moving it to Keys,
  // unlike the navigation keys above.
  input.pressKey(Key::H);
  input.pressKey(Key::Escape);
  input.beginFrame();
  EXPECT_EQ(input.lastUse(), engine::InputUse::Pointer) << "the game's own keys show no focus";
}

TEST(Input, AFocusTapIsOneFrameOfDownAndUpAndGivesWayToAFinger) {
  Input input;
  input.beginFrame();
  // The tap takes effect in the frame already begun: down and up are set together, held stays
  // false, and the next beginFrame clears it.
  EXPECT_TRUE(input.tapAt({10, 20}));
  EXPECT_TRUE(input.worldPointerDown());
  EXPECT_TRUE(input.worldPointerUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));
  input.beginFrame();
  EXPECT_FALSE(input.pointerDown() || input.pointerUp() || input.pointerHeld());
  // The frames in which the finger goes down, is held and goes up each refuse the tap, and the
  // pointer stays at 5, 5 instead of jumping to 10, 20.
  input.press({5, 5});
  input.beginFrame();
  EXPECT_FALSE(input.tapAt({10, 20})) << "the finger's press goes first";
  input.beginFrame();
  EXPECT_FALSE(input.tapAt({10, 20})) << "also while held";
  input.release();
  input.beginFrame();
  EXPECT_FALSE(input.tapAt({10, 20})) << "and on its release";
  EXPECT_EQ(input.pointerPosition(), (Vec2{5, 5}));
}

TEST(Input, KeyNamesReadBothWays) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {
      {"escape", Key::Escape}, {"h", Key::H},         {"s", Key::S},         {"f11", Key::F11},
      {"space", Key::Space},   {"return", Key::Return}, {"left", Key::Left}, {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},   {"tab", Key::Tab},     {"pad_up", Key::PadUp},
      {"pad_down", Key::PadDown}, {"pad_left", Key::PadLeft}, {"pad_right", Key::PadRight},
      {"pad_a", Key::PadA},    {"pad_b", Key::PadB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::keyFromName(c.name), c.key);
    EXPECT_STREQ(engine::keyName(c.key), c.name);
  }
  // These are checked in one direction only. Case does not matter when reading a name, and several
  // names may lead to one key, while keyName gives back a single spelling. A name that matches
  // nothing, the empty one included, gives Unknown.
  const Case aliases[] = {
      {"ESCAPE", Key::Escape}, {"Esc", Key::Escape}, {"back", Key::Escape}, {"H", Key::H},
      {"F11", Key::F11},       {"", Key::Unknown},   {"hh", Key::Unknown},  {"enter?", Key::Unknown},
  };
  for (const Case& c : aliases) {
    // The quotes keep the empty name visible in a failure message.
    SCOPED_TRACE(std::string("'") + c.name + "'");
    EXPECT_EQ(engine::keyFromName(c.name), c.key);
  }
  EXPECT_STREQ(engine::keyName(Key::Unknown), "unknown");
}

}  // namespace
