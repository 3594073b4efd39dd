// The Inventor's waypoints: free points, the waypoint objects of its path, the detours round
// buildings, the waypoint names and the walk from one block to another along the help paths.
#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/services/log.h"
#include "fmt/format.h"
#include "game/base/inventor/building_detour.h"
#include "game/base/inventor/help_path.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/inventor/outline_points.h"
#include "game/base/inventor/polygon_block.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kAtHelpPath = 0.3f;
// Whether the point lies in the box on x and z, edges included. The walker's points stand at
// height 0, under the raised base boxes, so only the footprint is compared.
bool InFootprint(const engine::Bounds& box, Vector3 point) {
  const Vector3 lo = box.min(), hi = box.max();
  return point.x >= lo.x && point.x <= hi.x && point.z >= lo.z && point.z <= hi.z;
}

}  // namespace

bool InventorMovement::ValidNewPoint(Vector3 point) const {
  for (const engine::Ref<engine::GameObject>& building : towers) {
    const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
    if (!tower || tower->towerType == TOWER_TYPES::TOWER8 || !tower->twBase) continue;
    const engine::Collider* base = tower->twBase->GetComponent<engine::Collider>();
    if (base && InFootprint(base->bounds(), point)) return false;
  }
  return true;
}

Vector3 InventorMovement::FindRandomPoint(int blockIndex) const {
  return areas.FindRandomPoint(blockIndex, [this](Vector3 p) { return ValidNewPoint(p); });
}

std::vector<engine::Ref<engine::GameObject>>& InventorMovement::Waypoints() {
  // Without its holder the path lives on the Inventor alone.
  return path ? path->Waypoints : ownWaypoints_;
}

engine::GameObject* InventorMovement::CreateWaypoint(Vector3 position) {
  engine::GameObject* waypoint =
      engine::GameObject::Create("Waypoint", path ? path->transform() : static_cast<engine::Transform*>(nullptr));
  waypoint->transform()->SetPosition({position.x, 0, position.z});
  return waypoint;
}

void InventorMovement::ClearWaypoints() {
  std::vector<engine::Ref<engine::GameObject>>& points = Waypoints();
  for (const engine::Ref<engine::GameObject>& point : points)
    if (point) engine::Destroy(point.get());
  points.clear();
  nextWayPoint = nullptr;
}

void InventorMovement::LayOut(std::vector<Vector3> points, bool detours) {
  ClearWaypoints();
  std::vector<engine::Ref<engine::GameObject>>& list = Waypoints();
  for (Vector3 p : points) list.push_back(CreateWaypoint(p));
  if (detours) {
    BuildingCorrectors();
    UpdateWaypointNames();
  }
  HeadForSecond(false);
}

void InventorMovement::HeadForSecond(bool step) {
  const std::vector<engine::Ref<engine::GameObject>>& list = Waypoints();
  nextWayPoint = list.size() > 1 ? list[1] : engine::Ref<engine::GameObject>();
  if (step) Go();
}

void InventorMovement::BuildingCorrectors() {
  std::vector<engine::Ref<engine::GameObject>>& list = Waypoints();
  std::erase_if(list, [](const engine::Ref<engine::GameObject>& p) { return !p; });
  size_t i = 0;
  while (i + 1 < list.size()) {
    const Vector3 a = list[i]->transform()->position(), b = list[i + 1]->transform()->position();
    if (const std::optional<Vector3> corner = BuildingDetour(a, b, BuildCorr))
      list.insert(list.begin() + std::ptrdiff_t(i) + 1, CreateWaypoint(*corner));  // the new leg is examined next
    else
      ++i;
    if (list.size() >= size_t(kMaxWaypointsForDetours)) break;
  }
}

void InventorMovement::UpdateWaypointNames() {
  std::vector<engine::Ref<engine::GameObject>>& list = Waypoints();
  for (size_t k = 0; k < list.size(); ++k)
    if (engine::GameObject* point = list[k].get(); point && IsMatchPattern(point->name()))
      point->SetName(fmt::format("Waypoint{:03}", k + 1));
}

bool InventorMovement::IsMatchPattern(const std::string& name) { return name.starts_with("Waypoint"); }

void InventorMovement::SetChangeBlockPath() {
  ClearWaypoints();
  if (!helpPath) {
    engine::LogException(engine::GameError("U3joKcbPov - Help Path for Inventor is null."));
    return;
  }
  const HelpPath* walkway = nullptr;
  bool forwards = false;
  if (helpPath->size() >= 2 && polygonBlock) {
    const int p = (*helpPath)[0], q = (*helpPath)[1];
    forwards = p == currentBlock;
    if (forwards || q == currentBlock) walkway = polygonBlock->HelpPathNamed(PolygonBlock::PairName(p, q));
  }
  if (!walkway) {
    engine::LogException(engine::GameError("iAzKQMglQ3 - Problem with setting inventor's help path."));
    return;
  }
  std::vector<Vector3> points = OutlinePoints(walkway->helpPoints, false);
  if (!forwards) std::reverse(points.begin(), points.end());
  const Vector3 here = transform()->position();
  if (!points.empty() && Vector3::Distance(here, points.front()) < kAtHelpPath) {
    // At the help path's entry: along it, and the walk is in the block at its other end.
    LayOut(points, false);
    currentBlock = forwards ? (*helpPath)[1] : (*helpPath)[0];
    helpPath->erase(helpPath->begin(), helpPath->begin() + 2);
    onHelpPath = true;
    endOfHelpPath = Waypoints().back();
  } else {
    // First to the entry; the walk comes back here at the end of this leg.
    LayOut({here, points.empty() ? here : points.front()}, true);
  }
  Go();
  if (nextWayPoint) rotateTarget = nextWayPoint->transform()->position();
  rotated = LookPosition(rotateTarget);
}

}  // namespace game
