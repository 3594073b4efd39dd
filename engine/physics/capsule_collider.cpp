/*
 * Builds a world capsule as a core segment with a radius, both measured after the object's scale,
 * and reports the fields that decide when the base class remakes it.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace engine {

void CapsuleCollider::Fields(FieldList<CapsuleCollider>& f) {
  REDOUBT_FIELD(f, center);
  REDOUBT_FIELD(f, radius);
  REDOUBT_FIELD(f, height);
  REDOUBT_FIELD(f, direction);
}

REDOUBT_COMPONENT_DERIVED(CapsuleCollider, Collider)

shapes::Shape CapsuleCollider::WorldShape() const {
  Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  // A direction outside 0 to 2 falls back to y.
  int along = direction >= 0 && direction <= 2 ? direction : 1;
  // The radius follows the larger of the two cross-wise scale factors, the length the axis' own.
  float crossScale = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != along) crossScale = std::fmax(crossScale, m.MultiplyVector(unit[i]).magnitude());
  Vector3 axis = m.MultiplyVector(unit[along]);
  float r = std::fabs(radius) * crossScale;
  // The core's half length leaves out the round end: height 2 and radius 0.5 at scale 1 give 0.5.
  // When the height is no more than the diameter it clamps to 0, leaving a sphere.
  float halfCore = std::fmax(std::fabs(height) * 0.5f * axis.magnitude() - r, 0.0f);
  Vector3 c = m.MultiplyPoint3x4(center);
  Vector3 u = axis.normalized();
  return shapes::Shape::Capsule(c - u * halfCore, c + u * halfCore, r);
}

bool CapsuleCollider::GetShapeFields(ShapeFields& out) const {
  out = {center.x, center.y, center.z, radius, height, float(direction)};
  return true;
}

}  // namespace engine
