#pragma once
// The draw and after-render stages of the frame, for any backend: builds the draw list from the
// world and submits it (draw), runs every camera's after-render callbacks (after-render), and
// shows the frame at the end of the frame, so that every after-render hook, the cameras' and any
// other, reads the finished frame before it is shown.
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
  // The stages, for callers that drive frames themselves.
  void draw();
  void afterRender();
  void present();  // shows the frame drawn since the last present, if any

  // The list of the last frame drawn.
  const DrawList& lastList() const { return last_; }
  RenderBackend& backend() { return backend_; }

 private:
  World& world_;
  RenderBackend& backend_;
  DrawList last_;
  bool unshown_ = false;
};

}  // namespace engine
