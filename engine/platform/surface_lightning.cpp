/*
 * Draws a jagged strip over a mesh, or over a collider's box, and redraws it in a new shape until
 * its life runs out and its object is destroyed. Strike stores the targets, seeds the generator
 * and draws at once; Update then ages the strike and calls Draw whenever flickerInterval has
 * passed. Draw takes its corners from SurfacePoint and joins them with jagged legs. Both feed on
 * the one generator state rng_, so the order of the random draws decides the shape.
 */
#include "engine/platform/surface_lightning.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/platform/lightning_bolt.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace engine {

void SurfaceLightning::Fields(FieldList<SurfaceLightning>& f) {
  REDOUBT_FIELD(f, points);
  REDOUBT_FIELD(f, legSegments);
  REDOUBT_FIELD(f, jitter);
  REDOUBT_FIELD(f, offset);
  REDOUBT_FIELD(f, flickerInterval);
  REDOUBT_FIELD(f, life);
  REDOUBT_FIELD(f, randomSeed);
  REDOUBT_FIELD(f, mesh);
  REDOUBT_FIELD(f, collider);
}

REDOUBT_COMPONENT(SurfaceLightning)

void SurfaceLightning::Strike(MeshFilter* surface, Collider* bounds, float lifeSeconds) {
  if (std::isfinite(lifeSeconds))
    life = lifeSeconds;
  else
    LogError("SurfaceLightning on \"" + name() + "\": a life that is not a number is refused; " + std::to_string(life) +
             " s kept");
  mesh = surface;
  collider = bounds;
  surface_.SetMeshes({surface});
  // Zero stands for a generator not yet seeded. A later Strike goes on from the current state
  // instead of repeating the first shape, and a randomSeed of 0 becomes 1.
  if (rng_ == 0) rng_ = randomSeed ? randomSeed : 1;
  struck_ = true;
  age_ = 0;
  Draw();
}

Vector3 SurfaceLightning::SurfacePoint() {
  if (mesh) {
    // Drawn into named values first, because C++ leaves the order of evaluating call arguments
    // open and the same seed could then give other points.
    const float r1 = LightningBolt::Next01(rng_), r2 = LightningBolt::Next01(rng_), r3 = LightningBolt::Next01(rng_);
    if (const std::optional<engine::SurfacePoint> at = surface_.Pick(r1, r2, r3))
      return at->position + at->normal * offset;
  }
  if (!collider) return mesh ? mesh->transform()->position() : transform()->position();
  const Bounds box = collider->bounds();
  // A point on one of the box's six faces.
  Vector3 p{LightningBolt::Next01(rng_) * 2 - 1, LightningBolt::Next01(rng_) * 2 - 1,
            LightningBolt::Next01(rng_) * 2 - 1};
  // Truncation gives 0, 1 or 2: a draw of 0.5 becomes 1.5 and so axis 1. The min keeps the axis
  // valid should the product reach 3.
  const int axis = std::min(2, int(LightningBolt::Next01(rng_) * 3));
  const float face = LightningBolt::Next01(rng_) < 0.5f ? -1.0f : 1.0f;
  if (axis == 0) p.x = face;
  if (axis == 1) p.y = face;
  if (axis == 2) p.z = face;
  // p runs from -1 to 1 on each axis. With an extent of 2 and an offset of 0.05, a face at p.x = 1
  // lies 2.05 from the center.
  return box.center + Vector3::Scale(p, box.extents + Vector3::one() * offset);
}

void SurfaceLightning::Draw() {
  sinceDrawn_ = 0;
  LineRenderer* line = GetComponent<LineRenderer>();
  if (!line) return;
  line->useWorldSpace = true;
  if (!mesh && !collider) {
    line->SetPositions({});
    return;
  }
  std::vector<Vector3> strip;
  Vector3 last = SurfacePoint();
  strip.push_back(last);
  for (int i = 1; i < points; ++i) {
    const Vector3 next = SurfacePoint();
    std::vector<Vector3> leg = LightningBolt::JaggedPath(last, next, legSegments, jitter, rng_);
    // The leg's first point is left out, as the strip already ends at `last`.
    strip.insert(strip.end(), leg.begin() + 1, leg.end());
    last = next;
  }
  line->SetPositions(std::move(strip));
}

void SurfaceLightning::Update() {
  if (!struck_) return;
  const float dt = Time::deltaTime();
  age_ += dt;
  sinceDrawn_ += dt;
  // Tested before the redraw, so an expired strike is not drawn once more. struck_ is cleared
  // first, so a further Update would return at the top.
  if (age_ >= life || (!mesh && !collider)) {
    struck_ = false;
    Destroy(gameObject());
    return;
  }
  // A long frame causes one redraw, however many intervals it spans.
  if (sinceDrawn_ >= flickerInterval) Draw();
}

}  // namespace engine
