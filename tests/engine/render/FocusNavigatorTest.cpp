// Keys and controllers over the interface and the world: what the focus reaches, where a move
// goes, and that using it is the tap a finger makes.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/Focusable.h"
#include "engine/render/Button.h"
#include "engine/render/Dropdown.h"
#include "engine/render/FocusNavigator.h"
#include "engine/render/Slider.h"
#include "engine/render/UIImage.h"
#include "RenderFixture.h"

using engine::Button;
using engine::FocusNavigator;
using engine::GameObject;
using engine::Key;
using engine::NavAction;
using engine::Vec2;

namespace {

class Focus : public render_test::RenderFixture {
 protected:
  Focus() {
    backend.setPictureSize("panel", {10, 10});
    backend.setPictureSize("corner", {72, 72});
    // Between the input and the interface, as the game installs it.
    runtime.hooks.input.insert(runtime.hooks.input.begin() + 1, [this](engine::World&) { focus.update(); });
    runtime.hooks.settle.push_back([this](engine::World&) { focus.settle(); });
    canvas = makeCanvas("Canvas");
  }

  // A world object with a collider that says it is focusable; the gate lets `when` "yes" in.
  GameObject* touchable(const std::string& name, Vec2 worldAt, const std::string& when = "yes") {
    GameObject* o = world.createObject(name);
    o->transform.localPosition = {worldAt.x, worldAt.y, 0};
    o->addComponent<engine::BoxCollider2D>()->size = {1, 1};
    o->addComponent<engine::Focusable>()->when = when;
    return o;
  }

  std::set<std::string> reachable() const {
    std::set<std::string> names;
    for (const auto& t : focus.targets()) names.insert(t.object->name);
    return names;
  }

  void key(Key k) {
    input.pressKey(k);
    frame();
    input.releaseKey(k);
    frame();
  }
  static Vec2 at(Vec2 p) { return {640 + p.x, 960 - p.y}; }
  std::string focusedName() const { return focus.focused() ? focus.focused()->name : ""; }
  // The middle of the ring's four corners, screen px (y down).
  Vec2 ringMiddle() const {
    GameObject* ring = world.find("FocusRing");
    if (!ring || ring->childCount() != 4) return {-1, -1};
    Vec2 sum{0, 0};
    for (size_t i = 0; i < 4; ++i) sum = sum + ring->child(i)->getComponent<engine::UIRect>()->anchoredPosition;
    return {sum.x / 4, engine::screenSize(world).y - sum.y / 4};
  }

