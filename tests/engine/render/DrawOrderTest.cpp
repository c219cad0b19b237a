// What a frame draws and in which order: world sprites, canvases, masks.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "RenderFixture.h"

using engine::DrawItem;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;

namespace {

class RenderDrawList : public render_test::RenderFixture {
 protected:
  RenderDrawList() {
    backend.setPictureSize("box", {100, 100});
    backend.setPictureSize("wide", {200, 50});
    makeCamera();
  }

  SpriteRenderer* sprite(const std::string& name, int order, GameObject* parent = nullptr,
                         const std::string& picture = "box") {
    GameObject* o = world.createObject(name, parent);
    auto* s = o->addComponent<SpriteRenderer>();
    s->setSprite(picture);
    s->sortingOrder = order;
    return s;
  }

  std::vector<std::string> drawnNames() {
    frame();
    std::vector<std::string> names;
    for (const DrawItem& item : backend.drawn) names.push_back(item.source->gameObject().name);
    return names;
  }
};

TEST_F(RenderDrawList, WorldSpritesDrawBySortingOrderThenHierarchy) {
  GameObject* machine = world.createObject("Machine");
  sprite("cap", 5, machine);
  sprite("body", 0, machine);
  GameObject* rim = &sprite("rim", 5, machine)->gameObject();
  sprite("rimShine", 5, rim);
  sprite("background", -10);
  sprite("candy", 5);

  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"background", "body", "cap", "rim", "rimShine", "candy"}));
}

TEST_F(RenderDrawList, SortingOrderChangesAreSeenNextFrame) {
  SpriteRenderer* a = sprite("a", 1);
  sprite("b", 2, nullptr, "wide");  // another picture: swapping two equal quads changes no pixel
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));
  a->sortingOrder = 3;
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RenderDrawList, InactiveDisabledEmptyAndOffscreenSpritesAreLeftOut) {
  sprite("shown", 0);
  sprite("inactive", 0)->gameObject().setActive(false);
  GameObject* hiddenParent = world.createObject("hiddenParent");
  sprite("underInactive", 0, hiddenParent);
  hiddenParent->setActive(false);
  sprite("disabled", 0)->setEnabled(false);
  sprite("noPicture", 0)->setSprite("");
  sprite("unknownPicture", 0, nullptr, "nowhere/none");
  sprite("transparent", 0)->color.a = 0;
  sprite("farAway", 0)->transform().localPosition = {100, 0, 0};
  // 4000 × 1000 px just below the screen: a circle round it would reach in, its box does not.
  SpriteRenderer* below = sprite("justBelow", 0, nullptr, "wide");
  below->transform().localScale = {20, 20, 1};
  below->transform().localPosition = {0, -15.7f, 0};

  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderDrawList, SpriteQuadFollowsDesignSizeScaleRotationAndFlip) {
  // Design screen, orthographic size 9.6: one world unit is 100 px, the origin is the centre.
  GameObject* parent = world.createObject("parent");
  parent->transform.localPosition = {1, 2, 0};
  parent->transform.localScale = {2, 2, 1};
  SpriteRenderer* s = sprite("s", 0, parent, "wide");
  s->transform().localPosition = {0.5f, 0, 0};
  s->transform().localRotation = 90;
  s->transform().localScale = {1, -1, 1};
  s->flipX = true;
  frame();
  ASSERT_EQ(backend.drawn.size(), 1u);
  const DrawItem& d = backend.drawn[0];
  EXPECT_FLOAT_EQ(d.center.x, 640 + 200);  // x = 1 + 2 × 0.5 = 2 world units
  EXPECT_FLOAT_EQ(d.center.y, 960 - 200);
  EXPECT_NEAR(d.size.x, 400, 1e-3);  // 200 design px × scale 2
  EXPECT_NEAR(d.size.y, 100, 1e-3);
  EXPECT_NEAR(d.angle, -90, 1e-3);  // counter-clockwise in the world is clockwise-negative on screen
  EXPECT_TRUE(d.flipX);
  EXPECT_TRUE(d.flipY);
  EXPECT_EQ(d.picture, "wide");
}

