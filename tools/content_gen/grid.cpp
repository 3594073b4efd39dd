// The build grid: a cell every 4 units over the base, except where a path runs, and the pub's
// ground near the castle.
#include <algorithm>
#include <stdexcept>

#include "tools/content_gen/layout.h"

namespace content {
namespace {

double PathDistance(const TerritoryLayout& plan, P2 p) {
  double best = 1e300;
  for (const PathPlan& path : plan.paths) best = std::min(best, DistanceToPolyline(p, path.polyline));
  return best;
}

bool HasCell(const std::vector<P2>& cells, P2 p) {
  return std::any_of(cells.begin(), cells.end(), [&](P2 c) { return Distance(c, p) < 1e-6; });
}

}  // namespace

void PlanCells(TerritoryLayout& plan, SeededRandom& rng, const EventBaseInput* eventBase) {
  for (double x = kCellStep; x <= plan.cellMaxX; x += kCellStep)
    for (double z = plan.cellMinZ; z <= plan.cellMaxZ; z += kCellStep)
      if (PathDistance(plan, {x, z}) >= kPathClearance) plan.cells.push_back({x, z});

  if (eventBase)
    for (P2 p : eventBase->towerPositions)
      if (!HasCell(plan.cells, p)) throw std::runtime_error("an event base position lost its cell to a path");

  // The pub takes four cells of the first two columns, as near as they come to a spot beside the
  // castle; a seeded nudge varies the side.
  double want = plan.castle.z + (rng.Chance(0.5) ? 10 : -10);
  std::vector<P2> spots;
  for (double z = plan.cellMinZ; z + kCellStep <= plan.cellMaxZ; z += kCellStep) {
    P2 spot{kCellStep * 1.5, z + kCellStep / 2};
    bool free = true;
    for (double dx : {-2.0, 2.0})
      for (double dz : {-2.0, 2.0}) free = free && HasCell(plan.cells, spot + P2{dx, dz});
    if (free) spots.push_back(spot);
  }
  if (spots.empty()) throw std::runtime_error("no room for the pub");
  std::stable_sort(spots.begin(), spots.end(), [&](P2 a, P2 b) { return std::abs(a.z - want) < std::abs(b.z - want); });
  plan.pub = spots.front();
  plan.cells.erase(
      std::remove_if(plan.cells.begin(), plan.cells.end(),
                     [&](P2 c) { return std::abs(c.x - plan.pub.x) < 3 && std::abs(c.z - plan.pub.z) < 3; }),
      plan.cells.end());
}

}  // namespace content
