#pragma once
// Chooses how a canvas scales with the screen: on a screen wider than the canvas's reference
// resolution it scales with the screen's height (match 1), otherwise with its width (match 0),
// so the whole reference layout always fits. At exactly the reference aspect it keeps to width.
//
// The choice is made when the object is created and kept; with _isAlwaysUpdate (a desktop window
// that may be resized across the reference aspect) it is made again every frame.
//
// Scene fields: _isAlwaysUpdate. The canvas scaler is the one on the same object.
//
//   { "type": "CanvasScaler", "referenceResolution": [1280, 1920] }, { "type": "ScaleLimiter" }
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/ClassRegistry.h"
#include "engine/render/CanvasScaler.h"

namespace game {

class ScaleLimiter : public engine::Component {
 public:
  // --- scene data ----------------------------------------------------------------------------
  bool _isAlwaysUpdate = false;                  // choose again every frame

  // --- run-time state ------------------------------------------------------------------------
  engine::Handle<engine::CanvasScaler> scaler;  // the canvas scaler on this object

  // --- hooks ---------------------------------------------------------------------------------
  void awake() override { choose(); }
  void update() override {
    if (_isAlwaysUpdate) choose();
  }

  // --- operations ----------------------------------------------------------------------------
  // The match value for a reference resolution on a screen: 1 when refW ÷ refH < w ÷ h, else 0.
  static float matchFor(engine::Vec2 reference, engine::Vec2 screen);
  // Takes the scaler and sets its match value for the present screen.
  void choose();

  // --- describe ------------------------------------------------------------------------------
  static void describe(engine::ClassBuilder<ScaleLimiter>& c);
};

}  // namespace game
