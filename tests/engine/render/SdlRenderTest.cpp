// Drawing through SDL on the offscreen screen: pictures, premultiplied blending, masks, texts,
// run-time pictures and the screen capture. Skipped where no renderer can be made.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "../platform/ScratchDir.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/FontShelf.h"
#include "support/SdlScene.h"

using engine::GameObject;
using engine::Image;
using engine::Vec2;

namespace {

using testsupport::squareSvg;

class RenderSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("red.svg", squareSvg("#ff0000"));
    dir.write("white.svg", squareSvg("#ffffff"));
    dir.write("halfRed.svg", squareSvg("#ff0000", 0.5));
    dir.write("disc.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="50" r="50"/></svg>)");
    engine::SdlWindow* window = sharedWindow();
    if (!window) GTEST_SKIP() << "no renderer: " << windowError();
    rasterizer = std::make_unique<engine::SvgRasterizer>(dir.path());
    backend = std::make_unique<engine::SdlRenderer>(window->renderer(), *rasterizer, window->drawsIntoTexture());
    render = std::make_unique<engine::RenderSystem>(world, *backend);
    world.setService<engine::Input>(&input);
    render->install(runtime);
    // 480 px show 19.2 world units: 25 px a unit, a 100-design-px square is 25 px.
    GameObject* cam = world.createObject("Main Camera");
    camera = cam->addComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
  }

  engine::SpriteRenderer* sprite(const char* picture, Vec2 at, float scale = 1, int order = 0) {
    return testsupport::placeSprite(world, picture, at, scale, order);
  }

  // Draws a frame and reads it back in the after-render stage, as a capture does.
  Image capture() {
    Image shot;
    const int id = camera->addAfterRender([&] { shot = backend->readPixels(); });
    runtime.step(1.0 / 60);
    camera->removeAfterRender(id);
    return shot;
  }

  static std::array<int, 3> rgb(const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  static void expectColor(const Image& image, int x, int y, std::array<int, 3> want, int tolerance = 2) {
    const auto got = rgb(image, x, y);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[static_cast<size_t>(i)], want[static_cast<size_t>(i)], tolerance) << "pixel " << x << "," << y;
  }

  // One offscreen window for the whole run: opening and closing GL contexts again and again
  // is slow, and the driver stays loaded so that its own allocations are known to the leak check.
  static engine::SdlWindow* sharedWindow() {
    static engine::SdlWindow* window = [] {
      engine::SdlWindow::Options options;
      options.offscreen = true;
      options.size = {320, 480};
      return engine::SdlWindow::open(options, windowError()).release();  // kept to the end of the run
    }();
    return window;
  }
  static std::string& windowError() {
    static std::string error;
    return error;
  }

  testing_support::ScratchDir dir;
  engine::World world;
  engine::Runtime runtime{world};
  engine::Input input;
  std::unique_ptr<engine::SvgRasterizer> rasterizer;
  std::unique_ptr<engine::SdlRenderer> backend;
  std::unique_ptr<engine::RenderSystem> render;
  engine::Camera* camera = nullptr;
};

TEST_F(RenderSdl, CaptureIsAnRgbImageOfTheWholeScreen) {
  const Image shot = capture();
  EXPECT_EQ(shot.width(), 320);
  EXPECT_EQ(shot.height(), 480);
  EXPECT_EQ(shot.channels(), 3);
  expectColor(shot, 0, 0, {0, 0, 255}, 0);
  expectColor(shot, 319, 479, {0, 0, 255}, 0);
}

TEST_F(RenderSdl, RowsReadInBandsAreTheRowsOfTheWholeCapture) {
  // Something different near the top and the bottom, so that rows read upside down or from the
  // wrong place differ.
  sprite("red", {-4, 6});
  sprite("white", {3, -7}, 0.5f);
  Image whole, banded(320, 480, 3);
  bool read = true;
  const int id = camera->addAfterRender([&] {
    whole = backend->readPixels();
    for (int top = 0; top < 480; top += 100)
      read = backend->readRows(top, std::min(100, 480 - top), banded.row(top)) && read;
  });
  runtime.step(1.0 / 60);
  camera->removeAfterRender(id);
  EXPECT_TRUE(read);
  ASSERT_EQ(whole.height(), 480);
  expectColor(whole, 60, 90, {255, 0, 0});
  expectColor(whole, 235, 415, {255, 255, 255});
  EXPECT_EQ(banded, whole);
  uint8_t row[320 * 3];
  EXPECT_FALSE(backend->readRows(470, 11, row));
  EXPECT_FALSE(backend->readRows(-1, 1, row));
}

