#pragma once
// Lines, particles and world sprites turned into camera-facing or flat quads for the unlit batch.
#include "app/desktop/unlit_batch.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace app::desktop {

class Textures;

// Where the camera stands and which way it looks, for facing quads towards it.
struct ViewBasis {
  engine::Vector3 position, forward, right, up;
  bool orthographic = false;
  static ViewBasis Of(const engine::Camera& camera);
  // The direction from a point towards the viewer.
  engine::Vector3 ToViewer(engine::Vector3 point) const;
};

// A strip through the line's points, its width and colour blended from start to end, turned
// about its own axis to face the camera.
void AddLine(UnlitBatch& batch, const engine::LineRenderer& line, const ViewBasis& view, Textures& textures);
// Each particle a square facing the camera, farthest first so blended ones overlap properly.
void AddParticles(UnlitBatch& batch, const engine::ParticleSystem& system, const ViewBasis& view, Textures& textures);
// The sprite in its object's x-y plane, 100 image pixels to the world unit (1 x 1 with no image).
void AddSprite(UnlitBatch& batch, const engine::SpriteRenderer& sprite, Textures& textures);

}  // namespace app::desktop
