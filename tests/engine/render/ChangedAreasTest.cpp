// Drawing only the areas that changed over a kept frame: which areas a change makes, when the
// whole frame is drawn instead, and that the areas give the pixels a whole frame gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../platform/ScratchDir.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ChangedAreas.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIRect.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "support/SdlScene.h"

namespace {

using engine::ChangedAreas;
using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Image;
using engine::ScreenRect;
using engine::Vec2;

DrawItem quad(const char* picture, Vec2 center, Vec2 size) {
  DrawItem item;
  item.picture = picture;
  item.center = center;
  item.size = size;
  return item;
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// A 1000 × 1000 screen of a backdrop corner, two small quads and a masked one far from them.
struct Plan {
  engine::NullRenderBackend backend{{1000, 1000}};
  DrawList shown;
  DrawList next;
  Plan() {
    shown.items = {quad("back", {50, 50}, {100, 100}), quad("a", {200, 200}, {40, 40}), quad("b", {800, 200}, {40, 40}),
                   quad("c", {500, 900}, {60, 60})};
    shown.items[3].maskRun = 0;
    shown.masks = {engine::MaskRun{{quad("disc", {500, 900}, {50, 50})}, true}};
    next = shown;
  }
  std::optional<ChangedAreas> areas() {
    return engine::changedAreas(shown, engine::reachOf(shown, backend), next, backend, {1000, 1000});
  }
};

TEST(ChangedAreas, AChangeRedrawsWhereTheQuadWasAndIsAndNoMore) {
  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
    std::vector<ScreenRect> mustCover;  // each inside one area
    float mostArea;                     // the areas' whole area at most
  };
  const Case cases[] = {
      {"nothing", [](DrawList&) {}, {}, 0},
      {"a quad moved 10 px", [](DrawList& l) { l.items[1].center.x += 10; }, {{180, 180, 50, 40}}, 54 * 44},
      {"a quad went away", [](DrawList& l) { l.items.erase(l.items.begin() + 1); }, {{180, 180, 40, 40}}, 44 * 44},
      {"a quad came", [](DrawList& l) { l.items.insert(l.items.begin() + 2, quad("d", {400, 400}, {20, 20})); },
       {{390, 390, 20, 20}}, 24 * 24},
      {"another tint", [](DrawList& l) { l.items[2].tint.a = 0.5f; }, {{780, 180, 40, 40}}, 44 * 44},
      {"two quads far apart moved: two areas, not one across the screen",
       [](DrawList& l) {
         l.items[1].center.y += 5;
         l.items[2].center.y += 5;
       },
       {{180, 180, 40, 45}, {780, 180, 40, 45}}, 2 * 44 * 49},
  };
  for (const Case& c : cases) {
    Plan p;
    c.change(p.next);
    const auto areas = p.areas();
    ASSERT_TRUE(areas) << c.what;
    float total = 0;
    for (const ScreenRect& a : areas->areas) total += a.w * a.h;
    EXPECT_LE(total, c.mostArea) << c.what;
    for (const ScreenRect& r : c.mustCover)
      EXPECT_TRUE(std::any_of(areas->areas.begin(), areas->areas.end(), [&](const ScreenRect& a) { return covers(a, r); }))
          << c.what << ": an area covers " << r.x << "," << r.y;
    EXPECT_EQ(areas->reach.size(), p.next.items.size()) << c.what;
  }
}

TEST(ChangedAreas, TheWholeFrameIsDrawnWhereAreasWouldNotDo) {
  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
  };
  const Case cases[] = {
      {"another clear colour", [](DrawList& l) { l.clear = engine::Color::white(); }},
      {"a mask shape moved", [](DrawList& l) { l.masks[0].shapes[0].center.x += 3; }},
      {"the masked quad moved", [](DrawList& l) { l.items[3].center.x += 3; }},
      {"a quad moved next to the masked run", [](DrawList& l) { l.items[1].center = {490, 880}; }},
      {"most of the screen changed", [](DrawList& l) { l.items[0] = quad("back", {500, 500}, {900, 900}); }},
  };
  for (const Case& c : cases) {
    Plan p;
    c.change(p.next);
    EXPECT_FALSE(p.areas()) << c.what;
  }
}

TEST(ChangedAreas, AQuadThatDriftedUnderHalfAPixelIsDrawnAgainWithAFrameDrawnForOthers) {
  // Left where it was shown, the drift would make a frame of its own once it reached half a
  // pixel; drawn along, the screen shows the new list exactly.
  Plan p;
  p.next.items[1].center.x += 0.3f;
  p.next.items[2].center.x += 8;
  const auto areas = p.areas();
  ASSERT_TRUE(areas);
  EXPECT_TRUE(std::any_of(areas->areas.begin(), areas->areas.end(),
                          [](const ScreenRect& a) { return covers(a, {180, 180, 40.3f, 40}); }));
}

// The same scene drawn by two render systems on one offscreen renderer, one in areas and one
// whole every frame, read back after every change.
class AreasAgainstWhole : public ::testing::Test {
 protected:
  struct Stage {
    engine::World world;
    engine::Runtime runtime{world};
    engine::Input input;
    std::unique_ptr<engine::SdlRenderer> backend;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
    GameObject *mover = nullptr, *gone = nullptr, *turner = nullptr, *masked = nullptr;
    engine::Text* label = nullptr;

    engine::SpriteRenderer* sprite(const char* picture, Vec2 at, float scale, int order) {
      return testsupport::placeSprite(world, picture, at, scale, order);
    }

