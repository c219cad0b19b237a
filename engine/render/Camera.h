#pragma once
// An orthographic camera looking at the world's x–y plane, centred on its object.
//
// The visible world height is 2 × orthographicSize; the width follows the screen's aspect. World
// y points up, screen y down. The main camera (see `main`) draws the world sprites and clears the
// frame with its background colour.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Camera : public Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  float orthographicSize = 9.6f;   // half the visible world height, world units
  Color backgroundColor = Color::black();
  float depth = 0;                 // lower depth wins `main`
  bool isMain = false;             // marked as the main camera (wins over depth)

  // --- operations ----------------------------------------------------------------------------
  // Screen pixels (of the present screen) to the world point on the camera's plane (z = 0).
  Vec3 screenToWorld(Vec2 screenPx) const;
  Vec2 worldToScreen(Vec3 world) const;
  // The same for a given screen size (tests, layout).
  Vec3 screenToWorld(Vec2 screenPx, Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world, Vec2 screen) const;
  // Screen pixels per world unit on a screen of that height.
  float pixelsPerUnit(float screenHeight) const { return screenHeight / (2 * orthographicSize); }

  // Called after the frame has been drawn and before it is shown (a capture reads the finished
  // frame there). Returns an id for removeAfterRender. Callbacks may add or remove callbacks.
  int addAfterRender(std::function<void()> callback);
  void removeAfterRender(int id);
  // Runs the callbacks (the render system's after-render stage).
  void runAfterRender();
  // A callback will read the next frame: it is drawn even when nothing on screen changed, or
  // when only the frames something reads are drawn. Cleared once the callbacks have run.
  void requestDrawnFrame() { drawnFrameRequested_ = true; }
  bool drawnFrameRequested() const { return drawnFrameRequested_; }

  // The enabled camera on an active object marked main, else the one with the lowest depth
  // (the first made on a tie); null when there is none.
  static Camera* main(const World& world);
  static Camera* main();  // of World::current()

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<Camera>& c);

 private:
  // --- run-time state ------------------------------------------------------------------------
  std::vector<std::pair<int, std::function<void()>>> afterRender_;
  int nextId_ = 1;
  bool drawnFrameRequested_ = false;
};

}  // namespace engine
