#pragma once
// The draw and after-render stages of the frame, for any backend: builds the draw list from the
// world and submits it (draw), runs every camera's after-render callbacks (after-render), and
// shows the frame at the end of the frame, so that every after-render hook, the cameras' and any
// other, reads the finished frame before it is shown.
//
// A still screen costs nothing: a frame whose draw list shows what is on screen (`sameOnScreen`:
// nothing moved half a pixel or changed colour by half a step; same output size, nothing
// invalidated since) is neither drawn nor shown, so slow drifts are drawn only as often as they
// move half a pixel, and a screen that cannot be seen
// (a hidden or minimised window) draws nothing. Time, input and sound go on either way. A frame
// that something wants to read (a camera asked for a drawn frame, `captureWanted`) is always
// drawn, so a capture never reads a stale picture.
//
// Where the backend keeps the frame (`RenderBackend::keepsFrame`), a frame in which little changed
// draws only the areas that did (`changedAreas`); the whole frame is drawn first, after a change
// of size or pictures, after `invalidate`, and where the areas would not do.
//
//   engine::RenderSystem render(world, backend);  // the backend becomes the world's service
//   render.install(runtime);
#include <cstdint>
#include <functional>
#include <vector>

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

  // The screen lost its picture (a window uncovered, a run-time picture replaced): the next
  // frame is drawn whatever it holds.
  void invalidate() { invalidated_ = true; }
  // A hidden or minimised window: nothing is drawn until it shows again (then in full).
  void setScreenVisible(bool visible);
  // Draw only the frames something reads (headless records: their screenshots and captures).
  void setDrawOnlyCaptures(bool only) { onlyCaptures_ = only; }
  // More readers of frames than the cameras (the session's screenshots); true: draw this frame.
  std::function<bool()> captureWanted;

  // The list of the last frame built (drawn or found unchanged).
  const DrawList& lastList() const { return last_; }
  RenderBackend& backend() { return backend_; }
  // Whether this frame's draw stage submitted a frame; frames drawn and left out so far.
  bool drewThisFrame() const { return unshown_; }
  uint64_t framesDrawn() const { return drawn_; }
  uint64_t framesSkipped() const { return skipped_; }
  // Of the frames drawn, how many drew only their changed areas.
  uint64_t framesDrawnInAreas() const { return drawnInAreas_; }
  // Draw every frame whole (to compare the two ways; the backend may still keep its frame).
  void setDrawWhole(bool whole) { drawWhole_ = whole; }

 private:
  bool frameRead() const;

  World& world_;
  RenderBackend& backend_;
  DrawList last_;
  DrawList shown_;   // the list of the frame on screen
  std::vector<ScreenRect> shownReach_, drawnReach_;  // where each item of the frame on screen, drawn reaches
  Vec2 shownSize_, drawnSize_;
  uint64_t shownPictures_ = 0, drawnPictures_ = 0;
  bool anyShown_ = false;
  bool unshown_ = false;
  bool invalidated_ = false;
  bool visible_ = true;
  bool onlyCaptures_ = false;
  bool drawWhole_ = false;
  uint64_t drawn_ = 0, skipped_ = 0, drawnInAreas_ = 0;
};

}  // namespace engine
