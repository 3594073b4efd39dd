/*
 * Turns the local centre and size into a world box by sending each local axis through the object's
 * matrix, and reports the six numbers that Collider::Place compares to decide on a remake.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace engine {

void BoxCollider::Fields(FieldList<BoxCollider>& f) {
  REDOUBT_FIELD(f, center);
  REDOUBT_FIELD(f, size);
}

REDOUBT_COMPONENT_DERIVED(BoxCollider, Collider)

shapes::Shape BoxCollider::WorldShape() const {
  Matrix4x4 m = transform()->localToWorldMatrix();
  Quaternion rotation = transform()->rotation();
  const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 axes[3], half;
  for (int i = 0; i < 3; ++i) {
    Vector3 column = m.MultiplyVector(unit[i]);
    float stretch = column.magnitude();
    // An axis scaled to almost nothing has no usable direction, so the rotation supplies one.
    axes[i] = stretch > 1e-6f ? column / stretch : rotation * unit[i];
    // Size 2 under scale 3 gives a half of 3; a negative size counts as positive.
    half[i] = std::fabs(size[i]) * 0.5f * stretch;
  }
  return shapes::Shape::Box(m.MultiplyPoint3x4(center), axes, half);
}

bool BoxCollider::GetShapeFields(ShapeFields& out) const {
  out = {center.x, center.y, center.z, size.x, size.y, size.z};
  return true;
}

}  // namespace engine
