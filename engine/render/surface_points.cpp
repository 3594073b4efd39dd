/*
 * Picks random points on a set of meshes. SetMeshes flattens them into one list of pieces whose
 * upTo values form a running sum; Pick searches that sum for a piece and places the point with the
 * object's current transform. Weights stay as measured until SetMeshes runs again, which also
 * happens when HasSurface, called by each Pick, finds a destroyed filter.
 */
#include "engine/render/surface_points.h"

#include <algorithm>

#include "engine/math/matrix4x4.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void SurfacePoints::SetMeshes(const std::vector<MeshFilter*>& filters) {
  surfaces_.clear();
  pieces_.clear();
  float total = 0;
  for (MeshFilter* filter : filters) {
    if (!filter) continue;
    std::shared_ptr<const Mesh> mesh = filter->sharedMesh();
    if (!mesh || mesh->vertices.empty()) continue;
    const int surface = int(surfaces_.size());
    const Matrix4x4 toWorld = filter->transform()->localToWorldMatrix();
    const auto& v = mesh->vertices;
    const auto& t = mesh->triangles;
    const size_t before = pieces_.size();
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      // Triangles with an index outside the vertex list are left out here, since Pick reads the
      // vertices unchecked.
      if (std::max({t[i], t[i + 1], t[i + 2]}) >= int(v.size()) || std::min({t[i], t[i + 1], t[i + 2]}) < 0) continue;
      const Vector3 a = toWorld.MultiplyPoint3x4(v[t[i]]);
      const float twice =
          Vector3::Cross(toWorld.MultiplyPoint3x4(v[t[i + 1]]) - a, toWorld.MultiplyPoint3x4(v[t[i + 2]]) - a)
              .magnitude();
      if (twice <= 0) continue;
      area += twice / 2;
      // Triangles of area 2 and 3 get upTo 2 and 5; an r1 of 0.5 then gives 2.5 and picks the
      // second.
      pieces_.push_back({surface, int(i), total + area});
    }
    const bool byVertex = pieces_.size() == before;
    // Each vertex weighs 1 here. As the mesh has at least one, pieces_ is not empty when back() is
    // read below.
    if (byVertex)
      for (size_t i = 0; i < v.size(); ++i) pieces_.push_back({surface, int(i), total + float(i + 1)});
    total = pieces_.back().upTo;
    surfaces_.push_back({filter, std::move(mesh), byVertex});
  }
}

void SurfacePoints::DropDestroyed() {
  const bool anyGone = std::any_of(surfaces_.begin(), surfaces_.end(), [](const Surface& s) { return !s.filter; });
  if (!anyGone) return;
  // Collected in a separate list because SetMeshes clears surfaces_ before it reads its argument.
  std::vector<MeshFilter*> left;
  for (const Surface& s : surfaces_)
    if (s.filter) left.push_back(s.filter.get());
  SetMeshes(left);
}

bool SurfacePoints::HasSurface() {
  DropDestroyed();
  return !pieces_.empty();
}

std::optional<SurfacePoint> SurfacePoints::Pick(float r1, float r2, float r3) {
  if (!HasSurface()) return std::nullopt;
  const float at = std::clamp(r1, 0.0f, 1.0f) * pieces_.back().upTo;
  auto found = std::upper_bound(pieces_.begin(), pieces_.end(), at, [](float x, const Piece& p) { return x < p.upTo; });
  // An r1 of 1 lands on the total, beyond which no piece lies, so the last one is taken.
  const Piece& piece = found == pieces_.end() ? pieces_.back() : *found;
  const Surface& s = surfaces_[size_t(piece.surface)];
  const Transform* place = s.filter->transform();
  const auto& v = s.mesh->vertices;
  if (s.byVertex) {
    const Vector3 local = v[size_t(piece.index)];
    // A vertex at the mesh's origin has no outward direction, so it faces up.
    const Vector3 out = local.sqrMagnitude() > 0 ? place->TransformDirection(local).normalized() : Vector3::up();
    return SurfacePoint{place->TransformPoint(local), out};
  }
  const auto& t = s.mesh->triangles;
  const Vector3 a = place->TransformPoint(v[size_t(t[size_t(piece.index)])]);
  const Vector3 b = place->TransformPoint(v[size_t(t[size_t(piece.index) + 1])]);
  const Vector3 c = place->TransformPoint(v[size_t(t[size_t(piece.index) + 2])]);
  // Folding the square's far half back keeps the points even over the triangle.
  float u = std::clamp(r2, 0.0f, 1.0f), w = std::clamp(r3, 0.0f, 1.0f);
  if (u + w > 1) {
    u = 1 - u;
    w = 1 - w;
  }
  Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
  if (normal.sqrMagnitude() == 0) normal = Vector3::up();  // squashed flat since it was measured
  return SurfacePoint{a + (b - a) * u + (c - a) * w, normal};
}

}  // namespace engine
