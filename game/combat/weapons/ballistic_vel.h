#pragma once
// The launch velocity of a lobbed bomb, shared by the Howitzer and the artillery. From the launch
// point s toward the target t at the elevation (degrees), g the length of the physics gravity:
// d = the level offset to the target, D its length, h = t.y − s.y, a the angle in radians,
// D′ = D + h / tan a, speed = √(D′ g / sin 2a), along d raised by a. Nothing (no velocity) when
// the target stands under the launch point (D = 0), or D′ g / sin 2a or the speed is not a
// positive finite number (a target too far below for the angle, an angle of 0° or 90°); so no
// NaN reaches a bomb. With absoluteReach the root takes |D′| instead (Vodo Zod's throw, which so
// reaches a point far below too).
#include <optional>

#include "engine/math/vector.h"

namespace game {

std::optional<engine::Vector3> BallisticVel(engine::Vector3 launch, engine::Vector3 target, float elevationDegrees,
                                            float gravity, bool absoluteReach = false);

}  // namespace game
