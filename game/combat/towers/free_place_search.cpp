/*
 * Both searches take the same path: project the middle of the view onto the ground, reorder the
 * caller's list around that point, then walk it and stop at the first entry that passes. The
 * standing buildings come in as a snapshot of positions and Mine flags, so a caller has to build
 * it again after a building moves.
 */
#include "game/combat/towers/free_place_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "game/combat/towers/tower.h"

namespace game::free_place_search {

namespace {
// Serves as the unlimited ray length and as the distance of a gone place.
constexpr float kFar = std::numeric_limits<float>::infinity();
}  // namespace

std::vector<StandingBuilding> StandingBuildings(const Places& buildings) {
  std::vector<StandingBuilding> standing;
  for (const auto& building : buildings) {
    if (!building) continue;
    const Tower* tower = building->GetComponent<Tower>();
    standing.push_back({building->transform()->position(), tower && tower->towerType == TOWER_TYPES::TOWER8});
  }
  return standing;
}

bool DistanceFromDefIsOK(const std::vector<StandingBuilding>& buildings, engine::Vector3 candidate) {
  for (const StandingBuilding& b : buildings)
    if (std::fabs(candidate.x - b.position.x) < kClearance && std::fabs(candidate.z - b.position.z) < kClearance &&
        !b.isMine)
      return false;
  return true;
}

std::optional<engine::Vector3> ViewCentreOnGround(const engine::Collider* ground) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !ground) return std::nullopt;
  engine::RaycastHit hit;
  if (!ground->Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0}), hit, kFar)) return std::nullopt;
  return hit.point;
}

void SortByDistance(Places& places, engine::Vector3 from) {
  auto distance = [from](const engine::Ref<engine::GameObject>& place) {
    return place ? engine::Vector3::Distance(from, place->transform()->position()) : kFar;
  };
  // Two gone places both measure infinity and so compare as equal, which keeps the ordering valid
  // for the sort.
  std::stable_sort(places.begin(), places.end(),
                   [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

std::optional<engine::Vector3> NearestFreeCell(Places& cells, const std::vector<StandingBuilding>& buildings,
                                               const engine::Collider* ground,
                                               const std::function<bool(engine::Vector3)>& groundCheck) {
  const std::optional<engine::Vector3> centre = ViewCentreOnGround(ground);
  if (!centre) return std::nullopt;
  SortByDistance(cells, *centre);
  for (const auto& cell : cells) {
    if (!cell) continue;
    const engine::Vector3 position = cell->transform()->position();
    // The clearance test runs first, so groundCheck is called just for cells clear of buildings.
    // An empty groundCheck counts as passed.
    if (DistanceFromDefIsOK(buildings, position) && (!groundCheck || groundCheck(position))) return position;
  }
  return std::nullopt;
}

std::optional<engine::Vector3> NearestFreePathPoint(Places& pathPoints, const std::vector<StandingBuilding>& buildings,
                                                    const engine::Collider* ground) {
  const std::optional<engine::Vector3> centre = ViewCentreOnGround(ground);
  if (!centre) return std::nullopt;
  SortByDistance(pathPoints, *centre);
  for (const auto& point : pathPoints) {
    if (!point) continue;
    const engine::Vector3 position = point->transform()->position();
    // The fixed height replaces the waypoint's own; clearance is unaffected, as it ignores height.
    if (DistanceFromDefIsOK(buildings, position)) return engine::Vector3{position.x, 0.01f, position.z};
  }
  return std::nullopt;
}

}  // namespace game::free_place_search
