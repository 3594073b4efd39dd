#pragma once
// The shape of a territory's land around its flat base: hills, dunes, plateaus or peaks by
// region, and a lake, river or lava pools with their liquid's surface height.
#include <vector>

#include "tools/content_gen/layout.h"
#include "tools/content_gen/regions.h"
#include "tools/content_gen/terrain.h"

namespace content {

struct PoolPlan {
  P2 centre;
  double radius = 0;
};

struct LiquidPlan {
  std::vector<PoolPlan> pools;  // lakes or lava pools
  bool river = false;
  double riverZ = 0, riverX0 = 0, riverX1 = 0, riverWidth = 0;
  double level = -0.8;  // the surface's world height
};

struct ReliefPlan {
  TerrainPlan terrain;
  LiquidPlan liquid;
};

ReliefPlan ShapeRelief(const TerritoryLayout& plan, const RegionLook& region, SeededRandom& rng);

}  // namespace content
