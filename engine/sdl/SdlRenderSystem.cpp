#include "engine/sdl/SdlRenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::unique_ptr<SdlRenderSystem> SdlRenderSystem::open(World& world, const Options& options, std::string& error) {
#if defined(__GLIBC__)
  // Drawing makes and frees pixel buffers of up to a screen's size all the time (rasters,
  // textures in a software GL driver, captures). glibc raises its mmap threshold to the largest
  // block freed so far, after which such buffers come from the heap and their pages stay with the
  // process when freed; a fixed threshold keeps them mapped on their own and given back at once.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::unique_ptr<SdlRenderSystem> s(new SdlRenderSystem());
  s->rasterizer_ = std::make_unique<SvgRasterizer>(options.spritesRoot);
  if (options.rasterCache) s->rasterizer_->setStore(std::make_unique<DiskRasterStore>(*options.rasterCache));
  // A scene's first frame rasterises its pictures side by side, with a core kept for the game.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  s->rasterizer_->setWorkers(cores > 1 ? std::min(3, cores - 1) : 0);
  s->window_ = SdlWindow::open(options.window, error);
  if (!s->window_) return nullptr;
  s->renderer_ = std::make_unique<SdlRenderer>(s->window_->renderer(), *s->rasterizer_, s->window_->drawsIntoTexture());
  if (!s->window_->offscreen())
    if (auto presenter = SdlAreaPresenter::open(s->window_->window())) {
      s->renderer_->showAreasWith(std::move(presenter));
      log::info("render", "the window shows only the areas each frame drew (GLX_MESA_copy_sub_buffer)");
    }
  s->render_ = std::make_unique<RenderSystem>(world, *s->renderer_);
  return s;
}

// Members go in reverse: the render system (the world's service) before the textures, the
// textures before the renderer that made them.
SdlRenderSystem::~SdlRenderSystem() {
  render_.reset();
  renderer_.reset();
  window_.reset();
}

void SdlRenderSystem::pumpEvents(Input& input) {
  window_->pumpEvents(input);
  render_->setScreenVisible(window_->visible());
  if (window_->takeExposed()) render_->invalidate();
}

void SdlRenderSystem::install(Runtime& runtime) {
  render_->install(runtime);
  // Offscreen, nothing ever waits for a frame to be finished (no swap, no display), so the GL
  // driver (llvmpipe) queues frame after frame, with every texture they use, and its memory
  // grows by tens of megabytes a second. Each frame is finished at the end of the frame instead.
  if (window_->offscreen() && window_->rendererName().rfind("opengl", 0) == 0) {
    using Finish = void (*)();
    if (auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish")))
      runtime.hooks.endOfFrame.push_back([finish](World&) { finish(); });
  }
}

}  // namespace engine
