#pragma once
// The free-place search: where a building without a position of its own goes in the shown
// territory. One search, carried by the map, the home base's build side, the Inventor and the
// multiplayer garrison, which differ only in whose lists they pass and what they log.
//
// - A candidate is free of the standing buildings when no building other than a Mine lies closer
//   than 3.5 on both the x and the z axis (exactly 3.5 does not block; height plays no part).
// - NearestFreeCell: the ray from the main camera through the middle of its view meets the ground
//   collider (no length limit); the cells are sorted by straight-line distance from that point,
//   nearest first and stable, and the sorted order replaces the caller's list. The first free cell
//   whose ground check passes gives its own position. No hit, or no such cell: nothing.
// - NearestFreePathPoint, for a Mine: the same ray and sort over the path points; the first free
//   point gives (x, 0.01, z). No ground check.
// Callers log their own failure message and take the zero vector for nothing.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game::free_place_search {

inline constexpr float kClearance = 3.5f;

struct StandingBuilding {
  engine::Vector3 position;
  bool isMine = false;
};

using Places = std::vector<engine::Ref<engine::GameObject>>;

// The player's buildings as the search reads them (a building without a Tower counts as no Mine).
std::vector<StandingBuilding> StandingBuildings(const Places& buildings);

bool DistanceFromDefIsOK(const std::vector<StandingBuilding>& buildings, engine::Vector3 candidate);

// The ground point in the middle of the main camera's view; nothing without a camera, ground or hit.
std::optional<engine::Vector3> ViewCentreOnGround(const engine::Collider* ground);

// Sorts the places by distance from the point, nearest first, stable; gone places go last.
void SortByDistance(Places& places, engine::Vector3 from);

// groundCheck is given a free cell's position and says whether a building may stand there.
std::optional<engine::Vector3> NearestFreeCell(Places& cells, const std::vector<StandingBuilding>& buildings,
                                               const engine::Collider* ground,
                                               const std::function<bool(engine::Vector3)>& groundCheck);
std::optional<engine::Vector3> NearestFreePathPoint(Places& pathPoints, const std::vector<StandingBuilding>& buildings,
                                                    const engine::Collider* ground);

}  // namespace game::free_place_search
