#pragma once
// A terrain: a height map of resolution x resolution samples spread over size.x by size.z, with
// heights from 0 to size.y. Only the object's position counts; terrains do not turn or scale.
//
// Scene form, kept small: a base height plus optional bumps, or a full list of samples.
//
//   { "type": "Terrain", "size": [200, 40, 200], "resolution": 65, "flatHeight": 0.25,
//     "bumps": [ { "x": 50, "z": 120, "radius": 30, "flatRadius": 10, "height": 0.3 } ] }
//
// - `flatHeight`: the base height of every sample, as a share of size.y (0..1).
// - `heights` (optional): resolution * resolution shares of size.y, row by row along z (index
//   j * resolution + i for the sample at x = i * size.x / (resolution - 1), z likewise); it
//   replaces the base height.
// - `bumps` (optional): each adds `height` (a share of size.y, negative digs) to the samples
//   within `radius` of its centre (x, z in the terrain's frame): the full amount within
//   `flatRadius`, fading smoothly to nothing at `radius`.
// Samples end up clamped to 0..1. Equal samples give identical floats, so a flat area (the base
// height, or a bump's plateau) samples to one exact value everywhere.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/physics/height_field.h"

namespace engine {

struct TerrainBump {
  float x = 0, z = 0;
  float radius = 1;
  float flatRadius = 0;
  float height = 0;
  static void Fields(FieldList<TerrainBump>& f);
};

class Terrain : public Component {
 public:
  // Drawing settings, set by the settings screen; they never change heights.
  float heightmapPixelError = 5;
  float basemapDistance = 1000;
  float detailObjectDistance = 80;
  float treeDistance = 5000;

  static void Fields(FieldList<Terrain>& f);

  // The most recently enabled terrain that is still active and enabled; nullptr when none.
  static Terrain* activeTerrain();

  // The surface height under a world position, relative to the terrain object's own height
  // (add GetPosition().y for a world height). Positions off the terrain take the nearest edge.
  float SampleHeight(Vector3 worldPosition) const;
  Vector3 GetPosition() const;
  Vector3 size() const { return size_; }
  // The heights in world units above the terrain object, built from the fields on first use.
  std::shared_ptr<const HeightField> heightField() const;

  // Changing the height data from code (tools, tests); the field is rebuilt on next use.
  void SetSize(Vector3 size);
  void SetFlatHeight(float share);
  void SetHeights(int resolution, std::vector<float> shares);
  void SetBumps(std::vector<TerrainBump> bumps);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const HeightField> Build() const;

  Vector3 size_ = {100, 30, 100};
  int resolution_ = 33;
  float flatHeight_ = 0;
  std::vector<float> heights_;
  std::vector<TerrainBump> bumps_;
  mutable std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
