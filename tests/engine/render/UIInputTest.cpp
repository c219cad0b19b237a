// The interface's pointer handling: buttons, sliders, dropdowns and what the pointer is over.
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Button.h"
#include "engine/render/Dropdown.h"
#include "engine/render/Slider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "RenderFixture.h"

using engine::Button;
using engine::GameObject;
using engine::Vec2;

namespace {

void expectRect(const engine::ScreenRect& got, const engine::ScreenRect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

// Receives the buttons' messages.
class UIProbe : public engine::Component {
 public:
  std::vector<std::string> received;
  void btnGo(const std::string& text) { received.push_back("btnGo " + text); }
  void onVolume(const std::string& text) { received.push_back("onVolume " + text); }
  void onLanguage(const std::string& text) { received.push_back("onLanguage " + text); }
  static void describe(engine::ClassBuilder<UIProbe>& c) {
    c.message("btnGo", &UIProbe::btnGo).message("onVolume", &UIProbe::onVolume).message("onLanguage", &UIProbe::onLanguage);
  }
};

class UIInput : public render_test::RenderFixture {
 protected:
  UIInput() {
    engine::ClassRegistry::instance().add<UIProbe>("UIProbe");
    backend.setPictureSize("panel", {10, 10});
    probe = world.createObject("Controller")->addComponent<UIProbe>();
    canvas = makeCanvas("Canvas");
  }

  // Screen point of a layout point relative to the canvas centre (design screen, scale 1).
  static Vec2 at(Vec2 p) { return {640 + p.x, 960 - p.y}; }

  UIProbe* probe = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(UIInput, ButtonClicksOnReleaseOverItAfterAPressOnIt) {
  Button* b = button("btnStart", canvas, {0, 0});
  b->target = &probe->gameObject();
  b->message = "btnGo";
  b->argument = "3";
  std::vector<nlohmann::json> events;
  const int listener = log.listen([&](const std::string& kind, const nlohmann::json& f) {
    if (kind == "message") events.push_back(f);
  });

  input.press(at({0, 0}));
  frame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
  input.move(at({90, 40}));
  input.release();
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"btnStart"}));
  EXPECT_EQ(probe->received, (std::vector<std::string>{"btnGo 3"}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (nlohmann::json{{"object", "Controller"}, {"name", "btnGo"}, {"text", "3"}}));
  log.unlisten(listener);

  // Dragged off before the release: no click. Pressed elsewhere and released on it: no click.
  input.press(at({0, 0}));
  frame();
  input.move(at({300, 0}));
  input.release();
  frame();
  input.press(at({300, 0}));
  frame();
  input.move(at({0, 0}));
  input.release();
  frame();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(b->isPressed());
}

TEST_F(UIInput, TopmostElementTakesThePress) {
  button("under", canvas, {0, 0});
  button("over", canvas, {50, 0});  // later sibling: drawn above
  button("popup", makeCanvas("Popup", 5), {-180, 0});
  button("backdrop", makeCanvas("Backdrop", -1), {0, 0}, {1280, 1920});  // made last, sorted below

  tap(at({20, 0}));    // both hud buttons here: the later one
  tap(at({-90, 0}));   // "under" and "popup" overlap here: the popup canvas is on top
  tap(at({-60, 0}));   // only "under"
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "popup", "under"}));
}

