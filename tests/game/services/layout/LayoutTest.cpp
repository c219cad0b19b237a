// Fitting the screen's shape: the camera's size for the design's width and height, the canvas's
// choice between scaling with the width or the height, and the slider that jumps to a press.
#include <gtest/gtest.h>

#include "../../GameWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Slider.h"
#include "engine/render/UIRect.h"
#include "engine/render/UISystem.h"
#include "game/services/CameraSizeUpdater.h"
#include "game/services/ScaleLimiter.h"
#include "game/services/SliderClicker.h"

namespace {

using game::CameraSizeUpdater;
using Base = CameraSizeUpdater::BaseType;

struct CameraWorld : gametest::GameWorld {
  CameraSizeUpdater* addCamera(Base type, bool always = false) {
    engine::GameObject* o = world.createObject("Main Camera");
    // The object stays inactive while it is put together, so that the updater wakes with its type
    // and its follow flag already set. Added to an active object, it could set the size from its
    // defaults first.
    o->setActive(false);
    camera = o->addComponent<engine::Camera>();
    // A size that no case expects, so a right answer must have been written by the updater.
    camera->orthographicSize = 1;
    auto* updater = o->addComponent<CameraSizeUpdater>();
    updater->_baseType = type;
    updater->_isAlwaysUpdate = always;
    o->setActive(true);  // created: the size is set
    return updater;
  }
  engine::Camera* camera = nullptr;
};

// The size is half the visible height in units. The 1280 × 1920 design at 100 px to a unit has a
// half height of 9.6 and a half width of 6.4. Height always gives 9.6; Width gives 6.4 × h / w,
// for 1080 × 1920 6.4 × 1.7778 = 11.3778; Both takes the larger, so neither side is cut off.
TEST(CameraSizeUpdaterSizes, KeepTheDesignWidthHeightOrBothInView) {
  struct Case {
    int w, h;
    Base type;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, Base::Both, 11.3778f}, {1080, 1920, Base::Width, 11.3778f}, {1080, 1920, Base::Height, 9.6f},
      {1440, 1920, Base::Both, 9.6f},     {1440, 1920, Base::Width, 8.5333f},  {1440, 1920, Base::Height, 9.6f},
      {1280, 1920, Base::Both, 9.6f},     {1280, 1920, Base::Width, 9.6f},     {1280, 1920, Base::Height, 9.6f},
      {1920, 1080, Base::Both, 9.6f},     {1000, 1000, Base::Both, 9.6f},      {886, 1920, Base::Both, 13.8691f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " type " + std::to_string(static_cast<int>(c.type)));
    CameraWorld w;
    w.input.setScreenSize(c.w, c.h);
    CameraSizeUpdater* updater = w.addCamera(c.type);
    EXPECT_NEAR(w.camera->orthographicSize, c.size, 1e-3);
    // The stored aspect is height over width, the inverse of the usual ratio: 1080 × 1920 gives
    // about 1.7778.
    EXPECT_FLOAT_EQ(updater->_currentAspect, static_cast<float>(c.h) / static_cast<float>(c.w));
  }
}

// The aspect goes from 1.5 to 1.7778 after creation. An updater that follows the screen widens the
// view to 11.3778 at the next step; the other keeps the 9.6 it set when it was activated.
TEST(CameraSizeUpdaterUpdates, OnlyWhenAskedToFollowTheScreen) {
  for (bool always : {false, true}) {
    SCOPED_TRACE(always);
    CameraWorld w;
    w.input.setScreenSize(1280, 1920);
    w.addCamera(Base::Both, always);
    w.step();
    w.input.setScreenSize(1080, 1920);  // the window turns taller
    w.step();
    EXPECT_NEAR(w.camera->orthographicSize, always ? 11.3778f : 9.6f, 1e-3);
  }
}

// UpdateCameraSize returns early while the aspect equals the stored one, so a new base type alone
// goes unnoticed. OnValidate applies the settings regardless of that check.
TEST(CameraSizeUpdaterUpdates, ChangedSettingsApplyForTheSameAspect) {
  CameraWorld w;
  w.input.setScreenSize(1080, 1920);
  CameraSizeUpdater* updater = w.addCamera(Base::Both);
  updater->_baseType = Base::Height;
  updater->UpdateCameraSize();  // the same aspect: skipped
  EXPECT_NEAR(w.camera->orthographicSize, 11.3778f, 1e-3);
  updater->OnValidate();
  EXPECT_NEAR(w.camera->orthographicSize, 9.6f, 1e-3);
}

// The tolerance grows with the values compared: at 1.5 a difference of 0.00000075 passes and one
// of 0.000003 does not. Near zero it all but vanishes, so a stored aspect of 0 matches no real
// screen.
TEST(CameraSizeUpdaterUpdates, SameAspectMeansWithinTheApproximateComparison) {
  EXPECT_TRUE(CameraSizeUpdater::approximately(1.5f, 1.5f * (1 + 5e-7f)));
  EXPECT_FALSE(CameraSizeUpdater::approximately(1.5f, 1.5f * (1 + 2e-6f)));
  EXPECT_FALSE(CameraSizeUpdater::approximately(0.0f, 1e-30f));
  EXPECT_FALSE(CameraSizeUpdater::approximately(0.0f, 1.5f));  // the first update always runs
}

