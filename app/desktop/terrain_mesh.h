#pragma once
// The drawable surface of a terrain: one vertex per height sample, coloured by height and slope
// (grass low and flat, earth and rock up high and on steep ground, or the three colours of the
// terrain's TerrainPalette).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/physics/height_field.h"
#include "engine/render/mesh.h"
#include "engine/render/terrain_palette.h"

namespace app::desktop {

class MeshCache;
struct GpuMesh;

struct TerrainSurface {
  engine::Mesh mesh;  // in the height field's frame
  std::vector<engine::Color> colors;
};

struct TerrainColors {
  engine::Color low = engine::TerrainPalette::kGrass, high = engine::TerrainPalette::kEarth,
                steep = engine::TerrainPalette::kRock;
  bool operator==(const TerrainColors&) const = default;
};

// The terrain's pixel error (the terrain resolution setting) as the distance, in samples, between
// drawn vertices: up to 5 every sample, up to 10 every second, above that every third. The last
// row and column are always drawn, so the edges stay where they are.
int TerrainSampleStep(float pixelError);

TerrainSurface BuildTerrainSurface(const engine::HeightField& field, const TerrainColors& colors = {}, int step = 1);

// Surfaces by height field, built when a terrain's field is first drawn and dropped (with their
// GPU copies) once the field is gone.
class TerrainSurfaces {
 public:
  explicit TerrainSurfaces(MeshCache& meshes) : meshes_(meshes) {}
  // The surface ready to draw, in the field's frame; nullptr when it cannot be drawn.
  const GpuMesh* For(const std::shared_ptr<const engine::HeightField>& field, const TerrainColors& colors = {},
                     int step = 1);
  // Drops surfaces whose field is gone; call once per frame.
  void Prune();

 private:
  struct Entry {
    std::weak_ptr<const engine::HeightField> field;
    TerrainColors colors;
    int step = 1;
    std::unique_ptr<TerrainSurface> surface;
  };
  MeshCache& meshes_;
  std::unordered_map<const engine::HeightField*, Entry> entries_;
};

}  // namespace app::desktop
