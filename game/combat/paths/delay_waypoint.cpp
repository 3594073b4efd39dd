/*
 * Only exposes Delay as a field; Path::GetDelay reads it from the waypoint's object.
 */
#include "game/combat/paths/delay_waypoint.h"

#include "engine/object/type_registry.h"

namespace game {

void DelayWaypoint::Fields(engine::FieldList<DelayWaypoint>& f) { REDOUBT_FIELD(f, Delay); }

REDOUBT_COMPONENT(DelayWaypoint)

}  // namespace game
