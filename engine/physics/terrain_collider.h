#pragma once
// The collider of a terrain: the surface of the Terrain component on the same object, solid below.
// Without a Terrain beside it, it touches nothing.
#include "engine/physics/collider.h"

namespace engine {

class TerrainCollider : public Collider {
 public:
  shapes::Shape WorldShape() const override;
};

}  // namespace engine
