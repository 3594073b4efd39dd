/*
 * Gives a launch velocity by treating the height difference as extra level distance, so that one
 * speed formula serves targets above and below.
 */
#include "game/combat/weapons/ballistic_vel.h"

#include <cmath>

namespace game {

std::optional<engine::Vector3> BallisticVel(engine::Vector3 launch, engine::Vector3 target, float elevationDegrees,
                                            float gravity, bool absoluteReach) {
  engine::Vector3 d{target.x - launch.x, 0, target.z - launch.z};
  const float D = d.magnitude();
  const float h = target.y - launch.y;
  const float a = elevationDegrees * 0.017453292f;
  // The negated comparison also rejects NaN, which fails every comparison.
  if (!(D > 0) || !std::isfinite(D)) return std::nullopt;  // under the launch point: no direction
  const float tanA = std::tan(a);
  d.y = D * tanA;
  // At 45°, a target 10 away and 5 higher gives a reach of 15; with gravity 10, squared is 150 and
  // the speed about 12.2.
  const float reach = absoluteReach ? std::fabs(D + h / tanA) : D + h / tanA;
  const float squared = reach * gravity / std::sin(2 * a);
  if (!(squared > 0) || !std::isfinite(squared)) return std::nullopt;
  const engine::Vector3 velocity = d.normalized() * std::sqrt(squared);
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return std::nullopt;
  return velocity;
}

}  // namespace game
