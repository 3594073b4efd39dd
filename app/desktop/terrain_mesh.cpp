/*
 * Builds coloured triangle grids from height fields and keeps one for each field, so a terrain is
 * rebuilt only when its field, colours or step change. The cache watches fields through weak
 * pointers and does not keep them alive; Prune clears out those that have gone. The mesh cache is
 * told to forget a surface before its memory is freed.
 */
#include "app/desktop/terrain_mesh.h"

#include <algorithm>
#include <vector>

#include "app/desktop/mesh_cache.h"

namespace app::desktop {
namespace {

// Height blends from low at a share of 0.35 to high at 0.75; 0.55 is halfway. Steepness is applied
// last, so from about 0.68 the steep colour covers both.
engine::Color SurfaceColor(const TerrainColors& colors, float heightShare, float steepness) {
  engine::Color c = engine::Color::Lerp(colors.low, colors.high, std::clamp((heightShare - 0.35f) * 2.5f, 0.0f, 1.0f));
  return engine::Color::Lerp(c, colors.steep, std::clamp((steepness - 0.35f) * 3.0f, 0.0f, 1.0f));
}

}  // namespace

int TerrainSampleStep(float pixelError) {
  if (pixelError <= 5) return 1;
  return pixelError <= 10 ? 2 : 3;
}

TerrainSurface BuildTerrainSurface(const engine::HeightField& field, const TerrainColors& colors, int step) {
  TerrainSurface s;
  const int n = field.resolution();
  const engine::Vector3 size = field.size();
  const float dx = size.x / float(n - 1), dz = size.z / float(n - 1);
  // Keeps the height share finite for a field of zero height.
  const float range = std::max(size.y, 1e-3f);
  // The sample indices drawn along each side, the last one always among them.
  std::vector<int> drawn;
  // Stops short of the last sample, which is added once afterwards. With n = 6 and step 2 this
  // gives 0, 2, 4, 5, so the last strip can be narrower.
  for (int i = 0; i < n - 1; i += std::max(step, 1)) drawn.push_back(i);
  drawn.push_back(n - 1);
  const int m = int(drawn.size());
  s.mesh.name = "Terrain";
  s.mesh.vertices.reserve(size_t(m) * size_t(m));
  for (int j : drawn)
    for (int i : drawn) {
      float x = float(i) * dx, z = float(j) * dz, y = field.Sample(i, j);
      engine::Vector3 normal = field.NormalAt(x, z);
      s.mesh.vertices.push_back({x, y, z});
      s.mesh.normals.push_back(normal);
      s.mesh.uv.push_back({float(i) / float(n - 1), float(j) / float(n - 1)});
      s.colors.push_back(SurfaceColor(colors, y / range, 1.0f - normal.y));
    }
  // Clockwise seen from above, so the upper side is the front.
  s.mesh.triangles.reserve(size_t(m - 1) * size_t(m - 1) * 6);
  for (int j = 0; j + 1 < m; ++j)
    for (int i = 0; i + 1 < m; ++i) {
      // With m = 3 the first cell has corners 0, 1, 3, 4 and gives triangles 0, 3, 1 and 1, 3, 4.
      int a = j * m + i, b = a + 1, c = a + m, d = c + 1;
      s.mesh.triangles.insert(s.mesh.triangles.end(), {a, c, b, b, c, d});
    }
  return s;
}

const GpuMesh* TerrainSurfaces::For(const std::shared_ptr<const engine::HeightField>& field,
                                    const TerrainColors& colors, int step) {
  // Creates an empty entry for a new field; its null surface then triggers the build.
  Entry& e = entries_[field.get()];
  if (!e.surface || e.field.lock() != field || !(e.colors == colors) || e.step != step) {
    // A new field at the address of a freed one: its old surface must not be mistaken for it.
    if (e.surface) meshes_.Forget(&e.surface->mesh);
    e.field = field;
    e.colors = colors;
    e.step = step;
    e.surface = std::make_unique<TerrainSurface>(BuildTerrainSurface(*field, colors, step));
  }
  return meshes_.Get(e.surface->mesh, &e.surface->colors, /*fixed=*/true);
}

void TerrainSurfaces::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.field.expired()) {
      if (it->second.surface) meshes_.Forget(&it->second.surface->mesh);
      // Erasing invalidates this iterator, so the walk goes on from the one returned.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::desktop
