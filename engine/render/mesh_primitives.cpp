// The built-in shapes. Curved surfaces are grids over two parameters s (around) and t (up); a grid
// cell's corners go bottom-left, top-left, top-right, bottom-right, which is clockwise seen from
// outside whenever Cross(dP/dt, dP/ds) points outward.
#include <cmath>
#include <functional>

#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr int kAround = 24;

struct Vertex {
  Vector3 position, normal;
  Vector2 uv;
};

class Builder {
 public:
  explicit Builder(std::string name) { mesh_.name = std::move(name); }
  int Add(const Vertex& v) {
    mesh_.vertices.push_back(v.position);
    mesh_.normals.push_back(v.normal);
    mesh_.uv.push_back(v.uv);
    return int(mesh_.vertices.size()) - 1;
  }
  // Triangles of no area (a grid's cells at a sphere's pole) are left out.
  void Triangle(int a, int b, int c) {
    const auto& v = mesh_.vertices;
    if (Vector3::Cross(v[b] - v[a], v[c] - v[a]).sqrMagnitude() < 1e-12f) return;
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
  }
  // Corners in clockwise order seen from the front.
  void Quad(int bl, int tl, int tr, int br) {
    Triangle(bl, tl, tr);
    Triangle(bl, tr, br);
  }
  // A (cols + 1) x (rows + 1) grid of vertices from `at(s, t)`, s and t in 0..1.
  void Grid(int cols, int rows, const std::function<Vertex(float s, float t, int row)>& at) {
    int first = int(mesh_.vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= cols; ++c) Add(at(float(c) / float(cols), float(r) / float(rows), r));
    auto index = [&](int c, int r) { return first + r * (cols + 1) + c; };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) Quad(index(c, r), index(c, r + 1), index(c + 1, r + 1), index(c + 1, r));
  }
  // A flat disc facing up or down at height y.
  void Disc(float y, float radius, bool up) {
    Vector3 n = up ? Vector3::up() : Vector3::down();
    int centre = Add({{0, y, 0}, n, {0.5f, 0.5f}});
    int first = int(mesh_.vertices.size());
    for (int i = 0; i <= kAround; ++i) {
      float a = 2 * Mathf::PI * float(i) / kAround;
      Add({{radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int i = 0; i < kAround; ++i) {
      if (up)
        Triangle(centre, first + i + 1, first + i);
      else
        Triangle(centre, first + i, first + i + 1);
    }
  }
  Mesh Finish() {
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

// A point on a sphere of the given radius: s goes around from +x toward +z, t from the bottom pole up.
Vertex SpherePoint(float s, float t, float radius, Vector3 offset, float tFrom = 0, float tTo = 1) {
  float around = 2 * Mathf::PI * s;
  float lat = Mathf::PI * (Mathf::LerpUnclamped(tFrom, tTo, t) - 0.5f);
  Vector3 n{std::cos(lat) * std::cos(around), std::sin(lat), std::cos(lat) * std::sin(around)};
  return {offset + n * radius, n, {s, t}};
}

Mesh Cube() {
  Builder b("Cube");
  const Vector3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                               {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
  for (const auto& face : faces) {
    Vector3 n = face[0], up = face[1], right = Vector3::Cross(n, up);
    Vector3 c = n * 0.5f;
    up *= 0.5f;
    right *= 0.5f;
    int bl = b.Add({c - right - up, n, {0, 0}});
    int tl = b.Add({c - right + up, n, {0, 1}});
    int tr = b.Add({c + right + up, n, {1, 1}});
    int br = b.Add({c + right - up, n, {1, 0}});
    b.Quad(bl, tl, tr, br);
  }
  return b.Finish();
}

Mesh Sphere() {
  Builder b("Sphere");
  b.Grid(kAround, 16, [](float s, float t, int) { return SpherePoint(s, t, 0.5f, {}); });
  return b.Finish();
}

Mesh Capsule() {
  // Two half spheres 1 apart; rows 0..8 are the lower half, 9..17 the upper, and the cells between
  // rows 8 and 9 make the straight middle.
  Builder b("Capsule");
  constexpr int half = 8;
  b.Grid(kAround, 2 * half + 1, [](float s, float, int row) {
    bool upper = row > half;
    float t = upper ? 0.5f + 0.5f * float(row - half - 1) / half : 0.5f * float(row) / half;
    Vertex v = SpherePoint(s, t, 0.5f, {0, upper ? 0.5f : -0.5f, 0});
    v.uv.y = (v.position.y + 1) * 0.5f;
    return v;
  });
  return b.Finish();
}

Mesh Cylinder() {
  Builder b("Cylinder");
  b.Grid(kAround, 1, [](float s, float t, int) {
    float a = 2 * Mathf::PI * s;
    Vector3 n{std::cos(a), 0, std::sin(a)};
    return Vertex{{0.5f * n.x, 2 * t - 1, 0.5f * n.z}, n, {s, t}};
  });
  b.Disc(1, 0.5f, true);
  b.Disc(-1, 0.5f, false);
  return b.Finish();
}

Mesh Cone() {
  Builder b("Cone");
  constexpr float radius = 0.5f, height = 1;
  for (int i = 0; i < kAround; ++i) {
    auto normalAt = [&](float a) { return Vector3{std::cos(a) * height, radius, std::sin(a) * height}.normalized(); };
    float a0 = 2 * Mathf::PI * float(i) / kAround, a1 = 2 * Mathf::PI * float(i + 1) / kAround;
    int base0 =
        b.Add({{radius * std::cos(a0), -height / 2, radius * std::sin(a0)}, normalAt(a0), {float(i) / kAround, 0}});
    int apex = b.Add({{0, height / 2, 0}, normalAt((a0 + a1) / 2), {(i + 0.5f) / kAround, 1}});
    int base1 =
        b.Add({{radius * std::cos(a1), -height / 2, radius * std::sin(a1)}, normalAt(a1), {float(i + 1) / kAround, 0}});
    b.Triangle(base0, apex, base1);
  }
  b.Disc(-height / 2, radius, false);
  return b.Finish();
}

Mesh Plane() {
  Builder b("Plane");
  b.Grid(10, 10, [](float s, float t, int) { return Vertex{{10 * s - 5, 0, 10 * t - 5}, Vector3::up(), {s, t}}; });
  return b.Finish();
}

Mesh Quad() {
  Builder b("Quad");
  b.Grid(1, 1, [](float s, float t, int) { return Vertex{{s - 0.5f, t - 0.5f, 0}, Vector3::back(), {s, t}}; });
  return b.Finish();
}

}  // namespace

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::Cone: return Cone();
    case PrimitiveType::None: break;
  }
  return Mesh{};
}

}  // namespace engine
