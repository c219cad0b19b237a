#pragma once
// Sizes an orthographic camera for the screen's shape so that the design's width, height or both
// stay in view.
//
// The size that shows the design height exactly is _baseHeight ÷ _pixelPerUnit ÷ 2 (9.6 for the
// design's 1280 × 1920 at 100 px a unit). With aspect = screen height ÷ width and the design's
// aspect _baseHeight ÷ _baseWidth:
//   Height  the base size (the design height fills the screen; the sides may be cut on a tall one)
//   Width   base size × aspect ÷ design aspect (the design width fills the screen)
//   Both    Height on screens wider than the design, Width on taller ones: nothing of the design
//           is ever cut off, and the extra room shows what lies around it.
// The size is set when the object is created, every frame while _isAlwaysUpdate is on (a desktop
// window being resized), and by OnValidate (settings changed); an unchanged aspect is skipped.
//
// Scene fields: _camera (default: the camera on this object), _baseType (0 Both, 1 Width,
// 2 Height), _baseWidth, _baseHeight, _pixelPerUnit, _isAlwaysUpdate. Message: OnValidate.
//
//   { "type": "CameraSizeUpdater", "_baseType": 0, "_isAlwaysUpdate": true }
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/Camera.h"

namespace game {

class CameraSizeUpdater : public engine::Component {
 public:
  enum class BaseType { Both = 0, Width = 1, Height = 2 };

  // --- scene data ----------------------------------------------------------------------------
  engine::Handle<engine::Camera> _camera;  // taken from this object when first needed
  BaseType _baseType = BaseType::Both;
  float _baseWidth = 1280;    // design px
  float _baseHeight = 1920;   // design px
  float _pixelPerUnit = 100;  // design px per world unit
  bool _isAlwaysUpdate = false;

  // --- run-time state ------------------------------------------------------------------------
  float _currentAspect = 0;   // the aspect (height ÷ width) the size was last set for

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override { UpdateCameraSize(); }
  void update() override {
    if (_isAlwaysUpdate) UpdateCameraSize();
  }

  // --- messages ------------------------------------------------------------------------------
  // Settings changed: sets the size again even for the same aspect.
  void OnValidate();

  // --- operations ----------------------------------------------------------------------------
  // The orthographic size for a screen of that aspect (height ÷ width).
  float sizeFor(float aspect) const;
  // Sets the camera's size for the present screen, unless its aspect is the one last handled.
  void UpdateCameraSize();

  // The float comparison that decides "the same aspect": |a − b| < max(1e-6 × max(|a|, |b|),
  // 8 × the smallest positive float).
  static bool approximately(float a, float b);

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<CameraSizeUpdater>& c);
};

}  // namespace game
