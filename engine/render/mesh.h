#pragma once
// Triangle meshes: the built-in primitive shapes and meshes the game edits (vertices, triangles,
// normals). Triangles are wound clockwise seen from their front, as in our left-handed world, so a
// face normal is Cross(b - a, c - a).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class PrimitiveType { None, Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };

constexpr EnumName<PrimitiveType> kPrimitiveNames[] = {
    {PrimitiveType::None, "None"},         {PrimitiveType::Cube, "Cube"},       {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},         {PrimitiveType::Cone, "Cone"}};
constexpr std::span<const EnumName<PrimitiveType>> EnumNames(PrimitiveType) { return kPrimitiveNames; }
template <>
struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType> {};

// An axis-aligned box in the mesh's own space.
struct MeshBounds {
  Vector3 center;
  Vector3 extents;  // half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // one per vertex, or empty
  std::vector<Vector2> uv;       // one per vertex, or empty
  std::vector<int> triangles;    // three vertex indices per triangle

  int vertexCount() const { return int(vertices.size()); }
  // The box around the vertices as of the last RecalculateBounds (edits do not update it).
  const MeshBounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it, so vertices
  // duplicated along an edge keep that edge hard. Triangles with bad indices are skipped.
  void RecalculateNormals();
  void Clear();
  // False (with the reason) when the triangle list is not whole triangles of valid indices, or
  // normals or uv do not match the vertex count.
  bool IsValid(std::string* why = nullptr) const;

  // The built-in shapes, made once and shared. Sizes: a unit cube, a sphere of diameter 1, a
  // cylinder and a capsule 2 high and 1 across, a cone 1 high and 1 across, a 10 x 10 plane
  // facing up and a 1 x 1 quad facing -z, all centred on the origin. None gives an empty mesh.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
  static Mesh CreatePrimitive(PrimitiveType type);

  static void Fields(FieldList<Mesh>& f);

 private:
  MeshBounds bounds_;
};

// A mesh in a scene file is written inline: {"vertices": [[x, y, z], ...], "triangles": [...],
// "normals": [...]} (normals are computed when left out), or null for none.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static void Read(std::shared_ptr<Mesh>& v, const Json& j, LoadContext& ctx);
  static void Write(const std::shared_ptr<Mesh>& v, Json& out, SaveContext& ctx);
};

}  // namespace engine
