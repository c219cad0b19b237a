/*
 * Converts between parent-relative and world placement by walking the owner's parent chain on each
 * call. Nothing is cached, so a change to a parent shows in the next read. x and y go through 2D
 * matrices, while z and rotation are plain sums that scale does not touch.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Affine2D Transform::localMatrix() const {
  return Affine2D::trs(localPosition.xy(), localRotation, {localScale.x, localScale.y});
}

Affine2D Transform::worldMatrix() const {
  Affine2D m = localMatrix();
  // Each parent multiplies on the left, so a point passes through the object's own matrix first
  // and the root's last.
  for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform.localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  const Vec2 p = worldMatrix().apply({0, 0});
  float z = localPosition.z;
  for (GameObject* q = owner_.parent(); q; q = q->parent()) z += q->transform.localPosition.z;
  return {p.x, p.y, z};
}

void Transform::setPosition(Vec3 world) {
  GameObject* parent = owner_.parent();
  if (!parent) {
    localPosition = world;
    return;
  }
  const Vec2 local = parent->transform.worldMatrix().inverse().apply(world.xy());
  localPosition = {local.x, local.y, world.z - parent->transform.position().z};
}

float Transform::rotation() const {
  float r = localRotation;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform.localRotation;
  return r;
}

void Transform::setRotation(float worldDegrees) {
  const GameObject* parent = owner_.parent();
  localRotation = worldDegrees - (parent ? parent->transform.rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const { return worldMatrix().scale(); }

}  // namespace engine