  FocusNavigator focus{world, {"corner"}};
  GameObject* canvas = nullptr;
};

TEST_F(Focus, ReachesOnlyWhatAFingerCouldUseNow) {
  makeCamera();
  focus.worldGate = [](const GameObject&, const std::string& when) { return when == "yes"; };
  button("Open", canvas, {-300, 600});
  button("Greyed", canvas, {0, 600})->interactable = false;
  button("Hidden", canvas, {300, 600})->gameObject().setActive(false);
  button("Covered", canvas, {-300, 300});
  // A picture that takes the pointer lies over the middle of "Covered".
  makeElement("Cover", canvas, {-300, 300}, {60, 60})->addComponent<engine::UIImage>()->setSprite("panel");
  button("OffScreen", canvas, {2000, 0});
  touchable("Bin", {0, -5});
  touchable("NotNow", {3, -5}, "no");
  touchable("UnderPanel", {-3, -5});
  makeElement("Panel", canvas, {-300, -500}, {300, 300})->addComponent<engine::UIImage>()->setSprite("panel");
  frame();
  EXPECT_EQ(reachable(), (std::set<std::string>{"Open", "Bin"}));

  // A popup: a dim over the whole screen and its own button. Only that button is left.
  GameObject* popup = makeCanvas("Popup", 5);
  makeElement("Dim", popup, {0, 0}, {1280, 1920})->addComponent<engine::UIImage>()->setSprite("panel");
  button("btnOk", popup, {0, 0});
  frame();
  EXPECT_EQ(reachable(), (std::set<std::string>{"btnOk"}));
  popup->setActive(false);
  frame();
  EXPECT_EQ(reachable(), (std::set<std::string>{"Open", "Bin"}));
}

TEST_F(Focus, AMoveGoesToTheNearestThatWay) {
  // Three rows: a row of three, one wide button below, one far off to the lower right (more
  // below the row than beside it: up from there is the row's nearer end).
  std::vector<FocusNavigator::Target> t;
  auto add = [&](float x, float y, float w = 100, float h = 60) {
    t.push_back({nullptr, {x - w / 2, y - h / 2, w, h}});
    return static_cast<int>(t.size()) - 1;
  };
  const int left = add(200, 300), middle = add(500, 300), right = add(800, 300);
  const int below = add(500, 700, 600), far = add(1200, 1500);
  struct Case {
    int from;
    NavAction move;
    int to;
  };
  const Case cases[] = {
      {middle, NavAction::Left, left},   {middle, NavAction::Right, right}, {left, NavAction::Left, -1},
      {left, NavAction::Down, below},    {right, NavAction::Down, below},   {below, NavAction::Up, middle},
      {middle, NavAction::Up, -1},       {below, NavAction::Down, far},     {far, NavAction::Up, right},
      {right, NavAction::Right, -1},     {far, NavAction::Next, left},      {left, NavAction::Next, middle},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FocusNavigator::neighbour(t, c.from, c.move), c.to) << "from " << c.from << " move " << static_cast<int>(c.move);
}

TEST_F(Focus, ConfirmIsATapAndTheRingFollowsTheLastInputUsed) {
  button("A", canvas, {-300, 0});
  button("B", canvas, {300, 0});
  frame();
  EXPECT_FALSE(focus.ringShown()) << "nobody used a key yet";

  key(Key::Right);  // the first key only shows the ring
  EXPECT_TRUE(focus.ringShown());
  const std::string first = focusedName();
  EXPECT_FALSE(first.empty());
  key(Key::Left);
  EXPECT_EQ(focusedName(), "A");
  key(Key::Right);
  EXPECT_EQ(focusedName(), "B");
  key(Key::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
  key(Key::PadA);
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"})) << "the controller's A confirms too";

  // A tap elsewhere hides the ring and clicks what it hit; the next key only brings it back.
  tap(at({-300, 0}));
  EXPECT_FALSE(focus.ringShown());
  EXPECT_EQ(clicks.back(), "A");
  key(Key::Return);
  EXPECT_TRUE(focus.ringShown());
  EXPECT_EQ(clicks.size(), 3u) << "the key that brings the ring back does nothing else";
  key(Key::Return);
  EXPECT_EQ(clicks.size(), 4u);

  // A finger held down keeps its own gesture: confirm makes no second press under it.
  input.press(at({300, 300}));
  frame();
  key(Key::Return);
  input.release();
  frame();
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(Focus, SlidersMoveAndListsOpenMoveAndCloseByKeys) {
  GameObject* so = makeElement("Volume", canvas, {0, 400}, {600, 60});
  so->addComponent<engine::UIImage>()->setSprite("panel");
  auto* slider = so->addComponent<engine::Slider>();
  slider->value = 0.5f;
  GameObject* dro = makeElement("Language", canvas, {0, 0}, {400, 80});
  dro->addComponent<engine::UIImage>()->setSprite("panel");
  auto* dropdown = dro->addComponent<engine::Dropdown>();
  dropdown->options = {"one", "two", "three"};
  dropdown->itemSprite = dropdown->listSprite = "panel";
  button("Below", canvas, {0, -600});
  frame();

  key(Key::Up);  // shows the ring
  while (focusedName() != "Volume") key(Key::Up);
  key(Key::Right);
  EXPECT_NEAR(slider->value, 0.6f, 1e-4);
  key(Key::Left);
  key(Key::Left);
  EXPECT_NEAR(slider->value, 0.4f, 1e-4);
  EXPECT_EQ(focusedName(), "Volume") << "left and right move the slider, not the focus";

  key(Key::Down);
  EXPECT_EQ(focusedName(), "Language");
  key(Key::Return);
  ASSERT_TRUE(dropdown->isOpen());
  // The open list keeps the focus among its options.
  for (const auto& t : focus.targets()) EXPECT_NE(t.object->name, "Below");
  for (int i = 0; i < 4; ++i) key(Key::Down);  // to the last option, and no further
  key(Key::Return);
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value, 2);

  key(Key::Return);
  ASSERT_TRUE(dropdown->isOpen());
  input.pressKey(Key::Escape);
  frame();
  EXPECT_FALSE(dropdown->isOpen()) << "back closes the list";
  EXPECT_FALSE(input.backPressed()) << "and the game does not see that back key";
  input.releaseKey(Key::Escape);
  frame();
}

TEST_F(Focus, AHeldArrowRepeatsAfterAMoment) {
  GameObject* so = makeElement("Volume", canvas, {0, 0}, {600, 60});
  so->addComponent<engine::UIImage>()->setSprite("panel");
  auto* slider = so->addComponent<engine::Slider>();
  frame();
  key(Key::Right);  // shows the ring on the slider
  ASSERT_EQ(focusedName(), "Volume");
  auto hold = [&](int frames) {
    input.pressKey(Key::Right);
    for (int i = 0; i < frames; ++i) frame();
    input.releaseKey(Key::Right);
    frame();
  };
  hold(20);  // a third of a second: one step
  EXPECT_NEAR(slider->value, 0.1f, 1e-4);
  // A second: the step on the press, then repeats from 0.45 s, every 0.12 s (0.45 … 0.93).
  hold(60);
  EXPECT_NEAR(slider->value, 0.7f, 1e-4);
}

TEST_F(Focus, WorldStepsTakeTheFocusAndAHeldConfirmSpins) {
  makeCamera();
  button("Exit", canvas, {-500, 850});
  frame();
  key(Key::Down);
  EXPECT_EQ(focusedName(), "Exit");

  // The game's next step appears: it takes the focus from the button.
  GameObject* candy = touchable("Candy", {0, 0}, "");
  auto* f = candy->getComponent<engine::Focusable>();
  f->hold = f->takesFocus = true;
  frame();
  EXPECT_EQ(focusedName(), "Candy");

  input.pressKey(Key::Space);
  frame();
  EXPECT_FLOAT_EQ(input.spinStrength(), 1.0f);
  frame();
  EXPECT_FLOAT_EQ(input.spinStrength(), 1.0f) << "for as long as it is held";
  EXPECT_FALSE(input.pointerDown()) << "a hold is no tap";
  input.releaseKey(Key::Space);
  frame();
  EXPECT_FLOAT_EQ(input.spinStrength(), 0.0f);

  // A controller's spin needs no focus and lasts until it changes.
  input.setSpin(0.5f);
  frame();
  frame();
  EXPECT_FLOAT_EQ(input.spinStrength(), 0.5f);
  input.setSpin(0);
  frame();
  EXPECT_FLOAT_EQ(input.spinStrength(), 0.0f);

  // Gone: the focus goes to the nearest left.
  candy->setActive(false);
  frame();
  EXPECT_EQ(focusedName(), "Exit");
}

// Shows its object from inside the frame, as an animation event or a step of the game does.
class ShowLater : public engine::Component {
 public:
  engine::Handle<GameObject> target;
  bool late = false;  // in the late updates, else in the updates
  void update() override {
    if (!late) show();
  }
  void lateUpdate() override {
    if (late) show();
  }
  void show() {
    if (GameObject* o = target.get()) o->setActive(true);
  }
};

// A step that the frame's own updates bring is focused, and ringed, in the frame that shows it:
// the drawn frame never has the ring where the next key would not act.
TEST_F(Focus, AStepThatAppearsInAFrameHasTheRingInThatFrame) {
  makeCamera();
  button("Exit", canvas, {-500, 850});
  frame();
  key(Key::Down);
  ASSERT_EQ(focusedName(), "Exit");
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "shown in the late updates" : "shown in the updates");
    GameObject* candy = touchable(late ? "LateCandy" : "Candy", {0, 0}, "");
    candy->getComponent<engine::Focusable>()->takesFocus = true;
    candy->setActive(false);
    frame();
    auto* shower = world.createObject("Shower")->addComponent<ShowLater>();
    shower->target = candy;
    shower->late = late;
    frame();
    EXPECT_EQ(focusedName(), candy->name);
    const auto target = focus.targets();
    const auto it = std::find_if(target.begin(), target.end(), [&](const auto& t) { return t.object == candy; });
    ASSERT_NE(it, target.end());
    EXPECT_NEAR(ringMiddle().x, it->rect.center().x, 1);
    EXPECT_NEAR(ringMiddle().y, it->rect.center().y, 1);
    shower->target = {};
    candy->setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "Exit");
  }
}

