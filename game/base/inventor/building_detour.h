#pragma once
// The corner to walk round first when a building stands in the way of a straight walk, shared by
// the Inventor's paths and the hero's straight steps.
//
// Both points are taken on the ground (height 0). A ray from `from` toward `to`, no longer than
// their distance, cast at the height of the buildings' bodies (1, above the 0.6 where they start),
// against the colliders of the layer "Inventor"; its nearest hit counts. There is no detour when nothing is hit, when
// the hit collider has no rigid body, or when the building on the rigid body's object is a Mine
// (TOWER8), even if another building stands further along. Otherwise, with the hit collider's
// world box (centre C, e its half size along x, used for both axes), the four corners
// (C.x - e, 0, C.z - e), (C.x - e, 0, C.z + e), (C.x + e, 0, C.z - e), (C.x + e, 0, C.z + e) are
// each pushed `buildCorr` further out along the direction from the building's position to the
// corner and ordered by their distance to the hit point on the ground (equal distances keep that order). The
// nearest is the detour; but when the walker already stands at it (closer than 2 to `from`, and the
// angle between to - corner and to - from under 5 degrees) the second nearest is.
#include <optional>

#include "engine/math/vector.h"

namespace game {

std::optional<engine::Vector3> BuildingDetour(engine::Vector3 from, engine::Vector3 to, float buildCorr);

}  // namespace game
