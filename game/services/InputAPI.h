#pragma once
// Touch queries and 2D hit tests under a screen point. Touch number `button` is the touch at
// that index of the present frame's touches, counted from 0 (with multi-touch off, as the game
// runs, only the primary touch is there).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Collider2D.h"
#include "game/services/InputType.h"

namespace game::ZumoAPI {

// What a hit test found: the collider (null for the empty hit) and where.
struct RaycastHit2D {
  engine::Collider2D* collider = nullptr;
  engine::Vec2 point;   // the world point tested
  engine::Vec2 normal;  // a zero-length cast has none: always 0
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class InputAPI {
 public:
  // True when touch number `button` exists and went down in this frame.
  static bool CheckInputBegin(int button);
  // Screen position (pixels, y down) of the first touch, whatever `button` is; ask only while a
  // touch is down.
  static engine::Vec2 GetInputPos(int button);
  // True when touch number `button` exists and went up (ended) in this frame; false when it
  // does not exist.
  static bool CheckInputCancel(int button);
  // The phase of touch number `button`; None when it does not exist.
  static InputType GetCurrentInputType(int button);

  // The screen point through the main camera, then every collider that contains it.
  // The first hit, or the empty hit.
  static RaycastHit2D SearchHitWithVec2(engine::Vec2 v2pos);
  // The first hit whose object carries `tag`. Our objects carry no tags of their own: every
  // object carries "Untagged".
  static RaycastHit2D SearchHitWithVec2(engine::Vec2 v2pos, const std::string& tag);
  // The first hit whose object has a T and lies on layer `layer_sName` ("" for any layer).
  // Our objects all lie on the one default layer, "Default".
  template <class T>
  static RaycastHit2D SearchHitWithVec2_IncludingComponent(engine::Vec2 v2pos, const std::string& layer_sName);

  // The tag every object carries and the layer every object lies on.
  static constexpr const char* kUntagged = "Untagged";
  static constexpr const char* kDefaultLayer = "Default";

 private:
  static std::vector<RaycastHit2D> hitsAt(engine::Vec2 v2pos);
};

template <class T>
RaycastHit2D InputAPI::SearchHitWithVec2_IncludingComponent(engine::Vec2 v2pos, const std::string& layer_sName) {
  for (const RaycastHit2D& hit : hitsAt(v2pos)) {
    const bool onLayer = layer_sName.empty() || layer_sName == kDefaultLayer;
    if (onLayer && hit.collider->gameObject().getComponent<T>()) return hit;
  }
  return {};
}

}  // namespace game::ZumoAPI
