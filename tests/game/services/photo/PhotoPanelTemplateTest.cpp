// The photo panel template as a scene places it: its buttons reach the camera's ScreenShare,
// and on every screen shape the framed photo and the buttons are whole on screen and apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../GameWorld.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/UserDirs.h"
#include "engine/render/Button.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UISystem.h"
#include "game/services/ScreenShare.h"

namespace {

// Binary mode copies the bytes unchanged. A file that cannot be opened gives an empty string and
// no error here, so a wrong path shows up only later, when the template is used.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The allowance of a hundredth of a pixel keeps float rounding in the layout from failing an
// element that ends exactly at the screen's edge.
bool inside(const engine::ScreenRect& r, engine::Vec2 screen) {
  constexpr float eps = 0.01f;
  return r.x >= -eps && r.y >= -eps && r.x + r.w <= screen.x + eps && r.y + r.h <= screen.y + eps;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0 to
// 100 and one starting at 100 are apart.
bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class PanelWorld : public gametest::GameWorld {
 public:
  // `handler`: whether the desktop can take a shared photo (nothing is ever started).
  explicit PanelWorld(engine::Vec2 screen, bool handler = true)
      : backend(screen),
        previousLauncher(engine::setLauncher([handler](const std::vector<std::string>&) { return handler; })) {
    // Input and the render backend get the same size, so that layout and picture agree on what a
    // pixel is.
    input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The folders lie in the scratch directory, so photos taken here stay out of the user's own
    // pictures and cache.
    world.setService(&dirs);
    render.install(runtime);
    ui.install(runtime);
    // Copies the real template into the test's content. It must be in place before the scene
    // loads, because the scene refers to it by name.
    content.write("templates/photo/PhotoPanel.json",
                  readFile(std::filesystem::path(SUGAR_CONTENT_DIR) / "templates/photo/PhotoPanel.json"));
    writeScene("Day", R"({ "objects": [
      { "name": "Main Camera",
        "components": [ { "type": "Camera" }, { "type": "CameraSizeUpdater" },
                        { "type": "ScreenShare", "cameraObject": "PhotoPanel" } ] },
      { "template": "photo/PhotoPanel" } ] })");
    loadNow("Day");
    step();
  }

  // The search takes in inactive objects too. A failed ASSERT_NE leaves this function only, not
  // the calling test. The step afterwards lets the click's effects play out before the caller
  // looks.
  void click(const std::string& name) {
    engine::GameObject* o = world.find(name, true);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_TRUE(engine::UISystem::clickButton(*o->getComponent<engine::Button>())) << name;
    step();
  }
  // The name must exist in the scene, as the object is used unchecked; the optional covers an
  // object that has no rectangle.
  std::optional<engine::ScreenRect> rect(const std::string& name) {
    return engine::UISystem::screenRect(*world.find(name, true));
  }

  // The launcher is shared by the whole process, so the earlier one goes back in place for the
  // tests that follow. Copying is barred because a second copy would restore it again.
  ~PanelWorld() { engine::setLauncher(std::move(previousLauncher)); }
  PanelWorld(const PanelWorld&) = delete;
  PanelWorld& operator=(const PanelWorld&) = delete;

  // The order of these members matters: dirs is built from home's path, and render from backend.
  // The launcher is exchanged last, but still before the constructor's body loads the scene.
  testing_support::ScratchDir home;
  engine::UserDirs dirs = engine::UserDirs::under(home.path());
  engine::NullRenderBackend backend;
  engine::RenderSystem render{world, backend};
  engine::UISystem ui{world};
  engine::Launcher previousLauncher;
};

TEST(PhotoPanelTemplate, ItsButtonsReachTheCameraAndEverythingFitsEveryScreenShape) {
  const engine::Vec2 shapes[] = {{1080, 2340}, {1280, 1920}, {1440, 1920}, {1080, 1080}, {1920, 1080}};
  for (const engine::Vec2 screen : shapes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    PanelWorld w(screen);
    auto* share = w.world.find("Main Camera")->getComponent<game::ScreenShare>();
    // Number 0 takes the photo. The panel is looked for only after a step, since the capture needs
    // a frame to run in.
    share->CameraButton(0);
    w.step();
    ASSERT_TRUE(w.world.find("PhotoPanel"));

    const auto frame = w.rect("Photo");
    const auto photo = w.rect("Image");
    ASSERT_TRUE(frame && photo);
    // Sizes are shares of the real screen, not of the design: 1080 × 1080 gives a frame of 723.6 ×
    // 723.6, and 1920 × 1080 one of 1286.4 × 723.6.
    EXPECT_NEAR(frame->w, 0.67f * screen.x, 0.05f);
    EXPECT_NEAR(frame->h, 0.67f * screen.y, 0.05f);
    EXPECT_NEAR(photo->w, 0.64f * screen.x, 0.05f);
    EXPECT_NEAR(photo->h, 0.65f * screen.y, 0.05f);
    EXPECT_TRUE(inside(*frame, screen));
    for (const char* button : {"CameraButton1", "CameraButton2", "CameraButton3"}) {
      SCOPED_TRACE(button);
      const auto r = w.rect(button);
      ASSERT_TRUE(r);
      EXPECT_TRUE(inside(*r, screen));
      EXPECT_FALSE(overlap(*r, *frame));
      // The camera object is not part of the template, so each button's target has to be tied to
      // it once the template is in a scene.
      EXPECT_EQ(w.world.find(button)->getComponent<engine::Button>()->target.get(), w.world.find("Main Camera"));
    }

    // Save shows the notice, and close takes it away first, then the panel.
    w.click("CameraButton1");
    // Without the second argument, find passes over inactive objects, so here a result means shown
    // and null means hidden.
    ASSERT_TRUE(w.world.find("PopupGallery"));
    const auto notice = w.rect("PopupGallery");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(inside(*notice, screen));
    w.click("CameraButton3");
    EXPECT_EQ(w.world.find("PopupGallery"), nullptr);
    w.click("CameraButton3");
    EXPECT_EQ(w.world.find("PhotoPanel"), nullptr);
  }
}

// With a launcher that refuses, button 2 cannot hand the photo over, and the panel shows the
// file's place instead. A path can be long, so its text must fit the screen too.
TEST(PhotoPanelTemplate, WithoutADesktopHandlerTheNoticeShowsWhereThePhotoIs) {
  PanelWorld w({1280, 1920}, false);
  w.world.find("Main Camera")->getComponent<game::ScreenShare>()->CameraButton(0);
  w.step();
  w.click("CameraButton2");
  ASSERT_TRUE(w.world.find("ShareNotice"));
  const auto where = w.rect("Where");
  ASSERT_TRUE(where);
  EXPECT_TRUE(inside(*where, {1280, 1920}));
}

}  // namespace
