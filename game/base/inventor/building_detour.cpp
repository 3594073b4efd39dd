/*
 * Finds a way round a single blocking building by casting one ray along the walk and choosing
 * among the four pushed-out corners of the box it hits. Everything but the ray is reckoned on the
 * ground plane. No state is kept, so a walker has to ask again from each new position.
 */
#include "game/base/inventor/building_detour.h"

#include <algorithm>
#include <array>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/towers/tower.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kInLineDegrees = 5;
constexpr float kAtCornerDistance = 2;
// The buildings' boxes on the layer "Inventor" start 0.6 above the ground (below that the ground
// probes under a building must see only the grid cell), so the way is looked along at this height.
constexpr float kBodyHeight = 1;

Vector3 OnGround(Vector3 p) { return {p.x, 0, p.z}; }

}  // namespace

std::optional<Vector3> BuildingDetour(Vector3 from, Vector3 to, float buildCorr) {
  from = OnGround(from);
  to = OnGround(to);
  const Vector3 way = to - from;
  const float length = way.magnitude();
  // Equal points on the ground leave no direction, and the division by length below needs it above
  // 0.
  if (length <= 0) return std::nullopt;
  engine::RaycastHit hit;
  const Vector3 raised{0, kBodyHeight, 0};
  if (!engine::Physics::Raycast(from + raised, way / length, hit, length, engine::Layers::GetMask({"Inventor"})))
    return std::nullopt;
  if (!hit.rigidbody || !hit.collider) return std::nullopt;
  const Tower* building = hit.rigidbody->gameObject()->GetComponent<Tower>();
  if (building && building->towerType == TOWER_TYPES::TOWER8) return std::nullopt;

  const engine::Bounds box = hit.collider->bounds();
  const Vector3 c = box.center;
  const float e = box.extents.x;
  const Vector3 buildingAt = OnGround(hit.rigidbody->gameObject()->transform()->position());
  const Vector3 hitPoint = OnGround(hit.point);
  std::array<Vector3, 4> corners{Vector3{c.x - e, 0, c.z - e}, Vector3{c.x - e, 0, c.z + e},
                                 Vector3{c.x + e, 0, c.z - e}, Vector3{c.x + e, 0, c.z + e}};
  // With the building at the origin, e = 3 and buildCorr = 1, the corner (3, 0, 3) moves to about
  // (3.71, 0, 3.71).
  for (Vector3& corner : corners) corner = corner + (corner - buildingAt).normalized() * buildCorr;
  std::stable_sort(corners.begin(), corners.end(), [hitPoint](Vector3 a, Vector3 b) {
    return Vector3::Distance(a, hitPoint) < Vector3::Distance(b, hitPoint);
  });
  // A walker already at the nearest corner would otherwise be sent to where it stands and get no
  // further.
  const bool standingAtFirst =
      Vector3::Angle(to - corners[0], way) < kInLineDegrees && Vector3::Distance(from, corners[0]) < kAtCornerDistance;
  return standingAtFirst ? corners[1] : corners[0];
}

}  // namespace game
