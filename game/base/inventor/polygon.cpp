/*
 * Registers the outline component with its three scene fields and leaves the work on its corners
 * to OutlinePoints, which skips missing ones before closing.
 */
#include "game/base/inventor/polygon.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/base/inventor/outline_points.h"

namespace game {

REDOUBT_COMPONENT(Polygon)

void Polygon::Fields(engine::FieldList<Polygon>& f) {
  REDOUBT_FIELD(f, polygonPoints);
  REDOUBT_FIELD(f, Color);
  REDOUBT_FIELD(f, isClosed);
}

std::vector<engine::Vector3> Polygon::GetPoints() const { return OutlinePoints(polygonPoints, isClosed); }

}  // namespace game