TEST_F(UIInput, ButtonsThatAreNotInteractableTakeNothingAndBlockWhatIsBelow) {
  button("below", canvas, {0, 0});
  Button* cover = button("cover", canvas, {0, 0});
  cover->interactable = false;
  tap(at({0, 0}));
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(engine::UISystem::clickButton(*cover));
  EXPECT_TRUE(clicks.empty());

  cover->gameObject().setActive(false);  // gone: the one below gets it again
  tap(at({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
  EXPECT_TRUE(engine::UISystem::clickButton(*world.find("below")->getComponent<Button>()));
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UIInput, PressedButtonShrinksAndDarkensItsImage) {
  Button* b = button("b", canvas, {0, 0});
  input.press(at({0, 0}));
  frame();
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_NEAR(backend.drawn[0].size.x, 200 * b->pressedScale, 1e-3);
  EXPECT_EQ(backend.drawn[0].tint, b->pressedColor);
  input.release();
  frame();
  EXPECT_EQ(backend.drawn[0].size, (Vec2{200, 100}));
  EXPECT_EQ(backend.drawn[0].tint, engine::Color::white());
}

TEST_F(UIInput, APressTheInterfaceTakesIsNeverTheWorldsFromPressToRelease) {
  button("b", canvas, {0, 0});
  Button* greyed = button("greyed", canvas, {0, 300});
  greyed->interactable = false;
  struct Case {
    Vec2 at;
    bool world;
  };
  // On a button, on a greyed one (it still covers what is below), and on the bare screen.
  for (Case c : {Case{{0, 0}, false}, Case{{0, 300}, false}, Case{{400, -600}, true}}) {
    input.press(at(c.at));
    frame();
    EXPECT_EQ(input.worldPointerDown(), c.world) << c.at.x << "," << c.at.y;
    EXPECT_EQ(input.pointerClaimed(), !c.world);
    input.move(at({500, 800}));  // dragged anywhere, the gesture stays whose it was
    frame();
    EXPECT_EQ(input.worldPointerHeld(), c.world);
    input.release();
    frame();
    EXPECT_EQ(input.worldPointerUp(), c.world);
    EXPECT_TRUE(input.pointerUp());
  }
  // An open list closes on a press outside it, and that press is nobody else's.
  GameObject* d = makeElement("Language", canvas, {0, -500}, {300, 80});
  d->addComponent<engine::UIImage>()->setSprite("panel");
  d->addComponent<engine::Dropdown>()->options = {"a", "b"};
  tap(at({0, -500}));
  input.press(at({400, 600}));
  frame();
  EXPECT_FALSE(input.worldPointerDown());
  input.release();
  frame();
}

TEST_F(UIInput, PointerOverUIOnlyOverElementsThatTakeThePointer) {
  button("b", canvas, {0, 0});
  GameObject* label = makeElement("label", canvas, {0, 400}, {300, 100});
  label->addComponent<engine::Text>()->text = "Hello";  // texts let the pointer through by default
  input.move(at({0, 0}));
  frame();
  EXPECT_TRUE(ui.pointerOverUI());
  EXPECT_FALSE(ui.isOverUI(at({0, 400})));
  EXPECT_FALSE(ui.isOverUI(at({400, 0})));
  canvas->setActive(false);
  EXPECT_FALSE(ui.isOverUI(at({0, 0})));
}

class UISlider : public UIInput {
 protected:
  UISlider() {
    // Slider 400 wide at the centre; track "Handle Slide Area" 300 wide inside it; "Fill Area" spans it too.
    GameObject* s = makeElement("Volume", canvas, {0, 0}, {400, 40});
    s->addComponent<engine::UIImage>()->setSprite("panel");
    slider = s->addComponent<engine::Slider>();
    GameObject* fillArea = makeElement("Fill Area", s, {0, 0}, {300, 40});
    fill = makeElement("Fill", fillArea, {0, 0}, {0, 0})->getComponent<engine::UIRect>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    GameObject* area = makeElement("Handle Slide Area", s, {0, 0}, {300, 40});
    handle = makeElement("Handle", area, {0, 0}, {40, 40})->getComponent<engine::UIRect>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->target = &probe->gameObject();
    slider->message = "onVolume";
  }
  engine::Slider* slider = nullptr;
  engine::UIRect* fill = nullptr;
  engine::UIRect* handle = nullptr;
};

TEST_F(UISlider, TapOnTheTrackSetsTheValueUnderThePointer) {
  struct Case {
    float x;      // layout units from the slider's centre
    float value;
  };
  for (Case c : {Case{-150, 0}, Case{-75, 2.5f}, Case{0, 5}, Case{120, 9}, Case{190, 10}, Case{-190, 0}}) {
    tap(at({c.x, 0}));
    EXPECT_NEAR(slider->value, c.value, 1e-4) << "tap at " << c.x;
    EXPECT_NEAR(handle->anchorMin.x, c.value / 10, 1e-4);
    EXPECT_NEAR(handle->anchorMax.x, c.value / 10, 1e-4);
    EXPECT_NEAR(fill->anchorMax.x, c.value / 10, 1e-4);
  }
  EXPECT_EQ(probe->received,
            (std::vector<std::string>{"onVolume 2.5", "onVolume 5", "onVolume 9", "onVolume 10", "onVolume 0"}));
  // The handle now sits at the value's place on the track.
  EXPECT_NEAR(engine::UISystem::screenRect(handle->gameObject())->center().x, at({-150, 0}).x, 1e-3);
}

TEST_F(UISlider, DraggingFollowsThePointerAndWholeNumbersRound) {
  slider->wholeNumbers = true;
  input.press(at({0, 0}));
  frame();
  EXPECT_EQ(slider->value, 5);
  input.move(at({100, 200}));  // off the slider vertically: still dragging
  frame();
  EXPECT_NEAR(slider->value, 8, 1e-4);  // 8.33 rounds to 8
  input.release();
  frame();
  input.move(at({-150, 0}));  // not held: nothing moves
  frame();
  EXPECT_NEAR(slider->value, 8, 1e-4);
}

TEST_F(UIInput, DropdownOpensChoosesAndClosesOnATapOutside) {
  GameObject* d = makeElement("Language", canvas, {0, 0}, {300, 80});
  d->addComponent<engine::UIImage>()->setSprite("panel");
  auto* dropdown = d->addComponent<engine::Dropdown>();
  dropdown->options = {"English", "한국어", "日本語"};
  dropdown->target = &probe->gameObject();
  dropdown->message = "onLanguage";
  GameObject* label = makeElement("Label", d, {0, 0}, {300, 80});
  auto* text = label->addComponent<engine::Text>();
  button("behind", canvas, {0, -160}, {300, 80});  // lies under the open list's second option
  frame();
  EXPECT_EQ(text->text, "English");

  tap(at({0, 0}));
  ASSERT_TRUE(dropdown->isOpen());
  // The list hangs below the dropdown, one item height (80) per option, above everything else.
  tap(at({0, -40 - 80 - 40}));  // the second option's centre
  EXPECT_EQ(dropdown->value, 1);
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(text->text, "한국어");
  EXPECT_EQ(probe->received, (std::vector<std::string>{"onLanguage 1"}));
  EXPECT_TRUE(clicks.empty()) << "the button under the list is not clicked";

  tap(at({0, 0}));
  ASSERT_TRUE(dropdown->isOpen());
  tap(at({500, 700}));  // outside: closes, chooses nothing
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value, 1);
  tap(at({0, 0}));
  tap(at({0, -240}));  // the third option
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(text->text, "日本語");
  tap(at({0, -160}));  // closed now: the button behind gets it
  EXPECT_EQ(clicks, (std::vector<std::string>{"behind"}));

  // Near the bottom of the screen the list opens upwards.
  d->getComponent<engine::UIRect>()->anchoredPosition = {0, -900};
  tap(at({0, -900}));
  ASSERT_TRUE(dropdown->isOpen());
  const engine::ScreenRect list = *engine::UISystem::screenRect(*dropdown->list());
  EXPECT_NEAR(list.y + list.h, at({0, -900 + 40}).y, 1e-3);
  EXPECT_NEAR(list.h, 240, 1e-3);
}

// Inside a frame (a card of 600 layout units high, 300 above and below the canvas centre), the
// open list of four 80-unit options takes the side with room, lies over the dropdown when neither
// side has room, and gets shorter rows only when the frame cannot hold it whole.
TEST_F(UIInput, DropdownListStaysInsideItsBounds) {
  struct Case {
    const char* what;
    float dropdownY;   // the dropdown's centre, layout units from the canvas centre
    float itemHeight;
    float top, height;  // where the list should be, screen px (the design screen is scale 1)
  };
  const Case cases[] = {
      {"room below", 200, 80, 960 - 200 + 40, 320},
      {"room above only", -200, 80, 960 + 200 - 40 - 320, 320},
      {"room on neither side: as low as it fits", 0, 100, 960 + 300 - 400, 400},
      {"taller than the frame: shorter rows", 0, 200, 960 - 300, 600},
  };
  GameObject* card = makeElement("Card", canvas, {0, 0}, {500, 600});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* d = makeElement("Language", card, {0, c.dropdownY}, {300, 80});
    auto* dropdown = d->addComponent<engine::Dropdown>();
    dropdown->options = {"a", "b", "c", "d"};
    dropdown->itemHeight = c.itemHeight;
    dropdown->bounds = card;
    frame();
    dropdown->show();
    frame();
    ASSERT_TRUE(dropdown->isOpen());
    const engine::ScreenRect list = *engine::UISystem::screenRect(*dropdown->list());
    EXPECT_NEAR(list.y, c.top, 1e-3);
    EXPECT_NEAR(list.h, c.height, 1e-3);
    const engine::ScreenRect last = *engine::UISystem::screenRect(*dropdown->list()->findChild("Item 3"));
    EXPECT_NEAR(last.y + last.h, list.y + list.h, 1e-3) << "the rows fill the list";
    world.destroy(d);
    frame();
  }
}

// Options in two columns run down the first, then the second: half as many rows, each as tall
// as asked, each column half the list's width.
TEST_F(UIInput, DropdownListInColumns) {
  GameObject* d = makeElement("Language", canvas, {0, 400}, {400, 80});
  auto* dropdown = d->addComponent<engine::Dropdown>();
  dropdown->options = {"a", "b", "c", "d", "e"};
  dropdown->columns = 2;
  frame();
  dropdown->show();
  frame();
  const engine::ScreenRect list = *engine::UISystem::screenRect(*dropdown->list());
  expectRect(list, {440, 600, 400, 240});  // three rows of 80 below the dropdown
  auto item = [&](int i) { return *engine::UISystem::screenRect(*dropdown->list()->findChild("Item " + std::to_string(i))); };
  expectRect(item(0), {440, 600, 200, 80});
  expectRect(item(2), {440, 760, 200, 80});
  expectRect(item(3), {640, 600, 200, 80});
  expectRect(item(4), {640, 680, 200, 80});
  tap(item(3).center());
  EXPECT_EQ(dropdown->value, 3);
}

// A small button asks for a larger touch area: a touch in its margin over the backdrop reaches
// it, a touch on a neighbour's own rectangle inside that margin stays the neighbour's, and a
// picture drawn above the margin keeps it.
TEST_F(UIInput, AGrownTouchAreaWinsOverTheBackdropButNotOverAnotherElement) {
  GameObject* backdrop = makeElement("Backdrop", canvas, {0, 0}, {1280, 1920});
  backdrop->addComponent<engine::UIImage>()->setSprite("panel");
  Button* small = button("small", canvas, {0, 0}, {100, 100});
  small->touchSize = {200, 200};
  button("neighbour", canvas, {0, -110}, {100, 60});  // its top edge 20 units into the margin
  GameObject* over = makeElement("Over", canvas, {90, 90}, {30, 30});  // a picture above the corner
  over->addComponent<engine::UIImage>()->setSprite("panel");
  frame();
  expectRect(*engine::UISystem::touchRect(small->gameObject()), {540, 860, 200, 200});
  struct Case {
    Vec2 at;
    const char* reaches;
  };
  const Case cases[] = {
      {{0, 0}, "small"},         {{0, 90}, "small"},       {{-95, 0}, "small"},   // its rectangle, its margin
      {{0, -75}, "small"},       {{0, -85}, "neighbour"},                          // the neighbour's own rectangle
      {{90, 90}, "Over"},        {{0, 120}, "Backdrop"},                           // above it; beyond the margin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const engine::UISystem::Hit hit = ui.hitTest(at(c.at));
    ASSERT_TRUE(hit.object);
    EXPECT_EQ(hit.object->name, c.reaches);
  }
  clicks.clear();
  tap(at({-95, 95}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"small"})) << "a tap in the margin clicks it";
}

TEST_F(UIInput, ScreenRectOfSpritesAndColliderObjects) {
  makeCamera();
  backend.setPictureSize("candy", {200, 100});
  GameObject* candy = world.createObject("Candy");
  candy->transform.localPosition = {1, 1, 0};
  candy->addComponent<engine::SpriteRenderer>()->setSprite("candy");
  expectRect(*engine::UISystem::screenRect(*candy), {640, 810, 200, 100});

  GameObject* machine = world.createObject("Machine");  // no picture of its own: its sprites' union
  GameObject* part = world.createObject("Part", machine);
  part->transform.localPosition = {-1, -1, 0};
  part->addComponent<engine::SpriteRenderer>()->setSprite("candy");
  candy->setParent(machine);
  expectRect(*engine::UISystem::screenRect(*machine), {440, 810, 400, 300});
}

}  // namespace
