// The walkable blocks of the Inventor and the heroes: one strip per stretch of the base across the
// attack direction, with ragged outer edges, and a help path over each shared edge.
#include <algorithm>

#include "tools/content_gen/layout.h"

namespace content {

void PlanBlocks(TerritoryLayout& plan, SeededRandom& rng) {
  const std::vector<double> bounds = StripBounds(plan.cellMaxX);
  const double z0 = plan.cellMinZ - 4.5, z1 = plan.cellMaxZ + 6;
  const double helpZ = plan.cellMaxZ + 4;
  for (size_t m = 0; m + 1 < bounds.size(); ++m) {
    BlockPlan block;
    block.x0 = bounds[m];
    block.x1 = bounds[m + 1];
    double w = block.x1 - block.x0;
    block.corners.push_back({block.x0, z0});
    block.corners.push_back(Round2(P2{block.x0 + w * rng.Range(0.3, 0.7), z0 - rng.Range(0.5, 2)}));
    block.corners.push_back({block.x1, z0});
    block.corners.push_back({block.x1, z1});
    block.corners.push_back(Round2(P2{block.x1 - w * rng.Range(0.3, 0.7), z1 + rng.Range(0.5, 2)}));
    block.corners.push_back({block.x0, z1});
    plan.blocks.push_back(block);
  }
  for (size_t m = 1; m + 1 < bounds.size(); ++m) {
    double b = bounds[m];
    plan.helpPaths.push_back({int(m), int(m + 1), {{b - 3, helpZ}, {b, helpZ + 0.6}, {b + 3, helpZ}}});
  }
  plan.inventorStart = {bounds[0] + 3, helpZ};
}

}  // namespace content
