#include "tools/content_gen/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace content {

bool TerrainPlan::Contains(P2 w, double margin) const {
  return w.x >= originX + margin && w.x <= originX + sizeX - margin && w.z >= originZ + margin &&
         w.z <= originZ + sizeZ - margin;
}

TerrainPlan CenteredTerrain(P2 flatMin, P2 flatMax) {
  TerrainPlan t;
  // Samples fall on even coordinates, so the flat rectangle's edges meet whole cells.
  double cx = 2 * std::round((flatMin.x + flatMax.x) / 4), cz = 2 * std::round((flatMin.z + flatMax.z) / 4);
  t.originX = cx - t.sizeX / 2;
  t.originZ = cz - t.sizeZ / 2;
  t.originY = -t.flatShare * t.sizeY;
  return t;
}

bool TryAddBump(TerrainPlan& t, P2 flatMin, P2 flatMax, P2 centre, double radius, double flatRadius,
                double heightShare) {
  // A point of the rectangle reads the samples of its cell, up to one step outside it; the bump
  // must leave every such sample at its full distance.
  double clearance = DistanceToRect(centre, flatMin - P2{t.step(), t.step()}, flatMax + P2{t.step(), t.step()});
  if (clearance < radius + 0.5) return false;
  if (!t.Contains(centre, 4)) return false;
  P2 local = t.ToLocal(centre);
  engine::TerrainBump bump;
  bump.x = float(Round2(local.x));
  bump.z = float(Round2(local.z));
  bump.radius = float(Round2(radius));
  bump.flatRadius = float(Round2(flatRadius));
  bump.height = float(Round2(heightShare));
  t.bumps.push_back(bump);
  return true;
}

GroundHeights::GroundHeights(const TerrainPlan& terrain) : terrain_(terrain) {
  // The engine's own terrain computes the heights, so the props stand where the game draws ground.
  engine::GameObject* go = engine::GameObject::Create("GeneratorTerrain");
  auto* t = go->AddComponent<engine::Terrain>();
  t->SetSize({float(terrain.sizeX), float(terrain.sizeY), float(terrain.sizeZ)});
  std::vector<float> flat(size_t(terrain.resolution) * size_t(terrain.resolution), float(terrain.flatShare));
  t->SetHeights(terrain.resolution, std::move(flat));
  t->SetBumps(terrain.bumps);
  field_ = t->heightField();
  engine::Destroy(go);
  engine::World::ProcessDestroyQueue();
}

double GroundHeights::At(P2 w) const {
  P2 local = terrain_.ToLocal(w);
  return double(field_->HeightAt(float(local.x), float(local.z))) + terrain_.originY;
}

double GroundHeights::Slope(P2 w) const {
  double s = terrain_.step(), h = At(w), best = 0;
  for (P2 d : {P2{s, 0}, P2{-s, 0}, P2{0, s}, P2{0, -s}}) best = std::max(best, std::abs(At(w + d) - h) / s);
  return best;
}

}  // namespace content
