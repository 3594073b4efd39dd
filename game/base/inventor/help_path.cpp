/*
 * Lists the walkway's four fields for the component registry and leaves turning its point objects
 * into positions to OutlinePoints, which gets the isClosed flag.
 */
#include "game/base/inventor/help_path.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/base/inventor/outline_points.h"

namespace game {

REDOUBT_COMPONENT(HelpPath)

void HelpPath::Fields(engine::FieldList<HelpPath>& f) {
  REDOUBT_FIELD(f, helpPoints);
  REDOUBT_FIELD(f, Color);
  REDOUBT_FIELD(f, isClosed);
  REDOUBT_FIELD(f, indexers);
}

std::vector<engine::Vector3> HelpPath::GetPoints() const { return OutlinePoints(helpPoints, isClosed); }

}  // namespace game
