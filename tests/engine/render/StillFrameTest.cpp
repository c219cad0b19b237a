// Frames whose picture would not change are neither drawn nor shown, while the game's time goes
// on; what must be drawn (a new size, a replaced picture, a frame someone reads) still is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;

// Slides its object right by `speed` units a second of game time.
class Slide : public Component {
 public:
  float speed = 0;
  void update() override { transform().localPosition.x += speed * world().clock().deltaTime(); }
};

class StillFrame : public render_test::RenderFixture {
 protected:
  StillFrame() {
    backend.setPictureSize("box", {100, 100});
    makeCamera();
    GameObject* o = world.createObject("box");
    o->addComponent<SpriteRenderer>()->setSprite("box");
    slide = o->addComponent<Slide>();
    frame();
  }
  Slide* slide = nullptr;

 public:  // for the table of changes below
  using RenderFixture::backend;
  using RenderFixture::render;
  using RenderFixture::setScreen;
  using RenderFixture::world;
};

TEST_F(StillFrame, AnUnchangedFrameIsNotDrawnButTimeAndUpdatesGoOn) {
  ASSERT_EQ(backend.framesPresented, 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(backend.framesPresented, 1);
  EXPECT_EQ(render.framesSkipped(), 5u);
  EXPECT_NEAR(world.clock().time(), 6.0 / 60.0, 1e-9);

  // Moving again after the still frames: the quad is where the whole elapsed time put it.
  slide->speed = 6;  // units a second: 10 px a frame on the design screen
  frame();
  frame();
  EXPECT_EQ(backend.framesPresented, 3);
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_NEAR(backend.drawn[0].center.x, 640 + 20, 1e-3);

  slide->speed = 0;
  frame();
  EXPECT_EQ(backend.framesPresented, 3);
}

TEST_F(StillFrame, WhatChangesThePictureWithoutChangingTheListDrawsAgain) {
  struct Case {
    const char* what;
    std::function<void(StillFrame&)> change;
  };
  const Case cases[] = {
      {"the screen changed size", [](StillFrame& f) { f.setScreen({1280, 1700}); }},
      {"a run-time picture was replaced", [](StillFrame& f) { f.backend.setPicture("shot", engine::Image(2, 2, 3)); }},
      {"the screen was uncovered", [](StillFrame& f) { f.render.invalidate(); }},
      {"the session reads the frame", [](StillFrame& f) { f.render.captureWanted = [] { return true; }; }},
      {"a camera reads the frame", [](StillFrame& f) { engine::Camera::main(f.world)->requestDrawnFrame(); }},
  };
  for (const Case& c : cases) {
    render.captureWanted = nullptr;
    frame();
    const int before = backend.framesPresented;
    frame();
    ASSERT_EQ(backend.framesPresented, before) << c.what << ": the still frame before it";
    c.change(*this);
    frame();
    EXPECT_EQ(backend.framesPresented, before + 1) << c.what;
  }
}

TEST_F(StillFrame, AHiddenScreenDrawsNothingAndShowsItsPictureWhenVisibleAgain) {
  render.setScreenVisible(false);
  slide->speed = 6;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(backend.framesPresented, 1);
  slide->speed = 0;
  render.setScreenVisible(true);
  frame();
  EXPECT_EQ(backend.framesPresented, 2);
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_NEAR(backend.drawn[0].center.x, 640 + 30, 1e-3);

  // Unless the frame is read: a capture of a hidden window still gets a drawn frame.
  render.setScreenVisible(false);
  render.captureWanted = [] { return true; };
  frame();
  EXPECT_EQ(backend.framesPresented, 3);
}

TEST_F(StillFrame, DrawingOnlyCapturesDrawsTheFramesThatAreRead) {
  render.setDrawOnlyCaptures(true);
  slide->speed = 6;
  frame();
  frame();
  EXPECT_EQ(backend.framesPresented, 1);
  bool read = true;
  render.captureWanted = [&] { return read; };
  frame();
  EXPECT_EQ(backend.framesPresented, 2);
  ASSERT_EQ(backend.drawn.size(), 1u);
  EXPECT_NEAR(backend.drawn[0].center.x, 640 + 30, 1e-3);
  read = false;
  frame();
  EXPECT_EQ(backend.framesPresented, 2);
}

TEST_F(StillFrame, ASlowDriftIsDrawnOnceItHasMovedHalfAPixel) {
  slide->speed = 0.12f;  // 12 px a second on the design screen: 0.2 px a frame
  const int before = backend.framesPresented;
  const float start = backend.drawn.at(0).center.x;
  float drawnX = start;
  for (int i = 1; i <= 30; ++i) {
    frame();
    const float now = start + 0.2f * static_cast<float>(i);
    if (backend.framesPresented - before == i / 3) {
      ASSERT_EQ(backend.drawn.size(), 1u);
      drawnX = backend.drawn[0].center.x;
    }
    EXPECT_LT(now - drawnX, 0.5f + 1e-3f) << "frame " << i << ": the screen lags the drift by over half a pixel";
  }
  EXPECT_EQ(backend.framesPresented - before, 10);  // every third frame
  EXPECT_NEAR(world.clock().time(), 31.0 / 60.0, 1e-9);
  EXPECT_NEAR(drawnX, start + 6, 1e-3);  // the last drawn frame is where the whole elapsed time put it
}

TEST(SameOnScreen, ChangesUnderHalfAPixelOrHalfAColourStepLeaveTheScreenAsItIs) {
  engine::DrawItem quad;
  quad.picture = "box";
  quad.center = {100, 100};
  quad.size = {200, 50};
  engine::DrawItem text = quad;
  text.kind = engine::DrawItem::Kind::Text;
  text.picture.clear();
  text.text = "Go";
  text.fontPx = 30;
  struct Case {
    const char* what;
    std::function<void(engine::DrawItem&)> change;
    bool same;
  };
  const Case cases[] = {
      {"moved 0.4 px", [](engine::DrawItem& i) { i.center.x += 0.4f; }, true},
      {"moved 0.6 px", [](engine::DrawItem& i) { i.center.y -= 0.6f; }, false},
      {"grown 0.8 px wide (each edge 0.4 px)", [](engine::DrawItem& i) { i.size.x += 0.8f; }, true},
      {"grown 1.2 px wide", [](engine::DrawItem& i) { i.size.x += 1.2f; }, false},
      {"turned 0.2° (ends move 0.35 px)", [](engine::DrawItem& i) { i.angle = 0.2f; }, true},
      {"turned 0.4° (ends move 0.7 px)", [](engine::DrawItem& i) { i.angle = 0.4f; }, false},
      {"faded by a fifth of a colour step", [](engine::DrawItem& i) { i.tint.a -= 0.2f / 255; }, true},
      {"faded by a colour step", [](engine::DrawItem& i) { i.tint.a -= 1.0f / 255; }, false},
      {"another picture", [](engine::DrawItem& i) { i.picture = "ball"; }, false},
      {"mirrored", [](engine::DrawItem& i) { i.flipX = true; }, false},
  };
  for (const engine::DrawItem& base : {quad, text})
    for (const Case& c : cases) {
      if (base.kind == engine::DrawItem::Kind::Text && std::string(c.what) == "another picture") continue;
      engine::DrawList shown, next;
      shown.items = {base};
      next.items = {base};
      c.change(next.items[0]);
      EXPECT_EQ(engine::sameOnScreen(shown, next), c.same) << c.what << (base.text.empty() ? "" : " (text)");
    }

  // Texts are drawn at whole font sizes: a size that rounds the same draws the same glyphs.
  engine::DrawList shown, next;
  shown.items = next.items = {text};
  next.items[0].fontPx = 30.4f;
  EXPECT_TRUE(engine::sameOnScreen(shown, next));
  next.items[0].fontPx = 30.6f;
  EXPECT_FALSE(engine::sameOnScreen(shown, next));
  // An item more or less, or a mask shape moved a pixel, is a change.
  next = shown;
  next.items.push_back(quad);
  EXPECT_FALSE(engine::sameOnScreen(shown, next));
  shown.masks = next.masks = {engine::MaskRun{{quad}, true}};
  next.items = shown.items;
  EXPECT_TRUE(engine::sameOnScreen(shown, next));
  next.masks[0].shapes[0].center.x += 1;
  EXPECT_FALSE(engine::sameOnScreen(shown, next));
}

}  // namespace
