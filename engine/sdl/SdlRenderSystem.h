#pragma once
// The SDL presentation of a running game: the window (or offscreen screen), the picture
// rasteriser with its disk cache, the SDL render backend, and the draw and after-render stages.
//
//   std::string error;
//   auto sdl = engine::SdlRenderSystem::open(world, {.window = {.offscreen = true}}, error);
//   if (!sdl) fail(error);
//   sdl->install(runtime);            // draw → after-render callbacks → present
//   each frame: sdl->pumpEvents(input); runtime.step(dt);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SvgRasterizer.h"

namespace engine {

class Input;
class Runtime;
class World;

class SdlRenderSystem {
 public:
  struct Options {
    SdlWindow::Options window;
    std::filesystem::path spritesRoot = std::filesystem::path(SUGAR_CONTENT_DIR) / "sprites";
    // Where rasterised pictures are kept between runs (e.g. <XDG cache>/sprites); none: not kept.
    std::optional<std::filesystem::path> rasterCache;
  };

  // Opens everything and makes the SDL backend the world's RenderBackend; null with `error`.
  static std::unique_ptr<SdlRenderSystem> open(World& world, const Options& options, std::string& error);
  ~SdlRenderSystem();

  void install(Runtime& runtime);
  // The window's events into the input (call before the frame's input stage); a hidden window
  // then draws nothing, an uncovered one draws its next frame in full.
  void pumpEvents(Input& input);

  SdlWindow& window() { return *window_; }
  SdlRenderer& renderer() { return *renderer_; }
  RenderSystem& render() { return *render_; }
  SvgRasterizer& rasterizer() { return *rasterizer_; }

 private:
  SdlRenderSystem() = default;
  std::unique_ptr<SvgRasterizer> rasterizer_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace engine