    Stage(engine::SdlWindow& window, engine::SvgRasterizer& rasterizer, bool whole) {
      backend = std::make_unique<engine::SdlRenderer>(window.renderer(), rasterizer, window.drawsIntoTexture());
      render = std::make_unique<engine::RenderSystem>(world, *backend);
      render->setDrawWhole(whole);
      world.setService<engine::Input>(&input);
      render->install(runtime);
      // 480 px show 19.2 units: 25 px a unit, a 100-design-px square 25 px.
      camera = world.createObject("Main Camera")->addComponent<engine::Camera>();
      camera->backgroundColor = {0.1f, 0.2f, 0.6f, 1};
      sprite("halfRed", {-2, 4}, 3, 0);                      // blended, 75 px
      mover = &sprite("white", {-4, 4}, 1, 1)->gameObject();  // moves over it
      gone = &sprite("red", {3, 4}, 2, 0)->gameObject();
      turner = &sprite("red", {3, 0}, 2, 0)->gameObject();
      sprite("disc", {3.4f, 0.3f}, 1, 1);  // over the turning square's corner
      GameObject* m = world.createObject("mask");
      m->transform.localPosition = {-3, -6, 0};
      m->transform.localScale = {2, 2, 1};
      m->addComponent<engine::SpriteMask>()->sprite = "disc";
      auto* s = sprite("red", {-3, -6}, 3, 2);
      s->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
      masked = &s->gameObject();
      GameObject* canvas = world.createObject("Canvas");
      canvas->addComponent<engine::Canvas>();
      GameObject* text = testsupport::placeInAnchors(world, "Label", canvas, {0.05f, 0.4f}, {0.6f, 0.5f});
      label = text->addComponent<engine::Text>();
      label->text = "Sugar";
      label->fontSize = 30;
      label->color = {1, 1, 0.5f, 1};
    }

    Image capture() {
      Image shot;
      const int id = camera->addAfterRender([&] { shot = backend->readPixels(); });
      runtime.step(1.0 / 60);
      camera->removeAfterRender(id);
      return shot;
    }
  };

  static engine::SdlWindow* sharedWindow(std::string& error) {
    static std::string opened;
    static engine::SdlWindow* window = [] {
      engine::SdlWindow::Options options;
      options.offscreen = true;
      options.size = {320, 480};
      return engine::SdlWindow::open(options, opened).release();  // kept to the end of the run
    }();
    error = opened;
    return window;
  }

  // Pixels that differ by more than the picture tests allow.
  static int differing(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int count = 0;
    for (size_t i = 0; i < a.bytes().size(); i += 3)
      for (size_t k = 0; k < 3; ++k)
        if (std::abs(int(a.bytes()[i + k]) - int(b.bytes()[i + k])) > 2) {
          ++count;
          break;
        }
    return count;
  }

  testing_support::ScratchDir dir;
};

TEST_F(AreasAgainstWhole, EveryChangeDrawnInAreasGivesTheWholeFramesPixels) {
  dir.write("red.svg", testsupport::squareSvg("#ff0000"));
  dir.write("white.svg", testsupport::squareSvg("#ffffff"));
  dir.write("halfRed.svg", testsupport::squareSvg("#ff0000", 0.5));
  dir.write("disc.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="50" r="50" fill="#20c040"/></svg>)");
  std::string error;
  engine::SdlWindow* window = sharedWindow(error);
  if (!window) GTEST_SKIP() << "no renderer: " << error;
  engine::SvgRasterizer rasterizer(dir.path());
  Stage areas(*window, rasterizer, false), whole(*window, rasterizer, true);
  ASSERT_EQ(differing(areas.capture(), whole.capture()), 0) << "the first frame";

  struct Step {
    const char* what;
    std::function<void(Stage&)> change;
    bool inAreas;
  };
  const Step steps[] = {
      {"a quad moves onto a blended one", [](Stage& s) { s.mover->transform.localPosition.x += 0.9f; }, true},
      {"and on across it", [](Stage& s) { s.mover->transform.localPosition.x += 1.3f; }, true},
      {"nothing changes, but the frame is read", [](Stage& s) { s.camera->requestDrawnFrame(); }, true},
      {"a quad goes away", [](Stage& s) { s.gone->setActive(false); }, true},
      {"a text changes", [](Stage& s) { s.label->text = "Sugar spin!"; }, true},
      {"a quad turns under another", [](Stage& s) { s.turner->transform.localRotation = 20; }, true},
      {"one drifts under half a pixel as another moves",
       [](Stage& s) {
         s.turner->transform.localPosition.x += 0.012f;  // 0.3 px
         s.mover->transform.localPosition.x -= 0.4f;
       },
       true},
      {"a quad comes back", [](Stage& s) { s.gone->setActive(true); }, true},
      {"a masked quad moves", [](Stage& s) { s.masked->transform.localPosition.x += 0.5f; }, false},
      {"a quad moves after the masked run drew whole", [](Stage& s) { s.mover->transform.localPosition.y -= 0.7f; }, true},
  };
  for (const Step& step : steps) {
    step.change(areas);
    step.change(whole);
    const uint64_t before = areas.render->framesDrawnInAreas();
    const Image a = areas.capture(), w = whole.capture();
    EXPECT_EQ(areas.render->framesDrawnInAreas() - before, step.inAreas ? 1u : 0u) << step.what;
    ASSERT_FALSE(a.empty()) << step.what;
    EXPECT_EQ(differing(a, w), 0) << step.what;
  }
  EXPECT_EQ(whole.render->framesDrawnInAreas(), 0u);
}

}  // namespace
