#pragma once
// A rippling water surface. On its first frame it keeps a copy of its mesh's vertices as
// baseHeight; every frame each vertex v of that copy is raised by
// sin(t × speed + v.x + v.y + v.z) × scale + PerlinNoise(v.x + noiseWalk, v.y + sin(t × 0.1)) × noiseStrength,
// t being the game time since start, and the mesh's normals are worked out again.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class MeshWaves : public engine::Component {
 public:
  float scale = 0.1f;
  float speed = 1;
  float noiseStrength = 1;
  float noiseWalk = 1;
  std::vector<engine::Vector3> baseHeight;  // the vertices as first seen

  static void Fields(engine::FieldList<MeshWaves>& f);
  void Update() override;
};

}  // namespace game
