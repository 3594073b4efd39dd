#include "tools/content_gen/layout.h"

#include <algorithm>
#include <stdexcept>

namespace content {

TerritoryLayout PlanTerritory(uint64_t seed, const EventBaseInput* eventBase) {
  SeededRandom rng(seed);
  TerritoryLayout plan;
  plan.cellMaxX = kCellStep * rng.Int(7, 9);
  plan.cellMinZ = -kCellStep * rng.Int(3, 5);
  plan.cellMaxZ = kCellStep * rng.Int(5, 7);
  // The castle faces the middle of the base, on a cell row.
  double middle = (plan.cellMinZ + plan.cellMaxZ) / 2;
  double castleZ = kCellStep * double(int(middle / kCellStep)) + kCellStep * rng.Int(-1, 1);
  plan.castle = {-7, castleZ};
  plan.gate = {-1.5, castleZ};

  PlanPaths(plan, rng, eventBase);
  PlanCells(plan, rng, eventBase);
  PlanBlocks(plan, rng);

  // Flat ground: the castle's back, the spawn field and every path, with a margin for scenery
  // that stands at the edge of the base.
  P2 lo{-18, plan.cellMinZ - 12}, hi{plan.cellMaxX + 8, plan.cellMaxZ + 12};
  for (const PathPlan& p : plan.paths)
    for (P2 q : p.polyline) {
      lo = {std::min(lo.x, q.x - 8), std::min(lo.z, q.z - 8)};
      hi = {std::max(hi.x, q.x + 8), std::max(hi.z, q.z + 8)};
    }
  if (eventBase) {
    P2 g = eventBase->gatheringPoint;
    double r = eventBase->gatheringRadius + 4;
    lo = {std::min(lo.x, g.x - r), std::min(lo.z, g.z - r)};
    hi = {std::max(hi.x, g.x + r), std::max(hi.z, g.z + r)};
  }
  plan.flatMin = lo;
  plan.flatMax = hi;
  return plan;
}

std::vector<double> StripBounds(double cellMaxX) {
  int columns = int(cellMaxX / kCellStep);
  int strips = columns >= 8 ? 3 : 2;
  std::vector<double> bounds;
  for (int m = 0; m <= strips; ++m) bounds.push_back(2 + kCellStep * double((m * columns + strips / 2) / strips));
  return bounds;
}

}  // namespace content
