#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0.
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::up();  // unit length
  float distance = 0;              // signed distance of the plane from the origin, along -normal

  Plane() = default;
  // The plane through `inPoint` facing `inNormal`.
  Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // The plane through three points; its normal is Cross(b - a, c - a), normalised.
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
  // Signed: positive on the side the normal faces.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
  Plane flipped() const { return Plane(-normal, -distance); }

  // Where the ray's line meets the plane: `enter` is the distance along the ray. True only for a
  // meeting in front of the origin; a meeting behind it gives false with a negative `enter`, and a
  // ray parallel to the plane gives false with `enter` 0.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