// Brings two steps in the late updates, as the game's tip does, and points the focus at one.
class ShowAndMark : public engine::Component {
 public:
  std::vector<engine::Handle<GameObject>> show;
  std::vector<const GameObject*> mark;
  FocusNavigator* focus = nullptr;
  bool taken = false;
  void lateUpdate() override {
    for (auto& h : show)
      if (GameObject* o = h.get()) o->setActive(true);
    if (!mark.empty()) taken = focus->focusOnOneOf(mark);
  }
};

// The game may point the focus at what it marks: the ring goes there in that frame, even where
// another step appeared nearer; a focus already on one of the marks stays; nothing moves while
// the ring is hidden or when no mark is reachable.
TEST_F(Focus, TheGameCanPointTheFocusAtWhatItMarks) {
  makeCamera();
  button("Exit", canvas, {-500, 850});
  GameObject* near = touchable("Near", {-1, 0}, "");
  GameObject* far = touchable("Far", {3, 0}, "");
  // The mark is no step of its own (as a button beside the steps is); the nearer one is.
  near->getComponent<engine::Focusable>()->takesFocus = true;
  near->setActive(false);
  far->setActive(false);
  frame();
  EXPECT_FALSE(focus.focusOnOneOf({world.find("Exit")})) << "no ring before a key";
  key(Key::Down);
  ASSERT_EQ(focusedName(), "Exit");

  auto* marker = world.createObject("Marker")->addComponent<ShowAndMark>();
  marker->focus = &focus;
  marker->show = {near, far};
  marker->mark = {far};
  frame();
  EXPECT_TRUE(marker->taken);
  EXPECT_EQ(focusedName(), "Far") << "not the nearer step that came with it";
  const auto targets = focus.targets();
  const auto it = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.object == far; });
  ASSERT_NE(it, targets.end());
  EXPECT_NEAR(ringMiddle().x, it->rect.center().x, 1);
  marker->mark.clear();
  frame();
  EXPECT_EQ(focusedName(), "Far") << "and it stays";

  EXPECT_TRUE(focus.focusOnOneOf({near, far})) << "already on a mark";
  EXPECT_EQ(focusedName(), "Far");
  GameObject* hidden = touchable("Hidden", {0, 2}, "");
  hidden->setActive(false);
  EXPECT_FALSE(focus.focusOnOneOf({hidden})) << "not a target";
  EXPECT_EQ(focusedName(), "Far");

  tap(at({0, -600}));
  ASSERT_FALSE(focus.ringShown());
  EXPECT_FALSE(focus.focusOnOneOf({near})) << "a touch player's focus is left alone";
  EXPECT_EQ(focusedName(), "Far");
}

}  // namespace
