/*
 * Keeps a plane as a unit normal and a distance, and finds where a ray crosses it.
 */
#include "engine/physics/plane.h"

#include <cmath>

namespace engine {

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) { SetNormalAndPosition(Vector3::Cross(b - a, c - a), a); }

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
  normal = inNormal.normalized();
  distance = -Vector3::Dot(normal, inPoint);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  // From height 5 above the ground plane, straight down: toPlane -5, along -1, enter 5.
  float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
