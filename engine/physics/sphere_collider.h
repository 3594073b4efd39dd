#pragma once
// A sphere collider around `center` (in the object's frame). Its radius grows with the largest
// of the object's scale factors.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  static void Fields(FieldList<SphereCollider>& f);

  shapes::Shape WorldShape() const override;

 protected:
  bool GetShapeFields(ShapeFields& out) const override;
};

}  // namespace engine