TEST_F(RenderSdl, APictureWithWideTransparentMarginsDrawsAsWhereItWasWhole) {
  // A small disc and a bar near one corner: its texture keeps only that corner. Its twin has a
  // cover of the lowest alpha over all of itself, so it is kept whole; drawn turned, mirrored
  // and plain, the two give the same pixels (give or take the cover's few colour steps).
  const std::string art = R"svg(<circle cx="22" cy="18" r="12" fill="#ff0000"/><rect x="8" y="34" width="30" height="6" fill="#ffffff"/>)svg";
  dir.write("sparse.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg" + art + "</svg>");
  dir.write("coveredSparse.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg" + art +
                                     R"svg(<rect width="100" height="100" fill="#000000" fill-opacity="0.01"/></svg>)svg");
  engine::SpriteRenderer* s = sprite("sparse", {0.5f, -1}, 6);
  for (const auto& [angle, flip] : {std::pair{0.0f, false}, {0.0f, true}, {33.0f, false}, {-120.0f, true}}) {
    SCOPED_TRACE(std::to_string(angle) + (flip ? " mirrored" : ""));
    s->gameObject().transform.localRotation = angle;
    s->flipX = flip;
    s->setSprite("sparse");
    const Image trimmed = capture();
    s->setSprite("coveredSparse");
    const Image whole = capture();
    ASSERT_EQ(trimmed.bytes().size(), whole.bytes().size());
    int worst = 0, reddish = 0;
    for (size_t i = 0; i < whole.bytes().size(); ++i)
      worst = std::max(worst, std::abs(int{trimmed.bytes()[i]} - int{whole.bytes()[i]}));
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 320; ++x) reddish += rgb(trimmed, x, y)[0] > 200 && rgb(trimmed, x, y)[1] < 60;
    EXPECT_LE(worst, 4);
    EXPECT_GT(reddish, 300) << "the disc shows";
  }
}

TEST_F(RenderSdl, AnOffscreenScreenDrawsWholeAtASizeLargerThanItOpenedWith) {
  sprite("red", {0, 0}, 4);  // a square at the centre
  std::string error;
  engine::SdlWindow* window = sharedWindow();
  ASSERT_TRUE(window->resize(2400, 2600, error)) << error;
  const Image large = capture();
  ASSERT_TRUE(window->resize(320, 480, error)) << error;  // as the other tests expect it
  ASSERT_EQ(large.width(), 2400);
  ASSERT_EQ(large.height(), 2600);
  expectColor(large, 1200, 1300, {255, 0, 0});
  expectColor(large, 2399, 2599, {0, 0, 255}, 0);
  expectColor(large, 0, 2599, {0, 0, 255}, 0);
  const Image small = capture();
  EXPECT_EQ(small.width(), 320);
  expectColor(small, 160, 240, {255, 0, 0});
  expectColor(small, 319, 479, {0, 0, 255}, 0);
}

TEST_F(RenderSdl, SpritesCoverTheirPlaceAndBlendPremultiplied) {
  sprite("red", {0, 0});                  // 25 px square at the centre (160, 240)
  sprite("halfRed", {2, 0});              // at (210, 240), half over the blue
  sprite("white", {-2, 0})->color = {1, 1, 0, 0.5f};  // yellow tint at half alpha
  const Image shot = capture();
  expectColor(shot, 160, 240, {255, 0, 0});
  expectColor(shot, 160 + 10, 240 - 10, {255, 0, 0});
  expectColor(shot, 160 + 16, 240, {0, 0, 255});  // just outside the square
  expectColor(shot, 210, 240, {128, 0, 128});
  expectColor(shot, 110, 240, {128, 128, 128});  // opaque, but faded: still blended
  if (backend->textures().premultiplied()) {
    EXPECT_TRUE(engine::TextureCache::opaque(backend->textures().texture("red", {25, 25})));
    EXPECT_FALSE(engine::TextureCache::opaque(backend->textures().texture("halfRed", {25, 25})));
  }
}

TEST_F(RenderSdl, MasksShowSpritesOnlyInsideOrOnlyOutside) {
  GameObject* m = world.createObject("mask");
  m->transform.localScale = {4, 4, 1};  // a disc 100 px across at the centre
  m->addComponent<engine::SpriteMask>()->sprite = "disc";
  auto* s = sprite("red", {0, 0}, 8);  // a 200 px square
  s->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  sprite("white", {0, 0}, 0.4f, 5);  // unmasked, drawn over: a 10 px white square

  Image shot = capture();
  expectColor(shot, 160, 240, {255, 255, 255});
  expectColor(shot, 160 + 30, 240 + 30, {255, 0, 0});   // inside the disc
  expectColor(shot, 160 + 70, 240 + 70, {0, 0, 255});   // in the square, outside the disc
  expectColor(shot, 160 + 120, 240, {0, 0, 255});       // outside both

  s->maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
  shot = capture();
  expectColor(shot, 160 + 30, 240 + 30, {0, 0, 255});
  expectColor(shot, 160 + 70, 240 + 70, {255, 0, 0});
  expectColor(shot, 160, 240, {255, 255, 255});
}

