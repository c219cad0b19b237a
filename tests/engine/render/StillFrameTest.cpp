// Frames whose picture would not change are neither drawn nor shown, while the game's time goes
// on; what must be drawn (a new size, a replaced picture, a frame someone reads) still is.
#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
