// A real window under a virtual X server that shows only the areas each frame drew: after
// frames drawn in areas, and after the window changes size, what the window shows is the frame
// it keeps, pixel for pixel, and that is the frame drawn whole. (A wrong area shown, one left
// out, or a back buffer left at the old size would leave an old picture on screen.)
//
// The window is opened in a child run of this test (this binary again, only this test, with
// DISPLAY pointed at the server), so no other test's SDL state is in the way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "support/Sanitized.h"
#include "support/SdlScene.h"

// Last: Xlib's macros (None, Bool, Status…) would rename words in the headers above.
#include <SDL.h>
#include <SDL_syswm.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kChild = "SUGAR_WINDOW_AREAS_CHILD";

// What the X server shows in the window, as RGB rows from the top; empty when it cannot be read.
engine::Image windowPixels(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  // Xlib is SDL's own library here: taken from it rather than linked to the tests.
  void* xlib = SDL_LoadObject("libX11.so.6");
  using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
  using Sync = int (*)(Display*, Bool);
  auto getImage = reinterpret_cast<GetImage>(xlib ? SDL_LoadFunction(xlib, "XGetImage") : nullptr);
  auto sync = reinterpret_cast<Sync>(xlib ? SDL_LoadFunction(xlib, "XSync") : nullptr);
  if (!getImage || !sync) return {};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  sync(info.info.x11.display, False);
  XImage* x = getImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                       static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!x) return {};
  engine::Image out(w, h, 3);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w; ++i) {
      const unsigned long p = x->f.get_pixel(x, i, y);
      uint8_t* o = out.pixel(i, y);
      o[0] = static_cast<uint8_t>((p & x->red_mask) >> 16);
      o[1] = static_cast<uint8_t>((p & x->green_mask) >> 8);
      o[2] = static_cast<uint8_t>(p & x->blue_mask);
    }
  x->f.destroy_image(x);
  return out;
}

int differing(const engine::Image& a, const engine::Image& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.empty()) return -1;
  int count = 0;
  for (size_t i = 0; i < a.bytes().size(); i += 3)
    if (a.bytes()[i] != b.bytes()[i] || a.bytes()[i + 1] != b.bytes()[i + 1] || a.bytes()[i + 2] != b.bytes()[i + 2])
      ++count;
  return count;
}

// The child's part: frames of a quad moving over a blended one and another going away.
void showFramesInAWindow() {
  const fs::path dir = play::scratchDir("window-areas");
  play::writeFile(dir / "red.svg", testsupport::squareSvg("#ff0000", 1));
  play::writeFile(dir / "white.svg", testsupport::squareSvg("#ffffff", 1));
  play::writeFile(dir / "halfGreen.svg", testsupport::squareSvg("#00ff00", 0.5));
  engine::World world;
  engine::Runtime runtime{world};
  engine::Input input;
  world.setService<engine::Input>(&input);
  std::string error;
  engine::SdlRenderSystem::Options options;
  options.window.size = {320, 480};
  options.spritesRoot = dir;
  auto sdl = engine::SdlRenderSystem::open(world, options, error);
  ASSERT_TRUE(sdl) << error;
  if (!sdl->renderer().showsAreas()) GTEST_SKIP() << "this GL swaps whole frames (it waits for the display)";
  sdl->install(runtime);
  world.createObject("Main Camera")->addComponent<engine::Camera>()->backgroundColor = {0.2f, 0.2f, 0.7f, 1};
  auto sprite = [&](const char* picture, engine::Vec2 at, float scale) {
    return &testsupport::placeSprite(world, picture, at, scale)->gameObject();
  };
  sprite("halfGreen", {0, 2}, 4);
  engine::GameObject* mover = sprite("white", {-4, 2}, 1);
  engine::GameObject* gone = sprite("red", {2, -5}, 2);
  for (int frame = 0; frame < 24; ++frame) {
    mover->transform.localPosition.x += 0.35f;
    mover->transform.localPosition.y -= frame % 3 == 0 ? 0.5f : 0;
    if (frame == 12) gone->setActive(false);
    if (frame == 8) SDL_SetWindowSize(sdl->window().window(), 280, 440);  // smaller: the buffer follows
    if (frame == 16) SDL_SetWindowSize(sdl->window().window(), 340, 500);
    sdl->pumpEvents(input);
    runtime.step(1.0 / 60);
    const engine::Image kept = sdl->renderer().readPixels();
    ASSERT_EQ(differing(windowPixels(sdl->window().window()), kept), 0) << "frame " << frame;
    if (frame % 6 == 5) {
      // The kept frame itself is what the same frame drawn whole gives.
      sdl->render().invalidate();
      sdl->render().captureWanted = [] { return true; };
      runtime.step(1.0 / 60);
      sdl->render().captureWanted = nullptr;
      EXPECT_EQ(differing(sdl->renderer().readPixels(), kept), 0) << "frame " << frame << " drawn whole";
    }
  }
  EXPECT_GE(sdl->render().framesDrawnInAreas(), 14u);
}

TEST(WindowAreas, AfterFramesDrawnInAreasTheWindowShowsTheFrameItKeeps) {
  if (std::getenv(kChild)) return showFramesInAWindow();
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  if (testsupport::kSanitized) GTEST_SKIP() << "a window loads the system's OpenGL driver; the release build checks it";
  play::VirtualDisplay x = play::startVirtualDisplay(play::scratchDir("window-areas-server") / "xvfb.txt");
  ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";

  std::vector<std::string> env = play::environmentWithout(
      [](const std::string& name) { return name == "DISPLAY" || name == "SDL_VIDEODRIVER" || name == kChild; });
  env.push_back("DISPLAY=" + x.display);
  env.push_back(std::string(kChild) + "=1");
  const play::RunResult r = play::runProgram(
      {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=WindowAreas.AfterFramesDrawnInAreasTheWindowShowsTheFrameItKeeps"},
      env);
  x.stop();
  EXPECT_EQ(r.status, 0) << r.output;
  if (r.output.find("[  SKIPPED ] 1 test") != std::string::npos) GTEST_SKIP() << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

}  // namespace
