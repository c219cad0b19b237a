// The interface's layout: the canvas scaler's factor and element rectangles.
#include <string>

#include "engine/render/UIImage.h"
#include "RenderFixture.h"

using engine::GameObject;
using engine::ScreenRect;
using engine::UIRect;
using engine::Vec2;

namespace {

struct ScalerCase {
  Vec2 screen;
  float match;
  float factor;
};

class UICanvasScaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(UICanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
  engine::CanvasScaler scaler;
  scaler.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(scaler.scaleFactor(GetParam().screen), GetParam().factor, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(UIScalerScreens, UICanvasScaler,
                         ::testing::Values(ScalerCase{{1280, 1920}, 0, 1}, ScalerCase{{1280, 1920}, 1, 1},
                                           ScalerCase{{640, 960}, 0.5f, 0.5f},  // same aspect: any match
                                           ScalerCase{{1080, 1920}, 0, 0.84375f},
                                           ScalerCase{{1080, 1920}, 1, 1},
                                           ScalerCase{{1080, 1920}, 0.5f, 0.918559f},
                                           ScalerCase{{1920, 1080}, 0, 1.5f},
                                           ScalerCase{{1920, 1080}, 1, 0.5625f},
                                           ScalerCase{{1920, 1080}, 0.5f, 0.918559f}));

struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect expected;  // on the design screen
};

class UIRectLayout : public render_test::RenderFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(UIRectLayout, PlacesTheRectangleInTheParentAtAnyScreenScale) {
  const RectCase& c = GetParam();
  GameObject* canvas = makeCanvas("Canvas");
  GameObject* e = world.createObject("e", canvas);
  auto* r = e->addComponent<UIRect>();
  r->anchorMin = c.anchorMin;
  r->anchorMax = c.anchorMax;
  r->pivot = c.pivot;
  r->anchoredPosition = c.anchoredPosition;
  r->sizeDelta = c.sizeDelta;
  EXPECT_EQ(*engine::UISystem::screenRect(*e), c.expected) << c.name;

  // The same layout on a half-size screen of the same shape is the same picture at half size.
  setScreen({640, 960});
  auto half = *r->screenRect();
  EXPECT_NEAR(half.x, c.expected.x / 2, 1e-3);
  EXPECT_NEAR(half.y, c.expected.y / 2, 1e-3);
  EXPECT_NEAR(half.w, c.expected.w / 2, 1e-3);
  EXPECT_NEAR(half.h, c.expected.h / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    UIRectCases, UIRectLayout,
    ::testing::Values(RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 910, 200, 100}},
                      RectCase{"movedUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 300}, {200, 100}, {640, 610, 200, 100}},
                      RectCase{"stretchedWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50, 1180, 1820}},
                      RectCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1850, 100, 50}},
                      RectCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1170, 10, 100, 100}},
                      RectCase{"bottomBand", {0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 1440, 1280, 480}}),
    [](const auto& p) { return std::string(p.param.name); });

class UILayoutTree : public render_test::RenderFixture {};

TEST_F(UILayoutTree, ChildrenLayOutInTheirParentAndFollowItsScale) {
  GameObject* canvas = makeCanvas("Canvas");
  GameObject* panel = makeElement("Panel", canvas, {0, 0}, {400, 400});
  GameObject* corner = world.createObject("Corner", panel);
  auto* r = corner->addComponent<UIRect>();
  r->anchorMin = r->anchorMax = {1, 1};
  r->pivot = {1, 1};
  r->sizeDelta = {100, 50};
  EXPECT_EQ(*corner->getComponent<UIRect>()->screenRect(), (ScreenRect{740, 760, 100, 50}));

  panel->transform.localScale = {0.5f, 0.5f, 1};  // about the panel's pivot, its centre
  const ScreenRect scaled = *r->screenRect();
  EXPECT_NEAR(scaled.x, 690, 1e-3);
  EXPECT_NEAR(scaled.y, 860, 1e-3);
  EXPECT_NEAR(scaled.w, 50, 1e-3);
  EXPECT_NEAR(scaled.h, 25, 1e-3);
}

TEST_F(UILayoutTree, WiderScreensKeepTheReferenceHeightWhenMatchingHeight) {
  setScreen({1920, 1080});
  GameObject* canvas = makeCanvas("Canvas", 0, 1);
  GameObject* full = world.createObject("Full", canvas);
  auto* r = full->addComponent<UIRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  EXPECT_EQ(*r->screenRect(), (ScreenRect{0, 0, 1920, 1080}));
  GameObject* box = makeElement("Box", canvas, {0, 0}, {1280, 1920});  // the reference area
  const ScreenRect b = *box->getComponent<UIRect>()->screenRect();
  EXPECT_NEAR(b.w, 720, 1e-3);
  EXPECT_NEAR(b.h, 1080, 1e-3);
  EXPECT_NEAR(b.x, 600, 1e-3);
}

TEST_F(UILayoutTree, ImagesStretchOverTheirRectangleOrKeepTheirAspect) {
  backend.setPictureSize("photo", {200, 100});
  GameObject* canvas = makeCanvas("Canvas");
  GameObject* a = makeElement("stretched", canvas, {0, 0}, {400, 400});
  a->addComponent<engine::UIImage>()->setSprite("photo");
  GameObject* b = makeElement("kept", canvas, {0, 0}, {400, 400});
  auto* kept = b->addComponent<engine::UIImage>();
  kept->setSprite("photo");
  kept->preserveAspect = true;
  frame();
  ASSERT_EQ(backend.drawn.size(), 2u);
  EXPECT_EQ(backend.drawn[0].size, (Vec2{400, 400}));
  EXPECT_EQ(backend.drawn[1].size, (Vec2{400, 200}));
  EXPECT_EQ(backend.drawn[1].center, (Vec2{640, 960}));
}

}  // namespace
