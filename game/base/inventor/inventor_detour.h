#pragma once
// The corner the Inventor walks round first when a building stands in the way of one leg of its
// path.
//
// Both points are taken at height 0. A ray from `from` toward `to`, no longer than their distance
// and 1 above the ground (the buildings' boxes on the layer "Inventor" keep above 0.5, clear of the
// ground probes under a building), against the colliders of that layer; its nearest hit counts,
// taken down to the ground. There is no detour when nothing is hit, when
// the hit collider has no rigid body, or when the building on the rigid body's object is a Mine
// (TOWER8), even if another building stands further along. Otherwise, with the hit collider's
// world box (centre C, e its half size along x, used for both axes), the four corners
// (C.x - e, 0, C.z - e), (C.x - e, 0, C.z + e), (C.x + e, 0, C.z - e), (C.x + e, 0, C.z + e) are
// each pushed `pushOut` further out along the direction from the building's position to the
// corner and ordered by their distance to the hit point (equal distances keep that order). The
// nearest is the detour; but when the walker already stands at it (closer than 2 to `from`, and the
// angle between to - corner and to - from under 5 degrees) the second nearest is.
#include <optional>

#include "engine/math/vector.h"

namespace game {

std::optional<engine::Vector3> InventorDetour(engine::Vector3 from, engine::Vector3 to, float pushOut);

}  // namespace game
