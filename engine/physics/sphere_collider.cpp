/*
 * Places the sphere in the world by passing its centre through the transform and scaling its
 * radius.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace engine {

void SphereCollider::Fields(FieldList<SphereCollider>& f) {
  REDOUBT_FIELD(f, center);
  REDOUBT_FIELD(f, radius);
}

REDOUBT_COMPONENT_DERIVED(SphereCollider, Collider)

shapes::Shape SphereCollider::WorldShape() const {
  Vector3 s = transform()->lossyScale();
  // Signs are dropped so mirrored objects keep a positive radius: scale (1, -3, 2) turns 0.5 into
  // 1.5.
  float scale = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
  return shapes::Shape::Sphere(transform()->TransformPoint(center), std::fabs(radius) * scale);
}

bool SphereCollider::GetShapeFields(ShapeFields& out) const {
  out = {center.x, center.y, center.z, radius};
  return true;
}

}  // namespace engine
