/*
 * Turns one blocked ground leg into a single intermediate point, or none when the leg can stay as
 * it is. A ray finds the nearest blocker, its collider's box yields four pushed-out corners, and
 * nearness to the hit picks one. Nothing is kept between calls and one building is handled at a
 * time, so a path past several takes further calls on the new legs.
 */
#include "game/base/inventor/inventor_detour.h"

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
// The buildings' detour boxes keep above 0.5, clear of the ground probes under a building, so the
// ray runs at this height above the leg.
constexpr float kRayHeight = 1;

}  // namespace

std::optional<Vector3> InventorDetour(Vector3 from, Vector3 to, float pushOut) {
  from.y = to.y = 0;
  const Vector3 leg = to - from;
  const float length = leg.magnitude();
  // With equal ends there is no direction, and the division below would be by zero.
  if (length <= 0) return std::nullopt;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from + Vector3{0, kRayHeight, 0}, leg / length, hit, length,
                                engine::Layers::GetMask({"Inventor"})))
    return std::nullopt;
  hit.point.y = 0;
  if (!hit.rigidbody || !hit.collider) return std::nullopt;
  const engine::GameObject* building = hit.rigidbody->gameObject();
  const Tower* tower = building->GetComponent<Tower>();
  if (tower && tower->towerType == TOWER_TYPES::TOWER8) return std::nullopt;

  const engine::Bounds box = hit.collider->bounds();
  const Vector3 c = box.center;
  const float e = box.extents.x;
  const Vector3 at = building->transform()->position();
  std::array<Vector3, 4> corners{Vector3{c.x - e, 0, c.z - e}, Vector3{c.x - e, 0, c.z + e},
                                 Vector3{c.x + e, 0, c.z - e}, Vector3{c.x + e, 0, c.z + e}};
  // The push is diagonal: with box and building both centred on (10, 0, 10), e = 2 and pushOut 1,
  // corner (12, 0, 12) moves to about (12.71, 0, 12.71).
  for (Vector3& corner : corners) corner = corner + (corner - at).normalized() * pushOut;
  std::stable_sort(corners.begin(), corners.end(), [&hit](Vector3 a, Vector3 b) {
    return Vector3::Distance(a, hit.point) < Vector3::Distance(b, hit.point);
  });
  // Without this, a leg that starts at its own detour corner would be sent to that corner again.
  const bool standingAtFirst =
      Vector3::Angle(to - corners[0], leg) < kInLineDegrees && Vector3::Distance(from, corners[0]) < kAtCornerDistance;
  return standingAtFirst ? corners[1] : corners[0];
}

}  // namespace game
