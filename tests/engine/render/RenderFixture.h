#pragma once
// A headless world with the render and interface stages on a recording backend, for building
// small scenes by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UISystem.h"

namespace render_test {

class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(engine::Vec2 screen = {1280, 1920}) : backend(screen) {
    world.setService(&log);
    world.setService<engine::Input>(&input);
    input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    runtime.hooks.input.push_back([this](engine::World&) { input.beginFrame(); });
    ui.install(runtime);
    render.install(runtime);
  }

  void setScreen(engine::Vec2 screen) {
    backend.setOutputSize(screen);
    input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  engine::GameObject* makeCamera(float orthographicSize = 9.6f) {
    engine::GameObject* o = world.createObject("Main Camera");
    o->addComponent<engine::Camera>()->orthographicSize = orthographicSize;
    return o;
  }

  // A full-screen canvas scaled to the design's reference resolution, matching `match`.
  engine::GameObject* makeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
    engine::GameObject* o = world.createObject(name);
    o->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    o->addComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    return o;
  }

  // An element centred at `center` (layout units from the parent's centre) of `size`.
  engine::GameObject* makeElement(const std::string& name, engine::GameObject* parent, engine::Vec2 center,
                                  engine::Vec2 size) {
    engine::GameObject* o = world.createObject(name, parent);
    auto* r = o->addComponent<engine::UIRect>();
    r->anchoredPosition = center;
    r->sizeDelta = size;
    return o;
  }

  // A button on the "panel" picture that notes its name in `clicks` each time it fires.
  engine::Button* button(const std::string& name, engine::GameObject* parent, engine::Vec2 center,
                         engine::Vec2 size = {200, 100}) {
    engine::GameObject* o = makeElement(name, parent, center, size);
    o->addComponent<engine::UIImage>()->setSprite("panel");
    auto* b = o->addComponent<engine::Button>();
    b->onClick = [this, name] { clicks.push_back(name); };
    return b;
  }

  void frame() { runtime.step(1.0 / 60.0); }
  void tap(engine::Vec2 p) {
    input.press(p);
    frame();
    input.release();
    frame();
  }

  std::vector<std::string> clicks;  // the buttons made by button(), in the order they fired
  engine::EventLog log;  // the run's record, before the world that records into it
  engine::World world;
  engine::Runtime runtime{world};
  engine::Input input;
  engine::NullRenderBackend backend;
  engine::RenderSystem render{world, backend};
  engine::UISystem ui{world};
};

}  // namespace render_test
