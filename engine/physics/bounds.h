#pragma once
// An axis-aligned box in world space, given by its centre and half size. Containment and
// intersection include the faces: a point on the surface is inside.
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Grows the box so that it holds the point or the other box as well.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  Vector3 ClosestPoint(Vector3 point) const;
  // True when the ray meets the box; `distance` is 0 when the ray starts inside.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
