/*
 * Builds the surface anew each frame from a stored rest shape and writes it into the mesh in
 * place, so displacements never add up from one frame to the next.
 */
#include "game/combat/scenery/mesh_waves.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/mesh_filter.h"
#include "engine/services/noise.h"
#include "engine/time/time.h"

namespace game {

void MeshWaves::Fields(engine::FieldList<MeshWaves>& f) {
  REDOUBT_FIELD(f, scale);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, noiseStrength);
  REDOUBT_FIELD(f, noiseWalk);
}

void MeshWaves::Update() {
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) return;
  // An empty mesh leaves the copy empty, so the copy is tried again on the next frame.
  if (baseHeight.empty()) baseHeight = mesh->vertices;
  const float t = engine::Time::time();
  const float drift = std::sin(t * 0.1f);
  // Keeps the indexed writes below in range if the mesh's vertex count has changed since the copy
  // was taken.
  mesh->vertices.resize(baseHeight.size());
  for (size_t i = 0; i < baseHeight.size(); ++i) {
    const engine::Vector3 v = baseHeight[i];
    const float wave = std::sin(t * speed + v.x + v.y + v.z) * scale;
    mesh->vertices[i] = {v.x, v.y + wave + engine::PerlinNoise(v.x + noiseWalk, v.y + drift) * noiseStrength, v.z};
  }
  mesh->RecalculateNormals();
}

REDOUBT_COMPONENT(MeshWaves)

}  // namespace game
