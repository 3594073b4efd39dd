/*
 * Declares the rotation type that matrices, transforms and field loading share. Rotations are made
 * by the static builders, chained with the product operator and applied to a Vector3 with the
 * other one. The arithmetic assumes unit length, but the four-number constructor does not enforce
 * it.
 */
#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and apply z, then x, then y.
#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
  // The default is the identity. Field loading fills the four floats through a pointer to x, so
  // they must stay adjacent and in this order.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  constexpr bool operator==(const Quaternion&) const = default;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  // Negating the vector part inverts a rotation only at unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const;
  Vector3 eulerAngles() const;

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  // The angle between two rotations, in degrees.
  static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine
