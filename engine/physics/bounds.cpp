/*
 * Works on corners: each test or growth step derives min and max from the centre and half size,
 * and growth converts the new corners back through SetMinMax.
 */
#include "engine/physics/bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  b.extents = (max - min) * 0.5f;
  return b;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max())); }

Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
  Vector3 lo = min(), hi = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // A ray parallel to these two faces never crosses them, so it misses unless it starts between
    // them. Dividing by zero could give NaN for an origin on a face.
    if (d == 0.0f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
    // With a negative direction the high face is met first: lo 1, hi 3, origin 5, direction -1
    // give 4 and 2, swapped to 2 and 4.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::fmax(tmin, t1);
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

}  // namespace engine
