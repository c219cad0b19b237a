#pragma once
// Position, rotation (degrees about the axis out of the screen) and scale of an object,
// relative to its parent. World values are computed through the parent chain on demand.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise as seen on screen
  Vec3 localScale{1, 1, 1};

  // Local-to-world matrix (x and y; z is carried along for ordering only).
  Affine2D localMatrix() const;
  Affine2D worldMatrix() const;

  Vec3 position() const;                 // world position
  void setPosition(Vec3 world);          // keeps the parent's transform, changes the local one
  float rotation() const;                // world rotation in degrees
  void setRotation(float worldDegrees);
  Vec2 lossyScale() const;

 private:
  GameObject& owner_;
};

}  // namespace engine
