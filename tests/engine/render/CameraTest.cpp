// The camera's view of the world on screens of several shapes, main camera choice and the
// after-render callbacks.
#include <string>
#include <vector>

#include "RenderFixture.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;
  float orthographicSize;
};

class CameraView : public render_test::RenderFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraView, ShowsTwiceTheOrthographicSizeInHeightAndRoundTrips) {
  const ScreenCase& c = GetParam();
  setScreen(c.screen);
  engine::GameObject* o = makeCamera(c.orthographicSize);
  o->transform.localPosition = {0.5f, -1.0f, -10};
  Camera* cam = o->getComponent<Camera>();

  // The top and bottom screen edges are orthographicSize above and below the camera.
  EXPECT_NEAR(cam->screenToWorld({0, 0}).y, -1.0f + c.orthographicSize, 1e-4);
  EXPECT_NEAR(cam->screenToWorld({0, c.screen.y}).y, -1.0f - c.orthographicSize, 1e-4);
  // The width follows the aspect; the centre is the camera's position.
  const float halfWidth = c.orthographicSize * c.screen.x / c.screen.y;
  EXPECT_NEAR(cam->screenToWorld({c.screen.x, 0}).x, 0.5f + halfWidth, 1e-4);
  const Vec2 centre = cam->worldToScreen(Vec3{0.5f, -1.0f, 3});
  EXPECT_NEAR(centre.x, c.screen.x / 2, 1e-3);
  EXPECT_NEAR(centre.y, c.screen.y / 2, 1e-3);

  for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 987.25f}, c.screen, Vec2{c.screen.x * 0.3f, c.screen.y * 0.9f}}) {
    const Vec3 w = cam->screenToWorld(p);
    const Vec2 back = cam->worldToScreen(w);
    EXPECT_NEAR(back.x, p.x, 1e-2) << c.name;
    EXPECT_NEAR(back.y, p.y, 1e-2) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(CameraScreens, CameraView,
                         ::testing::Values(ScreenCase{"design", {1280, 1920}, 9.6f},
                                           ScreenCase{"tallPhone", {1080, 2400}, 11.378f},
                                           ScreenCase{"landscape", {1920, 1080}, 9.6f},
                                           ScreenCase{"smallWindow", {427, 640}, 9.6f}),
                         [](const auto& p) { return std::string(p.param.name); });

class CameraStage : public render_test::RenderFixture {};

TEST_F(CameraStage, DesignScreenShowsTheDesignArea) {
  Camera* cam = makeCamera()->getComponent<Camera>();
  const Vec3 topLeft = cam->screenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, -6.4f, 1e-5);
  EXPECT_NEAR(topLeft.y, 9.6f, 1e-5);
  const Vec2 p = cam->worldToScreen(Vec3{6.4f, -9.6f, 0});
  EXPECT_NEAR(p.x, 1280, 1e-3);
  EXPECT_NEAR(p.y, 1920, 1e-3);
}

TEST_F(CameraStage, MainIsTheMarkedCameraElseTheLowestDepthOfTheEnabledOnes) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera* a = makeCamera()->getComponent<Camera>();
  Camera* b = makeCamera()->getComponent<Camera>();
  a->depth = 1;
  b->depth = -1;
  EXPECT_EQ(Camera::main(world), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(world), a);
  b->setEnabled(true);
  a->isMain = true;
  EXPECT_EQ(Camera::main(world), a);
  a->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(world), b);
}

TEST_F(CameraStage, AfterRenderCallbacksRunOnceAFrameAfterDrawingAndBeforePresenting) {
  Camera* cam = makeCamera()->getComponent<Camera>();
  std::vector<std::string> seen;
  const int id = cam->addAfterRender([&] {
    seen.push_back(backend.calls.back());  // the frame is finished, not yet shown
    EXPECT_EQ(backend.readPixels().width(), 1280);
  });
  frame();
  render.invalidate();  // drawn again although nothing changed
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"end", "end"}));
  frame();  // nothing changed: not drawn, so nothing to read
  EXPECT_EQ(seen.size(), 2u);
  cam->requestDrawnFrame();  // unless a callback asks for the frame
  frame();
  EXPECT_EQ(seen.size(), 3u);

  cam->removeAfterRender(id);
  render.invalidate();
  frame();
  EXPECT_EQ(seen.size(), 3u);

  // A callback that removes itself (a one-shot capture) runs once.
  int once = 0;
  int self = 0;
  self = cam->addAfterRender([&] {
    ++once;
    cam->removeAfterRender(self);
  });
  render.invalidate();
  frame();
  render.invalidate();
  frame();
  EXPECT_EQ(once, 1);

  runtime.drawing = false;  // headless without pictures: no drawing, no callbacks
  cam->addAfterRender([&] { ADD_FAILURE() << "called without drawing"; });
  frame();
}

}  // namespace
