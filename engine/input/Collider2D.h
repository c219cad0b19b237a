#pragma once
// 2D colliders for touch tests, and the query for every collider at a world point.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassRegistry.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset;  // centre, in the object's local space
  // Whether the world point lies inside (edges included).
  virtual bool overlapPoint(Vec2 world) const = 0;
};

// A rectangle of `size` (local units) centred on `offset`; turns and scales with its object.
class BoxCollider2D : public Collider2D {
 public:
  // --- scene data ----------------------------------------------------------------------------
  Vec2 size{1, 1};

  // --- operations ----------------------------------------------------------------------------
  bool overlapPoint(Vec2 world) const override;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<BoxCollider2D>& c);
};

// A circle of `radius` (local units, scaled by the larger axis) centred on `offset`.
class CircleCollider2D : public Collider2D {
 public:
  // --- scene data ----------------------------------------------------------------------------
  float radius = 0.5f;

  // --- operations ----------------------------------------------------------------------------
  bool overlapPoint(Vec2 world) const override;

  // --- describe ------------------------------------------------------------------------------
  static void describe(ClassBuilder<CircleCollider2D>& c);
};

namespace Physics2D {
// Every enabled collider on an active object that contains the point, in creation order.
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point);
}  // namespace Physics2D

}  // namespace engine
