#pragma once
// The ground of a territory: the engine's terrain (a base height plus bumps), placed so that its
// base height lies at world height 0 and the plan's flat rectangle stays exactly at that height:
// no bump reaches a height sample that a point of the rectangle reads.
#include <memory>
#include <vector>

#include "engine/physics/height_field.h"
#include "engine/physics/terrain.h"
#include "tools/content_gen/geometry.h"
#include "tools/content_gen/seeded_random.h"

namespace content {

struct TerrainPlan {
  // The terrain object's world position (its corner; the base height sits at world 0).
  double originX = 0, originY = 0, originZ = 0;
  double sizeX = 192, sizeY = 32, sizeZ = 192;
  int resolution = 97;
  double flatShare = 0.25;
  std::vector<engine::TerrainBump> bumps;

  double step() const { return sizeX / double(resolution - 1); }
  P2 ToLocal(P2 world) const { return {world.x - originX, world.z - originZ}; }
  P2 ToWorld(P2 local) const { return {local.x + originX, local.z + originZ}; }
  bool Contains(P2 world, double margin = 0) const;
};

// A terrain centred on the flat rectangle, with nothing on it yet.
TerrainPlan CenteredTerrain(P2 flatMin, P2 flatMax);

// Adds a bump (centre in world x, z; height as a share of sizeY) when it keeps clear of the flat
// rectangle and of the terrain's edge; answers whether it was added.
bool TryAddBump(TerrainPlan& terrain, P2 flatMin, P2 flatMax, P2 centre, double radius, double flatRadius,
                double heightShare);

// The ground's world height under a point, as the engine will compute it from the same data.
class GroundHeights {
 public:
  explicit GroundHeights(const TerrainPlan& terrain);
  double At(P2 world) const;
  // The steepest rise over one sample step around the point, in height per unit.
  double Slope(P2 world) const;

 private:
  TerrainPlan terrain_;
  std::shared_ptr<const engine::HeightField> field_;
};

}  // namespace content
