/*
 * Derives an orthographic size from the screen's height-to-width ratio and writes it to the camera
 * when that ratio changes. `_currentAspect` is the gate: UpdateCameraSize compares against it, and
 * OnValidate clears it to force a new pass.
 */
#include "game/services/CameraSizeUpdater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace game {

bool CameraSizeUpdater::approximately(float a, float b) {
  // The denormal term keeps the tolerance above zero, so two zeros still pass the strict
  // comparison below.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

float CameraSizeUpdater::sizeFor(float aspect) const {
  const float baseSize = _baseHeight / _pixelPerUnit * 0.5f;
  const float baseAspect = _baseHeight / _baseWidth;
  const float widthKept = baseSize * aspect / baseAspect;
  switch (_baseType) {
    case BaseType::Height:
      return baseSize;
    case BaseType::Width:
      return widthKept;
    case BaseType::Both:
    default:
      // With the default design aspect of 1.5, a 1920 × 1080 screen has aspect 0.5625 and keeps
      // 9.6; a 1080 × 2340 screen has 2.167 and gets 9.6 × 2.167 ÷ 1.5 = 13.87.
      return baseAspect > aspect ? baseSize : widthKept;
  }
}

void CameraSizeUpdater::UpdateCameraSize() {
  const engine::Vec2 screen = engine::screenSize(world());
  const float aspect = screen.y / screen.x;
  if (approximately(aspect, _currentAspect)) return;
  // Recorded even when no camera is found, so a camera supplied later is sized once the aspect
  // changes or OnValidate runs.
  _currentAspect = aspect;
  if (!_camera) _camera = getComponent<engine::Camera>();
  if (engine::Camera* camera = _camera.get()) camera->orthographicSize = sizeFor(_currentAspect);
}

void CameraSizeUpdater::OnValidate() {
  // No real screen has aspect 0, so the comparison cannot skip this pass.
  _currentAspect = 0;
  UpdateCameraSize();
}

void CameraSizeUpdater::describe(engine::ClassBuilder<CameraSizeUpdater>& c) {
  c.field("_camera", &CameraSizeUpdater::_camera)
      .field("_baseType", &CameraSizeUpdater::_baseType)
      .field("_baseWidth", &CameraSizeUpdater::_baseWidth)
      .field("_baseHeight", &CameraSizeUpdater::_baseHeight)
      .field("_pixelPerUnit", &CameraSizeUpdater::_pixelPerUnit)
      .field("_isAlwaysUpdate", &CameraSizeUpdater::_isAlwaysUpdate)
      .message("OnValidate", &CameraSizeUpdater::OnValidate);
}

}  // namespace game
