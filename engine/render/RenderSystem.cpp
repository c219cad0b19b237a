#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

RenderSystem::RenderSystem(World& world, RenderBackend& backend) : world_(world), backend_(backend) {
  world_.setService<RenderBackend>(&backend_);
}

RenderSystem::~RenderSystem() {
  if (world_.service<RenderBackend>() == &backend_) world_.setService<RenderBackend>(nullptr);
}

void RenderSystem::install(Runtime& runtime) {
  runtime.hooks.draw.push_back([this](World&) { draw(); });
  runtime.hooks.afterRender.push_back([this](World&) { afterRender(); });
  runtime.hooks.endOfFrame.push_back([this](World&) { present(); });
}

void RenderSystem::draw() {
  last_ = DrawList::build(world_);
  submit(last_, backend_);
  unshown_ = true;
}

void RenderSystem::afterRender() {
  std::vector<Handle<Camera>> cameras;
  for (const Handle<Component>& h : world_.liveComponents())
    if (auto* cam = dynamic_cast<Camera*>(h.get()); cam && cam->isActiveAndEnabled()) cameras.emplace_back(cam);
  for (auto& h : cameras)
    if (Camera* cam = h.get()) cam->runAfterRender();
}

void RenderSystem::present() {
  if (!unshown_) return;
  unshown_ = false;
  backend_.present();
}

}  // namespace engine
