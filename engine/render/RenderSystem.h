#pragma once
// The draw and after-render stages of the frame, for any backend: builds the draw list from the
// world, submits it, then runs every camera's after-render callbacks and shows the frame.
//
//   engine::RenderSystem render(world, backend);  // the backend becomes the world's service
//   render.install(runtime);
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend;
class Runtime;
class World;

class RenderSystem {
 public:
  RenderSystem(World& world, RenderBackend& backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void install(Runtime& runtime);
  // The two stages, for callers that drive frames themselves.
  void draw();
  void afterRender();

  // The list of the last frame drawn.
  const DrawList& lastList() const { return last_; }
  RenderBackend& backend() { return backend_; }

 private:
  World& world_;
  RenderBackend& backend_;
  DrawList last_;
};

}  // namespace engine
