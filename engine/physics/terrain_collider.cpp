/*
 * Supplies the height field of the Terrain found through GetComponent, or an empty shape that
 * nothing hits when there is none.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/terrain.h"

namespace engine {

REDOUBT_COMPONENT_DERIVED(TerrainCollider, Collider)

shapes::Shape TerrainCollider::WorldShape() const {
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain) return {};
  return shapes::Shape::Height(terrain->heightField(), terrain->GetPosition());
}

}  // namespace engine
