#include "engine/render/RenderSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ChangedAreas.h"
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

void RenderSystem::setScreenVisible(bool visible) {
  if (visible && !visible_) invalidated_ = true;  // what was on screen is gone
  visible_ = visible;
}

bool RenderSystem::frameRead() const {
  if (captureWanted && captureWanted()) return true;
  for (const Handle<Component>& h : world_.liveComponents())
    if (auto* cam = componentAs<Camera>(h.get()); cam && cam->drawnFrameRequested() && cam->isActiveAndEnabled())
      return true;
  return false;
}

void RenderSystem::draw() {
  const bool read = frameRead();
  if (!read && (!visible_ || onlyCaptures_)) return;
  last_ = DrawList::build(world_);
  const Vec2 size = backend_.outputSize();
  if (!read && !invalidated_ && anyShown_ && size == shownSize_ &&
      backend_.picturesVersion() == shownPictures_ && sameOnScreen(shown_, last_)) {
    ++skipped_;
    return;
  }
  const uint64_t pictures = backend_.picturesVersion();
  std::optional<ChangedAreas> changed;
  if (!drawWhole_ && !invalidated_ && anyShown_ && size == shownSize_ && pictures == shownPictures_ &&
      backend_.keepsFrame())
    changed = changedAreas(shown_, shownReach_, last_, backend_, size);
  drawnPictures_ = pictures;  // pictures set after this are not in the frame
  drawnSize_ = size;
  if (changed) {
    submitAreas(last_, *changed, backend_);
    drawnReach_ = std::move(changed->reach);
    ++drawnInAreas_;
  } else {
    submit(last_, backend_);
    // Only a kept frame is drawn over in areas later.
    if (backend_.keepsFrame()) drawnReach_ = reachOf(last_, backend_);
    else drawnReach_.clear();
  }
  unshown_ = true;
  ++drawn_;
}

void RenderSystem::afterRender() {
  if (!unshown_) return;  // nothing drawn: nothing to read (a skipped frame's buffer may be stale)
  std::vector<Handle<Camera>> cameras;
  for (const Handle<Component>& h : world_.liveComponents())
    if (auto* cam = componentAs<Camera>(h.get()); cam && cam->isActiveAndEnabled()) cameras.emplace_back(cam);
  for (auto& h : cameras)
    if (Camera* cam = h.get()) cam->runAfterRender();
}

void RenderSystem::present() {
  if (!unshown_) return;
  unshown_ = false;
  backend_.present();
  shown_ = last_;
  shownReach_ = std::move(drawnReach_);
  shownSize_ = drawnSize_;
  shownPictures_ = drawnPictures_;
  anyShown_ = true;
  invalidated_ = false;
}

}  // namespace engine
