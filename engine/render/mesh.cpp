/*
 * Computes bounds and smooth normals, checks that a mesh can be drawn, and reads and writes meshes
 * as JSON. Bounds are derived data kept outside the field list, so loading recalculates them last.
 * Loading also fills in missing normals, after validation has removed unusable triangles.
 * Primitive shapes are built on demand and then shared as const.
 */
#include "engine/render/mesh.h"

#include "engine/object/fields.h"
#include "engine/render/named_enum_codec.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  // Centre and half size: with x running from -1 to 3, the centre is 1 and the extent 2.
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices.size());
  const int n = vertexCount();
  // The t + 2 test ignores one or two leftover indices, so five indices give one triangle.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // The cross product's length is twice the area, which weights larger faces more.
    Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    sum[a] += face;
    sum[b] += face;
    sum[c] += face;
  }
  // Replaces existing normals and restores one per vertex, even if the old list had another
  // length.
  normals.resize(vertices.size());
  for (size_t i = 0; i < sum.size(); ++i) normals[i] = sum[i].normalized();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  bounds_ = {};
}

// Stops at the first problem, and why is left untouched when the mesh is valid. Empty normals or
// uv are accepted as absent.
bool Mesh::IsValid(std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (triangles.size() % 3 != 0) return fail("the triangle list is not a multiple of three");
  for (int i : triangles)
    if (i < 0 || i >= vertexCount())
      return fail("a triangle names vertex " + std::to_string(i) + " of " + std::to_string(vertexCount()));
  if (!normals.empty() && normals.size() != vertices.size()) return fail("normals do not match the vertices");
  if (!uv.empty() && uv.size() != vertices.size()) return fail("uv do not match the vertices");
  return true;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, 8> cache;
  size_t i = size_t(type);
  // A negative value becomes huge as size_t, so this one test sends values on either side of the
  // enum to None's empty mesh.
  if (i >= cache.size()) i = 0;
  if (!cache[i]) cache[i] = std::make_shared<const Mesh>(CreatePrimitive(PrimitiveType(i)));
  return cache[i];
}

void FieldCodec<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // Anything else that is not an object leaves the caller's mesh as it was.
  if (!j.is_object()) return ctx.Warn("expected a mesh");
  auto mesh = std::make_shared<Mesh>();
  ReadFields(FieldsOf<Mesh>(), mesh.get(), j, ctx);
  std::string why;
  if (!mesh->IsValid(&why)) {
    // Keep the vertices so the mistake shows, but drop what cannot be drawn.
    ctx.Warn("bad mesh: " + why);
    mesh->triangles.clear();
    // The failed check may have been about triangles alone, so normals and uv are dropped only if
    // their own counts are wrong.
    if (mesh->normals.size() != mesh->vertices.size()) mesh->normals.clear();
    if (mesh->uv.size() != mesh->vertices.size()) mesh->uv.clear();
  }
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  v = std::move(mesh);
}

void FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v, Json& out, SaveContext& ctx) {
  if (!v) return detail::JsonSetNull(out);
  WriteFieldsTo(FieldsOf<Mesh>(), v.get(), out, ctx);
}

template struct NamedEnumCodec<PrimitiveType>;

// Triangles and the per-vertex lists are checked against each other only after all fields are
// read, so their order in the data does not matter.
void Mesh::Fields(FieldList<Mesh>& f) {
  REDOUBT_FIELD(f, name);
  REDOUBT_FIELD(f, vertices);
  REDOUBT_FIELD(f, triangles);
  REDOUBT_FIELD(f, normals);
  REDOUBT_FIELD(f, uv);
}

}  // namespace engine
