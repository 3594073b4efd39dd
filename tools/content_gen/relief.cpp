/*
 * Shapes the land around a territory's flat base: it starts from a centred terrain, sinks the
 * region's river, lake or lava pools into it, then raises hills on the ground left over. Liquid
 * has to come first, because the liquid plan filled by that step is what each hill is checked
 * against. Both steps draw from the caller's one random stream, so adding or reordering a draw
 * changes what is placed after it. A pool or hill that finds no room is left out.
 */
#include "tools/content_gen/relief.h"

#include <algorithm>

namespace content {
namespace {

struct Hills {
  int count;
  double minRadius, maxRadius;
  double steepness;  // share of the radius that is plateau
  double minHeight, maxHeight;
};

// The last line serves any id not named above. Cliff's 0.82 gives a hill of radius 20 a plateau of
// 16.4, hence its steep sides.
Hills HillsOf(const RegionLook& r) {
  if (r.id == "desert") return {22, 10, 20, 0.0, 0.04, 0.1};
  if (r.id == "cliff") return {12, 16, 28, 0.82, 0.28, 0.42};
  if (r.id == "snow") return {12, 18, 32, 0.08, 0.3, 0.6};
  if (r.id == "lava") return {10, 16, 28, 0.12, 0.25, 0.5};
  return {12, 14, 28, 0.1, 0.05, 0.18};
}

// Keeps 4 units between edges: a hill of radius 20 needs its centre at least 32 from that of a
// pool of radius 8.
bool ClearOfLiquid(const LiquidPlan& liquid, P2 c, double radius) {
  for (const PoolPlan& p : liquid.pools)
    if (Distance(c, p.centre) < p.radius + radius + 4) return false;
  if (liquid.river && std::abs(c.z - liquid.riverZ) < liquid.riverWidth + radius + 4) return false;
  return true;
}

// A spot for a pool beside the base: north, south or behind the castle, first that fits.
bool PlacePool(ReliefPlan& out, const TerritoryLayout& plan, SeededRandom& rng, double radius, double depth) {
  const double gap = 3;
  std::vector<P2> spots = {
      {rng.Range(plan.flatMin.x + radius, plan.flatMax.x - radius), plan.flatMax.z + radius + gap},
      {rng.Range(plan.flatMin.x + radius, plan.flatMax.x - radius), plan.flatMin.z - radius - gap},
      {plan.flatMin.x - radius - gap, rng.Range(plan.flatMin.z + radius, plan.flatMax.z - radius)}};
  // Starts at a random side and wraps round: 1 tries spots 1, 2, 0.
  size_t first = size_t(rng.Int(0, 2));
  for (size_t k = 0; k < spots.size(); ++k) {
    P2 c = Round2(spots[(first + k) % spots.size()]);
    if (!ClearOfLiquid(out.liquid, c, radius)) continue;
    if (TryAddBump(out.terrain, plan.flatMin, plan.flatMax, c, radius, radius * 0.45, -depth)) {
      out.liquid.pools.push_back({c, radius});
      return true;
    }
  }
  return false;
}

void PlaceRiver(ReliefPlan& out, const TerritoryLayout& plan, SeededRandom& rng) {
  const TerrainPlan& t = out.terrain;
  const double radius = 8;
  double z = rng.Chance(0.5) ? plan.flatMax.z + radius + 5 : plan.flatMin.z - radius - 5;
  LiquidPlan& l = out.liquid;
  l.river = true;
  l.riverZ = Round2(z);
  l.riverWidth = radius;
  l.riverX0 = t.originX + 6;
  l.riverX1 = t.originX + t.sizeX - 6;
  // Steps of 6 with radius 8 make neighbouring bumps overlap into one channel.
  for (double x = l.riverX0; x <= l.riverX1; x += 6)
    TryAddBump(out.terrain, plan.flatMin, plan.flatMax, {x, z + rng.Range(-1, 1)}, radius, 3.5, -0.1);
}

}  // namespace

ReliefPlan ShapeRelief(const TerritoryLayout& plan, const RegionLook& region, SeededRandom& rng) {
  ReliefPlan out;
  out.terrain = CenteredTerrain(plan.flatMin, plan.flatMax);
  out.liquid.level = region.lava ? -0.9 : -0.8;
  if (region.river) {
    PlaceRiver(out, plan, rng);
  } else if (region.lava) {
    for (int i = 0; i < 3; ++i) PlacePool(out, plan, rng, rng.Range(7, 10), 0.07);
  } else {
    PlacePool(out, plan, rng, region.id == "desert" ? rng.Range(9, 11) : rng.Range(13, 17), 0.08);
  }

  const Hills hills = HillsOf(region);
  const TerrainPlan& t = out.terrain;
  int placed = 0;
  // The cap of 400 tries ends the loop when the land is too full for the wanted count.
  for (int attempt = 0; attempt < 400 && placed < hills.count; ++attempt) {
    double radius = rng.Range(hills.minRadius, hills.maxRadius);
    P2 c = Round2(P2{rng.Range(t.originX, t.originX + t.sizeX), rng.Range(t.originZ, t.originZ + t.sizeZ)});
    if (!ClearOfLiquid(out.liquid, c, radius)) continue;
    if (TryAddBump(out.terrain, plan.flatMin, plan.flatMax, c, radius, radius * hills.steepness,
                   rng.Range(hills.minHeight, hills.maxHeight)))
      ++placed;
  }
  return out;
}

}  // namespace content
