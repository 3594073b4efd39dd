#pragma once
// A box collider: `size` around `center`, both in the object's own frame, so the box turns and
// scales with its transform.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  static void Fields(FieldList<BoxCollider>& f);

  shapes::Shape WorldShape() const override;

 protected:
  bool GetShapeFields(ShapeFields& out) const override;
};

}  // namespace engine
