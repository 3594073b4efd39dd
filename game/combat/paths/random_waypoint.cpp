/*
 * Computes random target points and a drawable outline around the object, both from its world
 * position at the time of the call.
 */
#include "game/combat/paths/random_waypoint.h"

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/services/random.h"

namespace game {

void RandomWaypoint::Fields(engine::FieldList<RandomWaypoint>& f) {
  REDOUBT_FIELD(f, RadiusX);
  REDOUBT_FIELD(f, RadiusY);
  REDOUBT_FIELD(f, Rotation);
}

engine::Vector3 RandomWaypoint::RandomPoint() const {
  const engine::Vector3 centre = transform()->position();
  const float x = engine::Random::insideUnitSphere().x;
  const float z = engine::Random::insideUnitSphere().z;
  return {centre.x + RadiusX * x, centre.y, centre.z + RadiusY * z};
}

std::vector<engine::Vector3> RandomWaypoint::Ellipse() const {
  constexpr float kPi = 3.1415927f;
  const engine::Vector3 centre = transform()->position();
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(Rotation, engine::Vector3::up());
  std::vector<engine::Vector3> points;
  for (int k = 0; k <= 25; ++k) {
    // Steps of 14.4 degrees: k = 5 gives 72. The offset is turned before the centre is added, so
    // the ellipse spins about its own centre.
    const float a = float(k) / 25.0f * 2 * kPi;
    points.push_back(centre + turn * engine::Vector3(RadiusX * std::cos(a), 0, RadiusY * std::sin(a)));
  }
  // Rounding keeps the last angle from landing exactly on the first point; copying it closes the
  // outline.
  points.back() = points.front();
  return points;
}

REDOUBT_COMPONENT(RandomWaypoint)

}  // namespace game