TEST_F(RenderSdl, InterfaceImagesShowRunTimePicturesAndTextsDrawInTheirRectangle) {
  Image green(8, 8, 3);
  for (size_t i = 1; i < green.bytes().size(); i += 3) green.bytes()[i] = 255;
  backend->setPicture("photo", green);

  GameObject* canvas = world.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  GameObject* photo = testsupport::placeInAnchors(world, "Photo", canvas, {0, 0.5f}, {1, 1});
  photo->addComponent<engine::UIImage>()->setSprite("@photo");
  GameObject* label = testsupport::placeInAnchors(world, "Label", canvas, {0, 0}, {1, 0.5f});
  auto* text = label->addComponent<engine::Text>();
  text->text = "Sugar 솜사탕";
  text->fontSize = 60;
  text->color = engine::Color::white();

  const Image shot = capture();
  expectColor(shot, 160, 60, {0, 255, 0});
  expectColor(shot, 5, 470, {0, 0, 255});  // the text's corner stays clear
  int lit = 0;
  for (int y = 240; y < 480; ++y)
    for (int x = 0; x < 320; ++x) lit += rgb(shot, x, y)[0] > 200 ? 1 : 0;
  EXPECT_GT(lit, 300) << "the text's glyphs are drawn";
  EXPECT_LT(lit, 320 * 240 / 2);
}

TEST_F(RenderSdl, LargerTextsGrowButNeverOutgrowTheirBox) {
  GameObject* canvas = world.createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  // A roomy box over the top half and a tight one, 60 px high, at the bottom.
  auto label = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* o = testsupport::placeInAnchors(world, name, canvas, anchorMin, anchorMax);
    auto* text = o->addComponent<engine::Text>();
    text->text = "Sugar";
    text->fontSize = 40;
    text->color = engine::Color::white();
  };
  label("Roomy", {0, 0.5f}, {1, 1});
  label("Tight", {0, 0}, {1, 0.125f});
  auto litRows = [&](const Image& shot, int from, int to) {
    int lit = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < 320; ++x) lit += rgb(shot, x, y)[0] > 200 ? 1 : 0;
    return lit;
  };
  const Image own = capture();
  engine::TextScale larger{1.6f};
  world.setService(&larger);
  const Image grown = capture();
  EXPECT_GT(litRows(grown, 0, 240), litRows(own, 0, 240) * 3 / 2) << "the roomy text is drawn larger";
  // 1.6 x 40 px would stand taller than 60 px: the tight text keeps inside its box.
  EXPECT_GT(litRows(grown, 420, 480), 0);
  EXPECT_EQ(litRows(grown, 240, 420), 0) << "nothing of the tight text spills above its box";
  world.setService<engine::TextScale>(nullptr);
}

struct FontCase {
  const char* text;
  const char* hint;
  const char* family;
};

TEST(RenderSdlFonts, FamilyFollowsTheScriptThenTheLanguage) {
  for (const FontCase& c : {FontCase{"Start", "en", "Noto Sans"}, FontCase{"Bắt đầu", "vi", "Noto Sans"},
                            FontCase{"시작", "en", "Noto Sans CJK KR"}, FontCase{"スタート", "", "Noto Sans CJK JP"},
                            FontCase{"開始", "ja", "Noto Sans CJK JP"}, FontCase{"開始", "tw", "Noto Sans CJK TC"},
                            FontCase{"开始", "cn", "Noto Sans CJK SC"}, FontCase{"开始", "", "Noto Sans CJK SC"},
                            FontCase{"เริ่ม", "en", "Noto Sans Thai"}, FontCase{"OK", "ko", "Noto Sans CJK KR"},
                            FontCase{"OK", "th", "Noto Sans Thai"}})
    EXPECT_EQ(engine::FontShelf::familyFor(c.text, c.hint), c.family) << c.text << " / " << c.hint;
}

TEST(RenderSdlFonts, FontconfigFindsTheNotoFaces) {
  for (const char* family : {"Noto Sans", "Noto Sans CJK KR", "Noto Sans Thai"}) {
    auto font = engine::FontShelf::findFont(family);
    ASSERT_TRUE(font) << family;
    EXPECT_NE(font->first.find("Noto"), std::string::npos) << font->first;
  }
}

struct DisplayCase {
  Vec2 usable;
  Vec2 window;
};

TEST(RenderSdlWindow, FitsTwoByThreeInNinetyPercentOfTheDisplayHeight) {
  for (const DisplayCase& c : {DisplayCase{{1920, 1050}, {630, 945}}, DisplayCase{{2560, 1400}, {840, 1260}},
                               DisplayCase{{3840, 2400}, {1280, 1920}},  // never above the design
                               DisplayCase{{600, 1000}, {570, 855}}}) {  // a narrow display: by width
    EXPECT_EQ(engine::SdlWindow::fitToDisplay(c.usable), c.window) << c.usable.x << "x" << c.usable.y;
  }
}

}  // namespace
