#include "engine/sdl/SdlRenderSystem.h"

namespace engine {

std::unique_ptr<SdlRenderSystem> SdlRenderSystem::open(World& world, const Options& options, std::string& error) {
  std::unique_ptr<SdlRenderSystem> s(new SdlRenderSystem());
  s->rasterizer_ = std::make_unique<SvgRasterizer>(options.spritesRoot);
  if (options.rasterCache) s->rasterizer_->setStore(std::make_unique<DiskRasterStore>(*options.rasterCache));
  s->window_ = SdlWindow::open(options.window, error);
  if (!s->window_) return nullptr;
  s->renderer_ = std::make_unique<SdlRenderer>(s->window_->renderer(), *s->rasterizer_);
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

void SdlRenderSystem::install(Runtime& runtime) { render_->install(runtime); }

}  // namespace engine
