/*
 * Answers which colliders contain a world point: each shape tests itself with its object's world
 * matrix, and the query runs that test over the world's live components.
 */
#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"

namespace engine {

bool BoxCollider2D::overlapPoint(Vec2 world) const {
  const Affine2D m = transform().worldMatrix();
  // Scaled to nothing on an axis: no area (and no inverse; inverse() would give the identity).
  if (m.a * m.d - m.b * m.c == 0) return false;
  // In local space the box is upright, so turning and scaling need no further handling; size (2,
  // 1) accepts x within 1 and y within 0.5 of the centre.
  const Vec2 local = m.inverse().apply(world) - offset;
  return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

void BoxCollider2D::describe(ClassBuilder<BoxCollider2D>& c) {
  c.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
  const Affine2D m = transform().worldMatrix();
  const Vec2 centre = m.apply(offset);
  const Vec2 s = m.scale();
  // Radius 0.5 at scale (2, 1) gives 1: the circle stays round under uneven scaling.
  const float r = radius * std::max(s.x, s.y);
  if (r <= 0) return false;
  return (world - centre).length() <= r;
}

void CircleCollider2D::describe(ClassBuilder<CircleCollider2D>& c) {
  c.field("radius", &CircleCollider2D::radius).field("offset", &CircleCollider2D::offset);
}

namespace Physics2D {
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point) {
  std::vector<Collider2D*> hits;
  for (const Handle<Component>& h : world.liveComponents()) {
    auto* c = componentAs<Collider2D>(h.get());
    if (c && c->isActiveAndEnabled() && c->overlapPoint(point)) hits.push_back(c);
  }
  return hits;
}
}  // namespace Physics2D

}  // namespace engine