engine::CanvasScaler* addCanvas(gametest::GameWorld& w, bool always = false) {
  engine::GameObject* o = w.world.createObject("Canvas");
  // Inactive until the reference resolution and the follow flag are set, because the limiter makes
  // its choice when the object is activated.
  o->setActive(false);
  o->addComponent<engine::Canvas>();
  auto* scaler = o->addComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1280, 1920};
  // Neither 0 nor 1, the two values the limiter chooses between, so the tests can tell that it has
  // written its answer.
  scaler->matchWidthOrHeight = 0.5f;
  o->addComponent<game::ScaleLimiter>()->_isAlwaysUpdate = always;
  o->setActive(true);
  return scaler;
}

TEST(ScaleLimiterChoice, HeightOnlyOnScreensWiderThanTheReference) {
  struct Case {
    int w, h;
    float match;
  };
  const Case cases[] = {
      {1280, 1920, 0}, {640, 960, 0}, {2000, 3000, 0},  // exactly the reference aspect: width
      {1080, 1920, 0}, {886, 1920, 0},                   // taller
      {1440, 1920, 1}, {1920, 1080, 1}, {1000, 1000, 1}, {1281, 1920, 1},  // wider
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    gametest::GameWorld w;
    w.input.setScreenSize(c.w, c.h);
    EXPECT_EQ(addCanvas(w)->matchWidthOrHeight, c.match);
  }
}

TEST(ScaleLimiterChoice, ChosenOnceUnlessAskedToFollowTheScreen) {
  for (bool always : {false, true}) {
    SCOPED_TRACE(always);
    gametest::GameWorld w;
    w.input.setScreenSize(1280, 1920);
    engine::CanvasScaler* scaler = addCanvas(w, always);
    // No step has run yet. That the plain limiter still ends at 0 shows its choice was made on
    // activation, for the portrait screen, and not at the first frame.
    w.input.setScreenSize(1920, 1080);  // the window turns landscape
    w.step();
    EXPECT_EQ(scaler->matchWidthOrHeight, always ? 1.0f : 0.0f);
  }
}

// A volume row: a strip across the whole row with the slider in its right half.
struct SliderWorld : gametest::GameWorld {
  SliderWorld() {
    // The interface system is declared further down, yet it is ready here: every member is
    // initialised before the constructor's body runs.
    ui.install(runtime);
    input.setScreenSize(1280, 1920);
    engine::GameObject* canvas = world.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* row = world.createObject("EffectsRow", canvas);
    auto* rowRect = row->addComponent<engine::UIRect>();
    // Centred on the screen, the row covers x 40 to 1240 and y 860 to 1060. The slider's own strip
    // is only y 930 to 990, which leaves room to press the row beside it.
    rowRect->sizeDelta = {1200, 200};
    clicker = row->addComponent<game::SliderClicker>();
    engine::GameObject* s = world.createObject("Slider", row);
    auto* r = s->addComponent<engine::UIRect>();
    r->anchoredPosition = {300, 0};
    r->sizeDelta = {600, 60};  // screen x 640 … 1240 on the design screen
    slider = s->addComponent<engine::Slider>();
    // Differs from each value the drag test expects, and shows whether a press was ignored in the
    // other.
    slider->value = 0.5f;
    clicker->Slider = slider;
  }
  engine::UISystem ui{world};
  game::SliderClicker* clicker = nullptr;
  engine::Slider* slider = nullptr;
};

// The value is the press's share of the track's width, whatever its height on the screen: (790 -
// 640) / 600 = 0.25 and (1090 - 640) / 600 = 0.75. At x 100 the share would be -0.9, which is held
// at the minimum, 0.
TEST(SliderClickerPress, MovesTheSliderToThePressAndFollowsTheDrag) {
  SliderWorld w;
  w.input.press({790, 900});  // on the row, above the slider's track, a quarter along it
  w.step();
  EXPECT_NEAR(w.slider->value, 0.25f, 1e-4);
  w.input.move({1090, 970});
  w.step();
  EXPECT_NEAR(w.slider->value, 0.75f, 1e-4);
  w.input.move({100, 960});  // left of the track: its minimum
  w.step();
  EXPECT_NEAR(w.slider->value, 0.0f, 1e-4);
  w.input.release();
  w.step();
}

TEST(SliderClickerPress, LeavesASliderThatTakesNothingAlone) {
  SliderWorld w;
  w.slider->interactable = false;
  w.input.press({790, 900});
  w.step();
  EXPECT_FLOAT_EQ(w.slider->value, 0.5f);
  // Clears the clicker's reference only; the slider itself lives on. The release before the next
  // press makes that press a new one, which must get through with no slider to move.
  w.clicker->Slider = nullptr;  // no slider: nothing happens either
  w.input.release();
  w.step();
  w.input.press({790, 900});
  w.step();
  EXPECT_FLOAT_EQ(w.slider->value, 0.5f);
}

}  // namespace