TEST_F(RenderDrawList, InterfaceDrawsAfterTheWorldByCanvasOrderThenHierarchy) {
  backend.setPictureSize("panel", {10, 10});
  sprite("worldOnTop", 1000);
  GameObject* popup = makeCanvas("Popup", 10);
  GameObject* hud = makeCanvas("Hud", 0);
  GameObject* later = makeCanvas("AlsoHud", 0);
  for (auto [parent, name] : {std::pair{popup, "popupBack"}, {hud, "hudBar"}, {later, "laterBar"}}) {
    GameObject* e = makeElement(name, parent, {0, 0}, {100, 100});
    e->addComponent<engine::UIImage>()->setSprite("panel");
  }
  GameObject* label = makeElement("hudLabel", world.find("hudBar"), {0, 0}, {100, 40});
  label->addComponent<engine::Text>()->text = "12";

  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"worldOnTop", "hudBar", "hudLabel", "laterBar", "popupBack"}));
  EXPECT_EQ(backend.drawn[2].kind, DrawItem::Kind::Text);
  EXPECT_EQ(backend.drawn[2].text, "12");
}

TEST_F(RenderDrawList, MaskedSpritesDrawInLayersAgainstTheMasksThatApply) {
  GameObject* maskObject = world.createObject("window");
  auto* mask = maskObject->addComponent<engine::SpriteMask>();
  mask->sprite = "box";
  mask->isCustomRangeActive = true;
  mask->backSortingOrder = 0;
  mask->frontSortingOrder = 10;

  sprite("plain", 1);
  auto masked = [&](const char* name, int order, engine::MaskInteraction m) { sprite(name, order)->maskInteraction = m; };
  masked("inside1", 2, engine::MaskInteraction::VisibleInsideMask);
  masked("inside2", 3, engine::MaskInteraction::VisibleInsideMask);
  masked("outside", 4, engine::MaskInteraction::VisibleOutsideMask);
  masked("outOfRangeInside", 20, engine::MaskInteraction::VisibleInsideMask);   // no mask: never shows
  masked("outOfRangeOutside", 21, engine::MaskInteraction::VisibleOutsideMask);  // no mask: shows plainly

  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"plain", "inside1", "inside2", "outside", "outOfRangeOutside"}));
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"begin", "draw", "layer", "draw", "draw", "endLayer inside",
                                                     "layer", "draw", "endLayer outside", "draw", "end", "present"}));
  const auto& list = render.lastList();
  ASSERT_EQ(list.masks.size(), 2u);
  ASSERT_EQ(list.masks[0].shapes.size(), 1u);
  EXPECT_EQ(list.masks[0].shapes[0].picture, "box");
  EXPECT_EQ(list.items[1].maskRun, 0);
  EXPECT_EQ(list.items[3].maskRun, 1);
  EXPECT_EQ(list.items[4].maskRun, -1);

  // Without a custom range the mask applies to every masked sprite.
  mask->isCustomRangeActive = false;
  EXPECT_EQ(drawnNames().size(), 6u);
}

TEST_F(RenderDrawList, AMaskedRunsLayerReachesOnlyWhatTheRunCanChange) {
  // A 100 px box mask at the screen's centre (640, 960); a 400 × 100 px bar across it, and one
  // sticking out beyond the screen's left edge.
  world.createObject("window")->addComponent<engine::SpriteMask>()->sprite = "box";
  SpriteRenderer* bar = sprite("bar", 1, nullptr, "wide");
  bar->transform().localScale = {2, 2, 1};
  SpriteRenderer* edge = sprite("edge", 2, nullptr, "wide");
  edge->transform().localScale = {2, 2, 1};
  edge->transform().localPosition = {-7, 0, 0};  // 400 px wide, centred 60 px left of the screen

  auto expectReach = [&](engine::ScreenRect want, const char* what) {
    ASSERT_EQ(backend.layerReach.size(), 1u) << what << ": both bars in one run";
    const engine::ScreenRect got = backend.layerReach[0];
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
  };
  bar->maskInteraction = edge->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  frame();
  expectReach({590, 910, 100, 100}, "inside: the mask's box");

  bar->maskInteraction = edge->maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
  frame();
  expectReach({-260, 910, 1100, 100}, "outside: the bars whole");
}

TEST_F(RenderDrawList, MainCameraPlacesTheWorldAndClearsWithItsBackground) {
  GameObject* cam = world.find("Main Camera");
  cam->transform.localPosition = {1, 0, -10};
  cam->getComponent<engine::Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  sprite("s", 0);
  frame();
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_FLOAT_EQ(backend.drawn[0].center.x, 540);
  EXPECT_EQ(render.lastList().clear, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
