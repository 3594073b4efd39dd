/*
 * Calls Run on its mover from Start, so the mover's path and start waypoint must be set before
 * then.
 */
#include "game/combat/scenery/fish_follow_path_script.h"

#include "engine/object/type_registry.h"
#include "game/combat/paths/waypoints_mover.h"

namespace game {

void FishFollowPathScript::Fields(engine::FieldList<FishFollowPathScript>& f) { REDOUBT_FIELD(f, waypointsMover); }

void FishFollowPathScript::Start() {
  if (waypointsMover) waypointsMover->Run();
}

REDOUBT_COMPONENT(FishFollowPathScript)

}  // namespace game
