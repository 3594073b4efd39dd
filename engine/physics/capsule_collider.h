#pragma once
// A capsule collider: a cylinder with half-sphere ends, `height` long from end to end along the
// object's axis `direction` (0 x, 1 y, 2 z), around `center` in the object's frame.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  static void Fields(FieldList<CapsuleCollider>& f);

  shapes::Shape WorldShape() const override;

 protected:
  bool GetShapeFields(ShapeFields& out) const override;
};

}  // namespace engine
