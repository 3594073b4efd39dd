/*
 * Turns lines, particles and sprites into world-space quads and adds them to an UnlitBatch, which
 * keeps the order given. A ViewBasis taken from the camera turns lines and particles to face it,
 * while sprites stay in their own plane. In each case LookOf supplies the tint and blend mode, and
 * a built-in texture steps in when no image is named or found.
 */
#include "app/desktop/world_effects.h"

#include <algorithm>
#include <vector>

#include "app/desktop/material_look.h"
#include "app/desktop/textures.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace app::desktop {

using engine::Color;
using engine::Vector3;

ViewBasis ViewBasis::Of(const engine::Camera& camera) {
  const engine::Transform* t = camera.transform();
  return {t->position(), t->forward(), t->right(), t->up(), camera.orthographic};
}

// Orthographic view rays are parallel, so one direction serves all points. In perspective, a point
// within 0.0001 units of the camera has no usable direction, and the view axis stands in.
Vector3 ViewBasis::ToViewer(Vector3 point) const {
  if (orthographic) return -forward;
  Vector3 d = position - point;
  return d.sqrMagnitude() > 1e-8f ? d.normalized() : -forward;
}

void AddLine(UnlitBatch& batch, const engine::LineRenderer& line, const ViewBasis& view, Textures& textures) {
  std::vector<Vector3> points = line.WorldPositions();
  // Repeating the first point closes the loop: 4 points become 5, which makes 4 segments. Two
  // points are left alone, as closing them would only retrace the same segment.
  if (line.loop && points.size() > 2) points.push_back(points.front());
  const size_t n = points.size();
  if (n < 2) return;
  MaterialLook look = LookOf(line.sharedMaterial().get());
  Texture texture = look.texture.empty() ? Texture{} : textures.MaterialTexture(look.texture);
  if (!texture) texture = textures.White();

  // At each point, half the width to either side, across the line and the view direction.
  std::vector<Vector3> side(n);
  std::vector<Color> color(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at an inner point runs from its previous to its next neighbour; the two ends
    // use their single segment. Both segments at a point then share one side vector, so the strip
    // has no gap at a bend.
    Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    // The blend goes by point index, not by length: 5 points take 0, 0.25, 0.5, 0.75 and 1 however
    // far apart they lie. n is at least 2 here, so the divisor is never zero.
    float t = float(i) / float(n - 1);
    float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    Vector3 across = Vector3::Cross(along, view.ToViewer(points[i])).normalized();
    side[i] = across * (width * 0.5f);
    color[i] = Color::Lerp(line.startColor, line.endColor, t) * look.color;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 corners[4] = {points[i] - side[i], points[i] + side[i], points[i + 1] + side[i + 1],
                          points[i + 1] - side[i + 1]};
    Color colors[4] = {color[i], color[i], color[i + 1], color[i + 1]};
    batch.Quad(corners, colors, texture.id, look.blend);
  }
}

void AddParticles(UnlitBatch& batch, const engine::ParticleSystem& system, const ViewBasis& view, Textures& textures) {
  const auto& particles = system.particles();
  if (particles.empty()) return;
  MaterialLook look = LookOf(system.material.get());
  Texture texture = look.texture.empty() ? Texture{} : textures.MaterialTexture(look.texture);
  if (!texture) texture = textures.ParticleSpot();

  struct Placed {
    Vector3 position;
    float distance, size;
    Color color;
  };
  std::vector<Placed> placed;
  placed.reserve(particles.size());
  for (const engine::Particle& p : particles) {
    Vector3 at = system.WorldPosition(p);
    // This is depth along the view axis, not straight-line distance, so particles in one plane
    // parallel to the screen count as equal.
    placed.push_back({at, Vector3::Dot(at - view.position, view.forward), p.size, p.color * look.color});
  }
  // Alpha blending depends on the order of drawing, additive blending does not, so additive
  // particles skip the sort. A stable sort keeps particles of equal depth in the system's order,
  // so they don't swap places from frame to frame.
  if (look.blend == BlendMode::Alpha)
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
  for (const Placed& p : placed) {
    Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
    Vector3 corners[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
    batch.Quad(corners, p.color, texture.id, look.blend);
  }
}

void AddSprite(UnlitBatch& batch, const engine::SpriteRenderer& sprite, Textures& textures) {
  Texture texture = sprite.sprite.empty() ? Texture{} : textures.Sprite(sprite.sprite);
  float halfW = 0.5f, halfH = 0.5f;
  if (texture) {
    // Half of the size at 100 pixels to the unit: an image 64 pixels wide reaches 0.32 to each
    // side.
    halfW = float(texture.width) / 200.0f;
    halfH = float(texture.height) / 200.0f;
  } else {
    texture = textures.White();
  }
  const engine::Transform* t = sprite.transform();
  Vector3 corners[4] = {t->TransformPoint({-halfW, -halfH, 0}), t->TransformPoint({-halfW, halfH, 0}),
                        t->TransformPoint({halfW, halfH, 0}), t->TransformPoint({halfW, -halfH, 0})};
  MaterialLook look = LookOf(sprite.sharedMaterial().get());
  // Image rows run top to bottom, so the quad's top edge takes v = 0.
  batch.Quad(corners, sprite.color * look.color, texture.id, look.blend, sprite.flipX, !sprite.flipY);
}

}  // namespace app::desktop
